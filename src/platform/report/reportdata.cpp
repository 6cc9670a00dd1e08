/*
 * Builds the SQL of a report's data sources and lookups from the template text, reads their rows
 * from a database connection or a DBF file, and turns each value into a ReportValue. bindText is
 * the only place template text is rewritten: @variables become bound "?" markers, {filter} becomes
 * the caller's condition and {NAME} becomes a checked table name. composeSql appends the filter
 * when the text did not place it, and the order. Each read charges a ReadLimit before any row is
 * converted.
 */
#include "platform/report/reportdata.h"

#include "platform/dbf/dbftable.h"
#include "platform/sql/connection.h"
#include "platform/sql/dialect.h"
#include "platform/sql/sqlselect.h"
#include "platform/text/filebytes.h"

#include <QDir>

namespace pr::report {

using pr::sql::Dialect;
using pr::sql::SqlParams;

namespace {

// Whole numbers bind as integers from the cents (12300 cents -> 123), others as the amount's plain
// text; text binds as its display form.
QVariant boundValue(const ReportValue& v)
{
    switch (v.kind()) {
    case ReportValue::Kind::Null:
        return {};
    case ReportValue::Kind::Number:
        return v.isWhole() ? QVariant(v.amount().cents() / 100) : QVariant(v.amount().toPlain());
    case ReportValue::Kind::Text:
        return v.display();
    }
    return {};
}

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// A table a binding names: a temporary table's leading # marks aside, one
// to three plain names joined by points.
bool safeTable(const QString& name)
{
    // Leading # marks are stripped, so "##tmp" passes the same check as "tmp".
    QStringView plain(name);
    while (plain.startsWith(QLatin1Char('#')))
        plain = plain.mid(1);
    return Dialect::isSafeTableReference(plain);
}

// Walks the template's text outside its quoted literals, putting bound
// markers in place of @variables, {filter} and {NAME} tables.
bool bindText(const QString& text, const ReportBinding& binding, const ReportFilter* filter,
              const VariableValues& variables, QString& sql, SqlParams& params, bool& filterPlaced, QString* error)
{
    sql.clear();
    params.clear();
    filterPlaced = false;
    // quote holds the opening quote while inside a literal, and everything is copied as it stands
    // until that character comes again, so the "@x" in 'a@x' stays text.
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            sql += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            sql += c;
        } else if (c == QLatin1Char('@') && i + 1 < text.size() && isIdentifierChar(text.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < text.size() && isIdentifierChar(text.at(end)))
                ++end;
            params << boundValue(variables.value(text.mid(i + 1, end - i - 1).toLower()));
            sql += QLatin1Char('?');
            // The loop's ++i then lands on the first character after the name.
            i = end - 1;
        } else if (c == QLatin1Char('{')) {
            // An unclosed brace gives an empty name, which goes through the same identifier check;
            // the message quotes up to 20 characters from the brace.
            const qsizetype end = text.indexOf(QLatin1Char('}'), i);
            const QString name = end < 0 ? QString() : text.mid(i + 1, end - i - 1);
            if (!Dialect::isSafeIdentifier(name)) {
                if (error)
                    *error = QStringLiteral("Neplatné meno v zátvorkách: %1").arg(text.mid(i, 20));
                return false;
            }
            if (name.compare(QLatin1String("filter"), Qt::CaseInsensitive) == 0) {
                const bool given = filter && !filter->where.trimmed().isEmpty();
                // A missing or blank filter writes "1=1", so the surrounding SQL stays valid. A
                // given condition is bracketed, so its operators stay grouped, and its params are
                // appended here, keeping them in the order of the "?" markers.
                sql += given ? QLatin1Char('(') + filter->where + QLatin1Char(')') : QStringLiteral("1=1");
                if (given)
                    params += filter->params;
                filterPlaced = true;
            } else {
                // The binding maps upper-case placeholder names to tables; an unmapped name stands
                // for itself and must still pass safeTable.
                const QString table = binding.tables.value(name.toUpper(), name);
                if (!safeTable(table)) {
                    if (error)
                        *error = QStringLiteral("Neplatné meno tabuľky: %1").arg(table);
                    return false;
                }
                sql += table;
            }
            i = end;
        } else {
            sql += c;
        }
    }
    return true;
}

} // namespace

