#pragma once
// A fresh embedded database with the base and upgrade tables, installed as
// the shared connection, and a scripted prompt service recording every box.

#include "core/schema/baseschema.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/ui/scriptedpromptservice.h"
#include "support/qtprinters.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class CoreDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pr::core::aUserInfo() = pr::core::UserInfo{};
        pr::sql::SqlError error;
        conn = pr::sql::Connection::openEmbedded(dir.filePath(QStringLiteral("SQL_PR.sqlite")),
                                                 pr::sql::Connection::OpenMode::CreateIfMissing, &error);
        ASSERT_TRUE(conn) << error.message.toStdString();
        QString schemaError;
        ASSERT_TRUE(pr::core::createBaseSchema(*conn, QDate::currentDate().year(), {QDate::currentDate().year()},
                                               &schemaError))
            << schemaError.toStdString();
        ASSERT_TRUE(pr::core::createUpgradeTablesDirectly(*conn, &schemaError)) << schemaError.toStdString();
        pr::core::aUserInfo().SPOJENIE = conn.get();
    }
    void TearDown() override { pr::core::aUserInfo() = pr::core::UserInfo{}; }

    void exec(const QString& sql, const pr::sql::SqlParams& params = {})
    {
        const auto r = conn->execute(sql, params);
        ASSERT_TRUE(r.ok) << r.error.message.toStdString() << "\n" << sql.toStdString();
    }
    void commit() { ASSERT_TRUE(conn->commit()); }

    // From now on every commit after a change of `table` is refused: a
    // deferred reference that no row satisfies, as a server's deferred
    // constraint would refuse it. The refusal comes at the commit itself,
    // after every statement of the operation went through.
    void refuseCommitsAfterChangesTo(const QString& table)
    {
        pr::sql::RowCache rows;
        QStringList columns;
        pr::sql::SqlError error;
        ASSERT_TRUE(conn->query(QStringLiteral("PRAGMA foreign_keys = ON"), {}, rows, columns, error));
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS NIKDE(ID TEXT PRIMARY KEY)"));
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS KOTVA(ID TEXT REFERENCES NIKDE(ID) DEFERRABLE INITIALLY DEFERRED)"));
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS KOTVA_%1_%2 AFTER %2 ON %1 BEGIN INSERT INTO KOTVA VALUES('x'); END")
                     .arg(table, QLatin1String(event)));
        commit();
    }
    // From now on the database refuses `event` ("INSERT", "UPDATE" or
    // "DELETE") on the rows of `table` that meet `when` (a condition on NEW
    // or OLD), as a server refuses a bad write: "Zápis odmietnutý".
    void refuseWrites(const QString& table, const QString& event, const QString& when = QStringLiteral("1"))
    {
        writeTrigger(table, event, when, QStringLiteral("RAISE(ABORT, 'Zápis odmietnutý')"));
    }
    // From now on `event` on those rows goes through without touching them,
    // as when another user deleted them meanwhile: the statement changes no row.
    void skipWrites(const QString& table, const QString& event, const QString& when = QStringLiteral("1"))
    {
        writeTrigger(table, event, when, QStringLiteral("RAISE(IGNORE)"));
    }
    // Work of someone else after the refused operation, committed: a
    // transaction the refusal had left open would be committed with it.
    void commitUnrelatedWork()
    {
        exec(QStringLiteral("DELETE FROM KOTVA"));
        exec(QStringLiteral("INSERT INTO NIKDE SELECT 'iná práca ' || (count(*) + 1) FROM NIKDE"));
        commit();
    }

    QTemporaryDir dir;
    std::unique_ptr<pr::sql::Connection> conn;
    pr::ui::ScriptedPromptService prompts;

private:
    void writeTrigger(const QString& table, const QString& event, const QString& when, const QString& raise)
    {
        exec(QStringLiteral("CREATE TRIGGER zapis_%1 BEFORE %2 ON %3 WHEN %4 BEGIN SELECT %5; END")
                 .arg(++triggers_)
                 .arg(event, table, when, raise));
        commit();
    }

    int triggers_ = 0;
};
