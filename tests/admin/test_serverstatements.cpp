// The statements that make a new user's login and database users on the
// server, as the server receives them (values rendered where they are
// bound) and as the SQL trace shows them: names are quoted by the server,
// another database is reached through its own procedure, and the password
// never shows.

#include "admin/serverprincipals.h"
#include "platform/sql/dialect.h"

#include <gtest/gtest.h>

using namespace pr::admin;

namespace {

// Renders the statement's SQL with the values it really binds, through the T-SQL dialect, so the
// expected strings show what the server receives.
QString rendered(const ServerStatement& s)
{
    return pr::sql::Dialect::tsql().renderWithValues(s.sql, s.params);
}

// Renders the same SQL with the `traced` values instead, which are what a SQL trace shows; the
// tests expect the password there as asterisks.
QString traced(const ServerStatement& s)
{
    return pr::sql::Dialect::tsql().renderWithValues(s.sql, s.traced);
}

// The name holds both a single quote and a closing bracket. Where it is bound as a literal, the
// quote is doubled; the bracket is left for QUOTENAME on the server to escape.
const QString kName = QStringLiteral("o'neil]x");

} // namespace

TEST(ServerStatements, LoginWithAQuotedNameAndAHiddenPassword)
{
    const ServerStatement login = tsql::createLogin(kName, QStringLiteral("Le'to]24"));
    // The login and password enter only as declared variables. The dynamic SQL is built from them
    // with QUOTENAME and run through sp_executesql. QUOTENAME yields NULL for input longer than
    // 128 characters, which makes the whole concatenation NULL, so the batch raises the error
    // instead of executing.
    EXPECT_EQ(rendered(login),
              QStringLiteral("DECLARE @login sysname = 'o''neil]x', @password nvarchar(128) = 'Le''to]24'; "
                             "DECLARE @sql nvarchar(max) = N'CREATE LOGIN ' + QUOTENAME(@login) + N' WITH PASSWORD = ' "
                             "+ QUOTENAME(@password, '''') + N', DEFAULT_DATABASE = [master], DEFAULT_LANGUAGE = "
                             "[us_english]'; IF @sql IS NULL RAISERROR(N'Neplatné meno alebo heslo.', 16, 1); ELSE "
                             "EXEC sys.sp_executesql @sql;"));
    // The password must not reach the traced text in any form, including its quote-doubled one.
    EXPECT_FALSE(traced(login).contains(QStringLiteral("Le''to")));
    EXPECT_TRUE(traced(login).contains(QStringLiteral("@password nvarchar(128) = '********'")));

    EXPECT_EQ(rendered(tsql::dropLogin(kName)),
              QStringLiteral("DECLARE @login sysname = 'o''neil]x'; DECLARE @sql nvarchar(max) = N'DROP LOGIN ' + "
                             "QUOTENAME(@login); IF @sql IS NULL RAISERROR(N'Neplatné meno alebo heslo.', 16, 1); "
                             "ELSE EXEC sys.sp_executesql @sql;"));
}

TEST(ServerStatements, DatabaseUsersHereAndInTheAccountingDatabase)
{
    const QString body = QStringLiteral(
        "DECLARE @login sysname = 'o''neil]x'; DECLARE @sql nvarchar(max) = N'CREATE USER ' + QUOTENAME(@login) + "
        "N' FOR LOGIN ' + QUOTENAME(@login) + N'; ALTER ROLE [db_datareader] ADD MEMBER ' + QUOTENAME(@login) + "
        "N'; ALTER ROLE [db_datawriter] ADD MEMBER ' + QUOTENAME(@login); IF @sql IS NULL RAISERROR(N'Neplatné meno "
        "alebo heslo.', 16, 1); ELSE EXEC ");
    // An empty database name runs the batch through the current database's sp_executesql. A named
    // database prefixes the procedure with its bracketed name, so no USE changes the connection's
    // database.
    EXPECT_EQ(rendered(tsql::createDatabaseUser(QString(), kName)), body + QStringLiteral("sys.sp_executesql @sql;"));
    EXPECT_EQ(rendered(tsql::createDatabaseUser(QStringLiteral("UCTO"), kName)),
              body + QStringLiteral("[UCTO].sys.sp_executesql @sql;"));
    EXPECT_TRUE(rendered(tsql::dropDatabaseUser(QStringLiteral("UCTO"), kName))
                    .contains(QStringLiteral("N'DROP USER ' + QUOTENAME(@login)")));
    EXPECT_TRUE(rendered(tsql::dropDatabaseUser(QStringLiteral("UCTO"), kName))
                    .endsWith(QStringLiteral("EXEC [UCTO].sys.sp_executesql @sql;")));
    // Neither a login nor a database user may switch databases with USE or grant db_owner; only
    // the reader and writer roles appear.
    for (const ServerStatement& s : {tsql::createLogin(kName, QStringLiteral("x")), tsql::createDatabaseUser(QStringLiteral("UCTO"), kName)}) {
        EXPECT_FALSE(s.sql.contains(QStringLiteral("USE "), Qt::CaseInsensitive));
        EXPECT_FALSE(s.sql.contains(QStringLiteral("db_owner")));
    }
}

TEST(ServerStatements, ExistingPrincipalsAreLookedUpByBoundName)
{
    // The lookups compare the bound name as a plain value against the catalog view, so the quote
    // is doubled and the bracket stays. The count comes back under the alias pocet.
    EXPECT_EQ(rendered(tsql::countLogins(kName)),
              QStringLiteral("SELECT count(*) AS pocet FROM sys.server_principals WHERE name = 'o''neil]x'"));
    EXPECT_EQ(rendered(tsql::countDatabaseUsers(QStringLiteral("UCTO"), kName)),
              QStringLiteral("SELECT count(*) AS pocet FROM [UCTO].sys.database_principals WHERE name = 'o''neil]x'"));
}