bool composeSql(const DataSourceDef& source, const ReportBinding& binding, const ReportFilter& filter,
                const VariableValues& variables, QString& sql, SqlParams& params, QString* error)
{
    bool placed = false;
    if (!bindText(source.sql, binding, &filter, variables, sql, params, placed, error))
        return false;
    // With no {filter} mark, a given condition is appended as a where clause: "select * from T"
    // with "a=?" becomes "select * from T where (a=?)".
    if (!placed && !filter.where.trimmed().isEmpty()) {
        sql += QStringLiteral(" where (") + filter.where + QLatin1Char(')');
        params += filter.params;
    }
    // The caller's order replaces the template's entirely; neither includes the words "order by".
    const QString order = filter.orderBy.trimmed().isEmpty() ? source.orderBy : filter.orderBy.trimmed();
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order;
    return true;
}

bool composeLookupSql(const LookupDef& lookup, const ReportBinding& binding, const VariableValues& variables,
                      QString& sql, SqlParams& params, QString* error)
{
    bool placed = false;
    // No filter is passed, so a {filter} mark in a lookup becomes "1=1".
    return bindText(lookup.sql, binding, nullptr, variables, sql, params, placed, error);
}

bool ReadLimit::take(const QString& source, qint64 rows, qint64 columns, qint64 bytes, QString* error)
{
    // The request is checked against the running totals before any is added, so a refused take
    // leaves the limit unchanged. Only the first cap passed is reported, in the order rows,
    // values, bytes.
    const qint64 allRows = rows_ + rows;
    const qint64 allValues = values_ + rows * columns;
    const qint64 allBytes = bytes_ + bytes;
    QString past;
    if (allRows > kMaxRows)
        past = QStringLiteral("%1 záznamov, najviac môže mať %2").arg(allRows).arg(kMaxRows);
    else if (allValues > kMaxValues)
        past = QStringLiteral("%1 hodnôt, najviac môže mať %2").arg(allValues).arg(kMaxValues);
    else if (allBytes > kMaxBytes)
        past = QStringLiteral("%1 MB údajov, najviac môže mať %2 MB")
                   .arg(pr::text::megabytesText(allBytes), pr::text::megabytesText(kMaxBytes));
    if (!past.isEmpty()) {
        if (error)
            *error = QStringLiteral("Zostava by %1 mala %2.").arg(source, past);
        return false;
    }
    rows_ = allRows;
    values_ = allValues;
    bytes_ = allBytes;
    return true;
}

