/*
 * Puts a GridView over a GridModel and keeps column widths, the current record and click handlers
 * in step. A column starts at its dragged or defined width, never below its caption; fitColumns()
 * shares the viewport's spare room among columns whose texts want more, and the auto-width column
 * takes what is left. recNo_ holds the current record and is copied into the data server on every
 * move; moving_ mutes the view's echo of moves the grid makes. Clicks are emitted as signals, then
 * passed to a CELLCLICK or CELLDOUBLECLICK method found by name.
 */
#include "platform/grid/grid.h"

#include "platform/grid/contentwidths.h"
#include "platform/grid/griddelegate.h"
#include "platform/grid/gridview.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMetaMethod>
#include <QScopedValueRollback>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace pr::grid {

namespace {

// How a cell handler takes its arguments: none, the grid's name, or the name, record and column;
// Unfit marks any other signature.
enum class CellArgs { None, Name, NameRowColumn, Unfit };

CellArgs argsOf(const QMetaMethod& m)
{
    switch (m.parameterCount()) {
    case 0:
        return CellArgs::None;
    case 1:
        return m.parameterType(0) == QMetaType::QString ? CellArgs::Name : CellArgs::Unfit;
    case 3:
        return m.parameterType(0) == QMetaType::QString && m.parameterType(1) == QMetaType::Int
                       && m.parameterType(2) == QMetaType::Int
                   ? CellArgs::NameRowColumn
                   : CellArgs::Unfit;
    default:
        return CellArgs::Unfit;
    }
}

// The most derived method of that name the grid can call, or an invalid one.
QMetaMethod cellMethod(const QObject* target, const QByteArray& name)
{
    const QMetaObject* mo = target->metaObject();
    // Walking back from the last method finds a subclass's method before a base's of the same
    // name, since a meta-object lists base methods first.
    for (int i = mo->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = mo->method(i);
        // Signals are passed over, so a signal of that name is never called as a handler.
        if (m.name() == name && m.methodType() != QMetaMethod::Signal && argsOf(m) != CellArgs::Unfit)
            return m;
    }
    return {};
}

// Shares `room` among the wants, the smallest first: each takes all it
// wants while an even share of what is left covers it; the others split
// what remains evenly.
std::vector<int> shareRoom(const std::vector<int>& wants, int room)
{
    std::vector<int> given(wants.size(), 0);
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < wants.size(); ++i)
        if (wants[i] > 0)
            order.push_back(i);
    // The stable sort keeps equal wants in column order, so ties are served from left to right.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return wants[a] < wants[b]; });
    // Worked: wants 10, 50, 50 and room 90. The first gets 10 (its share is 30), the second
    // min(50, 40) = 40, the third min(50, 40) = 40, leaving 0. Columns wanting nothing are not in
    // the order, so they do not dilute the shares, and a room of zero or less gives nothing.
    for (std::size_t k = 0; k < order.size() && room > 0; ++k) {
        const int share = room / int(order.size() - k);
        given[order[k]] = std::min(wants[order[k]], share);
        room -= given[order[k]];
    }
    return given;
}

} // namespace

Grid::Grid(QWidget* parent, const QString& name)
    : QWidget(parent), model_(new GridModel(this)), view_(new GridView(this)),
      delegateSettings_(std::make_shared<DelegateSettings>()), content_(new ContentWidths(model_, view_, this))
{
    if (!name.isEmpty())
        setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);

    // Both the main and the frozen view draw through delegates sharing one settings object, so
    // each look setter reaches both.
    view_->setItemDelegate(new GridDelegate(delegateSettings_, view_));
    view_->frozenView()->setItemDelegate(new GridDelegate(delegateSettings_, view_->frozenView()));
    view_->setModel(model_);
    // The view's starting row height is kept so recalculate() can restore it after a reset.
    rowHeight_ = view_->verticalHeader()->defaultSectionSize();
    view_->setSelector(false);

    // currentChanged fires for the user's keyboard and mouse moves as well; the handler ignores
    // moves the grid makes itself.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
    // Clicks in the frozen columns are handled exactly like those in the main view.
    for (QTableView* v : {static_cast<QTableView*>(view_), view_->frozenView()}) {
        connect(v, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { deliver(i, false); });
        connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { deliver(i, true); });
    }
    // New rows, columns or looks: their texts are measured anew.
    connect(model_, &QAbstractItemModel::modelReset, this, &Grid::contentChanged);
    connect(model_, &QAbstractItemModel::columnsInserted, this, &Grid::contentChanged);
    connect(model_, &QAbstractItemModel::columnsRemoved, this, &Grid::contentChanged);
    connect(model_, &QAbstractItemModel::dataChanged, this, &Grid::contentChanged);
    // A reset rebuilds the header sections: widths and hidden columns again.
    connect(model_, &QAbstractItemModel::modelReset, this, &Grid::recalculate);
    connect(view_, &GridView::resized, this, &Grid::fitColumns);
    connect(content_, &ContentWidths::grown, this, &Grid::fitColumns);
    // Fits go through a zero-interval timer, so several changes in a row lead to one fit once the
    // event loop is free.
    fitLater_.setSingleShot(true);
    fitLater_.setInterval(0);
    connect(&fitLater_, &QTimer::timeout, this, &Grid::fitColumns);
    // Only widths the user drags are recorded: resizes the grid makes run with laying_ set and are
    // not taken for drags.
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (laying_ || size <= 0 || column < 0)
            return;
        if (userWidths_.size() <= std::size_t(column))
            userWidths_.resize(std::size_t(column) + 1, 0);
        userWidths_[std::size_t(column)] = size;
    });
}

