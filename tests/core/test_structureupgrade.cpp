// The structure upgrade on an embedded database that has only the base
// schema, as a customer's server before its first start of this version;
// and the server text of the statements it issues.

#include "core/schema/baseschema.h"
#include "core/db/connectionfactory.h"
#include "core/config/installation.h"
#include "core/schema/schemacatalog.h"
#include "core/db/sql_micro.h"
#include "core/schema/structureupgrade.h"
#include "core/schema/upgradestatements.h"
#include "core/config/userinfo.h"
#include "platform/sql/catalog.h"
#include "platform/sql/ddl.h"
#include "platform/sql/datasource.h"
#include "platform/sql/dialect.h"
#include "platform/ui/scriptedpromptservice.h"
#include "support/boxwritecheck.h"
#include "support/qtprinters.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace pr::core;
using pr::sql::Connection;
using pr::sql::Dialect;
using pr::sql::Engine;
using pr::sql::SqlError;
using pr::sql::SqlParams;

namespace {

// A fresh embedded database with the base schema only (no upgrade tables,
// no par1), the shared connection on it, and the drive root in a folder of
// its own.
class UpgradeDb : public ::testing::Test {
protected:
    // Sets the drive root before anything resolves a drive path, and builds a fresh database file
    // for each test, so no test sees another's upgrade.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(drives.isValid());
        // Whether the variable was set is kept apart from its value, so TearDown can unset it
        // rather than leave it empty.
        hadDriveRoot = qEnvironmentVariableIsSet("PR_DRIVE_ROOT");
        previousDriveRoot = qgetenv("PR_DRIVE_ROOT");
        qputenv("PR_DRIVE_ROOT", QFile::encodeName(drives.path()));

        // The global user info is reset, so fields set by an earlier test cannot steer the
        // upgrade.
        aUserInfo() = UserInfo{};
        file = dir.filePath(QStringLiteral("SQL_PR.sqlite"));
        SqlError error;
        conn = Connection::openEmbedded(file, Connection::OpenMode::CreateIfMissing, &error);
        ASSERT_TRUE(conn) << error.message.toStdString();
        QString schemaError;
        const int year = QDate::currentDate().year();
        // The base schema is built for the current year; the tests later use the year-named tables
        // trans_ro and protokol for that same year.
        ASSERT_TRUE(createBaseSchema(*conn, year, {year}, &schemaError)) << schemaError.toStdString();
        aUserInfo().SPOJENIE = conn.get();
        // DEF_ROZP2004 names the budget table the upgrade works on. Only when it is ROZP3R does
        // the UNIK rebuild touch ROZP3R, as AnotherBudgetTableLeavesRozp3rAlone shows.
        aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R");
    }
    void TearDown() override
    {
        // The global user info is put back to defaults, as in SetUp.
        aUserInfo() = UserInfo{};
        if (hadDriveRoot)
            qputenv("PR_DRIVE_ROOT", previousDriveRoot);
        else
            qunsetenv("PR_DRIVE_ROOT");
    }

    // The upgrade gets an opener for the same file with MustExist, so it works on connections of
    // its own. A missing file is an error rather than a new empty database, and conn sees only
    // what the upgrade committed.
    StructureUpgrade upgrade()
    {
        return StructureUpgrade([this](SqlError* error) {
            return Connection::openEmbedded(file, Connection::OpenMode::MustExist, error);
        });
    }
    // A new StructureUpgrade on each call, so no state carries over from one run to the next.
    bool run() { return upgrade().DOPLNSTRUKTURUTABULIEK(); }

    // On failure, both the error and the statement text are reported.
    void exec(const QString& sql, const SqlParams& params = {})
    {
        const auto r = conn->execute(sql, params);
        ASSERT_TRUE(r.ok) << r.error.message.toStdString() << "\n" << sql.toStdString();
    }
    void commit() { ASSERT_TRUE(conn->commit()); }