namespace {

bool fetchSql(const QString& sql, const SqlParams& params, const ReportBinding& binding, ReportRows& rows,
              QString* error, ReadLimit& limit)
{
    if (!binding.connection) {
        if (error)
            *error = QStringLiteral("Zostava nemá spojenie s databázou.");
        return false;
    }
    pr::sql::SqlSelect select(binding.connection, sql, params);
    if (!select.execute()) {
        if (error)
            *error = select.statusDescription();
        return false;
    }
    // The whole result is charged at once, its bytes taken from the select's cache, before any
    // value is converted.
    if (!limit.take(QStringLiteral("s údajmi z databázy"), select.rowCount(), select.columnCount(),
                    qint64(select.cacheBytes()), error))
        return false;
    rows.columns.clear();
    for (const QString& c : select.columnNames())
        rows.columns << c.toLower();
    rows.rows.clear();
    rows.rows.reserve(select.rowCount());
    const int columns = select.columnCount();
    for (select.goTop(); !select.eof(); select.skip()) {
        QList<ReportValue> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << ReportValue::fromVariant(select.value(c));
        rows.rows << row;
    }
    return true;
}

bool fetchDbf(const DataSourceDef& source, const ReportBinding& binding, ReportRows& rows, QString* error,
              ReadLimit& limit)
{
    // Only a file of the bound folder: no folder parts in the name.
    if (source.table.contains(QLatin1Char('/')) || source.table.contains(QLatin1Char('\\'))
        || source.table.startsWith(QLatin1Char('.'))) {
        if (error)
            *error = QStringLiteral("Neplatné meno tabuľky DBF: %1").arg(source.table);
        return false;
    }
    QString path = QDir(binding.dbfFolder).filePath(source.table);
    // The scratch tables are written in upper or lower case by different callers.
    const QStringList found = QDir(binding.dbfFolder).entryList({source.table}, QDir::Files);
    // Name filters of entryList ignore case unless QDir::CaseSensitive is given, so "PRINT.DBF"
    // finds "print.dbf"; with no match the literal path is kept and open reports the failure.
    if (!found.isEmpty())
        path = QDir(binding.dbfFolder).filePath(found.first());
    auto table = pr::dbf::DbfTable::open(path, error);
    if (!table)
        return false;
    const int count = table->recordCount();
    // Bytes are estimated as records times record length: 1000 records of 120 bytes charge 120000.
    if (!limit.take(QStringLiteral("s tabuľkou %1").arg(path), count, table->fields().size(),
                    qint64(count) * table->recordLength(), error))
        return false;
    rows.columns.clear();
    for (const pr::dbf::FieldDef& f : table->fields())
        rows.columns << f.name.toLower();
    rows.rows.clear();
    rows.rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        QList<ReportValue> row;
        for (int f = 0; f < table->fields().size(); ++f) {
            // Numeric fields become numbers, whole when declared with zero decimals, and a default
            // ReportValue when no amount can be read; every other field type is read as text.
            if (table->fields().at(f).type == 'N') {
                const auto amount = table->amount(r, f);
                row << (amount ? ReportValue::number(*amount, table->fields().at(f).decimals == 0) : ReportValue());
            } else {
                row << ReportValue::text(table->text(r, f));
            }
        }
        rows.rows << row;
    }
    return true;
}

} // namespace

bool fetchRows(const DataSourceDef& source, const ReportBinding& binding, const ReportFilter& filter,
               const VariableValues& variables, ReportRows& rows, QString* error, ReadLimit* limit)
{
    ReadLimit own;
    // Without a shared limit, each call gets a fresh one that caps only this read.
    ReadLimit& taken = limit ? *limit : own;
    // A DBF source uses neither the filter, the variables nor any SQL text.
    if (source.readsDbf())
        return fetchDbf(source, binding, rows, error, taken);
    QString sql;
    SqlParams params;
    return composeSql(source, binding, filter, variables, sql, params, error)
        && fetchSql(sql, params, binding, rows, error, taken);
}

bool fetchLookup(const LookupDef& lookup, const ReportBinding& binding, const VariableValues& variables,
                 LookupTable& table, QString* error, ReadLimit* limit)
{
    ReadLimit own;
    QString sql;
    SqlParams params;
    ReportRows rows;
    if (!composeLookupSql(lookup, binding, variables, sql, params, error)
        || !fetchSql(sql, params, binding, rows, error, limit ? *limit : own))
        return false;
    // A key of several columns is their texts joined.
    QList<int> keys;
    for (const QString& column : lookup.keyColumn.split(QLatin1Char(','), Qt::SkipEmptyParts))
        keys << rows.columnIndex(column.trimmed());
    const int value = rows.columnIndex(lookup.valueColumn);
    if (keys.isEmpty() || keys.contains(-1) || value < 0) {
        if (error)
            *error = QStringLiteral("Číselník %1 nemá stĺpce %2 a %3.").arg(lookup.name, lookup.keyColumn,
                                                                            lookup.valueColumn);
        return false;
    }
    table.clear();
    for (const QList<ReportValue>& row : rows.rows) {
        QString k;
        // Key texts are joined without a separator and trimmed once at the end: keys "01" and "A "
        // give "01A".
        for (const int key : keys)
            k += row.at(key).display();
        k = k.trimmed();
        // The first row with a given key wins; later rows with the same key are ignored.
        if (!table.contains(k))
            table.insert(k, row.at(value));
    }
    return true;
}

} // namespace pr::report
