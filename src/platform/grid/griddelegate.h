#pragma once
// Draws the grid's cells: memo cells wrap their words when asked, and the
// selected row is blended with the cell's own background so the row's
// colours still show through the highlight (never so much that the row no
// longer stands out), in a text colour that reads on the blend. A grid that shows no selection
// without the focus still tints its current row.

#include <QStyledItemDelegate>

#include <memory>

namespace pr::grid {

struct DelegateSettings {
    bool wordBreakInMemo = false;
    int alphaBlendRatio = 0;        // percent of the cell's background kept under the highlight (70 at most)
    bool inactiveSelection = true;  // draw the selection while the grid lacks the focus
};

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(std::shared_ptr<const DelegateSettings> settings, QObject* parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::shared_ptr<const DelegateSettings> settings_;
};

} // namespace pr::grid
