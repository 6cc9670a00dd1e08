/*
 * A table view that carries a second table view, frozen_, as a child laid over its left edge. The
 * overlay shows the first frozenColumns_ columns while the rest scroll sideways. Both views share
 * one model and one selection model, and the main view leads: column widths, row heights and the
 * vertical position are copied to the overlay through signal connections. placeFrozen sizes the
 * overlay to the total width of the visible frozen columns. With variable row height, a
 * zero-interval single-shot timer gathers scrolls, resizes and data changes into one
 * measureVisibleRows pass. The followingMain_ and allRowsResizing_ flags stop the copying from
 * echoing back.
 */
#include "platform/grid/gridview.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace pr::grid {

GridView::GridView(QWidget* parent) : QTableView(parent), frozen_(new QTableView(this))
{
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    setWordWrap(true);
    setCornerButtonEnabled(false);
    // A fixed vertical header means row heights change only from code until setRowResize makes it
    // Interactive.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(4);
    horizontalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setHighlightSections(false);

    frozen_->setObjectName(QStringLiteral("frozen"));
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setSelectionBehavior(SelectRows);
    frozen_->setEditTriggers(NoEditTriggers);
    frozen_->setVerticalScrollMode(ScrollPerPixel);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setWordWrap(true);
    frozen_->setCornerButtonEnabled(false);
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->verticalHeader()->setMinimumSectionSize(4);
    frozen_->horizontalHeader()->setMinimumSectionSize(8);
    frozen_->horizontalHeader()->setHighlightSections(false);
    // Frozen widths come from the main view only: the frozen header lays out
    // its sections again when it is first shown and must not push its
    // defaults back.
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The overlay stays hidden until placeFrozen finds a positive width. Stacking the viewport
    // under it keeps the main cells beneath the frozen ones.
    frozen_->hide();
    viewport()->stackUnder(frozen_);

    // One vertical position for both views. The main view leads: the frozen
    // view's range may lag behind after rows grew, and its clamped value
    // must not pull the main view back.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
        // followingMain_ is true only inside leadFrozen, so only a scroll that starts in the
        // frozen view is copied to the main view.
        if (!followingMain_)
            verticalScrollBar()->setValue(value);
    });
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, &GridView::leadFrozen);
    // Row heights and column widths follow the main view.
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        // setDefaultRowHeight sets the flag, so one default change does not turn into a copy per
        // row.
        if (!allRowsResizing_)
            frozen_->setRowHeight(row, size);
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // Only frozen columns' widths are copied. Any width change can alter wrapped heights, so
        // rows are measured again.
        if (column < frozenColumns_) {
            frozen_->setColumnWidth(column, size);
            placeFrozen();
        }
        scheduleMeasure();
    });

    // A zero interval with a single shot makes one measurement run after the pending events,
    // however many triggers came in between.
    measureTimer_.setSingleShot(true);
    measureTimer_.setInterval(0);
    connect(&measureTimer_, &QTimer::timeout, this, &GridView::measureVisibleRows);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, &GridView::scheduleMeasure);
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, this, &GridView::scheduleMeasure);
}

void GridView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    frozen_->setModel(model);
    // The overlay takes the selection model that the main view's setModel just created, so a row
    // selected in either view shows selected in both.
    frozen_->setSelectionModel(selectionModel());
    if (model) {
        // After a reset the rows and columns may differ, so the frozen columns are synced again
        // and the rows measured again.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            syncFrozen();
            scheduleMeasure();
        });
        connect(model, &QAbstractItemModel::columnsInserted, this, &GridView::syncFrozen);
        connect(model, &QAbstractItemModel::columnsRemoved, this, &GridView::syncFrozen);
        connect(model, &QAbstractItemModel::dataChanged, this, &GridView::scheduleMeasure);
    }
    syncFrozen();
}

void GridView::setFrozenColumns(int columns)
{
    // A negative count becomes 0, and the overlay is then hidden.
    frozenColumns_ = std::max(columns, 0);
    syncFrozen();
}

int GridView::frozenWidth() const
{
    if (!model())
        return 0;
    int width = 0;
    // Hidden columns add nothing: frozen widths 80, hidden, and 60 give 140.
    const int n = std::min(frozenColumns_, model()->columnCount());
    for (int c = 0; c < n; ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    return width;
}

void GridView::syncFrozen()
{
    const int columns = model() ? model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c) {
        // A column past the frozen count, or hidden in the main view, is hidden in the overlay.
        const bool shown = c < frozenColumns_ && !isColumnHidden(c);
        frozen_->setColumnHidden(c, !shown);
        if (shown)
            frozen_->setColumnWidth(c, columnWidth(c));
    }
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    const int rows = model() ? model()->rowCount() : 0;
    // Fixed heights need only the shared default. Variable heights are copied row by row, and only
    // where they differ.
    if (variableRowHeight_)
        for (int r = 0; r < rows; ++r)
            if (frozen_->rowHeight(r) != rowHeight(r))
                frozen_->setRowHeight(r, rowHeight(r));
    placeFrozen();
}