Grid::~Grid() = default;

QTableView* Grid::view() const
{
    return view_;
}

QTableView* Grid::frozenView() const
{
    return view_->frozenView();
}

// --- Data and columns -----------------------------------------------------------

void Grid::use(std::shared_ptr<DataServer> server)
{
    // A new source starts over, with no selection, no auto-width column and no dragged widths;
    // then the grid stands where the source's own record stands.
    clearSelection(0);
    autoWidthColumn_.clear();
    userWidths_.clear();
    {
        // laying_ covers the section resizes the model reset causes, so they are not stored as
        // user widths.
        const QScopedValueRollback<bool> own(laying_, true);
        model_->setServer(std::move(server), true);
    }
    followSource();
}

void Grid::rebind(std::shared_ptr<DataServer> server, KeepRow keep)
{
    // Unlike use(), rebinding keeps the auto-width column and dragged widths, and puts the current
    // row back as keep asks.
    const Remembered was = remember(keep);
    {
        const QScopedValueRollback<bool> own(laying_, true);
        model_->setServer(std::move(server), false);
    }
    restore(keep, was);
}

int Grid::addColumn(DataColumn column)
{
    int index = 0;
    {
        const QScopedValueRollback<bool> own(laying_, true);
        index = model_->addColumn(std::move(column));
    }
    // The new column's hidden state and base width are set before the frozen view is synced, so
    // the frozen view copies them.
    applyColumn(index);
    view_->syncFrozen();
    applyAutoWidth();
    // The content widths once the window has defined all its columns.
    fitLater_.start();
    // A row chosen while there were no columns to select gets selected now.
    if (recNo_ >= 1 && recNo_ <= rowCount() && !view_->currentIndex().isValid())
        select(recNo_);
    return index;
}

void Grid::addColorCondition(ColorConditionPtr condition)
{
    model_->addColorCondition(std::move(condition));
}

void Grid::addFontCondition(FontConditionPtr condition)
{
    model_->addFontCondition(std::move(condition));
}

void Grid::applyColumn(int index)
{
    // A hidden column keeps whatever width it had; a shown one gets its base width.
    const bool hidden = model_->column(index).isHidden();
    {
        const QScopedValueRollback<bool> own(laying_, true);
        view_->setColumnHidden(index, hidden);
    }
    if (!hidden)
        setWidth(index, baseWidth(index));
}

void Grid::setWidth(int index, int width)
{
    // An unchanged width is left alone, so no resize is made for it.
    if (view_->columnWidth(index) == width)
        return;
    const QScopedValueRollback<bool> own(laying_, true);
    view_->setColumnWidth(index, width);
}

// What the user dragged, or else the defined width, never narrower than the caption.
int Grid::baseWidth(int index) const
{
    // A dragged width wins outright, even below the caption: defined 60 with a caption needing 90
    // gives 90, but a drag to 50 gives 50.
    const int dragged = std::size_t(index) < userWidths_.size() ? userWidths_[std::size_t(index)] : 0;
    return dragged > 0 ? dragged : std::max(model_->column(index).width, captionWidth(index));
}

// A column is never narrower than the widest line of its caption.
int Grid::captionWidth(int index) const
{
    const QHeaderView* header = view_->horizontalHeader();
    const QString caption = model_->headerData(index, Qt::Horizontal, Qt::DisplayRole).toString();
    const QFontMetrics metrics(header->font());
    int widest = 0;
    for (const QString& line : caption.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest == 0)
        return 0;
    // The header margin on both sides plus two pixels; an empty caption asks for no room.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return widest + 2 * margin + 2;
}

