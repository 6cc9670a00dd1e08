// Table catalogue and the embedded base schema: the server statements of
// the tables the upgrade creates, word for word, and a real database built
// from both groups taking the positional inserts the application writes.

#include "core/schema/baseschema.h"
#include "core/schema/schemacatalog.h"
#include "platform/sql/ddl.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

using namespace pr::core;
using pr::sql::Connection;
using pr::sql::Engine;
using pr::sql::SqlParams;

namespace {

// ---------------------------------------------------------------------------
// Server statements of the upgrade tables

QStringList serverStatements(const char* tableName)
{
    // The lookup ignores case, as the tests' mixed spellings show. An unknown name yields an empty
    // list, so the comparison reports a mismatch instead of dereferencing null. The statements are
    // the CREATE TABLE followed by one CREATE INDEX per index, in catalogue order.
    const pr::sql::TableDef* t = upgradeTable(QString::fromLatin1(tableName));
    if (!t)
        return {};
    QStringList sql{pr::sql::createTableSql(*t, Engine::SqlServer)};
    for (const pr::sql::IndexDef& i : t->indexes)
        sql << pr::sql::createIndexSql(*t, i, Engine::SqlServer);
    return sql;
}

TEST(UpgradeTablesServerSql, CommentTableAndItsIndexes)
{
    // In these expectations, TEXTIMAGE_ON follows exactly the tables that have a [text] column.
    // PR_MONITOR, PR_PROGRAM_A and ROZP3R_A have none and end at ON [PRIMARY].
    const QStringList expected = {
        "CREATE TABLE [dbo].[PR_KOMENTAR_ROZ]([KOD1] [smallint] NULL,[KOD2] [smallint] NULL,"
        "[KOD3] [smallint] NULL,[ROK] [smallint] NULL,[SKR_POPIS] [varchar](100) NULL,[POPIS] [text] NULL,"
        "[POPIS_TXT] [varchar](5000) NULL,[ID] [char](24) NULL,[PORCIS] [smallint] NULL)"
        " ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]",
        "CREATE UNIQUE NONCLUSTERED INDEX [ID] ON [dbo].[PR_KOMENTAR_ROZ]([ID],[ROK])",
        "CREATE CLUSTERED INDEX [ROK,KOD1,KOD2,KOD3] ON [dbo].[PR_KOMENTAR_ROZ]([ROK],[KOD1],[KOD2],[KOD3])",
        "CREATE UNIQUE NONCLUSTERED INDEX [ROK_PORCIS] ON [dbo].[PR_KOMENTAR_ROZ]([ROK],[KOD1],[KOD2],[KOD3],[PORCIS])",
    };
    // Looked up the way the rest of the system spells it.
    EXPECT_EQ(serverStatements("PR_Komentar_Roz"), expected);

    // The table statement plus three indexes makes four statements. The first index is compared
    // only through its table and its order-number index.
    const QStringList monthly = serverStatements("pr_komentar_plnenie");
    ASSERT_EQ(monthly.size(), 4);
    EXPECT_EQ(monthly[0],
              "CREATE TABLE [dbo].[PR_KOMENTAR_PLNENIE]([KOD1] [smallint] NULL,[KOD2] [smallint] NULL,"
              "[KOD3] [smallint] NULL,[ROK] [smallint] NULL,[MESIAC] [int] NULL,[SKR_POPIS] [varchar](100) NULL,"
              "[POPIS] [text] NULL,[POPIS_TXT] [varchar](5000) NULL,[ID] [char](24) NULL,[PORCIS] [smallint] NULL)"
              " ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]");
    // no MESIAC in the order-number index
    EXPECT_EQ(monthly[3], "CREATE UNIQUE NONCLUSTERED INDEX [ROK_PORCIS] ON [dbo].[PR_KOMENTAR_PLNENIE]"
                          "([ROK],[KOD1],[KOD2],[KOD3],[PORCIS])");
}

TEST(UpgradeTablesServerSql, MonitorTableAndItsIndexes)
{
    // The order-number index runs per indicator (ID_UKAZOVATEL), not per node, and ID_CIEL is not
    // unique.
    const QStringList expected = {
        "CREATE TABLE [dbo].[PR_MONITOR]([KOD1] [smallint] NULL,[KOD2] [smallint] NULL,[KOD3] [smallint] NULL,"
        "[ROK] [smallint] NULL,[MESIAC] [int] NULL,[HODNOTA] [numeric](18, 2) NULL,"
        "[HODNOTA_TEXT] [varchar](250) NULL,[HOD_SLOVNE] [varchar](250) NULL,[ID_UKAZOVATEL] [char](24) NULL,"
        "[PORCIS] [smallint] NULL,[ID] [char](24) NULL) ON [PRIMARY]",
        "CREATE UNIQUE NONCLUSTERED INDEX [ID] ON [dbo].[PR_MONITOR]([ID],[ROK])",
        "CREATE NONCLUSTERED INDEX [ID_CIEL] ON [dbo].[PR_MONITOR]([ID_UKAZOVATEL])",
        "CREATE UNIQUE NONCLUSTERED INDEX [ROK_PORCIS] ON [dbo].[PR_MONITOR]([ROK],[ID_UKAZOVATEL],[PORCIS])",
    };
    EXPECT_EQ(serverStatements("PR_MONITOR"), expected);
}

TEST(UpgradeTablesServerSql, TablesWithoutIndexes)
{
    const struct {
        const char* table;
        const char* sql;
    } cases[] = {
        {"PR_PROGRAM_A",
         "CREATE TABLE [dbo].[PR_PROGRAM_A]([KOD] [char](7) NULL,[KOD1] [smallint] NULL,[KOD2] [smallint] NULL,"
         "[KOD3] [smallint] NULL,[POPIS] [varchar](100) NULL,[TYP] [char](1) NULL,[ROK] [smallint] NULL,"
         "[IDA] [char](24) NULL) ON [PRIMARY]"},
        {"ROZP3R_A",
         "CREATE TABLE [dbo].[ROZP3R_A]([id] [int] NULL,[UCET] [char](6) NULL,[OD] [char](2) NULL,"
         "[SK] [char](1) NULL,[TR] [char](1) NULL,[PT] [char](1) NULL,[POL] [char](6) NULL,[HS] [char](4) NULL,"
         "[POPIS] [char](40) NULL,[CERP_RS] [numeric](14, 2) NULL,[PERC_RS] [numeric](6, 1) NULL,"
         "[PERC_RU] [numeric](6, 1) NULL,[RS] [numeric](14, 2) NULL,[RU] [numeric](14, 2) NULL,"
         "[ROK] [char](4) NULL,[TRIED] [char](32) NULL,[DRUH] [char](1) NULL,[KODEU] [char](7) NULL,"
         "[PV] [char](1) NULL,[ZDROJ] [char](4) NULL,[rok2] [numeric](12, 2) NULL,[rok1] [numeric](12, 2) NULL,"
         "[UZIV] [char](30) NULL,[DAT_UCIN] [char](10) NULL,[ROKplus1] [numeric](14, 2) NULL,"
         "[ROKplus2] [numeric](14, 2) NULL,[IDA] [char](24) NULL) ON [PRIMARY]"},
        {"PREC_PROGRAM",
         "CREATE TABLE [dbo].[PREC_PROGRAM]([old_KOD] [char](7) NULL,[new_KOD] [char](7) NULL) ON [PRIMARY]"},
        {"PR_CIEL_A",
         "CREATE TABLE [dbo].[PR_CIEL_A]([KOD1] [smallint] NULL,[KOD2] [smallint] NULL,[KOD3] [smallint] NULL,"
         "[ROK] [smallint] NULL,[SKR_POPIS] [varchar](100) NULL,[POPIS] [text] NULL,"
         "[POPIS_TXT] [varchar](5000) NULL,[ID] [char](24) NULL,[PORCIS] [smallint] NULL,[TYP] [char](1) NULL,"
         "[IDA] [char](24) NULL) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]"},
    };
    // Archive tables and PREC_PROGRAM produce only their CREATE TABLE.
    for (const auto& c : cases)
        EXPECT_EQ(serverStatements(c.table), QStringList{QString::fromLatin1(c.sql)}) << c.table;
    // first() is PR_KOMENTAR_ROZ because of the catalogue order checked in
    // CreationOrderAndArchiveLayouts.
    EXPECT_EQ(pr::sql::grantAllSql(upgradeTables().first().name, Engine::SqlServer),
              "grant all on PR_KOMENTAR_ROZ to public");
}

TEST(UpgradeTablesCatalogue, CreationOrderAndArchiveLayouts)
{
    QStringList names;
    for (const pr::sql::TableDef& t : upgradeTables())
        names << t.name;
    // The live upgrade tables come first, then PREC_PROGRAM, then the archives. Creation follows
    // this order.
    EXPECT_EQ(names, QStringList({"PR_KOMENTAR_ROZ", "PR_MONITOR", "PR_KOMENTAR_MONITOR", "PR_KOMENTAR_PLNENIE",
                                  "PREC_PROGRAM", "PR_PROGRAM_A", "PR_POSLANIE_A", "PR_CIEL_A", "PR_KOMENTAR_A",
                                  "PR_UKAZOVATEL_A", "PR_VIZIA_A", "PR_ZAMER_A", "PR_ZODPOVEDNY_A", "ROZP3R_A",
                                  "PR_KOMENTAR_ROZ_A", "PR_MONITOR_A", "PR_KOMENTAR_MONITOR_A",
                                  "PR_KOMENTAR_PLNENIE_A"}));
    // PR_ADRESY is a base table, so the upgrade catalogue does not know it.
    EXPECT_EQ(upgradeTable(u"PR_ADRESY"), nullptr);

    // An archive table is its live table's columns in order plus IDA, and
    // has no index: the snapshot copies rows of any number of snapshots.
    const QList<pr::sql::TableDef> base = baseTables(2024, {});
    for (const pr::sql::TableDef& t : upgradeTables()) {
        // ROZP3R_A is skipped because its layout differs from ROZP3R: it starts with a lower-case
        // id, while ROZP3R ends with its identity ID.
        if (!t.name.endsWith("_A") || t.name == "ROZP3R_A")
            continue;
        // chopped(2) drops "_A", so PR_CIEL_A becomes PR_CIEL.
        const QString live = t.name.chopped(2);
        QStringList expected;
        if (const pr::sql::TableDef* upgraded = upgradeTable(live))
            expected = upgraded->columnNames();
        // If a base table of the same name exists, it overrides the upgrade match. Names are
        // compared ignoring case.
        for (const pr::sql::TableDef& b : base)
            if (b.name.compare(live, Qt::CaseInsensitive) == 0)
                expected = b.columnNames();
        // This stops an archive with no live table found from being compared against IDA alone.
        ASSERT_FALSE(expected.isEmpty()) << qPrintable(t.name);
        EXPECT_EQ(t.columnNames(), expected + QStringList{"IDA"}) << qPrintable(t.name);
        EXPECT_TRUE(t.indexes.isEmpty()) << qPrintable(t.name);
    }
}

// ---------------------------------------------------------------------------
// A real embedded database

class BaseSchemaDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        pr::sql::SqlError error;
        conn_ = Connection::openEmbedded(dir_.filePath("pr.sqlite"), Connection::OpenMode::CreateIfMissing, &error);
        ASSERT_TRUE(conn_) << qPrintable(error.description());
        // The full schema is built in every test, with the current year 2024 and yearly tables for
        // 2023 and 2024.
        buildSchema();
    }

    // Some tests call this again to show that a second run on an existing database keeps what is
    // there.
    void buildSchema()
    {
        QString error;
        ASSERT_TRUE(createBaseSchema(*conn_, 2024, {2023, 2024}, &error)) << qPrintable(error);
        ASSERT_TRUE(createUpgradeTablesDirectly(*conn_, &error)) << qPrintable(error);
    }

    // Returning the ok flag instead of asserting lets tests expect refusals.
    bool exec(const QString& sql, const SqlParams& params = {})
    {
        return conn_->execute(sql, params).ok;
    }

    qint64 count(const QString& sql, const SqlParams& params = {})
    {
        pr::sql::RowCache rows;
        QStringList columns;
        pr::sql::SqlError error;
        // -1 marks a failed query or one that did not return exactly one row, keeping it apart
        // from a count of 0.
        if (!conn_->query(sql, params, rows, columns, error) || rows.rowCount() != 1)
            return -1;
        return rows.variant(0, 0).toLongLong();
    }

    QTemporaryDir dir_;
    std::unique_ptr<Connection> conn_;
};

