/*
 * Runs a select once and keeps every row in a row cache, then lets the caller walk that cache and
 * read the current row. execute() clears earlier state with close(), asks the connection to fill
 * the rows, the column names and status_, and builds a lower-cased copy of the names for column
 * lookup. A cursor, recNo_, points at the current row: 1..rowCount for a row, 0 before the first
 * and rowCount+1 past the last. eof() and bof() are worked out from recNo_, and every reader
 * converts the cell under it on demand.
 */
#include "platform/sql/sqlselect.h"

#include "platform/sql/connection.h"
#include "platform/text/money.h"

#include <charconv>

namespace pr::sql {

SqlSelect::SqlSelect(Connection* connection, QString sql, SqlParams params)
    : connection_(connection), sql_(std::move(sql)), params_(std::move(params))
{
}

bool SqlSelect::execute()
{
    // Closing first means a failed re-run leaves open_ false and no rows from the previous run
    // behind.
    close();
    status_ = SqlError{};
    if (!connection_) {
        status_ = SqlError::notConnected();
        return false;
    }
    // On failure the status passed to the connection reports why, and the select stays closed.
    if (!connection_->query(sql_, params_, rows_, columns_, status_))
        return false;
    lowerColumns_.clear();
    lowerColumns_.reserve(columns_.size());
    for (const QString& c : std::as_const(columns_))
        lowerColumns_ << c.toLower();
    open_ = true;
    // An empty result starts at 0, which eof() and bof() both report.
    recNo_ = rows_.rowCount() > 0 ? 1 : 0;
    return true;
}

void SqlSelect::skip(int rows)
{
    if (!open_)
        return;
    // The cursor may rest one step past either end. With 3 rows at row 2, skip(5) gives 4 (eof)
    // and skip(-5) gives 0 (bof).
    recNo_ = std::clamp(recNo_ + rows, 0, rows_.rowCount() + 1);
}

void SqlSelect::goTop()
{
    recNo_ = open_ && rows_.rowCount() > 0 ? 1 : 0;
}

void SqlSelect::goBottom()
{
    // An empty result gives 0, so eof() and bof() are both true.
    recNo_ = open_ ? rows_.rowCount() : 0;
}

bool SqlSelect::goTo(int recNo)
{
    // Unlike skip(), an out-of-range target is refused and the cursor stays where it was.
    if (!open_ || recNo < 1 || recNo > rows_.rowCount())
        return false;
    recNo_ = recNo;
    return true;
}

int SqlSelect::columnIndex(QStringView name) const
{
    // The first match wins when two names differ only in case; -1 when none matches.
    for (int i = 0; i < lowerColumns_.size(); ++i)
        if (QStringView(lowerColumns_[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

RowCache::Cell SqlSelect::cellOf(QStringView column) const
{
    if (eof() || bof())
        return {};
    // recNo_ counts from 1 and cache rows from 0.
    return rows_.cell(recNo_ - 1, columnIndex(column));
}

QVariant SqlSelect::value(QStringView column) const
{
    const int index = columnIndex(column);
    // An unknown name gives an invalid QVariant without touching the cache.
    return index < 0 ? QVariant() : value(index);
}

QVariant SqlSelect::value(int column) const
{
    if (eof() || bof())
        return {};
    return rows_.variant(recNo_ - 1, column);
}

bool SqlSelect::isNull(QStringView column) const
{
    return cellOf(column).type == RowCache::CellType::Null;
}

QString SqlSelect::text(QStringView column) const
{
    const RowCache::Cell c = cellOf(column);
    switch (c.type) {
    case RowCache::CellType::Text:
    case RowCache::CellType::Blob:
        // Blob bytes are read as UTF-8, the same as text.
        return QString::fromUtf8(c.bytes.data(), static_cast<qsizetype>(c.bytes.size()));
    case RowCache::CellType::Integer:
        return QString::number(c.integer());
    case RowCache::CellType::Real:
        // 15 significant digits, so 0.1 reads "0.1" rather than its long binary expansion.
        return QString::number(c.real(), 'g', 15);
    case RowCache::CellType::Null:
        break;
    }
    return {};
}

qint64 SqlSelect::integer(QStringView column) const
{
    const RowCache::Cell c = cellOf(column);
    switch (c.type) {
    case RowCache::CellType::Integer:
        return c.integer();
    case RowCache::CellType::Real:
        // Truncates toward zero: 2.9 gives 2, -2.9 gives -2.
        return static_cast<qint64>(c.real());
    case RowCache::CellType::Text: {
        // As the server converts: surrounding blanks ignored, blank text is 0.
        const QString t = QString::fromUtf8(c.bytes.data(), static_cast<qsizetype>(c.bytes.size())).trimmed();
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (ok)
            return v;
        return static_cast<qint64>(t.toDouble());
    }
    default:
        return 0;
    }
}

double SqlSelect::number(QStringView column) const
{
    const RowCache::Cell c = cellOf(column);
    switch (c.type) {
    case RowCache::CellType::Integer:
        return static_cast<double>(c.integer());
    case RowCache::CellType::Real:
        return c.real();
    case RowCache::CellType::Text:
        // Unparsable text reads 0.
        return QString::fromUtf8(c.bytes.data(), static_cast<qsizetype>(c.bytes.size())).trimmed().toDouble();
    default:
        return 0;
    }
}

pr::text::Money SqlSelect::money(QStringView column) const
{
    using pr::text::Money;
    const RowCache::Cell c = cellOf(column);
    switch (c.type) {
    case RowCache::CellType::Integer:
        // Integers are whole units, so 12 becomes 1200 cents.
        return Money::fromCents(c.integer() * 100);
    case RowCache::CellType::Real:
        return Money::fromDouble(c.real());
    case RowCache::CellType::Text: {
        const QString t = QString::fromUtf8(c.bytes.data(), static_cast<qsizetype>(c.bytes.size()));
        // Text the decimal parser rejects becomes a default Money.
        return Money::fromDecimalText(t).value_or(Money());
    }
    default:
        return Money();
    }
}

QHash<QString, QString> SqlSelect::lookup(QStringView keyColumn, QStringView valueColumn) const
{
    // Ignores the cursor and reads every cached row. A later duplicate key is skipped, so the
    // first row's value is kept.
    QHash<QString, QString> table;
    if (!open_)
        return table;
    const int k = columnIndex(keyColumn);
    const int v = columnIndex(valueColumn);
    if (k < 0 || v < 0)
        return table;
    table.reserve(rows_.rowCount());
    for (int r = 0; r < rows_.rowCount(); ++r) {
        const QString key = rows_.variant(r, k).toString();
        if (!table.contains(key))
            table.insert(key, rows_.variant(r, v).toString());
    }
    return table;
}

void SqlSelect::close()
{
    // columns_ and lowerColumns_ are left alone here; only the next successful execute() replaces
    // them.
    open_ = false;
    recNo_ = 0;
    rows_.reset(0);
    rows_.shrink();
}

} // namespace pr::sql
