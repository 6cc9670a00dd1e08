#pragma once
// The grid's table view with frozen left columns: a second view over the
// same model and selection lies over the left edge, shows only the frozen
// columns and scrolls vertically in step with the main view. Rows of
// variable height are measured as they come into view, so a long list
// does not pay for rows nobody sees.

#include <QTableView>
#include <QTimer>

namespace pr::grid {

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    QTableView* frozenView() const { return frozen_; }
    void setFrozenColumns(int columns);
    int frozenColumns() const { return frozenColumns_; }
    // Width of the frozen part in pixels (0 when nothing is frozen).
    int frozenWidth() const;

    void setDefaultRowHeight(int pixels);
    void setVariableRowHeight(bool on);
    bool variableRowHeight() const { return variableRowHeight_; }
    void setRowResize(bool on);
    void setCaptionHeight(int pixels); // 0: as tall as the captions need
    void setSelector(bool on);
    // Column widths, hidden columns and header heights copied to the frozen view.
    void syncFrozen();
    // Measures the rows now in view (variable row height only).
    void measureVisibleRows();

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;

private:
    void placeFrozen();
    void leadFrozen();
    void scheduleMeasure();

    QTableView* frozen_;
    QTimer measureTimer_;
    int frozenColumns_ = 0;
    bool variableRowHeight_ = false;
    bool allRowsResizing_ = false;
    bool followingMain_ = false;
    int defaultRowHeight_ = 0;
};

} // namespace pr::grid