TEST_F(BaseSchemaDb, EveryTableExistsAndPositionalInsertsFit)
{
    for (const pr::sql::TableDef& t : baseTables(2024, {2023, 2024}) + upgradeTables())
        EXPECT_TRUE(conn_->tableExists(t.name)) << qPrintable(t.name);
    // Yearly tables carry their year in the name: trans_ro2023 comes from the year list and
    // protokol2024 from the current year.
    EXPECT_TRUE(conn_->tableExists("trans_ro2023"));
    EXPECT_TRUE(conn_->tableExists("protokol2024"));

    const struct {
        const char* sql;
        // Each insert gives exactly as many values as the table has columns. A mismatch in count
        // or order makes exec return false.
        SqlParams values;
    } inserts[] = {
        {"insert into paramvex values(?,?,?,?,?,?)", {"PR_TRI_ROKY", "A", "Trojročné spracovanie", "PR", "", ""}},
        {"INSERT INTO A_USER VALUES(?,?,?,?,?,?,?)", {"kováč", " ", " ", " ", " ", " ", " "}},
        {"INSERT INTO A_FUNKCIE VALUES (?,?,?,?)", {"PR", "DOCSPOJ", "Spájanie dokumentov", " "}},
        {"INSERT INTO A_PRISTUP (PROGRAM,UZIVATEL,KOD,FUNKCIA,POV) values(?,?,?,?,?)",
         {"PR", "kováč", "ROZPRO", "Rozpočet", "A"}},
        {"insert into protokol2024 values(?,?,?,?,?,?)",
         {"PR", "STANICA1", "kováč", "05/03/2024", "08:15:00", "START programu PR 2023.0812"}},
        {"INSERT INTO PR_PROGRAM Values(?,?,?,?,?,?,?)", {"  7    ", 7, 0, 0, "Vzdelávanie a šport", "0", 2024}},
        {"insert into pr_limit values (0,0,0,'','0','2024',0,0)", {}},
        {"INSERT INTO PR_LIMIT Values(?,?,?,?,?,?,?,?)", {7, 0, 0, "Vzdelávanie a šport", "0", 2024, 0, 0}},
        {"INSERT INTO PR_Komentar Values(?,?,?,?,?,?,?,?,?)",
         {7, 0, 0, 2024, "Ťažisko", "{\\rtf1 Ťažisko}", "Ťažisko", "20 Jul 2009 15:36:05:320", 1}},
        {"INSERT INTO PR_CIEL Values(?,?,?,?,?,?,?,?,?,?)",
         {7, 0, 0, 2024, "Cieľ", "{\\rtf1 Cieľ}", "Cieľ", "20 Jul 2009 15:36:05:321", 1, "S"}},
        {"INSERT INTO PR_UKAZOVATEL Values(?,?,?,?,?,?,?,?,?,?,?,?,?)",
         {7, 0, 0, 2024, "{\\rtf1 Počet žiakov}", "Počet žiakov", "120.00", "", 0, "", "20 Jul 2009 15:36:05:321",
          "20 Jul 2009 15:36:05:322", 1}},
        {"INSERT INTO PR_ADRESY Values(?,?,?,?,?)", {"20 Jul 2009 15:36:05:323", "", "kováč", "Ján Kováč", "T"}},
        {"INSERT INTO PR_PRISTUP Values(?,?,?,?,?,?,?,?)", {7, 0, 0, 2024, "20 Jul 2009 15:36:05:324", "kováč", "", "P"}},
        {"insert into TlacLibrary values(?,?,?,?,?)",
         {"20 Jul 2009 15:36:05:320", "Tabuľka výdavkov", "\\rozp3r\\tab_progr1.rpt", "", "ROZP3R"}},
        {"Insert into PREC_PROGRAM values (?,' ')", {"  7    "}},
        {"INSERT INTO PR_MONITOR Values(?,?,?,?,?,?,?,?,?,?,?)",
         {7, 0, 0, 2024, 3, "118.00", "118", "plnený", "20 Jul 2009 15:36:05:322", 1, "20 Jul 2009 15:36:05:325"}},
        {"INSERT INTO PR_Komentar_Monitor Values(?,?,?,?,?,?,?,?,?,?)",
         {7, 0, 0, 2024, 3, "Marec", "{\\rtf1 Plní sa}", "Plní sa", "20 Jul 2009 15:36:05:326", 1}},
    };
    // A failing insert is reported together with its statement.
    for (const auto& i : inserts)
        EXPECT_TRUE(exec(i.sql, i.values)) << i.sql;

    // The budget tables take all their columns before the identity, which
    // the database numbers.
    const pr::sql::TableDef* rozp3r = nullptr;
    const QList<pr::sql::TableDef> base = baseTables(2024, {});
    // rozp3r points into base, which lives until the end of the test and is not changed, so the
    // pointer stays valid.
    for (const pr::sql::TableDef& t : base)
        if (t.name == "ROZP3R" || t.name == "ROZP2004") {
            EXPECT_EQ(t.columns.last().name, "ID") << qPrintable(t.name);
            EXPECT_EQ(t.columns.last().type, pr::sql::ColType::IntIdentity) << qPrintable(t.name);
            // ROZP3R has 27 columns and ROZP2004 has 29, each counting the identity ID as the last
            // one.
            EXPECT_EQ(t.columns.size(), t.name == "ROZP3R" ? 27 : 29) << qPrintable(t.name);
            if (t.name == "ROZP3R")
                rozp3r = &t;
        }
    ASSERT_NE(rozp3r, nullptr);
    QStringList columns = rozp3r->columnNames();
    // Dropping ID leaves 26 columns. The placeholders match them: 25 "?," followed by one "?"
    // gives 26.
    columns.removeLast();
    EXPECT_TRUE(exec("insert into ROZP3R (" + columns.join(',') + ") values(" + QString("?,").repeated(25) + "?)",
                     {"", "09", "1", "2", "1", "633006", "", "Učebnice", 0, 0, 0, 100, 100, "2024", "", "B",
                      "  7    ", "V", "0000", 0, 0, "", "01/01/2024", 0, 0, ""}));
    // The table started empty, so the ID the database assigned is 1.
    EXPECT_EQ(count("select max(ID) from ROZP3R"), 1);

    // The work table takes 28 values.
    const QString fk = conn_->dialect().concat({"OD", "SK", "TR", "PT"});
    // The values are 1 KODEU + 3 zeros + FK + 6 blanks + 17 zeros = 28. The one source row makes
    // one distinct row.
    EXPECT_TRUE(exec("Insert into TAB_PROGR1 select distinct KODEU,0,0,0," + fk + ",' ',' ',' ',' ',' ',' '"
                     + QString(",0").repeated(17) + " from ROZP3R"));
    EXPECT_EQ(count("select count(*) from TAB_PROGR1 where FK='09121'"), 1);
    // The commit covers every insert of the test in one transaction.
    EXPECT_TRUE(conn_->commit());
}

