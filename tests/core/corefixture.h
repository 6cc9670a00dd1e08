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

    QTemporaryDir dir;
    std::unique_ptr<pr::sql::Connection> conn;
    pr::ui::ScriptedPromptService prompts;
};