void GridView::placeFrozen()
{
    const int width = frozenWidth();
    if (width <= 0) {
        frozen_->hide();
        return;
    }
    // The overlay starts after the frame and the selector, so the selector stays visible. It is as
    // tall as the viewport plus the caption row, so both headers line up.
    const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    const int captions = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    frozen_->horizontalHeader()->setVisible(horizontalHeader()->isVisible());
    // A hidden main header gives 0, so the frozen header collapses to zero height as well.
    if (frozen_->horizontalHeader()->height() != captions || frozen_->horizontalHeader()->maximumHeight() != captions)
        frozen_->horizontalHeader()->setFixedHeight(captions);
    frozen_->setGeometry(left, frameWidth(), width, viewport()->height() + captions);
    // The overlay's scroll range depends on its new height, so the position is copied after the
    // geometry is set.
    leadFrozen();
    frozen_->show();
}

void GridView::setDefaultRowHeight(int pixels)
{
    // Heights below 4 pixels are raised to 4, the headers' minimum section size.
    pixels = std::max(pixels, 4);
    if (pixels == defaultRowHeight_ && verticalHeader()->defaultSectionSize() == pixels)
        return;
    defaultRowHeight_ = pixels;
    // Every row reports its new height; the frozen view takes the new
    // default at once instead of twenty thousand single resizes.
    allRowsResizing_ = true;
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    allRowsResizing_ = false;
    frozen_->verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    scheduleMeasure();
}

void GridView::setVariableRowHeight(bool on)
{
    variableRowHeight_ = on;
    scheduleMeasure();
}

void GridView::setRowResize(bool on)
{
    verticalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void GridView::setCaptionHeight(int pixels)
{
    // A positive value fixes the height; zero or less lets the header take its natural height.
    if (pixels > 0)
        horizontalHeader()->setFixedHeight(pixels);
    else {
        horizontalHeader()->setMinimumHeight(0);
        horizontalHeader()->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    updateGeometries();
}

void GridView::setSelector(bool on)
{
    verticalHeader()->setVisible(on);
    if (on)
        verticalHeader()->setFixedWidth(14);
    // The header width changes where the viewport starts; the updateGeometries override then
    // places the overlay again.
    updateGeometries();
}

void GridView::scheduleMeasure()
{
    // A timer that is already running covers this trigger as well.
    if (variableRowHeight_ && !measureTimer_.isActive())
        measureTimer_.start();
}

// Rows only grow: a row the user made taller stays so, and rows that were
// measured once need no second look when they scroll back into view.
void GridView::measureVisibleRows()
{
    if (!variableRowHeight_ || !model())
        return;
    const int rows = model()->rowCount();
    if (rows == 0)
        return;
    // rowAt gives -1 past the rows. If 5 rows fit in a tall viewport, last becomes 4.
    const int first = std::max(rowAt(0), 0);
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = rows - 1;
    const int base = defaultRowHeight_ > 0 ? defaultRowHeight_ : verticalHeader()->defaultSectionSize();
    const QModelIndex current = currentIndex();
    // This is decided before any row grows, since growth can push the current row out of sight.
    const bool currentInSight = current.isValid() && current.row() >= first && current.row() <= last;
    bool grew = false;
    for (int r = first; r <= last && r < rows; ++r) {
        // With a base of 20 and a memo hint of 48, the row becomes 48. A row already dragged to 60
        // stays at 60.
        const int wanted = std::max(base, sizeHintForRow(r));
        if (wanted > rowHeight(r)) {
            setRowHeight(r, wanted);
            grew = true;
        }
    }
    if (!grew)
        return;
    // The scroll range follows at once, so a move right after this lands
    // where it should; the current row stays in sight when it was. Rows
    // pushed into view by the scroll are measured in the next round.
    updateGeometries();
    if (currentInSight)
        scrollTo(current);
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    // QTableView does not know about the overlay. A frozen cell's sideways scroll is undone; any
    // other cell under the overlay is scrolled clear. For example, an overlay 120 wide and a cell
    // at 40 move the scroll back by 80.
    const int h = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < frozenColumns_) {
        // A frozen cell is always in view sideways; only the row matters.
        horizontalScrollBar()->setValue(h);
        return;
    }
    const int left = visualRect(index).left();
    const int covered = frozenWidth();
    if (left < covered)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (covered - left));
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFrozen();
    scheduleMeasure();
    emit resized();
}

QModelIndex GridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // Moving left can leave the new cell under the overlay; the same correction as in scrollTo
    // applies.
    if (cursorAction == MoveLeft && current.isValid() && current.column() >= frozenColumns_) {
        const int left = visualRect(current).left();
        const int covered = frozenWidth();
        if (left < covered)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - covered);
    }
    return current;
}

void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    // Header or viewport sizes may have changed, so the overlay is placed again.
    placeFrozen();
}

void GridView::leadFrozen()
{
    QScrollBar* own = verticalScrollBar();
    QScrollBar* other = frozen_->verticalScrollBar();
    followingMain_ = true;
    // The range is copied first, because the overlay's own range may lag behind and would clamp
    // the value.
    if (other->maximum() != own->maximum())
        other->setRange(own->minimum(), own->maximum());
    other->setValue(own->value());
    followingMain_ = false;
}

} // namespace pr::grid