    // Every row of a select, its values joined by "|".
    QStringList rows(const QString& sql, const SqlParams& params = {})
    {
        pr::sql::RowCache cache;
        QStringList columns;
        SqlError error;
        EXPECT_TRUE(conn->query(sql, params, cache, columns, error)) << error.message.toStdString();
        QStringList out;
        for (int r = 0; r < cache.rowCount(); ++r) {
            QStringList values;
            for (int c = 0; c < cache.columnCount(); ++c) {
                const QVariant v = cache.variant(r, c);
                // An invalid variant is shown as "NULL", so a NULL can be told from an empty
                // string; a row (1, NULL, a) becomes "1|NULL|a".
                values << (v.isValid() ? v.toString() : QStringLiteral("NULL"));
            }
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    int count(const QString& table, const QString& condition = QStringLiteral("1=1"), const SqlParams& params = {})
    {
        const QStringList r = rows(QStringLiteral("select count(*) from %1 where %2").arg(table, condition), params);
        // -1 stands for a select that returned no row at all, such as one that failed, which keeps
        // it apart from a real zero.
        return r.isEmpty() ? -1 : r.first().toInt();
    }
    bool hasColumn(const QString& table, const QString& column)
    {
        pr::sql::RowCache cache;
        QStringList columns;
        SqlError error;
        // "limit 0" gives the column names without reading any rows. A missing table makes the
        // query fail, and the answer is then false.
        return conn->query(QStringLiteral("select * from %1 limit 0").arg(table), {}, cache, columns, error)
               && columns.contains(column, Qt::CaseInsensitive);
    }
    // The whole database: its catalogue and every row of every table.
    QStringList dump()
    {
        QStringList out = rows(QStringLiteral("select type, name, tbl_name, sql from sqlite_master order by type, name"));
        for (const QString& table :
             rows(QStringLiteral("select name from sqlite_master where type='table' order by name"))) {
            QStringList tableRows = rows(QStringLiteral("select * from \"%1\"").arg(table));
            // Rows are sorted, so two dumps compare equal whatever order the engine returns them
            // in. Equal dumps before and after a run mean the run wrote nothing.
            tableRows.sort();
            out << table + QStringLiteral(": ") + tableRows.join(QStringLiteral(" / "));
        }
        return out;
    }
    // These two users are the ones the upgrade's DOCSPOJ rights insert gives a row to, one per
    // A_USER row.
    void addUsers()
    {
        for (const char* user : {"jánošík", "žofia"})
            exec(QStringLiteral("insert into A_USER values(?,' ',' ',' ',' ',' ',' ')"), {QString::fromUtf8(user)});
        commit();
    }
    // Where C:\tlac lands under the drive root, spelled in lower case.
    QString tlacFolder() const { return drives.path() + QStringLiteral("/c/tlac"); }

    QTemporaryDir dir;
    QTemporaryDir drives;
    QString file;
    std::unique_ptr<Connection> conn;
    // The boxes the upgrade shows are read from here by caption, text, owner and icon.
    pr::ui::ScriptedPromptService prompts;
    bool hadDriveRoot = false;
    QByteArray previousDriveRoot;
};

// On a database with only the base schema, one run creates every upgrade table with its indexes,
// adds par1, and seeds PARAMVEX, A_FUNKCIE, A_PRISTUP and TlacLibrary. It also makes the print
// folder and shows no box.
TEST_F(UpgradeDb, FreshDatabaseGetsEveryTableIndexColumnRowAndTheFolder)
{
    addUsers();
    // Rows are put in PR_ADRESY and PR_PRISTUP first, so adding the NOT NULL par1 column meets
    // existing rows.
    exec(QStringLiteral("insert into PR_ADRESY values(?,?,?,?)"),
         {QStringLiteral("01 Feb 2024 09:00:00:000"), QStringLiteral("Ekonomické"), QStringLiteral("jánošík"),
          QStringLiteral("Juraj Jánošík")});
    exec(QStringLiteral("insert into PR_PRISTUP values(1,0,0,2024,?,?,?)"),
         {QStringLiteral("01 Feb 2024 09:00:00:001"), QStringLiteral("jánošík"), QStringLiteral("Ekonomické")});
    commit();

    EXPECT_TRUE(run());
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.captions().join(QLatin1Char('|')).toStdString();

    // Each index is probed one position past its last column, and that position must come back
    // empty. An index on ID and ROK is checked at positions 1 and 2, and then at 3 for nothing.
    for (const pr::sql::TableDef& table : upgradeTables()) {
        ASSERT_TRUE(conn->tableExists(table.name)) << table.name.toStdString();
        for (const pr::sql::IndexDef& index : table.indexes) {
            for (qsizetype i = 0; i <= index.columns.size(); ++i) {
                const auto column = pr::sql::indexKeyColumn(*conn, table.name, index.name, int(i) + 1);
                ASSERT_TRUE(column.has_value()) << table.name.toStdString() << " " << index.name.toStdString();
                EXPECT_EQ(*column, i < index.columns.size() ? index.columns.at(i) : QString());
            }
        }
    }
    // The rebuilt UNIK on ROZP3R carries POPIS as its fourth key column.
    EXPECT_EQ(pr::sql::indexKeyColumn(*conn, QStringLiteral("ROZP3R"), QStringLiteral("UNIK"), 4),
              QStringLiteral("POPIS"));
    EXPECT_EQ(pr::sql::indexKeyColumn(*conn, QStringLiteral("PR_ADRESY"), QStringLiteral("UNIK_ID_ZAM"), 1),
              QStringLiteral("ID_ZAM"));

    // The existing rows got one blank; a row cannot leave the column NULL.
    EXPECT_EQ(rows(QStringLiteral("select '[' || par1 || ']' from PR_ADRESY")), QStringList{QStringLiteral("[ ]")});
    EXPECT_EQ(rows(QStringLiteral("select '[' || par1 || ']' from PR_PRISTUP")), QStringList{QStringLiteral("[ ]")});
    // A NULL par1 is refused. The rollback clears the failed statement's transaction before the
    // next reads.
    EXPECT_FALSE(conn->execute(QStringLiteral("insert into PR_ADRESY values('x','x','x','x',NULL)")).ok);
    conn->rollback();

    QStringList expectedKeys;
    for (const ParamvexSeed& seed : paramvexSeeds())
        expectedKeys << seed.kod;
    QStringList keys = rows(QStringLiteral("select KOD from PARAMVEX"));
    // All 33 seed keys are written.
    EXPECT_EQ(keys.size(), 33);
    keys.sort();
    expectedKeys.sort();
    EXPECT_EQ(keys, expectedKeys);
    // There was no legacy PR_CERPANIE_MES row to rename, so the 2010 key does not appear.
    EXPECT_EQ(count(QStringLiteral("PARAMVEX"), QStringLiteral("KOD like 'PR_CERPANIE_MES_2010'")), 0);
    EXPECT_EQ(rows(QStringLiteral("select HODNOTA, POPIS, PROG, REZERVA1, REZERVA2 from PARAMVEX where KOD=?"),
                   {QStringLiteral("BLOKUJ_KOMPLET_2018")}),
              QStringList{QStringLiteral("A|Blokovanie práce s programom programové rozpočtovanie - pre rok 2018|PR||")});

    EXPECT_EQ(rows(QStringLiteral("select PROGRAM, KOD, FUNKCIA, '[' || PRIZNAK || ']' from A_FUNKCIE")),
              QStringList{QStringLiteral("PR|DOCSPOJ|Spájanie dokumentov|[ ]")});
    // One DOCSPOJ right for each A_USER row, with a blank POV.
    EXPECT_EQ(rows(QStringLiteral("select PROGRAM, UZIVATEL, KOD, FUNKCIA, '[' || POV || ']' from A_PRISTUP "
                                  "order by UZIVATEL")),
              (QStringList{QStringLiteral("PR|jánošík|DOCSPOJ|Spájanie dokumentov|[ ]"),
                           QStringLiteral("PR|žofia|DOCSPOJ|Spájanie dokumentov|[ ]")}));

    // Nine report rows, one for each TlacLibrary seed.
    EXPECT_EQ(count(QStringLiteral("TlacLibrary")), 9);
    EXPECT_EQ(rows(QStringLiteral("select ID, POPIS, DRUHPOSTY, PROGRAM from TlacLibrary where UMIESTNENIE=?"),
                   {QStringLiteral("\\rozp3r\\tab_progr2.rpt")}),
              QStringList{QStringLiteral("20 Jul 2009 15:36:05:321|Tabuľka výdavkov 3 roky||ROZP3R")});

    EXPECT_TRUE(QFileInfo(tlacFolder()).isDir());
}

// A second run over an upgraded database shows no box and leaves every table and row as it was. A
// user added between runs gets no DOCSPOJ right.
TEST_F(UpgradeDb, SecondRunWritesNothingAndShowsNothing)
{
    addUsers();
    ASSERT_TRUE(run());
    // A user created after the first run gets no DOCSPOJ row from a later one.
    exec(QStringLiteral("insert into A_USER values('ľubica',' ',' ',' ',' ',' ',' ')"));
    commit();
    // The dump is taken after the new user is committed, so only the second run could change it.
    const QStringList before = dump();
    prompts.clear();

    EXPECT_TRUE(run());
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(count(QStringLiteral("A_PRISTUP"), QStringLiteral("UZIVATEL=?"), {QStringLiteral("ľubica")}), 0);
}

// For each key change, with zero, one and two legacy rows: only a single legacy row is renamed.
// Its HODNOTA is kept and its POPIS replaced; with two rows, both stay and the new key is not
// written.
TEST_F(UpgradeDb, LegacyKeyTakesItsYearOnlyWhenItIsTheOnlyRow)
{
    for (const ParamvexKeyChange& change : paramvexKeyChanges()) {
        for (int legacyRows : {0, 1, 2}) {
            SCOPED_TRACE(change.legacyKey.toStdString() + " x" + std::to_string(legacyRows));
            // Emptying PARAMVEX makes each run write the seed rows again, so every case starts
            // from the same nine PR_CERPANIE_MES_ keys.
            exec(QStringLiteral("delete from PARAMVEX"));
            for (int i = 0; i < legacyRows; ++i)
                exec(QStringLiteral("insert into PARAMVEX values(?,?,?,'PR','','')"),
                     {change.legacyKey, QString::number(7 + i), QStringLiteral("Starý popis %1").arg(i)});
            commit();

            ASSERT_TRUE(run());
            EXPECT_TRUE(prompts.shown().isEmpty());
            const QStringList renamed =
                rows(QStringLiteral("select HODNOTA, POPIS from PARAMVEX where KOD=?"), {change.newKey});
            const int legacyLeft = count(QStringLiteral("PARAMVEX"), QStringLiteral("KOD=?"), {change.legacyKey});
            // The renamed row keeps the first legacy value, 7, and takes the new description.
            if (legacyRows == 1) {
                EXPECT_EQ(renamed, QStringList{QStringLiteral("7|") + change.newPopis});
                EXPECT_EQ(legacyLeft, 0);
            } else {
                EXPECT_TRUE(renamed.isEmpty());
                EXPECT_EQ(legacyLeft, legacyRows);
            }
            // The seeds hold nine PR_CERPANIE_MES_ keys. Renaming the one PR_CERPANIE_MES row adds
            // the 2010 key, which makes ten. The escape makes the underscores literal rather than
            // single-character wildcards.
            EXPECT_EQ(count(QStringLiteral("PARAMVEX"), QStringLiteral("KOD like 'PR^_CERPANIE^_MES^_%' escape '^'")),
                      change.legacyKey == QLatin1String("PR_CERPANIE_MES") && legacyRows == 1 ? 10 : 9);
        }
    }
}

// UNIK is rebuilt as TRIED, DAT_UCIN, UZIV, POPIS unless the rows would break such an index. In
// that case the old index, or its absence, stays, one box is shown, and the run goes on.
TEST_F(UpgradeDb, UnikIsRebuiltWithPopisFourthUnlessTheRowsCollide)
{
    const QString rozp3rInsert = QStringLiteral(
        "insert into ROZP3R (TRIED, DAT_UCIN, UZIV, POPIS, ORG, ROK) values (?,?,'',?,?,'2024')");
    const struct {
        const char* name;
        const char* oldIndex;   // columns of an older UNIK, empty for none
        bool collidingRows;
        const char* expectedFourth;   // nullptr: no UNIK afterwards
        bool indexUnchanged;
        int errorBoxes;
    } cases[] = {
        {"three columns", "TRIED,DAT_UCIN,UZIV", false, "POPIS", false, 0},
        {"popis already fourth", "TRIED,DAT_UCIN,UZIV,POPIS", false, "POPIS", true, 0},
        {"colliding rows keep the old index", "TRIED,DAT_UCIN,UZIV,ORG", true, "ORG", true, 1},
        {"colliding rows without an index", "", true, nullptr, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // On the embedded engine, the index named UNIK on ROZP3R is stored as ROZP3R__UNIK.
        exec(QStringLiteral("DROP INDEX IF EXISTS ROZP3R__UNIK"));
        exec(QStringLiteral("delete from ROZP3R"));
        // PR_MONITOR is dropped, so its return at the end proves the run went past the index step.
        exec(QStringLiteral("DROP TABLE IF EXISTS PR_MONITOR"));
        if (*c.oldIndex)
            exec(QStringLiteral("CREATE UNIQUE INDEX ROZP3R__UNIK ON ROZP3R (%1)").arg(QLatin1String(c.oldIndex)));
        exec(rozp3rInsert, {QStringLiteral("0111"), QStringLiteral("01/01/2024"), QStringLiteral("Mzdy – úrad"),
                            QStringLiteral("01")});
        // The second row differs only in ORG and in the letter case of POPIS. A key on POPIS that
        // ignores letter case would hold the pair twice, while the old ORG key does not.
        if (c.collidingRows)
            exec(rozp3rInsert, {QStringLiteral("0111"), QStringLiteral("01/01/2024"), QStringLiteral("mzdy – ÚRAD"),
                                QStringLiteral("02")});
        commit();
        // The index text is kept so the test can tell whether the index was rebuilt or left alone.
        const QStringList indexBefore =
            rows(QStringLiteral("select sql from sqlite_master where name='ROZP3R__UNIK'"));
        prompts.clear();

        EXPECT_TRUE(run());
        // Only the colliding cases show a box.
        EXPECT_EQ(prompts.shown().size(), c.errorBoxes) << prompts.texts().join(QLatin1Char('|')).toStdString();
        if (c.expectedFourth) {
            EXPECT_EQ(pr::sql::indexKeyColumn(*conn, QStringLiteral("ROZP3R"), QStringLiteral("UNIK"), 4),
                      QString::fromLatin1(c.expectedFourth));
        } else {
            EXPECT_FALSE(pr::sql::indexId(*conn, QStringLiteral("ROZP3R"), QStringLiteral("UNIK")).has_value());
        }
        const QStringList indexAfter = rows(QStringLiteral("select sql from sqlite_master where name='ROZP3R__UNIK'"));
        EXPECT_EQ(indexAfter == indexBefore, c.indexUnchanged);
        // The run went on past the index.
        EXPECT_TRUE(conn->tableExists(QStringLiteral("PR_MONITOR")));
    }
}

// PR_ZODPOVEDNY rows that share ROK and PORCIS keep ROK_PORCIS from being made. The refusal goes
// into that year's protokol table instead of a box, once only. After the rows are corrected, the
// next run adds the index without a new log line.
TEST_F(UpgradeDb, TextTablesGetTheirUniqueIndexesWhereTheRowsAllowThem)
{
    // Two responsible-person texts of one node share an order number.
    const QString insert = QStringLiteral("insert into PR_ZODPOVEDNY (KOD1,KOD2,KOD3,ROK,SKR_POPIS,POPIS,POPIS_TXT,ID,"
                                          "PORCIS) values (5,0,0,2024,'','','',?,1)");
    exec(insert, {QStringLiteral("01 Feb 2024 09:00:00:000")});
    exec(insert, {QStringLiteral("01 Feb 2024 09:00:00:001")});
    commit();
    // The log table is named for the current year.
    const QString log = QStringLiteral("protokol%1").arg(QDate::currentDate().year());
    const auto stands = [this](const char* table, const char* index) {
        return pr::sql::indexId(*conn, QString::fromLatin1(table), QString::fromLatin1(index)).has_value();
    };

    EXPECT_TRUE(run());
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(stands("PR_ZODPOVEDNY", "ID"));
    // The other indexes are still made; only this one is held back.
    EXPECT_FALSE(stands("PR_ZODPOVEDNY", "ROK_PORCIS"));
    EXPECT_TRUE(stands("PR_KOMENTAR_MONITOR", "ROK_MESIAC"));
    EXPECT_TRUE(stands("PR_KOMENTAR_PLNENIE", "ROK_MESIAC"));
    EXPECT_EQ(count(log, QStringLiteral("TEXT like '%PR_ZODPOVEDNY%ROK_PORCIS%'")), 1);
    // A second month's text of one node is refused from now on.
    const QString monthly = QStringLiteral("insert into PR_KOMENTAR_MONITOR values (5,0,0,2024,3,'','','',?,?)");
    // Both inserts name the same node, year and month, so the ROK_MESIAC index refuses the second
    // one.
    exec(monthly, {QStringLiteral("a"), 1});
    EXPECT_FALSE(conn->execute(monthly, {QStringLiteral("b"), 2}).ok);
    conn->rollback();

    // Once the rows are put right, the next start adds the index.
    exec(QStringLiteral("update PR_ZODPOVEDNY set PORCIS = 2 where ID = ?"), {QStringLiteral("01 Feb 2024 09:00:00:001")});
    commit();
    EXPECT_TRUE(run());
    EXPECT_TRUE(stands("PR_ZODPOVEDNY", "ROK_PORCIS"));
    // Still one line: the run that added the index wrote nothing more about it.
    EXPECT_EQ(count(log, QStringLiteral("TEXT like '%PR_ZODPOVEDNY%'")), 1);
}

// UNIK_ID_ZAM is made only when no two PR_ADRESY logins match once letter case and trailing blanks
// are ignored. Otherwise it is skipped without a box, and the next run tries again.
TEST_F(UpgradeDb, EmployeeLoginsGetAUniqueIndexWhereTheRowsAllow)
{
    const QString employee = QStringLiteral("insert into PR_ADRESY values(?,'',?,?)");
    exec(employee, {QStringLiteral("id-1"), QStringLiteral("jánošík"), QStringLiteral("Juraj Jánošík")});
    // This login differs from the first only in letter case and a trailing blank.
    exec(employee, {QStringLiteral("id-2"), QStringLiteral("JÁNOŠÍK "), QStringLiteral("Juraj Jánošík st.")});
    commit();
    EXPECT_TRUE(run());
    // Two rows of one login, as the server compares them: no index, no box.
    EXPECT_FALSE(pr::sql::indexId(*conn, QStringLiteral("PR_ADRESY"), QStringLiteral("UNIK_ID_ZAM")).has_value());
    EXPECT_TRUE(prompts.shown().isEmpty());

    exec(QStringLiteral("delete from PR_ADRESY where ID='id-2'"));
    commit();
    EXPECT_TRUE(run());
    EXPECT_TRUE(pr::sql::indexId(*conn, QStringLiteral("PR_ADRESY"), QStringLiteral("UNIK_ID_ZAM")).has_value());
    // The fifth value is par1, which the earlier run added. The insert fails on the login alone.
    EXPECT_FALSE(conn->execute(QStringLiteral("insert into PR_ADRESY values('id-3','','Jánošík','Iný',' ')")).ok);
    conn->rollback();
}

// The drawing index is added to every year's postings table that lacks it, including a year
// spelled in upper case. A copy whose name is not trans_ro plus a year is left alone. The loop
// also checks that there is no key column beyond the last.
TEST_F(UpgradeDb, PostingTablesGetTheDrawingIndexWhereTheyLackIt)
{
    const QString current = QStringLiteral("trans_ro%1").arg(QDate::currentDate().year());
    // What the drawing of a budget line reads from a posting, in this order.
    const QString index = QStringLiteral("PROGRO_CERPANIE");
    const QStringList columns{QStringLiteral("PROGro"),  QStringLiteral("EKro"),   QStringLiteral("HSro"),
                              QStringLiteral("FKro"),    QStringLiteral("ZDROJro"), QStringLiteral("ANAro"),
                              QStringLiteral("DATUMro"), QStringLiteral("STAVro"), QStringLiteral("FKUro"),
                              QStringLiteral("SUMAro")};
    // The base schema gave the current year's table this index, so it is dropped to give the run
    // something to add.
    exec(QStringLiteral("DROP INDEX \"%1__%2\"").arg(current, index));
    // An older year's table as the accounting system spells it, and a copy
    // that is no year's postings table.
    exec(QStringLiteral("CREATE TABLE TRANS_RO2019 AS SELECT * FROM %1 WHERE 1=0").arg(current));
    exec(QStringLiteral("CREATE TABLE trans_ro_kopia AS SELECT * FROM %1 WHERE 1=0").arg(current));
    commit();

    EXPECT_TRUE(run());
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    for (const QString& table : {current, QStringLiteral("TRANS_RO2019")}) {
        for (qsizetype i = 0; i <= columns.size(); ++i)
            EXPECT_EQ(pr::sql::indexKeyColumn(*conn, table, index, int(i) + 1),
                      i < columns.size() ? columns.at(i) : QString())
                << table.toStdString() << " " << i;
    }
    EXPECT_FALSE(pr::sql::indexId(*conn, QStringLiteral("trans_ro_kopia"), index).has_value());
}

// With another budget table named, ROZP3R gets no UNIK, since the base schema made none for it.
TEST_F(UpgradeDb, AnotherBudgetTableLeavesRozp3rAlone)
{
    aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP2004");
    EXPECT_TRUE(run());
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_FALSE(pr::sql::indexId(*conn, QStringLiteral("ROZP3R"), QStringLiteral("UNIK")).has_value());
}

// When the named budget table is missing, or cannot be given an ID column, the run returns false
// and shows a warning naming the table. A failed read first adds a box of its own.
TEST_F(UpgradeDb, BudgetTableWithoutIdStopsTheRun)
{
    exec(QStringLiteral("CREATE TABLE ROZP_STARY (POL char(6), RU numeric(14,2))"));
    commit();
    const struct {
        const char* table;
        bool readFails;
    } cases[] = {{"ROZP_NEEXISTUJE", true}, {"ROZP_STARY", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        prompts.clear();
        const QString table = QString::fromLatin1(c.table);
        // The budget table is taken from DEF_ROZP2004 at each run.
        aUserInfo().DEF_ROZP2004 = table;
        const QStringList before = dump();

        EXPECT_FALSE(run());
        QStringList expectedCaptions;
        QStringList expectedTexts;
        // The read's box is taken as the test found it and only checked for the table name, so the
        // exact error wording is not fixed.
        if (c.readFails) {   // the read's own box: its error as caption, no text
            expectedCaptions << prompts.captions().value(0);
            expectedTexts << QString();
            EXPECT_TRUE(prompts.captions().value(0).contains(QStringLiteral("ROZP_NEEXISTUJE")));
            EXPECT_NE(prompts.texts().value(0), QStringLiteral("NIL"));
        }
        expectedCaptions << QStringLiteral("Upozornenie");
        expectedTexts << table + QStringLiteral(" - položka ID nebola doplnená");
        EXPECT_EQ(prompts.captions(), expectedCaptions);
        EXPECT_EQ(prompts.texts(), expectedTexts);
        // An identity cannot be added to an embedded table, and nothing after step 1 ran.
        EXPECT_EQ(dump(), before);
    }
}

// Neither the application's own opener nor an opener that returns nothing changes the database,
// and each shows a box. Both boxes name only the data source, never the maintenance account or
// password set here.
TEST_F(UpgradeDb, UnopenedMaintenanceConnectionNamesOnlyTheDataSource)
{
    // A real data source of that name could be reached by the default opener, and then the run
    // would not fail.
    if (pr::sql::odbcDataSourceExists(QStringLiteral("SQL_PR")))
        GTEST_SKIP() << "an ODBC data source SQL_PR exists here";
    const QStringList before = dump();
    // The maintenance account and the data folder are global, so they are saved and restored
    // around the runs.
    const InstallationSecrets savedSecrets = installationSecrets();
    const QString savedFolder = dataFolder();
    installationSecrets().maintenanceUid = QStringLiteral("správca_údržby");
    installationSecrets().maintenancePwd = QStringLiteral("Tajné-heslo-7");
    QTemporaryDir empty;
    // The empty folder holds no database, so the default opener has nothing to reach.
    dataFolder() = empty.path();   // the configured data source is not there

    const bool configured = StructureUpgrade().DOPLNSTRUKTURUTABULIEK();
    // An opener that returns nothing makes the run fail in the same way as an unreachable data
    // source.
    const bool refused = StructureUpgrade([](SqlError*) { return std::unique_ptr<Connection>(); })
                             .DOPLNSTRUKTURUTABULIEK();
    // With the data folder that holds the database, the application's own
    // opener reaches it.
    dataFolder() = dir.path();
    const QStringList afterFailures = dump();
    // The default opener must succeed here, which shows the two earlier failures came from the
    // missing database.
    const bool reached = StructureUpgrade().DOPLNSTRUKTURUTABULIEK();

    // Restored before the ASSERT below, so a failed ASSERT cannot return with the globals still
    // changed.
    dataFolder() = savedFolder;
    installationSecrets() = savedSecrets;
    EXPECT_FALSE(configured);
    EXPECT_FALSE(refused);
    EXPECT_EQ(afterFailures, before);
    EXPECT_TRUE(reached);
    ASSERT_EQ(prompts.shown().size(), 2);
    for (const auto& box : prompts.shown()) {
        EXPECT_EQ(box.caption, QStringLiteral("Chyba pripojenia"));
        EXPECT_EQ(box.text, QStringLiteral("DSN=SQL_PR"));
    }
}

// A trigger refuses one write. The run stops with one box carrying the trigger's message. Groups
// committed before the refusal stay, and later ones are never written. The refused group, which
// puts the DOCSPOJ function in A_FUNKCIE together with the rights, goes back whole.
TEST_F(UpgradeDb, FailedWriteOfARowStopsTheRunAfterTheCommittedGroups)
{
    addUsers();
    const struct {
        const char* name;
        const char* trigger;
        QStringList present;   // tables and parameter keys done before the stop
        QStringList absent;    // and those after it
    } cases[] = {
        {"fourth parameter row",
         "CREATE TRIGGER odmietni BEFORE INSERT ON PARAMVEX WHEN NEW.KOD='PR_PRVOK_POV' "
         "BEGIN SELECT RAISE(ABORT,'Zápis zamietnutý'); END",
         {QStringLiteral("PR_TRI_ROKY"), QStringLiteral("PR_PODPROGRAM_POV")},
         {QStringLiteral("PR_PRVOK_POV"), QStringLiteral("PR_PROGRAM_A"), QStringLiteral("PR_KOMENTAR_ROZ")}},
        {"rights of the users",
         "CREATE TRIGGER odmietni BEFORE INSERT ON A_PRISTUP BEGIN SELECT RAISE(ABORT,'Zápis zamietnutý'); END",
         {QStringLiteral("PR_PRVOK_POV"), QStringLiteral("PR_PROGRAM_A"), QStringLiteral("PR_KOMENTAR_ROZ")},
         {QStringLiteral("BLOKUJ_STROM"), QStringLiteral("PR_MONITOR")}},
    };
    // The cases run in turn on one database, so the second starts from what the first left and
    // carries it further.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QString::fromUtf8(c.trigger));
        commit();
        prompts.clear();

        {
            BoxWriteCheck boxes(file);
            EXPECT_FALSE(run());
            // The refused group let the database go before its box.
            EXPECT_EQ(boxes.whileLocked(), QStringList());
        }
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("Zápis zamietnutý")));
        // A name counts as done if it is a table or a PARAMVEX key.
        auto exists = [this](const QString& name) {
            return conn->tableExists(name) || count(QStringLiteral("PARAMVEX"), QStringLiteral("KOD=?"), {name}) > 0;
        };
        for (const QString& name : c.present)
            EXPECT_TRUE(exists(name)) << name.toStdString();
        for (const QString& name : c.absent)
            EXPECT_FALSE(exists(name)) << name.toStdString();
        // The group of the right went back whole.
        EXPECT_EQ(count(QStringLiteral("A_FUNKCIE")), 0);
        // The trigger is dropped, so the next case's run is refused only by its own trigger.
        exec(QStringLiteral("DROP TRIGGER odmietni"));
        commit();
    }
}

// When one archive table fails to be created, the run still returns true and shows one box. The
// tables before it are made and the later ones are skipped. The next run, once the cause is
// removed, makes the rest without a box.
TEST_F(UpgradeDb, FailedArchiveTableLeavesTheLaterOnesForTheNextRun)
{
    // An index holding the name makes the creation of PR_CIEL_A fail.
    exec(QStringLiteral("CREATE INDEX PR_CIEL_A ON PR_CIEL (ROK)"));
    commit();

    // The failure of an archive table does not make the run fail.
    EXPECT_TRUE(run());
    EXPECT_EQ(prompts.shown().size(), 1);
    for (const char* name : {"PR_PROGRAM_A", "PR_POSLANIE_A", "PR_KOMENTAR_ROZ_A", "PR_MONITOR_A"})
        EXPECT_TRUE(conn->tableExists(QString::fromLatin1(name))) << name;
    // Every table after the failed one is missing, including the ones outside the archive series.
    for (const char* name : {"PR_CIEL_A", "PR_KOMENTAR_A", "PR_UKAZOVATEL_A", "PREC_PROGRAM", "ROZP3R_A"})
        EXPECT_FALSE(conn->tableExists(QString::fromLatin1(name))) << name;

    exec(QStringLiteral("DROP INDEX PR_CIEL_A"));
    commit();
    prompts.clear();
    EXPECT_TRUE(run());
    EXPECT_TRUE(prompts.shown().isEmpty());
    for (const pr::sql::TableDef& table : upgradeTables())
        EXPECT_TRUE(conn->tableExists(table.name)) << table.name.toStdString();
}

// An existing entry named tlac in any letter case, even a file, counts as the folder, and nothing
// is created. Otherwise the lower-case folder is made, which covers a missing drive folder and a
// drive holding only another name.
TEST_F(UpgradeDb, TlacFolderIsFoundInAnyCaseAndCreatedOtherwise)
{
    const struct {
        const char* name;
        const char* existing;   // entry under the drive before the call
        bool isFile;
        bool expectCreated;
    } cases[] = {
        {"no drive folder yet", nullptr, false, true},
        {"folder in upper case", "TLAC", false, false},
        {"folder in mixed case", "Tlac", false, false},
        {"file of that name", "tlac", true, false},
        {"other folder only", "tlačivá", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The drive root is wiped and made again, so each case sees only the entry it sets up.
        QDir(drives.path()).removeRecursively();
        QDir().mkpath(drives.path());
        const QString drive = drives.path() + QStringLiteral("/c");
        if (c.existing) {
            QDir().mkpath(drive);
            const QString path = drive + QLatin1Char('/') + QString::fromUtf8(c.existing);
            if (c.isFile) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            } else {
                ASSERT_TRUE(QDir().mkpath(path));
            }
        }

        EXPECT_TRUE(upgrade().ZISTICIEXISTUJETLAC());
        const QStringList entries = QDir(drive).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        if (c.expectCreated) {
            EXPECT_TRUE(QFileInfo(tlacFolder()).isDir());
        } else {
            // The existing entry is the only one left, so nothing was created next to it.
            EXPECT_EQ(entries, QStringList{QString::fromUtf8(c.existing)});
        }
    }
}

// Templates are installed only under an existing DOC folder below DEF_START_ADRESAR\PR. A file
// already there blocks a template of the same name in any letter case and is kept as it was.
TEST_F(UpgradeDb, TheDocumentTemplatesMissingFromTheDocumentRootAreInstalled)
{
    aUserInfo().DEF_START_ADRESAR = QStringLiteral("C:\\BELVAN");
    // Without the base folder nothing is made.
    EXPECT_TRUE(upgrade().installDocumentTemplates());
    // With no base folder, the call still returns true and creates nothing under the drive.
    EXPECT_FALSE(QFileInfo::exists(drives.path() + QStringLiteral("/c/belvan")));

    const QString root = drives.path() + QStringLiteral("/c/BELVAN/PR/DOC");
    ASSERT_TRUE(QDir().mkpath(root));
    // This file's name differs from the template's only in letter case.
    QFile own(root + QStringLiteral("/prvok1.DOCX"));   // the customer's own, in another letter case
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("own");
    own.close();
    EXPECT_TRUE(upgrade().installDocumentTemplates());
    const QStringList present = QDir(root).entryList(QDir::Files, QDir::Name);
    EXPECT_TRUE(present.contains(QStringLiteral("PROGRAM1C.docx")));
    EXPECT_TRUE(present.contains(QStringLiteral("SpojenyDokument.docx")));
    EXPECT_FALSE(present.contains(QStringLiteral("PRVOK1.docx")));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    // The customer's file keeps its own content.
    EXPECT_EQ(own.readAll(), QByteArray("own"));
}

// ---------------------------------------------------------------------------
// The server text of what the run issues, values rendered in place.

QString server(const UpgradeStatement& statement)
{
    // Each statement must hold placeholders, so its values are bound rather than built into the
    // text.
    EXPECT_TRUE(statement.sql.contains(QLatin1Char('?')));   // values are bound, not spliced
    // The values are rendered into the T-SQL text only so the tests can compare it with the
    // server's wording.
    return Dialect::tsql().renderWithValues(statement.sql, statement.params);
}

// The row writes rendered as the server gets them. Values are quoted in place, and the rights
// insert selects one row per A_USER user.
TEST(UpgradeStatements, ServerTextOfTheRowWrites)
{
    const struct {
        UpgradeStatement statement;
        const char* expected;
    } cases[] = {
        {paramvexInsert(paramvexSeeds().first()),
         "insert into paramvex values('PR_TRI_ROKY','A','Práca súčasne v troch rokoch','PR','','')"},
        {paramvexInsert(paramvexSeeds().at(1)),
         "insert into paramvex values('PR_PROGRAM_POV','NAAAAAAAN','Kompl,Vizia,Posl,Zamer,Ciele,Komentar,Zodpov,"
         "Rozpocet,Dokument','PR','','')"},
        {docspojFunctionInsert(), "INSERT INTO A_FUNKCIE VALUES ('PR','DOCSPOJ','Spájanie dokumentov',' ')"},
        {docspojRightsInsert(),
         "INSERT INTO A_PRISTUP ( PROGRAM,UZIVATEL,KOD,FUNKCIA,POV) SELECT 'PR',UZIVATEL,'DOCSPOJ',"
         "'Spájanie dokumentov',' ' FROM A_USER"},
        {paramvexKeyChange(paramvexKeyChanges().at(0)),
         "UPDATE PARAMVEX SET KOD = 'PR_CERPANIE_MES_2010',POPIS = 'Čerpanie a monitoring k mesiacu - pre rok 2010' "
         "WHERE KOD = 'PR_CERPANIE_MES'"},
        {paramvexKeyChange(paramvexKeyChanges().at(2)),
         "UPDATE PARAMVEX SET KOD = 'BLOKUJ_KOMPLET_2009',POPIS = 'Blokovanie práce s programom programové "
         "rozpočtovanie - pre rok 2009' WHERE KOD = 'BLOKUJ_KOMPLET'"},
        {tlacLibraryInsert(tlacLibrarySeeds().first()),
         "insert into tlaclibrary values('20 Jul 2009 15:36:05:313','Koncept progr. rozpočtu- rekapitulácia za "
         "projekty','\\rozp3r\\ropr_rekt.rpt','','ROZP3R')"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(server(c.statement), QString::fromUtf8(c.expected));
}

// Seed rows are checked by their 1-based position. paramvexSeeds(16, 24) takes rows 16 to 24
// inclusive, which is nine rows starting at BLOKUJ_MONITOR_2010.
TEST(UpgradeStatements, SeedRowsInTheirOrder)
{
    const QList<ParamvexSeed>& seeds = paramvexSeeds();
    ASSERT_EQ(seeds.size(), 33);
    const struct {
        int row;
        const char* kod;
        const char* hodnota;
        const char* popis;
    } cases[] = {
        {5, "BLOKUJ_STROM", "N", "Blokovanie práce s programovou štruktúrou"},
        {6, "ZAOKR_EUR", "N", "Zaokrúhlovanie EUR"},
        {7, "PR_CERPANIE_MES_2009", "12", "Čerpanie a monitoring k mesiacu - pre rok 2009"},
        {8, "PR_CERPANIE_MES_2011", "3", "Čerpanie a monitoring k mesiacu - pre rok 2011"},
        {15, "PR_CERPANIE_MES_2018", "3", "Čerpanie a monitoring k mesiacu - pre rok 2018"},
        {16, "BLOKUJ_MONITOR_2010", "A", "Blokovanie práce s monitoringom - pre rok 2010"},
        {24, "BLOKUJ_MONITOR_2018", "A", "Blokovanie práce s monitoringom - pre rok 2018"},
        {25, "BLOKUJ_KOMPLET_2010", "A", "Blokovanie práce s programom programové rozpočtovanie - pre rok 2010"},
    };
    for (const auto& c : cases) {
        // The case numbers are 1-based, so one is taken off to index the list.
        const ParamvexSeed& seed = seeds.at(c.row - 1);
        EXPECT_EQ(seed.kod, QString::fromUtf8(c.kod)) << c.row;
        EXPECT_EQ(seed.hodnota, QString::fromUtf8(c.hodnota)) << c.row;
        EXPECT_EQ(seed.popis, QString::fromUtf8(c.popis)) << c.row;
    }
    EXPECT_EQ(paramvexSeeds(16, 24).size(), 9);
    EXPECT_EQ(paramvexSeeds(16, 24).first().kod, QStringLiteral("BLOKUJ_MONITOR_2010"));

    QStringList paths;
    for (const TlacLibrarySeed& seed : tlacLibrarySeeds())
        paths << seed.umiestnenie.section(QLatin1Char('\\'), -1);
    EXPECT_EQ(paths, (QStringList{"ropr_rekt.rpt", "ropr_rekppt.rpt", "ropr_rekprt.rpt", "tab_progr1.rpt",
                                  "tab_progr2.rpt", "rozpocet_program.rpt", "rozpocet_FK.rpt", "rozpocet_EK.rpt",
                                  "rp2zost2.rpt"}));
}

// On the server, adding a NOT NULL column takes three steps: add, fill, then set NOT NULL. An
// identity column is added in one statement. On the embedded engine, one statement with a default
// of one blank does all three. An identity cannot be added there at all, so no statement is
// returned.
TEST(UpgradeStatements, ServerTextOfTheStructureChanges)
{
    EXPECT_EQ(addColumnStatements(Engine::SqlServer, QStringLiteral("pr_adresy"), QStringLiteral("par1"),
                                  QStringLiteral("char(1)"), QStringLiteral("''")),
              (QStringList{"alter table pr_adresy add par1 char(1)", "update pr_adresy set par1=''",
                           "alter table pr_adresy alter column par1 char(1) NOT NULL"}));
    EXPECT_EQ(addColumnStatements(Engine::SqlServer, QStringLiteral("ROZP3R"), QStringLiteral("ID"),
                                  QStringLiteral("int IDENTITY"), QStringLiteral("''")),
              QStringList{QStringLiteral("alter table ROZP3R add ID int IDENTITY")});
    // Embedded: one addition that fills the rows as the server stores '' in char(1).
    const QStringList embedded = addColumnStatements(Engine::Sqlite, QStringLiteral("pr_adresy"), QStringLiteral("par1"),
                                                     QStringLiteral("char(1)"), QStringLiteral("''"));
    ASSERT_EQ(embedded.size(), 1);
    // The blank matches what the server stores when it puts '' into a char(1).
    EXPECT_TRUE(embedded.first().endsWith(QStringLiteral("NOT NULL DEFAULT ' '"))) << embedded.first().toStdString();
    EXPECT_TRUE(addColumnStatements(Engine::Sqlite, QStringLiteral("ROZP3R"), QStringLiteral("ID"),
                                    QStringLiteral("int IDENTITY"), QStringLiteral("''"))
                    .isEmpty());

    EXPECT_EQ(pr::sql::dropIndexSql(Engine::SqlServer, QStringLiteral("ROZP3R"), QStringLiteral("UNIK")),
              QStringLiteral("drop index ROZP3R.UNIK"));
    // The rebuilt UNIK on the server has the same four columns as on the embedded engine.
    EXPECT_EQ(createUnikStatement(Engine::SqlServer),
              QStringLiteral("CREATE UNIQUE NONCLUSTERED INDEX [UNIK] ON [dbo].[ROZP3R]([TRIED] ,[DAT_UCIN] ,[UZIV] ,[POPIS] )"));
}

// createTableGroups splits a creation into groups according to the grouping given. For
// PR_KOMENTAR_ROZ on the server, the groups are the table with its first index, each further
// index, and the grant. The embedded engine drops the grant's group. An archive table's grant can
// be a group of its own or share the table's group.
TEST(UpgradeStatements, CreationGroupsPerKindOfTable)
{
    const pr::sql::TableDef& roz = *upgradeTable(u"PR_Komentar_Roz");
    const auto serverGroups =
        createTableGroups(Engine::SqlServer, roz, CreateGrouping::TableWithFirstIndexThenEachIndexThenGrant);
    // Four groups: the table with its first index, one more index, the third group not examined
    // here, and the grant.
    ASSERT_EQ(serverGroups.size(), 4);
    EXPECT_EQ(serverGroups.at(0).size(), 2);
    EXPECT_TRUE(serverGroups.at(0).at(0).startsWith(QStringLiteral("CREATE TABLE [dbo].[PR_KOMENTAR_ROZ](")));
    EXPECT_EQ(serverGroups.at(0).at(1),
              QStringLiteral("CREATE UNIQUE NONCLUSTERED INDEX [ID] ON [dbo].[PR_KOMENTAR_ROZ]([ID],[ROK])"));
    EXPECT_EQ(serverGroups.at(1),
              QStringList{"CREATE CLUSTERED INDEX [ROK,KOD1,KOD2,KOD3] ON [dbo].[PR_KOMENTAR_ROZ]([ROK],[KOD1],[KOD2],[KOD3])"});
    EXPECT_EQ(serverGroups.at(3), QStringList{QStringLiteral("grant all on PR_KOMENTAR_ROZ to public")});
    // SQLite grants nothing: the grant's group is left out.
    EXPECT_EQ(createTableGroups(Engine::Sqlite, roz, CreateGrouping::TableWithFirstIndexThenEachIndexThenGrant).size(), 3);

    const pr::sql::TableDef& archive = *upgradeTable(u"PR_MONITOR_A");
    const auto apart = createTableGroups(Engine::SqlServer, archive, CreateGrouping::TableThenGrant);
    ASSERT_EQ(apart.size(), 2);
    EXPECT_EQ(apart.at(1), QStringList{QStringLiteral("grant all on PR_MONITOR_A to public")});
    // TableWithGrant puts the create and the grant into one group of two statements.
    const auto together = createTableGroups(Engine::SqlServer, archive, CreateGrouping::TableWithGrant);
    ASSERT_EQ(together.size(), 1);
    EXPECT_EQ(together.first().size(), 2);
    // On the embedded engine, the same grouping leaves one group holding the create statement
    // alone.
    EXPECT_EQ(createTableGroups(Engine::Sqlite, archive, CreateGrouping::TableWithGrant),
              QList<QStringList>{QStringList{pr::sql::createTableSql(archive, Engine::Sqlite)}});
}

} // namespace
