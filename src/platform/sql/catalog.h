#pragma once
// Index inspection on either engine. The server keeps its indexes in
// sysindexes and tells an index's key columns through INDEX_COL; SQLite keeps
// them in sqlite_master under the name "<table>__<index>" (index names are
// global in an SQLite file) and tells their columns through index_info.
//
// The reads come in two forms: as text with values, for callers that run
// them through their own readers (which report failures and trace), and as
// small functions that run them on a connection directly.

#include "platform/sql/ddl.h"
#include "platform/sql/engine.h"
#include "platform/sql/sqlerror.h"

#include <QString>

#include <optional>

namespace pr::sql {

class Connection;

// "select <column> from <table> where <condition>" with its values; the
// column may carry an alias ("rowid as indid"), the alias names the result.
struct CatalogRead {
    QString table;
    QString column;
    QString condition;
    SqlParams params;
};

// A complete select with its values.
struct CatalogQuery {
    QString sql;
    SqlParams params;
};


// The id of the table `table`'s row in the catalogue (sysobjects.id; the
// embedded sysobjects view gives the same column). Result column "id".
CatalogRead tableIdRead(const QString& table);

// The id of index `index` of the table with catalogue id `tableId`; no row
// when there is no such index. Result column "indid", always above 0.
//   server:   select indid from sysindexes where name=? and id=?
//   embedded: the index's row of sqlite_master
CatalogRead indexIdRead(Engine engine, const QString& table, const QString& index, qint64 tableId);

// One row with the column IND_COL: the name of the n-th key column (n from 1)
// of the index with id `indexId` on `table`, NULL when the index has fewer.
//   server:   select INDEX_COL(?,?,?) as IND_COL
CatalogQuery indexKeyColumnQuery(Engine engine, const QString& table, qint64 indexId, int n);

// "drop index <table>.<index>" on the server, DROP INDEX "<table>__<index>"
// embedded.
QString dropIndexSql(Engine engine, const QString& table, const QString& index);

// The same reads run on `connection`. nullopt when the table or index does
// not exist or the read failed (then *error says why).
std::optional<qint64> tableId(Connection& connection, const QString& table, SqlError* error = nullptr);
std::optional<qint64> indexId(Connection& connection, const QString& table, const QString& index,
                              SqlError* error = nullptr);
// The n-th key column of the index; an empty text when the index has fewer
// columns, nullopt when it does not exist or a read failed.
std::optional<QString> indexKeyColumn(Connection& connection, const QString& table, const QString& index, int n,
                                      SqlError* error = nullptr);

} // namespace pr::sql
