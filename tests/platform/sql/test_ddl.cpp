// DDL rendering: the server text word for word, and the embedded text run
// on a real SQLite database.

#include "platform/sql/ddl.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QString>

#include <memory>

using namespace pr::sql;

namespace {

// Builds a column in one expression. defaultValue is written as SQL text, so a blank default is
// passed as "' '" with its quotes.
ColumnDef col(const char* name, ColType type, int size = 0, int scale = 0, bool notNull = false,
              const char* defaultValue = "")
{
    ColumnDef c;
    c.name = QString::fromUtf8(name);
    c.type = type;
    c.size = size;
    c.scale = scale;
    c.notNull = notNull;
    c.defaultValue = QString::fromUtf8(defaultValue);
    return c;
}

// A table with every column type, and one without a text column.
TableDef sampleTable()
{
    // Covers every column type, including PAR1 as NOT NULL with a blank default. It has one index
    // of each kind; the second index's name contains a comma.
    TableDef t;
    t.name = QStringLiteral("PR_SKUSKA");
    t.columns = {col("KOD1", ColType::SmallInt),       col("MESIAC", ColType::Int),
                 col("KOD", ColType::Char, 7),          col("SKR_POPIS", ColType::VarChar, 100),
                 col("POPIS", ColType::Text),           col("HODNOTA", ColType::Numeric, 18, 2),
                 col("PAR1", ColType::Char, 1, 0, true, "' '")};
    t.indexes = {{QStringLiteral("KOD"), IndexKind::UniqueNonClustered, {QStringLiteral("KOD")}},
                 {QStringLiteral("KOD1,MESIAC"), IndexKind::Clustered,
                  {QStringLiteral("KOD1"), QStringLiteral("MESIAC")}},
                 {QStringLiteral("MESIAC"), IndexKind::NonClustered, {QStringLiteral("MESIAC")}}};
    return t;
}

TableDef budgetTable()
{
    // Has an identity column and no text column, which changes the server's table suffix and how
    // rows are numbered.
    TableDef t;
    t.name = QStringLiteral("ROZP_SKUSKA");
    t.columns = {col("POL", ColType::Char, 6), col("RU", ColType::Numeric, 14, 2),
                 col("ID", ColType::IntIdentity)};
    return t;
}

TEST(DdlServer, CreateTableWritesTheScriptingForm)
{
    // The server form brackets every name under dbo, writes NULL for each nullable column and puts
    // a space in "(18, 2)". It adds TEXTIMAGE_ON because POPIS is text.
    EXPECT_EQ(createTableSql(sampleTable(), Engine::SqlServer),
              QStringLiteral("CREATE TABLE [dbo].[PR_SKUSKA]([KOD1] [smallint] NULL,[MESIAC] [int] NULL,"
                             "[KOD] [char](7) NULL,[SKR_POPIS] [varchar](100) NULL,[POPIS] [text] NULL,"
                             "[HODNOTA] [numeric](18, 2) NULL,[PAR1] [char](1) NOT NULL DEFAULT ' ')"
                             " ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]"));
    // No text column: no TEXTIMAGE_ON; an identity is numbered from 1.
    EXPECT_EQ(createTableSql(budgetTable(), Engine::SqlServer),
              QStringLiteral("CREATE TABLE [dbo].[ROZP_SKUSKA]([POL] [char](6) NULL,[RU] [numeric](14, 2) NULL,"
                             "[ID] [int] IDENTITY(1,1) NOT NULL) ON [PRIMARY]"));
}

TEST(DdlServer, IndexKindsAndNames)
{
    // Each case picks an index of sampleTable by its position in t.indexes.
    const TableDef t = sampleTable();
    const struct {
        int index;
        const char* sql;
    } cases[] = {
        {0, "CREATE UNIQUE NONCLUSTERED INDEX [KOD] ON [dbo].[PR_SKUSKA]([KOD])"},
        // the name keeps its comma, as the server allows in brackets
        {1, "CREATE CLUSTERED INDEX [KOD1,MESIAC] ON [dbo].[PR_SKUSKA]([KOD1],[MESIAC])"},
        {2, "CREATE NONCLUSTERED INDEX [MESIAC] ON [dbo].[PR_SKUSKA]([MESIAC])"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(createIndexSql(t, t.indexes[c.index], Engine::SqlServer), QString::fromUtf8(c.sql));
}

TEST(DdlServer, GrantAndAddColumn)
{
    // Only the server gets a grant; the embedded engine gives an empty statement.
    EXPECT_EQ(grantAllSql(QStringLiteral("PR_MONITOR"), Engine::SqlServer),
              QStringLiteral("grant all on PR_MONITOR to public"));
    EXPECT_TRUE(grantAllSql(QStringLiteral("PR_MONITOR"), Engine::Sqlite).isEmpty());

    // The server adds the bare column; NOT NULL comes later by "alter column".
    EXPECT_EQ(addColumnSql(QStringLiteral("PR_ADRESY"), col("par1", ColType::Char, 1, 0, true, "' '"),
                           Engine::SqlServer),
              QStringLiteral("alter table PR_ADRESY add par1 char(1)"));
    EXPECT_EQ(addColumnSql(QStringLiteral("ROZP3R"), col("ID", ColType::IntIdentity), Engine::SqlServer),
              QStringLiteral("alter table ROZP3R add ID int IDENTITY"));
    // The embedded engine gives no statement for adding an identity column.
    EXPECT_TRUE(addColumnSql(QStringLiteral("ROZP3R"), col("ID", ColType::IntIdentity), Engine::Sqlite).isEmpty());
}

TEST(DdlSqlite, TextFormKeepsTypeWordsAndCollation)
{
    // The embedded form quotes names, gives char, varchar and text columns COLLATE SK_CI, writes
    // "(18,2)" with no space and leaves nullable columns unmarked.
    EXPECT_EQ(createTableSql(sampleTable(), Engine::Sqlite),
              QStringLiteral("CREATE TABLE \"PR_SKUSKA\" (\"KOD1\" smallint, \"MESIAC\" int, "
                             "\"KOD\" char(7) COLLATE SK_CI, \"SKR_POPIS\" varchar(100) COLLATE SK_CI, "
                             "\"POPIS\" text COLLATE SK_CI, \"HODNOTA\" numeric(18,2), "
                             "\"PAR1\" char(1) COLLATE SK_CI NOT NULL DEFAULT ' ')"));
    const TableDef t = sampleTable();
    // The index name is prefixed with the table and two underscores, since SQLite index names are
    // shared by all tables of a schema.
    EXPECT_EQ(createIndexSql(t, t.indexes[1], Engine::Sqlite),
              QStringLiteral("CREATE INDEX \"PR_SKUSKA__KOD1,MESIAC\" ON \"PR_SKUSKA\" (\"KOD1\",\"MESIAC\")"));
    // Unlike the server form, the embedded form adds NOT NULL and the default in the same
    // statement.
    EXPECT_EQ(addColumnSql(QStringLiteral("PR_ADRESY"), col("par1", ColType::Char, 1, 0, true, "' '"),
                           Engine::Sqlite),
              QStringLiteral("ALTER TABLE \"PR_ADRESY\" ADD COLUMN \"par1\" char(1) COLLATE SK_CI NOT NULL DEFAULT ' '"));
}

// ---------------------------------------------------------------------------
// The embedded statements on a real database

// Stand-in for the connection's collation: case-insensitive, trailing
// blanks insignificant. Enough to show the columns carry it.
int compareCi(void*, int lenA, const void* a, int lenB, const void* b)
{
    auto trimmed = [](const void* s, int len) {
        // SQLite passes the text with its length and without a terminating zero, so it is decoded
        // with that length.
        QString text = QString::fromUtf8(static_cast<const char*>(s), len);
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    };
    // Compares case-insensitively after trailing blanks are cut, so 'ŠťúR  ' and 'šťúr' give 0 and
    // count as the same key.
    return trimmed(a, lenA).compare(trimmed(b, lenB), Qt::CaseInsensitive);
}

class DdlSqliteDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        sqlite3* raw = nullptr;
        // A new in-memory database for each test, owned by db_ so it is closed when the test ends.
        ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
        db_.reset(raw);
        // Registered under kTextCollation before any table exists, because SQLite refuses to
        // create a column whose COLLATE name is unknown.
        ASSERT_EQ(sqlite3_create_collation(raw, kTextCollation, SQLITE_UTF8, nullptr, compareCi), SQLITE_OK);
    }

    // Runs one statement; returns the database's message, empty on success.
    QString run(const QString& sql)
    {
        char* message = nullptr;
        const int rc = sqlite3_exec(db_.get(), sql.toUtf8().constData(), nullptr, nullptr, &message);
        // Falls back to "error" when SQLite gives no message, so any failure still yields a
        // non-empty text.
        const QString text = rc == SQLITE_OK ? QString() : QString::fromUtf8(message ? message : "error");
        // The message is allocated by SQLite and freed with its own function, whether or not one
        // was set.
        sqlite3_free(message);
        return text;
    }

    QString scalar(const QString& sql)
    {
        // Returns the first column of the first row as text. The value stays empty if preparing
        // fails or there is no row.
        sqlite3_stmt* stmt = nullptr;
        QString value;
        if (sqlite3_prepare_v2(db_.get(), sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return value;
    }

    void create(const TableDef& t)
    {
        // The table is created first, because each index refers to it.
        ASSERT_EQ(run(createTableSql(t, Engine::Sqlite)), QString());
        for (const IndexDef& i : t.indexes)
            ASSERT_EQ(run(createIndexSql(t, i, Engine::Sqlite)), QString());
    }

    // Lets unique_ptr close the handle with sqlite3_close.
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::unique_ptr<sqlite3, Closer> db_;
};

TEST_F(DdlSqliteDb, UniqueIndexComparesAsTheServer)
{
    create(sampleTable());
    EXPECT_EQ(run(QStringLiteral("insert into PR_SKUSKA values(1,1,'šťúr','Ťažká úloha','{\\rtf1}',12.5,'T')")),
              QString());
    // Same code with other case and trailing blanks: the unique index refuses it.
    EXPECT_NE(run(QStringLiteral("insert into PR_SKUSKA values(2,1,'ŠťúR  ','x','',0,' ')")), QString());
    // A different code passes the same unique index.
    EXPECT_EQ(run(QStringLiteral("insert into PR_SKUSKA values(2,1,'ďalší','x','',0,' ')")), QString());
    // NOT NULL without a value fails; the default fills an omitted column.
    EXPECT_NE(run(QStringLiteral("insert into PR_SKUSKA values(3,1,'tretí','x','',0,NULL)")), QString());
    // Omitted columns get NULL except PAR1, which takes its blank default; the brackets show one
    // kept space.
    EXPECT_EQ(run(QStringLiteral("insert into PR_SKUSKA (KOD1,KOD) values(4,'štvrtý')")), QString());
    EXPECT_EQ(scalar(QStringLiteral("select '[' || PAR1 || ']' from PR_SKUSKA where KOD1=4")), QStringLiteral("[ ]"));
    // Type words give the server's affinities: a quoted year becomes a number.
    EXPECT_EQ(run(QStringLiteral("insert into PR_SKUSKA (KOD1,KOD) values('2024','rok')")), QString());
    // smallint gives KOD1 integer affinity, so the quoted '2024' is stored as a number.
    EXPECT_EQ(scalar(QStringLiteral("select typeof(KOD1) from PR_SKUSKA where KOD='rok'")), QStringLiteral("integer"));
}

TEST_F(DdlSqliteDb, IdentityNumbersRowsAndAddedColumnFillsExistingOnes)
{
    create(budgetTable());
    // ID is left out of both inserts and numbered 1 and 2, so the maximum is 2.
    ASSERT_EQ(run(QStringLiteral("insert into ROZP_SKUSKA (POL,RU) values('633006',100.5)")), QString());
    ASSERT_EQ(run(QStringLiteral("insert into ROZP_SKUSKA (POL,RU) values('637004',20)")), QString());
    EXPECT_EQ(scalar(QStringLiteral("select max(ID) from ROZP_SKUSKA")), QStringLiteral("2"));

    // Adding a NOT NULL column with a default fills both existing rows with a blank. The update to
    // NULL is then refused.
    ASSERT_EQ(run(addColumnSql(QStringLiteral("ROZP_SKUSKA"), col("par1", ColType::Char, 1, 0, true, "' '"),
                               Engine::Sqlite)),
              QString());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ROZP_SKUSKA where par1=' '")), QStringLiteral("2"));
    EXPECT_NE(run(QStringLiteral("update ROZP_SKUSKA set par1=NULL")), QString());
}

TEST_F(DdlSqliteDb, IndexNamesArePerTable)
{
    // Two tables with an index of the same name, as the comment tables have.
    TableDef a = sampleTable();
    // The same definition under a second table name; both sets of indexes are created. Two entries
    // end in KOD1,MESIAC, because each name carries its own table.
    TableDef b = sampleTable();
    b.name = QStringLiteral("PR_SKUSKA_DRUHA");
    create(a);
    create(b);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from sqlite_master where type='index' and name like '%KOD1,MESIAC'")),
              QStringLiteral("2"));
}

} // namespace
