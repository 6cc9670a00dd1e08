// Failures through the driver come back as failures with the state, native
// code and message of the driver's diagnostic record; a refused commit
// leaves nothing pending; a busy database is reported.

#include "odbcfixture.h"

using pr::sql::Connection;
using pr::sql::SqlSelect;

namespace {

class OdbcErrors : public OdbcDb {
protected:
    void SetUp() override
    {
        OdbcDb::SetUp();
        exec(QStringLiteral("create table pol (id integer primary key, popis varchar(40) collate SK_CI not null, "
                            "suma numeric(14,2))"));
        exec(QStringLiteral("insert into pol values(1, 'Správa obce', 10.5)"));
        ASSERT_TRUE(conn->commit());
    }
};

// The SQLite driver gives every failed statement the state HY000 and
// SQLite's own code as the native one: 19 a constraint, 1 any other error.
struct FailingStatement {
    const char* what;
    QString sql;
    pr::sql::SqlParams params;
    int nativeCode;
    QString inMessage;
};

TEST_F(OdbcErrors, FailedStatementsReportTheDriversStateAndMessage)
{
    const FailingStatement cases[] = {
        {"duplicate key", QStringLiteral("insert into pol values(?, ?, 0)"), {1, QStringLiteral("Iná")}, 19,
         QStringLiteral("UNIQUE constraint failed")},
        {"missing value", QStringLiteral("insert into pol values(?, ?, 0)"), {2, QVariant()}, 19,
         QStringLiteral("NOT NULL constraint failed")},
        {"syntax", QStringLiteral("insert into pol valuez(3, 'x', 0)"), {}, 1, QStringLiteral("syntax error")},
        {"missing table", QStringLiteral("update neexistuje set a = ?"), {1}, 1, QStringLiteral("neexistuje")},
    };
    for (const FailingStatement& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = conn->execute(c.sql, c.params);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error.sqlState, QStringLiteral("HY000")) << r.error.description().toStdString();
        EXPECT_EQ(r.error.nativeCode, c.nativeCode);
        EXPECT_TRUE(r.error.message.contains(c.inMessage)) << r.error.message.toStdString();
        EXPECT_TRUE(conn->isConnected());
    }
    SqlSelect s(conn.get(), QStringLiteral("selec popis from pol"));
    EXPECT_FALSE(s.execute());
    EXPECT_EQ(s.status().sqlState, QStringLiteral("HY000"));
    EXPECT_TRUE(s.status().message.contains(QStringLiteral("syntax error"))) << s.statusDescription().toStdString();

    // The failed statements took nothing with them; the transaction goes on.
    exec(QStringLiteral("insert into pol values(2, 'Cesty', 1)"));
    ASSERT_TRUE(conn->commit());
    auto other = open();
    EXPECT_EQ(count(*other, QStringLiteral("pol")), 2);
}

TEST_F(OdbcErrors, ARefusedCommitRollsBackAndTheNextCommitStoresOnlyItsOwnWork)
{
    // A deferred reference that no row satisfies fails only at the commit.
    pr::sql::RowCache rows;
    QStringList columns;
    pr::sql::SqlError error;
    ASSERT_TRUE(conn->query(QStringLiteral("PRAGMA foreign_keys = ON"), {}, rows, columns, error));
    exec(QStringLiteral("create table nikde (id integer primary key)"));
    exec(QStringLiteral("create table kotva (id integer references nikde(id) deferrable initially deferred)"));
    ASSERT_TRUE(conn->commit());

    exec(QStringLiteral("insert into pol values(2, 'odmietnutá', 1)"));
    exec(QStringLiteral("insert into kotva values(7)"));
    EXPECT_FALSE(conn->commit(&error));
    EXPECT_EQ(error.sqlState, QStringLiteral("HY000"));
    EXPECT_EQ(error.nativeCode, 19);   // a constraint
    EXPECT_TRUE(error.message.contains(QStringLiteral("FOREIGN KEY"))) << error.description().toStdString();
    EXPECT_FALSE(conn->inTransaction());

    exec(QStringLiteral("insert into nikde values(7)"));   // would satisfy the reference
    exec(QStringLiteral("insert into pol values(3, 'vlastná', 1)"));
    ASSERT_TRUE(conn->commit());
    auto other = open();
    EXPECT_EQ(count(*other, QStringLiteral("kotva")), 0);
    EXPECT_EQ(count(*other, QStringLiteral("pol"), QStringLiteral("id = 2")), 0);
    EXPECT_EQ(count(*other, QStringLiteral("pol"), QStringLiteral("id = 3")), 1);
}

TEST_F(OdbcErrors, ABusyDatabaseIsReportedAndNothingOfTheRefusedWorkStays)
{
    auto other = open();
    ASSERT_TRUE(other);
    // A change of this connection holds the write lock until its commit.
    exec(QStringLiteral("update pol set suma = 11 where id = 1"));
    auto r = other->execute(QStringLiteral("insert into pol values(5, 'čakajúca', 1)"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.sqlState, QStringLiteral("HY000"));
    EXPECT_EQ(r.error.nativeCode, 5);   // SQLite's busy
    EXPECT_TRUE(r.error.message.contains(QStringLiteral("locked"))) << r.error.description().toStdString();
    ASSERT_TRUE(other->rollback());
    ASSERT_TRUE(conn->commit());

    // A read of this connection's open transaction keeps the other one's
    // commit from completing: the commit is refused and rolled back.
    exec(QStringLiteral("select suma from pol where id = 1"));
    exec(*other, QStringLiteral("insert into pol values(6, 'neuložená', 1)"));
    pr::sql::SqlError error;
    EXPECT_FALSE(other->commit(&error));
    EXPECT_TRUE(error.message.contains(QStringLiteral("locked"))) << error.description().toStdString();
    EXPECT_FALSE(other->inTransaction());
    ASSERT_TRUE(conn->commit());
    EXPECT_EQ(count(*other, QStringLiteral("pol"), QStringLiteral("id in (5, 6)")), 0);
    EXPECT_EQ(count(*conn, QStringLiteral("pol"), QStringLiteral("id = 1 and suma = 11")), 1);
}

} // namespace
