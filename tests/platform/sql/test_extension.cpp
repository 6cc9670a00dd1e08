// The loadable extension gives a plain SQLite connection (no Qt driver) the
// collation and functions of the embedded database.

#include <sqlite3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Extension loading must be turned on for this connection, or sqlite3_load_extension refuses to
// load.
class PlainSqlite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_enable_load_extension(db, 1), SQLITE_OK);
    }
    void TearDown() override { sqlite3_close(db); }

    // Collects the first column of every row as text. If prepare fails the failure is reported,
    // stmt stays null, the loop is skipped and an empty vector comes back.
    std::vector<std::string> column(const char* sql)
    {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return out;
    }

    sqlite3* db = nullptr;
};

TEST_F(PlainSqlite, WithoutTheExtensionTheTablesCannotBeRead)
{
    // Plain SQLite does not know the SK_CI collation, so even creating the table fails.
    EXPECT_NE(sqlite3_exec(db, "CREATE TABLE t(a TEXT COLLATE SK_CI)", nullptr, nullptr, nullptr), SQLITE_OK);
}

TEST_F(PlainSqlite, ExtensionSortsAndComparesSlovakTexts)
{
    char* error = nullptr;
    // The extension path is a macro that comes from the build.
    ASSERT_EQ(sqlite3_load_extension(db, PR_SQLITE_EXTENSION_PATH, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE t(a TEXT COLLATE SK_CI);"
                           "INSERT INTO t VALUES('Žilina'),('cesta'),('Čadca'),('chodník'),('Hlohovec'),"
                           "('Šaľa'),('Senica'),('Zvolen'),('Ďalší  ');",
                           nullptr, nullptr, &error),
              SQLITE_OK)
        << (error ? error : "");
    // The expected order ignores case, puts ch after h as its own letter, and sorts č after c.
    EXPECT_EQ(column("SELECT a FROM t ORDER BY a"),
              (std::vector<std::string>{"cesta", "Čadca", "Ďalší  ", "Hlohovec", "chodník", "Senica", "Šaľa",
                                        "Zvolen", "Žilina"}));
    // Equality ignores both case and trailing blanks.
    EXPECT_EQ(column("SELECT a FROM t WHERE a = 'ŽILINA   '"), std::vector<std::string>{"Žilina"});
    // len ignores trailing blanks ('ab  ' gives 2), and date103 turns day/month/year text,
    // including a leap day, into ISO form.
    EXPECT_EQ(column("SELECT len('ab  ') || '|' || date103('29/02/2024')"),
              std::vector<std::string>{"2|2024-02-29"});
}

} // namespace
