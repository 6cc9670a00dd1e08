/*
 * Exercises the SqlSelect row cache against a freshly filled table. fill creates and commits three
 * rows, and checkWalk opens a query, reads columns by names in any letter case, moves the cursor
 * and closes it. Both helpers run against the embedded database fixture and, when the SQLite ODBC
 * driver is present, against an ODBC connection, so both paths must give the same results. Further
 * tests cover an empty result, a failed query's status message, bound parameters, rollback and a
 * failing statement.
 */
#include "sqlfixture.h"

#include "platform/sql/sqlselect.h"
#include "platform/text/money.h"

#include "support/odbcdriver.h"

using pr::sql::Connection;
using pr::sql::SqlSelect;
using pr::text::Money;

namespace {

void fill(Connection& c)
{
    // Runs one statement and reports the database message when it fails.
    auto run = [&c](const QString& sql) {
        const auto r = c.execute(sql);
        ASSERT_TRUE(r.ok) << r.error.message.toStdString();
    };
    run(QStringLiteral("create table rozp (KODEU char(7), POPIS varchar(40), RU numeric(14,2), ROK char(4), POZN varchar(10))"));
    // The rows give a large amount, a fraction below one euro and a negative amount, and POZN is
    // NULL in two of them.
    run(QStringLiteral("insert into rozp values('  1    ','Správa obce',1234567.89,'2024',NULL)"));
    run(QStringLiteral("insert into rozp values('  2  1 ','Cesty a chodníky',0.1,'2024','x')"));
    run(QStringLiteral("insert into rozp values('  2  2 ','Osvetlenie',-45.05,'2024',NULL)"));
    // The rows are committed, so the later rollback in the ODBC test cannot remove them.
    ASSERT_TRUE(c.commit());
}

void checkWalk(Connection& c)
{
    // ORDER BY KODEU fixes the row order the cursor checks rely on: '  1    ', then '  2  1 ',
    // then '  2  2 '. Columns are named in mixed case here and read back in other cases.
    SqlSelect s(&c, QStringLiteral("select KODEU, Popis, ru, POZN from rozp order by KODEU"));
    ASSERT_TRUE(s.execute()) << s.statusDescription().toStdString();
    ASSERT_TRUE(s.isOpen());
    EXPECT_EQ(s.rowCount(), 3);
    EXPECT_EQ(s.recNo(), 1);
    EXPECT_EQ(s.text(u"popis"), QStringLiteral("Správa obce"));
    // 1234567.89 stored in numeric(14,2) reads back exactly as 123456789 cents.
    EXPECT_EQ(s.money(u"RU"), Money::fromCents(123456789));
    EXPECT_EQ(s.text(u"pozn"), QString());          // NULL reads empty
    EXPECT_EQ(s.integer(u"pozn"), 0);                // and zero
    // Only value() tells NULL apart, by returning an invalid variant.
    EXPECT_FALSE(s.value(u"pozn").isValid());
    EXPECT_EQ(s.text(u"nie_je"), QString());        // unknown column
    s.skip();
    EXPECT_EQ(s.money(u"ru"), Money::fromCents(10));
    // goBottom lands on the third row, -45.05, which is -4505 cents.
    s.goBottom();
    EXPECT_EQ(s.money(u"ru"), Money::fromCents(-4505));
    // Skipping past the last row sets eof, and reads there give empty text.
    s.skip();
    EXPECT_TRUE(s.eof());
    EXPECT_EQ(s.text(u"popis"), QString());
    s.goTop();
    EXPECT_EQ(s.text(u"kodeu"), QStringLiteral("  1    "));
    EXPECT_TRUE(s.goTo(2));
    // Row 4 does not exist with three rows, so goTo fails and the position stays at 2.
    EXPECT_FALSE(s.goTo(4));
    EXPECT_EQ(s.recNo(), 2);
    // lookup maps each KODEU to its POPIS over the cached rows, and the keys keep their blank
    // padding.
    const auto names = s.lookup(u"KODEU", u"POPIS");
    EXPECT_EQ(names.value(QStringLiteral("  2  2 ")), QStringLiteral("Osvetlenie"));
    s.close();
    EXPECT_FALSE(s.isOpen());
    EXPECT_TRUE(s.eof());
}

class SelectTest : public EmbeddedDb {};

TEST_F(SelectTest, WalksCachedRowsByColumnName)
{
    fill(*conn);
    checkWalk(*conn);
}

TEST_F(SelectTest, EmptyResultIsEofWithoutStatus)
{
    fill(*conn);
    // The bound '1999' matches no row, so execute succeeds with zero rows and sets no status: an
    // empty result is not an error.
    SqlSelect s(conn.get(), QStringLiteral("select * from rozp where ROK=?"), {QStringLiteral("1999")});
    ASSERT_TRUE(s.execute());
    EXPECT_FALSE(s.hasStatus());
    EXPECT_TRUE(s.eof());
    EXPECT_EQ(s.rowCount(), 0);
}

TEST_F(SelectTest, FailedReadCarriesTheDatabaseMessage)
{
    // Reading a missing table fails, and the status description must carry the table name from the
    // database message.
    SqlSelect s(conn.get(), QStringLiteral("select * from neexistuje"));
    EXPECT_FALSE(s.execute());
    EXPECT_TRUE(s.hasStatus());
    EXPECT_TRUE(s.statusDescription().contains(QStringLiteral("neexistuje")));
    EXPECT_FALSE(s.isOpen());
}

// The server path (Qt's ODBC driver) is exercised through the SQLite ODBC
// driver where it is installed: same select cache, bound values, errors and
// transactions as against the server.
TEST(OdbcPath, WalksRowsAndBindsValues)
{
    // A missing driver skips the test rather than failing it.
    if (!sqliteOdbcDriverInstalled())
        GTEST_SKIP() << "SQLite3 ODBC driver not installed";
    QTemporaryDir dir;
    pr::sql::SqlError error;
    auto c = Connection::openOdbc(sqliteOdbcConnectionString(dir.filePath(QStringLiteral("o.db"))),
                                  &error);
    ASSERT_TRUE(c) << error.message.toStdString();
    // The ODBC connection reports the SqlServer engine, so the server code path runs here over
    // SQLite.
    EXPECT_EQ(c->engine(), pr::sql::Engine::SqlServer);
    fill(*c);
    checkWalk(*c);
    // The bound text holds a quote and a non-Latin-1 letter and must reach the database intact.
    // All three rows from fill have ROK 2024, hence 3 rows affected.
    auto r = c->execute(QStringLiteral("update rozp set POZN=? where ROK=?"), {QStringLiteral("O'Neill ž"), QStringLiteral("2024")});
    ASSERT_TRUE(r.ok) << r.error.message.toStdString();
    EXPECT_EQ(r.rowsAffected, 3);
    // Rollback must undo the uncommitted update, and the count of 0 below proves it.
    ASSERT_TRUE(c->rollback());
    SqlSelect s(c.get(), QStringLiteral("select count(*) as n from rozp where POZN=?"), {QStringLiteral("O'Neill ž")});
    ASSERT_TRUE(s.execute());
    EXPECT_EQ(s.integer(u"n"), 0);
    // A failing statement reports ok as false with a non-empty message.
    r = c->execute(QStringLiteral("insert into neexistuje values(1)"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.message.isEmpty());
}

} // namespace
