/*
 * Builds T-SQL for server logins and database users and runs it over the shared connection. Each
 * builder returns the text, the values to bind and the values the trace shows. The create and drop
 * builders wrap their DDL in dynamicBatch, so the server assembles it with QUOTENAME from declared
 * variables and runs it through sp_executesql of the chosen database. TsqlServerPrincipals runs
 * each statement in its own SQL_MICRO unit, and exists stops at the first count query that finds a
 * name or fails.
 */
#include "admin/serverprincipals.h"

#include "admin/secrets.h"
#include "core/db/dbfunctions.h"
#include "core/db/spojenie.h"
#include "core/db/sql_micro.h"
#include "platform/sql/connection.h"
#include "platform/sql/ddl.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/promptservice.h"

namespace pr::admin {

namespace tsql {

namespace {

// "[db].sys." before a procedure or catalogue view of another database,
// "sys." for the connection's own.
QString sysOf(const QString& database)
{
    if (database.isEmpty())
        return QStringLiteral("sys.");
    return pr::sql::quotedIdentifier(database, pr::sql::Engine::SqlServer) + QStringLiteral(".sys.");
}

// The batch that has the server build `body` (an N'…' expression over
// @login) and run it in the database. A name the server cannot quote makes
// the text NULL, which is refused rather than run as nothing.
QString dynamicBatch(const QString& declarations, const QString& body, const QString& database)
{
    // Bound values reach the server only as the DECLAREd variables. A NULL @sql raises an error of
    // severity 16, so the execute fails instead of running nothing.
    return declarations + QStringLiteral(" DECLARE @sql nvarchar(max) = ") + body
           + QStringLiteral("; IF @sql IS NULL RAISERROR(N'Neplatné meno alebo heslo.', 16, 1); ELSE EXEC ")
           + sysOf(database) + QStringLiteral("sp_executesql @sql;");
}

const QString kLogin = QStringLiteral("DECLARE @login sysname = ?;");

} // namespace

ServerStatement createLogin(const QString& login, const QString& password)
{
    // QUOTENAME with '''' puts the password in single quotes and doubles any quote inside it. The
    // trace gets kMaskedSecret in the password's place.
    return {dynamicBatch(QStringLiteral("DECLARE @login sysname = ?, @password nvarchar(128) = ?;"),
                         QStringLiteral("N'CREATE LOGIN ' + QUOTENAME(@login) + N' WITH PASSWORD = ' + "
                                        "QUOTENAME(@password, '''') + N', DEFAULT_DATABASE = [master], "
                                        "DEFAULT_LANGUAGE = [us_english]'"),
                         QString()),
            {login, password},
            {login, kMaskedSecret}};
}

ServerStatement dropLogin(const QString& login)
{
    // With an empty database the batch runs through the connection's own sys.sp_executesql; a
    // login belongs to the server as a whole.
    return {dynamicBatch(kLogin, QStringLiteral("N'DROP LOGIN ' + QUOTENAME(@login)"), QString()), {login}, {login}};
}

ServerStatement createDatabaseUser(const QString& database, const QString& login)
{
    // One dynamic batch makes the user and then adds it to db_datareader and db_datawriter, all
    // inside the named database.
    return {dynamicBatch(kLogin,
                         QStringLiteral("N'CREATE USER ' + QUOTENAME(@login) + N' FOR LOGIN ' + QUOTENAME(@login) + "
                                        "N'; ALTER ROLE [db_datareader] ADD MEMBER ' + QUOTENAME(@login) + "
                                        "N'; ALTER ROLE [db_datawriter] ADD MEMBER ' + QUOTENAME(@login)"),
                         database),
            {login},
            {login}};
}

ServerStatement dropDatabaseUser(const QString& database, const QString& login)
{
    return {dynamicBatch(kLogin, QStringLiteral("N'DROP USER ' + QUOTENAME(@login)"), database), {login}, {login}};
}

ServerStatement countLogins(const QString& login)
{
    return {QStringLiteral("SELECT count(*) AS pocet FROM sys.server_principals WHERE name = ?"), {login}, {login}};
}

ServerStatement countDatabaseUsers(const QString& database, const QString& login)
{
    // Same count over database_principals of the named database, or of the connection's own one
    // when the name is empty.
    return {QStringLiteral("SELECT count(*) AS pocet FROM ") + sysOf(database)
                + QStringLiteral("database_principals WHERE name = ?"),
            {login},
            {login}};
}

} // namespace tsql

bool TsqlServerPrincipals::run(const ServerStatement& statement)
{
    pr::sql::Connection* conn = pr::core::VRATSPOJENIE();
    // No connection: false, with no box shown here.
    if (!conn)
        return false;
    // The micro unit brackets the single statement: commit after a successful execute, and
    // rollback otherwise, including after a failed commit.
    pr::core::SQL_MICRO micro(conn);
    if (execMasked(conn, statement.sql, statement.params, statement.traced) && micro.COMMIT())
        return true;
    micro.ROLLBACK();
    return false;
}

std::optional<bool> TsqlServerPrincipals::anyRow(const ServerStatement& query)
{
    pr::sql::Connection* conn = pr::core::VRATSPOJENIE();
    if (!conn)
        return std::nullopt;
    auto select = pr::core::SQLSEL(query.sql, conn, query.params);
    if (!select->execute()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), select->statusDescription(), owner_);
        return std::nullopt;
    }
    // Each count query returns one row, so its "pocet" decides, e.g. 1 gives true.
    return select->integer(u"pocet") > 0;
}

std::optional<bool> TsqlServerPrincipals::exists(const QString& login, const QString& otherDatabase)
{
    // Order: server logins, then users of the own database, then users of otherDatabase when one
    // is named.
    QList<ServerStatement> queries{tsql::countLogins(login), tsql::countDatabaseUsers(QString(), login)};
    if (!otherDatabase.isEmpty())
        queries.append(tsql::countDatabaseUsers(otherDatabase, login));
    for (const ServerStatement& query : queries) {
        const auto found = anyRow(query);
        // The first read failure or first hit ends the search, so a login found skips the database
        // queries.
        if (!found || *found)
            return found;
    }
    return false;
}

bool TsqlServerPrincipals::createLogin(const QString& login, const QString& password)
{
    return run(tsql::createLogin(login, password));
}

bool TsqlServerPrincipals::dropLogin(const QString& login)
{
    return run(tsql::dropLogin(login));
}

bool TsqlServerPrincipals::createDatabaseUser(const QString& database, const QString& login)
{
    return run(tsql::createDatabaseUser(database, login));
}

bool TsqlServerPrincipals::dropDatabaseUser(const QString& database, const QString& login)
{
    return run(tsql::dropDatabaseUser(database, login));
}

} // namespace pr::admin
