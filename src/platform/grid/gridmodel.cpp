/*
 * Serves a grid's cells from a shared data server. Each column either reads a server field, whose
 * index resolveFields caches in fieldIndex_ alongside columns_, or computes its value with its own
 * value function on a RowView. Text, colours and fonts are gathered by look, which computes only
 * the parts a role asks for; data answers one role at a time, while multiData fills every
 * requested role from a single look call. Column conditions are tried before the grid-wide lists,
 * and the first match wins. rows_ is a snapshot of the server's row count taken by setServer and
 * refresh, so the server's new rows show only after one of them runs.
 */
#include "platform/grid/gridmodel.h"

#include <QBrush>

#include <optional>

namespace pr::grid {

// One cell's computed parts. Whatever the need mask leaves out keeps its default: an invalid raw
// value, empty text, invalid colours (the view's own) and no font.
struct GridModel::Look {
    QVariant raw;
    QString text;
    QColor foreground;
    QColor background;
    std::optional<QFont> font;
};

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows, so views see a flat table.
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    // ItemIsEditable is absent, so no cell is ever editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void GridModel::setServer(std::shared_ptr<DataServer> server, bool dropColumns)
{
    // The reset brackets the swap, so views drop their old indexes before rows_ and the columns
    // change.
    beginResetModel();
    server_ = std::move(server);
    if (dropColumns) {
        columns_.clear();
        colorConditions_.clear();
        fontConditions_.clear();
    }
    // Field indexes are looked up again because the new server may hold a field at another
    // position.
    resolveFields();
    rows_ = server_ ? server_->rowCount() : 0;
    endResetModel();
}

void GridModel::resolveFields()
{
    fieldIndex_.clear();
    // A column with a value function, or any column while there is no server, gets -1. rawValue
    // then calls the function or returns an empty value.
    for (const DataColumn& c : columns_)
        fieldIndex_.push_back(!c.value && server_ ? server_->fieldIndex(c.field) : -1);
}

int GridModel::addColumn(DataColumn column)
{
    const int at = int(columns_.size());
    beginInsertColumns({}, at, at);
    // fieldIndex_ grows inside the insert bracket, so a view that reads data on endInsertColumns
    // finds an entry for the new column.
    fieldIndex_.push_back(!column.value && server_ ? server_->fieldIndex(column.field) : -1);
    columns_.push_back(std::move(column));
    endInsertColumns();
    return at;
}

void GridModel::clearColumns()
{
    // With no columns, the range 0..-1 would be invalid. Conditions are kept; clearConditions
    // removes them separately.
    if (columns_.empty())
        return;
    beginRemoveColumns({}, 0, int(columns_.size()) - 1);
    columns_.clear();
    fieldIndex_.clear();
    endRemoveColumns();
}

int GridModel::columnIndex(QStringView name) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // An unnamed column is found by its field, e.g. field CODE matches "code". Columns with
        // neither a name nor a field never match, and among duplicates the first one wins.
        const QString& own = columns_[i].name.isEmpty() ? columns_[i].field : columns_[i].name;
        if (!own.isEmpty() && name.compare(own, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void GridModel::addColorCondition(ColorConditionPtr condition)
{
    // A null condition is skipped, but the repaint still runs. The whole table is announced
    // because a condition may touch any cell.
    if (condition)
        colorConditions_.push_back(std::move(condition));
    if (rows_ > 0 && !columns_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
}

void GridModel::addFontCondition(FontConditionPtr condition)
{
    if (condition)
        fontConditions_.push_back(std::move(condition));
    if (rows_ > 0 && !columns_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
}

void GridModel::clearConditions()
{
    colorConditions_.clear();
    fontConditions_.clear();
}

bool GridModel::refresh()
{
    // If the server went from 10 to 12 rows, the model is reset and the call returns true; the
    // caller must restore the current row. With the same 10 rows, the selection survives and only
    // the cells and captions are announced again.
    const int now = server_ ? server_->rowCount() : 0;
    if (now != rows_) {
        beginResetModel();
        rows_ = now;
        resolveFields();
        endResetModel();
        return true;
    }
    resolveFields();
    // With no columns, there is no valid range of indexes to announce.
    if (columns_.empty())
        return false;
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
    emit headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
    return false;
}

QVariant GridModel::rawValue(int row, int column) const
{
    // An out-of-range cell, or no server, gives an invalid value, and format turns that into empty
    // text.
    if (!server_ || row < 0 || row >= rows_ || column < 0 || column >= int(columns_.size()))
        return {};
    const DataColumn& c = columns_[std::size_t(column)];
    // A value function takes precedence over the field.
    if (c.value)
        return c.value(RowView(*server_, row));
    const int field = fieldIndex_[std::size_t(column)];
    return field < 0 ? QVariant() : server_->value(row, field);
}

namespace {

// Both CR LF and a lone CR break a line the way the old controls did.
QString withLineBreaks(QString text)
{
    // CR LF is replaced first, so that "a\r\nb\rc" becomes "a\nb\nc" and not a double break after
    // a.
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    return text;
}

} // namespace

QString GridModel::format(const DataColumn& column, const QVariant& value) const
{
    // A null value shows as empty text in every type, never as 0 or a blank date.
    if (!value.isValid() || value.isNull())
        return {};
    // The type letter is upper-cased, so 'n' and 'N' format alike. Any letter other than N or D,
    // memo included, shows its string form.
    switch (column.valType.toUpper().unicode()) {
    case u'N': {
        // When a column spec exists, its type is forced to 'N' whatever the spec says; without
        // one, the value is written as a plain decimal.
        pr::ui::FieldSpec spec = column.fieldSpec.value_or(pr::ui::FieldSpec{});
        spec.type = u'N';
        if (!column.fieldSpec)
            return pr::ui::plainDecimal(value);
        return pr::ui::formatValue(spec, value);
    }
    case u'D': {
        pr::ui::FieldSpec spec;
        spec.type = u'D';
        return pr::ui::formatValue(spec, value);
    }
    default:
        return withLineBreaks(value.toString());
    }
}

QString GridModel::text(int row, int column) const
{
    if (column < 0 || column >= int(columns_.size()))
        return {};
    return format(columns_[std::size_t(column)], rawValue(row, column));
}

std::pair<QString, std::optional<QFont>> GridModel::textAndFont(int row, int column) const
{
    // An out-of-range cell gives empty text and no font.
    if (row < 0 || row >= rows_ || column < 0 || column >= int(columns_.size()))
        return {};
    Look l = look(row, column, NeedText | NeedFont);
    return {std::move(l.text), std::move(l.font)};
}

GridModel::Look GridModel::look(int row, int column, unsigned need) const
{
    Look l;
    // Callers check the column and row first; look indexes columns_ directly.
    const DataColumn& c = columns_[std::size_t(column)];
    if (need & (NeedRaw | NeedText))
        l.raw = rawValue(row, column);
    if (need & NeedText)
        l.text = format(c, l.raw);
    // Without a server there is no row to test, so even the column's own colours are left unset.
    if (!server_)
        return l;
    const RowView view(*server_, row);
    // Conditions get the 1-based record number: row 0 is record 1.
    const int recNo = row + 1;
    if (need & NeedColors) {
        l.foreground = c.foreground;
        l.background = c.background;
        // Within a list, the first matching condition decides. An invalid colour in it keeps the
        // column's colour, so a condition may change only the background.
        auto apply = [&](const std::vector<ColorConditionPtr>& list) {
            for (const ColorConditionPtr& cond : list) {
                if (cond->when && cond->when(view, recNo)) {
                    if (cond->foreground.isValid())
                        l.foreground = cond->foreground;
                    if (cond->background.isValid())
                        l.background = cond->background;
                    return true;
                }
            }
            return false;
        };
        // Grid-wide conditions run only when none of the column's own conditions matched.
        if (!apply(c.colorConditions))
            apply(colorConditions_);
    }
    if (need & NeedFont) {
        auto apply = [&](const std::vector<FontConditionPtr>& list) {
            for (const FontConditionPtr& cond : list) {
                if (cond->when && cond->when(view, recNo)) {
                    l.font = cond->font;
                    return true;
                }
            }
            return false;
        };
        // Same order for fonts; with no match, the font stays empty and the view's font applies.
        if (!apply(c.fontConditions))
            apply(fontConditions_);
    }
    return l;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= int(columns_.size()))
        return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return text(row, column);
    case RawValueRole:
    case Qt::EditRole:
        return rawValue(row, column);
    case ValueTypeRole:
        return QString(columns_[std::size_t(column)].valType);
    case Qt::TextAlignmentRole:
        return int(columns_[std::size_t(column)].effectiveAlignment());
    case Qt::BackgroundRole: {
        const Look l = look(row, column, NeedColors);
        // An invalid colour yields an empty variant, so the view falls back to its palette rather
        // than a default brush.
        return l.background.isValid() ? QVariant(QBrush(l.background)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const Look l = look(row, column, NeedColors);
        return l.foreground.isValid() ? QVariant(QBrush(l.foreground)) : QVariant();
    }
    case Qt::FontRole: {
        const Look l = look(row, column, NeedFont);
        return l.font ? QVariant(*l.font) : QVariant();
    }
    default:
        return {};
    }
}

// The delegate asks for all roles of a cell at once: compute the value and
// run the conditions once per cell, not once per role.
void GridModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const
{
    if (!index.isValid() || index.row() >= rows_ || index.column() >= int(columns_.size())) {
        // For an invalid cell, every requested role is cleared rather than left holding earlier
        // data.
        for (QModelRoleData& rd : roleDataSpan)
            rd.clearData();
        return;
    }
    // ValueTypeRole and alignment come straight from the column, so they add nothing to the mask.
    unsigned need = 0;
    for (const QModelRoleData& rd : roleDataSpan) {
        switch (rd.role()) {
        case Qt::DisplayRole: need |= NeedText; break;
        case RawValueRole:
        case Qt::EditRole: need |= NeedRaw; break;
        case Qt::BackgroundRole:
        case Qt::ForegroundRole: need |= NeedColors; break;
        case Qt::FontRole: need |= NeedFont; break;
        default: break;
        }
    }
    const DataColumn& c = columns_[std::size_t(index.column())];
    const Look l = look(index.row(), index.column(), need);
    for (QModelRoleData& rd : roleDataSpan) {
        switch (rd.role()) {
        case Qt::DisplayRole: rd.setData(l.text); break;
        case RawValueRole:
        case Qt::EditRole: rd.setData(l.raw); break;
        case ValueTypeRole: rd.setData(QString(c.valType)); break;
        case Qt::TextAlignmentRole: rd.setData(int(c.effectiveAlignment())); break;
        case Qt::BackgroundRole:
            rd.setData(l.background.isValid() ? QVariant(QBrush(l.background)) : QVariant());
            break;
        case Qt::ForegroundRole:
            rd.setData(l.foreground.isValid() ? QVariant(QBrush(l.foreground)) : QVariant());
            break;
        case Qt::FontRole: rd.setData(l.font ? QVariant(*l.font) : QVariant()); break;
        // Unknown roles are cleared so the span carries nothing stale.
        default: rd.clearData(); break;
        }
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows get an empty caption, so the selector column shows no numbers.
    if (orientation == Qt::Vertical) {
        // The row selector: a narrow marker column without numbers.
        if (role == Qt::DisplayRole)
            return QString();
        return {};
    }
    if (section < 0 || section >= int(columns_.size()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Captions get the same line-break handling as text, so a CR in a caption gives a two-line
        // header.
        return withLineBreaks(columns_[std::size_t(section)].caption);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

} // namespace pr::grid
