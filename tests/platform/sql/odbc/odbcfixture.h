#pragma once
// The ODBC backend against a real driver: unixODBC with the SQLite ODBC
// driver, configured from files in the test's own folder. Statements are
// written in the embedded engine's dialect; the driver loads the embedded
// database's collation and functions as an extension.

#include "platform/sql/connection.h"
#include "platform/sql/sqlselect.h"
#include "support/odbcdriver.h"
#include "support/qtprinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// The driver's registration and the data source, written once before any
// ODBC call of the run: unixODBC keeps the folders it was first pointed at.
class OdbcConfiguration : public ::testing::Environment {
public:
    static constexpr const char* kDataSource = "PR_ODBC_SKUSKA";
    static constexpr const char* kDriver = "SQLite3";
    // Lock waits are cut short so that a busy database is reported at once.
    static constexpr const char* kOptions = "Timeout=200;LoadExt=" PR_SQLITE_EXTENSION_PATH;

    void SetUp() override;

    static QString folder() { return folder_; }
    // The database file the data source names.
    static QString dataSourceFile() { return folder_ + QStringLiteral("/zdroj.sqlite"); }

private:
    static QString folder_;
    std::unique_ptr<QTemporaryDir> dir_;
};

// A fresh database file per test, reached by a connection string that names
// the registered driver.
class OdbcDb : public ::testing::Test {
protected:
    void SetUp() override;

    static QString connectionString(const QString& file);
    std::unique_ptr<pr::sql::Connection> open();
    void exec(pr::sql::Connection& c, const QString& sql, const pr::sql::SqlParams& params = {});
    void exec(const QString& sql, const pr::sql::SqlParams& params = {}) { exec(*conn, sql, params); }
    static int count(pr::sql::Connection& c, const QString& table, const QString& where = QStringLiteral("1=1"));

    QTemporaryDir dir;
    QString file;
    std::unique_ptr<pr::sql::Connection> conn;
};
