#pragma once
// How wide each column of a grid would be to show its texts whole: the
// widest line of its cells in each cell's own font (a header row's bold
// included) with the cell's margins. A long list is measured a slice of
// rows at a time while the event loop is idle, so its first screen shows at
// once and the window never freezes; the first slice is measured when the
// widths are first asked for.

#include <QFont>
#include <QFontMetricsF>
#include <QObject>
#include <QTimer>

#include <vector>

class QTableView;

namespace pr::grid {

class GridModel;

class ContentWidths : public QObject {
    Q_OBJECT
public:
    ContentWidths(const GridModel* model, const QTableView* view, QObject* parent = nullptr);

    // The rows, columns or fonts changed: what was measured holds no more.
    void invalidate();
    // Per column the width its texts want so far (0: no text, or hidden).
    const std::vector<int>& wanted();

    // Rows measured in the slice asked for and in each idle slice after it.
    static constexpr int kFirstSlice = 250;
    static constexpr int kIdleSlice = 1000;

signals:
    // The last slice is measured and a column wants more than it did.
    void grown();

private:
    int rowCount() const;
    void restart();
    // Measures `rows` more rows.
    void measure(int rows);
    void measureIdleSlice();
    const QFontMetricsF& metricsOf(const QFont& font);

    const GridModel* model_;
    const QTableView* view_;
    std::vector<int> wanted_;
    std::vector<std::pair<QFont, QFontMetricsF>> metrics_;
    int next_ = 0;
    int margins_ = 0;
    bool valid_ = false;
    bool grewSinceAsked_ = false;
    QTimer idle_;
};

} // namespace pr::grid
