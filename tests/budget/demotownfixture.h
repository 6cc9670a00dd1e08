#pragma once
// The demo town built once for a suite: working year 2024 on the concept
// budget, 2023 the regular budget drawn to its end; each test starts signed
// on as the administrator.

#include "core/config/userinfo.h"
#include "demodata/demobuilder.h"
#include "platform/sql/connection.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class DemoTown : public ::testing::Test {
protected:
    static constexpr int kYear = 2024;   // the concept budget; kYear - 1 is the regular one

    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        pr::demo::DemoOptions options;
        options.folder = dir_->filePath(QStringLiteral("demo"));
        options.workingYear = kYear;
        const auto built = pr::demo::buildDemo(options);
        ASSERT_TRUE(built.ok) << built.error.toStdString();
        conn_ = pr::sql::Connection::openEmbedded(built.databaseFile, pr::sql::Connection::OpenMode::MustExist)
                    .release();
    }
    static void TearDownTestSuite()
    {
        delete conn_;
        delete dir_;
        conn_ = nullptr;
        dir_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(conn_);
        auto& info = pr::core::aUserInfo();
        info = {};
        info.SPOJENIE = conn_;
        info.DEF_TRIEDENIE = QStringLiteral("FK");
        info.DEF_PRIVILEG = true;
        info.DEF_UZIVATEL = QStringLiteral("spravca");
    }
    void TearDown() override { pr::core::aUserInfo() = {}; }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline pr::sql::Connection* conn_ = nullptr;
    pr::ui::ScriptedPromptService prompts;
};