TEST_F(BaseSchemaDb, SecondRunKeepsTablesAndRows)
{
    // The commit makes the rows part of the database that the second run finds.
    ASSERT_TRUE(exec("INSERT INTO PR_PROGRAM Values(?,?,?,?,?,?,?)", {"  7    ", 7, 0, 0, "Školstvo", "1", 2024}));
    ASSERT_TRUE(exec("INSERT INTO PR_Komentar_Roz Values(?,?,?,?,?,?,?,?,?)",
                     {7, 0, 0, 2024, "Dôvod", "{\\rtf1 Dôvod}", "Dôvod", "20 Jul 2009 15:36:05:320", 1}));
    ASSERT_TRUE(exec("INSERT INTO PR_ADRESY Values(?,?,?,?,?)", {"20 Jul 2009 15:36:05:321", "", "ňaďová", "Eva Ňaďová", "C"}));
    ASSERT_TRUE(conn_->commit());

    buildSchema();

    // "školstvo" matches the stored "Školstvo", so POPIS compares ignoring case, including the
    // accented first letter.
    EXPECT_EQ(count("select count(*) from PR_PROGRAM where POPIS=?", {"školstvo"}), 1);
    EXPECT_EQ(count("select count(*) from PR_KOMENTAR_ROZ"), 1);
    EXPECT_EQ(count("select count(*) from PR_ADRESY where par1='C'"), 1);
    // the unique index is still the one it was
    EXPECT_FALSE(exec("INSERT INTO PR_Komentar_Roz Values(?,?,?,?,?,?,?,?,?)",
                      {7, 0, 0, 2024, "Iný", "", "", "20 Jul 2009 15:36:05:320", 2}));
}