void Grid::contentChanged()
{
    // The measured widths are dropped now, but the refit waits for the timer, so a burst of
    // changes is measured once.
    content_->invalidate();
    fitLater_.start();
}

void Grid::fitColumns()
{
    // Stops a pending deferred fit, since this call does its work.
    fitLater_.stop();
    const int n = model_->columnCount();
    // The auto-width column is left out of measuring; its width comes from applyAutoWidth().
    content_->leaveOut(autoWidthColumn_.isEmpty() ? -1 : model_->columnIndex(autoWidthColumn_));
    const std::vector<int>& wanted = content_->wanted();
    std::vector<int> widths(std::size_t(n), 0);
    std::vector<int> wants(std::size_t(n), 0);
    int used = 0;
    for (int c = 0; c < n; ++c) {
        if (model_->column(c).isHidden())
            continue;
        const std::size_t i = std::size_t(c);
        // Every shown column counts at its base width; only columns the user has not dragged ask
        // for more, and only by as much as their texts exceed that base.
        widths[i] = baseWidth(c);
        used += widths[i];
        const bool dragged = i < userWidths_.size() && userWidths_[i] > 0;
        if (!dragged && i < wanted.size())
            wants[i] = std::max(0, wanted[i] - widths[i]);
    }
    // Worked: a viewport of 600, base widths 100 and 200, and wants 0 and 150 give a room of 300;
    // the second column gets all 150. When the bases already overflow the viewport, nothing is
    // added.
    const std::vector<int> given = shareRoom(wants, view_->viewport()->width() - used);
    for (int c = 0; c < n; ++c)
        if (!model_->column(c).isHidden())
            setWidth(c, widths[std::size_t(c)] + given[std::size_t(c)]);
    // Run last, so the auto-width column sees the other columns' final widths.
    applyAutoWidth();
}

// The auto-width column never gets narrower than defined; it takes what the
// other columns leave of the visible width.
void Grid::applyAutoWidth()
{
    // A name not found among the columns gives -1, and the auto width is skipped.
    const int index = autoWidthColumn_.isEmpty() ? -1 : model_->columnIndex(autoWidthColumn_);
    if (index < 0 || model_->column(index).isHidden())
        return;
    int others = 0;
    for (int c = 0; c < model_->columnCount(); ++c)
        if (c != index && !view_->isColumnHidden(c))
            others += view_->columnWidth(c);
    // Worked: a viewport of 800 with other shown columns taking 500 gives 300, or the defined
    // width when that is larger.
    setWidth(index, std::max(model_->column(index).width, view_->viewport()->width() - others));
}

// --- Look ----------------------------------------------------------------------

void Grid::setFreeze(int columns)
{
    view_->setFrozenColumns(columns);
}

int Grid::freeze() const
{
    return view_->frozenColumns();
}

void Grid::setRowHeight(int pixels)
{
    // Heights below 4 pixels are raised to 4.
    rowHeight_ = std::max(pixels, 4);
    view_->setDefaultRowHeight(rowHeight_);
}

void Grid::setRowHeightVariable(bool on)
{
    view_->setVariableRowHeight(on);
}

void Grid::setRowResize(bool on)
{
    view_->setRowResize(on);
}

void Grid::setCaptionHeight(int pixels)
{
    view_->setCaptionHeight(pixels);
    view_->syncFrozen();
}

void Grid::setSelector(bool on)
{
    view_->setSelector(on);
    view_->syncFrozen();
}

bool Grid::selector() const
{
    // The selector is the vertical header, so its visibility is the setting.
    return !view_->verticalHeader()->isHidden();
}

void Grid::setWordBreakInMemo(bool on)
{
    delegateSettings_->wordBreakInMemo = on;
    view_->viewport()->update();
}

void Grid::setAutoWidthColumn(const QString& name)
{
    autoWidthColumn_ = name;
    fitColumns();
}

void Grid::setAlphaBlendRatio(int percent)
{
    // The percentage is clamped to 0–100.
    delegateSettings_->alphaBlendRatio = std::clamp(percent, 0, 100);
    view_->viewport()->update();
}

void Grid::setInactiveSelection(bool on)
{
    delegateSettings_->inactiveSelection = on;
    view_->viewport()->update();
}

void Grid::setMultiSelection(bool on)
{
    multiSelection_ = on;
    const auto mode = on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    view_->setSelectionMode(mode);
    view_->frozenView()->setSelectionMode(mode);
    // Leaving multi-selection selects the current record alone, since select() clears the other
    // selected rows.
    if (!on && recNo_ >= 1 && recNo_ <= rowCount())
        select(recNo_);
}

