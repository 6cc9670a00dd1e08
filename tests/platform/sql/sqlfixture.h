/*
 * Gives each test a fresh embedded database file in its own temporary directory, opened as conn in
 * SetUp. open() makes further connections to that file or to another file in the same directory,
 * while exec() and commit() fail the test on any error and print the statement.
 */
#pragma once

#include "platform/sql/connection.h"
#include "support/qtprinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A fresh embedded database file per test.
class EmbeddedDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn = open();
        ASSERT_TRUE(conn);
    }
    std::unique_ptr<pr::sql::Connection> open(const QString& name = QStringLiteral("main.sqlite"))
    {
        pr::sql::SqlError error;
        auto c = pr::sql::Connection::openEmbedded(dir.filePath(name), pr::sql::Connection::OpenMode::CreateIfMissing,
                                                   &error);
        // EXPECT rather than ASSERT, because an ASSERT cannot sit in a function that returns a
        // value; the caller gets a null pointer on failure and checks it itself.
        EXPECT_TRUE(c) << error.message.toStdString();
        return c;
    }
    void exec(const QString& sql, const pr::sql::SqlParams& params = {})
    {
        const auto r = conn->execute(sql, params);
        ASSERT_TRUE(r.ok) << r.error.message.toStdString() << "\n" << sql.toStdString();
    }
    void commit() { ASSERT_TRUE(conn->commit()); }

    QTemporaryDir dir;
    std::unique_ptr<pr::sql::Connection> conn;
};
