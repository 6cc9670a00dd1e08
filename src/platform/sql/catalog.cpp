/*
 * Builds the catalogue reads used for index inspection on either engine and runs them on a
 * connection. The builders only return SQL text with bound values. The runners chain them:
 * indexKeyColumn first finds the table's id through sysobjects, then the index's id through
 * sysindexes or sqlite_master, then reads the key column by that id. Each step stops with nullopt
 * when the step before it found nothing or failed, and only a failed read fills the caller's
 * error.
 */
#include "platform/sql/catalog.h"

#include "platform/sql/connection.h"
#include "platform/sql/ddl.h"

#include <QStringList>

namespace pr::sql {

namespace {

// The first column of the first row of a select; an invalid value when
// there is no row, nullopt when the read failed.
std::optional<QVariant> firstValue(Connection& connection, const QString& sql, const SqlParams& params,
                                   SqlError* error)
{
    // Runs through query rather than execute, so a catalogue read never opens a transaction on the
    // connection.
    RowCache rows;
    QStringList columns;
    SqlError failure;
    if (!connection.query(sql, params, rows, columns, failure)) {
        if (error)
            *error = failure;
        return std::nullopt;
    }
    // Both checks guard the read of cell (0,0): with no row or no column there is nothing to read,
    // and the caller gets an invalid QVariant rather than nullopt, so a read that found nothing
    // stays apart from one that failed.
    if (rows.rowCount() == 0 || columns.isEmpty())
        return QVariant();
    return rows.variant(0, 0);
}

QString selectOf(const CatalogRead& read)
{
    return QStringLiteral("select ") + read.column + QStringLiteral(" from ") + read.table + QStringLiteral(" where ")
           + read.condition;
}

std::optional<qint64> positiveId(Connection& connection, const CatalogRead& read, SqlError* error)
{
    const auto value = firstValue(connection, selectOf(read), read.params, error);
    // A missing row, a NULL and a failed read all end as nullopt here; only *error, set by
    // firstValue on failure, tells them apart.
    if (!value || !value->isValid() || value->isNull())
        return std::nullopt;
    const qint64 id = value->toLongLong();
    // Ids of 0 or below count as not found, so a value that converts to 0 is treated as a missing
    // table or index.
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace


CatalogRead tableIdRead(const QString& table)
{
    // On SQLite this reads the temporary sysobjects view that Connection::refreshCatalogView
    // builds, whose name column carries the SK_CI collation, so name=? compares by that collation.
    return {QStringLiteral("sysobjects"), QStringLiteral("id"), QStringLiteral("name=?"), {table}};
}

CatalogRead indexIdRead(Engine engine, const QString& table, const QString& index, qint64 tableId)
{
    if (engine == Engine::SqlServer)
        return {QStringLiteral("sysindexes"), QStringLiteral("indid"), QStringLiteral("name=? and id=?"),
                {index, tableId}};
    // The sysobjects view numbers tables by their sqlite_master row, so the
    // table's id leads back to its name there.
    return {QStringLiteral("sqlite_master"), QStringLiteral("rowid as indid"),
            QStringLiteral("type='index' and name=? COLLATE NOCASE"
                           " and tbl_name=(select name from sqlite_master where rowid=?) COLLATE NOCASE"),
            {embeddedIndexName(table, index), tableId}};
}

CatalogQuery indexKeyColumnQuery(Engine engine, const QString& table, qint64 indexId, int n)
{
    if (engine == Engine::SqlServer)
        return {QStringLiteral("select INDEX_COL(?,?,?) as IND_COL"), {table, indexId, n}};
    // A scalar subquery, so that – as INDEX_COL – the read always gives one
    // row, NULL past the last key column.
    return {QStringLiteral("select (select ii.name from sqlite_master m, pragma_index_info(m.name) ii"
                           " where m.type='index' and m.rowid=? and m.tbl_name=? COLLATE NOCASE and ii.seqno=?)"
                           " as IND_COL"),
            {indexId, table, n - 1}};
}

QString dropIndexSql(Engine engine, const QString& table, const QString& index)
{
    if (engine == Engine::SqlServer)
        return QStringLiteral("drop index ") + table + QLatin1Char('.') + index;
    // The embedded name joins table and index, so it is quoted as one identifier for SQLite.
    return QStringLiteral("DROP INDEX ") + quotedIdentifier(embeddedIndexName(table, index), Engine::Sqlite);
}

std::optional<qint64> tableId(Connection& connection, const QString& table, SqlError* error)
{
    return positiveId(connection, tableIdRead(table), error);
}

std::optional<qint64> indexId(Connection& connection, const QString& table, const QString& index, SqlError* error)
{
    // The index read needs the table's catalogue id, so a missing table ends the lookup before the
    // index is looked for.
    const auto owner = tableId(connection, table, error);
    if (!owner)
        return std::nullopt;
    return positiveId(connection, indexIdRead(connection.engine(), table, index, *owner), error);
}

std::optional<QString> indexKeyColumn(Connection& connection, const QString& table, const QString& index, int n,
                                      SqlError* error)
{
    const auto id = indexId(connection, table, index, error);
    if (!id)
        return std::nullopt;
    const CatalogQuery query = indexKeyColumnQuery(connection.engine(), table, *id, n);
    const auto value = firstValue(connection, query.sql, query.params, error);
    if (!value)
        return std::nullopt;
    // A NULL IND_COL means the index has fewer key columns than n and becomes an empty text; for a
    // two-column index n=3 gives "", while nullopt is left for a missing index or a failed read.
    return value->isValid() && !value->isNull() ? value->toString() : QString();
}

} // namespace pr::sql