void Grid::setBackground(const QColor& color)
{
    for (QTableView* v : {static_cast<QTableView*>(view_), view_->frozenView()}) {
        QPalette p = v->palette();
        p.setColor(QPalette::Base, color);
        v->setPalette(p);
    }
}

void Grid::recalculate()
{
    // The header sections were rebuilt, so every column's hidden state and base width are applied
    // again before the refit.
    for (int c = 0; c < model_->columnCount(); ++c)
        applyColumn(c);
    view_->setDefaultRowHeight(rowHeight_);
    view_->syncFrozen();
    fitColumns();
    view_->viewport()->update();
}

void Grid::refresh(KeepRow keep)
{
    // The row is remembered before the model reloads, since the rows may change under it.
    const Remembered was = remember(keep);
    model_->refresh();
    restore(keep, was);
    view_->viewport()->update();
    view_->frozenView()->viewport()->update();
}

void Grid::followSource()
{
    const int n = rowCount();
    // With no server the record counts as 0.
    const int at = server() ? server()->recNo() : 0;
    // A source standing before its first row or past its last leaves no selection, with the record
    // number clamped into 0 to rowCount() + 1.
    if (at >= 1 && at <= n)
        select(at);
    else
        clearSelection(std::clamp(at, 0, n + 1));
}

// --- Rows ----------------------------------------------------------------------

Grid::Remembered Grid::remember(const KeepRow& keep) const
{
    Remembered was;
    was.recNo = recNo_;
    // The key is read only when the current record is on a row; otherwise restore falls back to
    // the number.
    if (keep.mode == KeepRow::Mode::Key && server() && recNo_ >= 1 && recNo_ <= rowCount())
        was.key = server()->value(recNo_ - 1, server()->fieldIndex(keep.keyField));
    return was;
}

void Grid::restore(const KeepRow& keep, const Remembered& was)
{
    const int n = rowCount();
    if (keep.mode == KeepRow::Mode::Source) {
        followSource();
        return;
    }
    // Every row is searched for the remembered key, and the first equal value wins; a key field
    // not found makes the search end at once.
    if (keep.mode == KeepRow::Mode::Key && was.key.isValid() && server()) {
        const int field = server()->fieldIndex(keep.keyField);
        for (int r = 0; field >= 0 && r < n; ++r) {
            if (sameValue(server()->value(r, field), was.key)) {
                select(r + 1);
                return;
            }
        }
    }
    // Failing the key, the old record number is kept, pulled back to the last row when rows were
    // lost: record 7 with 5 rows left selects 5.
    if (n == 0 || was.recNo < 1)
        clearSelection(0);
    else
        select(std::min(was.recNo, n));
}

int Grid::firstVisibleColumn() const
{
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!view_->isColumnHidden(c))
            return c;
    // With no shown column, column 0 is used.
    return 0;
}

void Grid::select(int recNo)
{
    const int before = recNo_;
    const QModelIndex current = view_->currentIndex();
    // The current column is kept while it is shown, so moving between rows does not jump sideways.
    int column = current.isValid() && !view_->isColumnHidden(current.column()) ? current.column() : firstVisibleColumn();
    const QModelIndex target = model_->index(recNo - 1, column);
    // With no columns the index is invalid, so nothing is selected in the view; the record number
    // is still taken, and addColumn() selects it later.
    if (target.isValid()) {
        // moving_ keeps onCurrentChanged from handling this move a second time.
        moving_ = true;
        view_->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect
                                                             | QItemSelectionModel::Rows);
        moving_ = false;
        view_->scrollTo(target);
    }
    recNo_ = recNo;
    if (server())
        server()->setRecNo(recNo);
    // The signal fires only when the record number changed.
    if (before != recNo_)
        emit currentRowChanged(recNo_);
}

void Grid::clearSelection(int recNo)
{
    const int before = recNo_;
    // Clearing the selection model would also reach onCurrentChanged; moving_ silences it.
    moving_ = true;
    view_->selectionModel()->clear();
    moving_ = false;
    recNo_ = recNo;
    if (server())
        server()->setRecNo(recNo);
    if (before != recNo_)
        emit currentRowChanged(recNo_);
}

void Grid::onCurrentChanged(const QModelIndex& current)
{
    // Ignored while the grid moves itself, and for a cleared current index.
    if (moving_ || !current.isValid())
        return;
    // The view's rows count from 0, records from 1.
    const int recNo = current.row() + 1;
    if (recNo == recNo_)
        return;
    recNo_ = recNo;
    if (server())
        server()->setRecNo(recNo);
    emit currentRowChanged(recNo_);
}