TEST_F(BaseSchemaDb, AddedAccessKindColumnIsFilledAndRequired)
{
    // A database of an older version: PR_PRISTUP without par1, with a row.
    ASSERT_TRUE(exec("drop table PR_PRISTUP"));
    // This recreates PR_PRISTUP with seven columns and no par1.
    ASSERT_TRUE(exec("create table PR_PRISTUP (KOD1 int, KOD2 int, KOD3 int, ROK int, ID char(24), "
                     "ID_ZAM varchar(30), ORGSTR1 varchar(50))"));
    ASSERT_TRUE(exec("insert into PR_PRISTUP values(7,0,0,2024,'20 Jul 2009 15:36:05:320','kováč','')"));
    ASSERT_TRUE(conn_->commit());

    buildSchema();

    // The rerun adds par1, fills the existing row with a single space and makes the column NOT
    // NULL. Setting it to NULL is then refused.
    EXPECT_EQ(count("select count(*) from PR_PRISTUP where par1=' '"), 1);
    EXPECT_FALSE(exec("update PR_PRISTUP set par1=NULL"));
    // Eight positional values now fit, so par1 was added as the last column.
    EXPECT_TRUE(exec("INSERT INTO PR_PRISTUP Values(?,?,?,?,?,?,?,?)", {7, 1, 0, 2024, "20 Jul 2009 15:36:05:321", "kováč", "", "P"}));
}