void Grid::GOTOP()
{
    if (rowCount() > 0)
        select(1);
    else
        clearSelection(0);
}

void Grid::GOBOTTOM()
{
    if (rowCount() > 0)
        select(rowCount());
    else
        clearSelection(0);
}

void Grid::SKIP(int rows)
{
    const int n = rowCount();
    if (n == 0) {
        clearSelection(0);
        return;
    }
    // Going past the last row leaves the grid past the end, at rowCount() + 1; going before the
    // first stops at 1. With 10 rows at 8, SKIP(5) gives 11 and no selection, and SKIP(-20)
    // selects 1.
    const int target = recNo_ + rows;
    if (target > n)
        clearSelection(n + 1);
    else
        select(std::max(target, 1));
}

bool Grid::GOTO(int recNo)
{
    // A record out of range returns false and leaves the grid where it was.
    if (recNo < 1 || recNo > rowCount())
        return false;
    select(recNo);
    return true;
}

int Grid::SELECTIONFIRSTROW()
{
    // Takes a fresh snapshot of the selected rows; SELECTIONNEXTROW walks it, so selection changes
    // made later are seen only after SELECTIONFIRSTROW is called again.
    selectedRows_.clear();
    nextSelected_ = 0;
    for (const QItemSelectionRange& range : view_->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            selectedRows_.push_back(r);
    // Overlapping ranges can list a row twice; sorting and unique leave each row once, in
    // ascending order.
    std::sort(selectedRows_.begin(), selectedRows_.end());
    selectedRows_.erase(std::unique(selectedRows_.begin(), selectedRows_.end()), selectedRows_.end());
    return SELECTIONNEXTROW();
}

int Grid::SELECTIONNEXTROW()
{
    // 0 means no more selected rows, since records start at 1.
    if (nextSelected_ >= selectedRows_.size())
        return 0;
    return selectedRows_[nextSelected_++] + 1;
}

void Grid::selectAlso(int recNo)
{
    // Does nothing unless multi-selection is on, and leaves the current record where it is.
    if (!multiSelection_ || recNo < 1 || recNo > rowCount())
        return;
    view_->selectionModel()->select(model_->index(recNo - 1, firstVisibleColumn()),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// --- Events ----------------------------------------------------------------------

void Grid::setOwner(QObject* owner)
{
    owner_ = owner;
}

void Grid::deliver(const QModelIndex& index, bool twice)
{
    if (!index.isValid())
        return;
    const int recNo = index.row() + 1;
    // In multi-selection the clicked row becomes current without select(), which would clear the
    // other selected rows.
    if (recNo != recNo_ && !multiSelection_)
        select(recNo);
    else if (recNo != recNo_) {
        recNo_ = recNo;
        if (server())
            server()->setRecNo(recNo);
    }
    const QString name = objectName();
    // Columns are passed from 1, like the record number.
    const int column = index.column() + 1;
    // A slot connected to these signals may delete the grid; alive then turns null and the handler
    // lookup is skipped.
    QPointer<Grid> alive(this);
    if (twice)
        emit cellDoubleClicked(name, recNo, column);
    else
        emit cellClicked(name, recNo, column);
    if (!alive)
        return;

    const QByteArray method = twice ? QByteArrayLiteral("CELLDOUBLECLICK") : QByteArrayLiteral("CELLCLICK");
    // An owner set by setOwner() is the only target searched. Without one, the parents are
    // searched upward, and the first with a fitting method is called.
    QObject* target = owner_;
    QMetaMethod m;
    if (target)
        m = cellMethod(target, method);
    else
        for (QObject* up = parent(); up && !m.isValid(); up = up->parent())
            if ((m = cellMethod(up, method)).isValid())
                target = up;
    if (!target || !m.isValid())
        return;
    // The arguments passed follow the signature argsOf() found, so a handler may take none, the
    // name, or the name, record and column.
    switch (argsOf(m)) {
    case CellArgs::None:
        // A direct call runs the handler before deliver() returns.
        m.invoke(target, Qt::DirectConnection);
        break;
    case CellArgs::Name:
        m.invoke(target, Qt::DirectConnection, Q_ARG(QString, name));
        break;
    case CellArgs::NameRowColumn:
        m.invoke(target, Qt::DirectConnection, Q_ARG(QString, name), Q_ARG(int, recNo), Q_ARG(int, column));
        break;
    case CellArgs::Unfit:
        break;
    }
}

} // namespace pr::grid