TEST_F(BaseSchemaDb, UniqueIndexesOfTheUpgradeTables)
{
    const QString komentar = "INSERT INTO PR_Komentar_Roz Values(?,?,?,?,?,?,?,?,?)";
    const QString mesacny = "INSERT INTO PR_Komentar_Plnenie Values(?,?,?,?,?,?,?,?,?,?)";
    const QString monitor = "INSERT INTO PR_MONITOR Values(?,?,?,?,?,?,?,?,?,?,?)";
    const QString id1 = "20 Jul 2009 15:36:05:320";
    const QString id2 = "20 Jul 2009 15:36:05:321";
    const QString id3 = "20 Jul 2009 15:36:05:322";
    const QString ukaz = "20 Jul 2009 15:36:05:400";
    const struct {
        const char* what;
        QString sql;
        SqlParams values;
        bool accepted;
    } steps[] = {
        {"first comment", komentar, {7, 3, 15, 2024, "Úvod", "", "Úvod", id1, 1}, true},
        {"same node, year and order number", komentar, {7, 3, 15, 2024, "Ďalší", "", "", id2, 1}, false},
        {"same ID and year", komentar, {8, 0, 0, 2024, "Iný uzol", "", "", id1, 1}, false},
        {"same ID in another year", komentar, {7, 3, 15, 2025, "Úvod", "", "Úvod", id1, 1}, true},
        {"next order number", komentar, {7, 3, 15, 2024, "Ďalší", "", "", id2, 2}, true},
        {"monthly: March", mesacny, {7, 0, 0, 2024, 3, "Marec", "", "", id1, 1}, true},
        {"monthly: same order number in April", mesacny, {7, 0, 0, 2024, 4, "Apríl", "", "", id2, 1}, false},
        {"monitor: first value", monitor, {7, 0, 0, 2024, 3, "10.00", "10", "", ukaz, 1, id1}, true},
        {"monitor: repeated order number", monitor, {7, 0, 0, 2024, 4, "12.00", "12", "", ukaz, 1, id2}, false},
        {"monitor: same ID and year", monitor, {7, 0, 0, 2024, 4, "12.00", "12", "", ukaz, 2, id1}, false},
        {"monitor: next order number", monitor, {7, 0, 0, 2024, 4, "12.00", "12", "", ukaz, 2, id3}, true},
    };
    for (const auto& s : steps)
        EXPECT_EQ(exec(s.sql, s.values), s.accepted) << s.what;
    // Only the first and the last monitor values were accepted.
    EXPECT_EQ(count("select count(*) from PR_MONITOR where ID_UKAZOVATEL=?", {ukaz}), 2);
}

TEST_F(BaseSchemaDb, FailureRollsBackAndReportsTheDatabaseMessage)
{
    // An index of the comment table's name is already taken by another
    // table: creating the comment table again fails half-way.
    ASSERT_TRUE(exec("drop table PR_KOMENTAR_ROZ"));
    ASSERT_TRUE(exec("create table cudzia (x int)"));
    ASSERT_TRUE(exec("create index \"PR_KOMENTAR_ROZ__ID\" on cudzia (x)"));
    ASSERT_TRUE(conn_->commit());

    QString error;
    // The table created before the collision must be rolled back. The database's message naming
    // the index is passed on, and no transaction is left open.
    EXPECT_FALSE(createUpgradeTablesDirectly(*conn_, &error));
    EXPECT_TRUE(error.contains("PR_KOMENTAR_ROZ__ID")) << qPrintable(error);
    EXPECT_FALSE(conn_->tableExists("PR_KOMENTAR_ROZ"));
    EXPECT_FALSE(conn_->inTransaction());
}

} // namespace
