/*
 * Exercises C_PR_PROGRAM against node rows in PR_PROGRAM and PR_LIMIT on the embedded database.
 * Each test fills the model through load after NULUJ_PR_PROGRAM, calls an insert, update, delete
 * or read, then counts rows and checks the prompts shown. DEF_TRI_ROKY decides which years a write
 * reaches. Refused input opens no transaction. A failure part-way leaves the rollback to the
 * caller. The document folder, the structure lock and code formatting are checked too.
 */
#include "structurefixture.h"

#include "core/db/dbfunctions.h"
#include "core/db/sql_micro.h"
#include "structure/c_pr_program.h"

#include <QDir>
#include <QFileInfo>

using namespace pr::structure;
using pr::core::aUserInfo;

namespace {

// Combines the node database fixture with one model instance, kept across the steps of a test and
// reset by load.
class NodeWrites : public NodeModelDb {
protected:
    // NULUJ_PR_PROGRAM comes first, so fields such as KOD from an earlier case in a loop do not
    // carry over.
    void load(int k1, int k2, int k3, int year, const QString& popis)
    {
        model.NULUJ_PR_PROGRAM();
        model.KOD1(k1);
        model.KOD2(k2);
        model.KOD3(k3);
        model.ROK(year);
        model.POPIS(popis);
    }

    // Counts rows of the exact codes and year. The next helper does the same for the limit table.
    qint64 programRows(int k1, int k2, int k3, int year)
    {
        return count(QStringLiteral("SELECT count(*) FROM PR_PROGRAM WHERE ROK=? AND KOD1=? AND KOD2=? AND KOD3=?"),
                     {year, k1, k2, k3});
    }
    qint64 limitRows(int k1, int k2, int k3, int year)
    {
        return count(QStringLiteral("SELECT count(*) FROM PR_LIMIT WHERE ROK=? AND KOD1=? AND KOD2=? AND KOD3=?"),
                     {year, k1, k2, k3});
    }

    C_PR_PROGRAM model;
};

// Expected code "  7    ": KOD1 right-aligned in three characters, then two blank characters each
// for the zero KOD2 and KOD3.
TEST_F(NodeWrites, InsertWritesBothRowsWithCodeLevelAndTrimmedDescription)
{
    addNode(7, 0, 0, Y - 1);   // an earlier year's row of the same codes
    // Setting the older year's level to '0' lets the final count show the insert writing TYP on
    // every year of the node. The count of TYP='1' rows becomes 2.
    exec(QStringLiteral("UPDATE PR_PROGRAM SET TYP='0'"));
    load(7, 0, 0, Y, QStringLiteral("  Školstvo a ďalšie vzdelávanie '24  "));
    // The insert leaves its rows uncommitted; the test commits before reading.
    ASSERT_TRUE(model.INSERT_PR_PROGRAM(Y));
    EXPECT_EQ(model.KOD(), QStringLiteral("  7    "));
    commit();

    pr::sql::SqlSelect p(conn.get(), QStringLiteral("SELECT * FROM PR_PROGRAM WHERE ROK=?"), {Y});
    ASSERT_TRUE(p.execute());
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.text(u"KOD"), QStringLiteral("  7    "));
    EXPECT_EQ(p.text(u"POPIS"), QStringLiteral("Školstvo a ďalšie vzdelávanie '24"));
    EXPECT_EQ(p.text(u"TYP"), QStringLiteral("1"));

    pr::sql::SqlSelect l(conn.get(), QStringLiteral("SELECT * FROM PR_LIMIT WHERE ROK=?"), {Y});
    ASSERT_TRUE(l.execute());
    ASSERT_EQ(l.rowCount(), 1);
    EXPECT_EQ(l.text(u"POPIS"), QStringLiteral("Školstvo a ďalšie vzdelávanie '24"));
    EXPECT_EQ(l.text(u"TYP"), QStringLiteral("1"));
    EXPECT_EQ(l.integer(u"LIMIT"), 0);
    // The level reaches the node's rows of every year.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_PROGRAM WHERE TYP='1'")), 2);

    EXPECT_EQ(model.VRATPOPISPROGRAMU(7, 0, 0, Y), QStringLiteral("Školstvo a ďalšie vzdelávanie '24"));
}

// The case with the node already present in Y+1 expects that year's description to stay "Pôvodný
// názov" rather than be overwritten.
TEST_F(NodeWrites, InsertInOneOrThreeYears)
{
    struct Case {
        bool threeYears;
        bool presentNextYear;
        int expectedProgram[3];   // rows of Y, Y+1, Y+2
    } cases[] = {
        {false, false, {1, 0, 0}},
        {true, false, {1, 1, 1}},
        {true, true, {1, 1, 1}},   // the year that has it is left as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "three years " << c.threeYears << ", present " << c.presentNextYear);
        exec(QStringLiteral("DELETE FROM PR_PROGRAM"));
        exec(QStringLiteral("DELETE FROM PR_LIMIT"));
        commit();
        aUserInfo().DEF_TRI_ROKY = c.threeYears;
        if (c.presentNextYear) {
            addNode(5, 12, 0, Y + 1, QStringLiteral("Pôvodný názov"));
            commit();
        }
        load(5, 12, 0, Y, QStringLiteral("Rekonštrukcia námestia"));
        ASSERT_TRUE(model.INSERT_PR_PROGRAM_TRI_ROKY(Y));
        commit();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(programRows(5, 12, 0, Y + i), c.expectedProgram[i]) << "year " << Y + i;
            EXPECT_EQ(limitRows(5, 12, 0, Y + i), c.expectedProgram[i]) << "year " << Y + i;
        }
        if (c.presentNextYear) {
            EXPECT_EQ(model.VRATPOPISPROGRAMU(5, 12, 0, Y + 1), QStringLiteral("Pôvodný názov"));
        }
        // A node with KOD2=12 and KOD3=0 is level 2, so every limit row written must have TYP '2'.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_LIMIT WHERE TYP<>'2'")), 0);
    }
}

// Refused numbers: KOD1 wider than three digits, KOD2 or KOD3 wider than two, a subprogram without
// a program, and an element without a subprogram. Two calls give two prompts.
TEST_F(NodeWrites, NumbersThatDoNotFitAreRefusedBeforeAnyWrite)
{
    aUserInfo().DEF_TRI_ROKY = true;
    const struct {
        int k1, k2, k3;
    } refused[] = {{1000, 0, 0}, {7, 100, 0}, {7, 1, 100}, {0, 1, 0}, {7, 0, 4}};
    for (const auto& r : refused) {
        SCOPED_TRACE(testing::Message() << r.k1 << "," << r.k2 << "," << r.k3);
        prompts.clear();
        load(r.k1, r.k2, r.k3, Y, QStringLiteral("Príliš veľké číslo"));
        EXPECT_FALSE(model.INSERT_PR_PROGRAM_TRI_ROKY(Y));
        EXPECT_FALSE(model.INSERT_PR_PROGRAM(Y));
        EXPECT_FALSE(conn->inTransaction()) << "nothing may have been written";
        ASSERT_EQ(prompts.captions().size(), 2);
        EXPECT_EQ(prompts.captions().first(), QStringLiteral("Zápis záznamu"));
        EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("Záznam nie je možné zapísať")));
    }
    EXPECT_EQ(rows(QStringLiteral("PR_PROGRAM")), 0);
    EXPECT_EQ(rows(QStringLiteral("PR_LIMIT")), 0);

    // A description of 101 characters is refused the same way, without opening a transaction.
    load(7, 0, 0, Y, QString(101, QChar(u'ž')));
    EXPECT_FALSE(model.INSERT_PR_PROGRAM(Y));
    EXPECT_FALSE(conn->inTransaction());
}

TEST_F(NodeWrites, ANodeAlreadyPresentOrAFailedExistenceReadStopsTheInsert)
{
    addNode(7, 0, 0, Y);
    commit();
    load(7, 0, 0, Y, QStringLiteral("Druhý raz"));
    EXPECT_FALSE(model.INSERT_PR_PROGRAM_TRI_ROKY(Y));
    EXPECT_EQ(programRows(7, 0, 0, Y), 1);
    EXPECT_TRUE(model.EXISTUJEPR(7, 0, 0));
    EXPECT_FALSE(model.EXISTUJEPR(7, 1, 0));

    // A failed existence read is no "missing node": nothing is written.
    aUserInfo().DEF_TRI_ROKY = true;
    // Renaming KOD1 makes the existence read fail. The insert must treat this as an error, not as
    // an absent node, and report it in a prompt starting "KONTROLA_VYMAZANIA - ".
    exec(QStringLiteral("ALTER TABLE PR_PROGRAM RENAME COLUMN KOD1 TO KOD1X"));
    commit();
    prompts.clear();
    load(8, 0, 0, Y, QStringLiteral("Nový"));
    EXPECT_FALSE(model.INSERT_PR_PROGRAM_TRI_ROKY(Y));
    EXPECT_FALSE(model.KONTROLA_EXISTUJE_ROK(Y));
    EXPECT_FALSE(model.existsInYear(Y).has_value());
    ASSERT_FALSE(prompts.texts().isEmpty());
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("KONTROLA_VYMAZANIA - ")));
    EXPECT_FALSE(conn->inTransaction());
    // The single limit row is the one addNode wrote earlier.
    EXPECT_EQ(rows(QStringLiteral("PR_LIMIT")), 1);
}

// PR_PROGRAM is written first, and only then does the limit insert fail. The method leaves the
// open transaction to the caller, whose ROLLBACK removes the PR_PROGRAM row as well.
TEST_F(NodeWrites, AFailedLimitInsertLeavesNothingAfterTheCallersRollback)
{
    exec(QStringLiteral("DROP TABLE PR_LIMIT"));
    commit();
    load(7, 3, 0, Y, QStringLiteral("Podprogram bez limitu"));
    EXPECT_FALSE(model.INSERT_PR_PROGRAM(Y));
    pr::core::SQL_MICRO caller(conn.get());
    ASSERT_TRUE(caller.ROLLBACK());
    EXPECT_EQ(rows(QStringLiteral("PR_PROGRAM")), 0);
}

TEST_F(NodeWrites, AFailureInALaterYearLeavesNoYearAfterTheCallersRollback)
{
    aUserInfo().DEF_TRI_ROKY = true;
    // The trigger rejects only the third year's limit row, after years Y and Y+1 have already been
    // written. The rollback must remove all three years.
    exec(QStringLiteral("CREATE TRIGGER odmietni BEFORE INSERT ON PR_LIMIT WHEN NEW.ROK = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'limit odmietnutý'); END")
             .arg(Y + 2));
    commit();
    load(7, 3, 15, Y, QStringLiteral("Prvok troch rokov"));
    EXPECT_FALSE(model.INSERT_PR_PROGRAM_TRI_ROKY(Y));
    ASSERT_FALSE(prompts.shown().isEmpty());
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral("limit odmietnutý")));
    pr::core::SQL_MICRO caller(conn.get());
    ASSERT_TRUE(caller.ROLLBACK());
    EXPECT_EQ(rows(QStringLiteral("PR_PROGRAM")), 0);
    EXPECT_EQ(rows(QStringLiteral("PR_LIMIT")), 0);
}

// Rows exist for Y-1, Y, Y+1 and Y+4. In one-year mode, update and delete reach only Y. In
// three-year mode they reach Y, Y+1 and Y+4 (3 rows) but never Y-1.
TEST_F(NodeWrites, UpdateAndDeleteReachTheSameYears)
{
    for (bool threeYears : {false, true}) {
        SCOPED_TRACE(threeYears ? "three years" : "one year");
        exec(QStringLiteral("DELETE FROM PR_PROGRAM"));
        exec(QStringLiteral("DELETE FROM PR_LIMIT"));
        for (int year : {Y - 1, Y, Y + 1, Y + 4})
            addNode(7, 3, 0, year, QStringLiteral("Starý"));
        addNode(7, 3, 1, Y, QStringLiteral("Prvok"));
        exec(QStringLiteral("DELETE FROM PR_PRISTUP"));
        // One grant for the subprogram and one for its element. Deleting the subprogram must take
        // only the first.
        exec(QStringLiteral("INSERT INTO PR_PRISTUP VALUES(7,3,0,?,'g1','referent','','')"), {Y});
        exec(QStringLiteral("INSERT INTO PR_PRISTUP VALUES(7,3,1,?,'g2','referent','','')"), {Y});
        commit();
        aUserInfo().DEF_TRI_ROKY = threeYears;

        load(7, 3, 0, Y, QStringLiteral(" Nový názov – ľan "));
        ASSERT_TRUE(model.UPDATE_PR_PROGRAM());
        commit();
        const int renamed = threeYears ? 3 : 1;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_PROGRAM WHERE POPIS=?"),
                        {QStringLiteral("Nový názov – ľan")}),
                  renamed);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_LIMIT WHERE POPIS=?"),
                        {QStringLiteral("Nový názov – ľan")}),
                  renamed);
        EXPECT_EQ(model.VRATPOPISPROGRAMU(7, 3, 0, Y - 1), QStringLiteral("Starý"));

        ASSERT_TRUE(model.DELETE_PR_PROGRAM());
        commit();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_PROGRAM WHERE KOD3=0")), 4 - renamed);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_LIMIT WHERE KOD3=0")), 4 - renamed);
        EXPECT_EQ(programRows(7, 3, 1, Y), 1) << "a child stays";
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_PRISTUP WHERE KOD3=0")), 0) << "grants go with the node";
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_PRISTUP WHERE KOD3=1")), 1);
        EXPECT_EQ(limitRows(7, 3, 1, Y), 1);

        // Nothing left to change or delete in ROK: not a success, and told.
        prompts.clear();
        EXPECT_FALSE(model.UPDATE_PR_PROGRAM());
        EXPECT_FALSE(model.DELETE_PR_PROGRAM());
        EXPECT_EQ(prompts.texts(), QStringList(2, QStringLiteral("Záznam medzitým vymazal iný používateľ, zmena nebola "
                                                                 "zapísaná.")));
        // The rollback must succeed before the next pass clears the tables.
        ASSERT_TRUE(conn->rollback());
    }
}

TEST_F(NodeWrites, ReadsOfTheNodeRow)
{
    addNode(7, 3, 15, Y, QStringLiteral("Zeleň a čistota"));
    commit();
    // NAPLNPROGRAM takes the nine-character code and the year. SELECT then overwrites POPIS from
    // the matching row.
    model.NAPLNPROGRAM(QStringLiteral("  7  3 15"), Y);
    model.POPIS(QStringLiteral("predtým"));
    ASSERT_TRUE(model.SELECT_PR_PROGRAM());
    EXPECT_EQ(model.POPIS(), QStringLiteral("Zeleň a čistota"));

    // Without a row in that year, SELECT still succeeds and leaves POPIS as loaded.
    // VRATPOPISPROGRAMU returns an empty string.
    model.ROK(Y + 1);   // no row in that year: the description stays
    ASSERT_TRUE(model.SELECT_PR_PROGRAM());
    EXPECT_EQ(model.POPIS(), QStringLiteral("Zeleň a čistota"));
    EXPECT_TRUE(model.VRATPOPISPROGRAMU(7, 3, 15, Y + 1).isEmpty());
    EXPECT_TRUE(model.KONTROLA_EXISTUJE_ROK(Y));
    EXPECT_FALSE(model.KONTROLA_EXISTUJE_ROK(Y + 1));
    EXPECT_TRUE(prompts.shown().isEmpty());

    exec(QStringLiteral("DROP TABLE PR_PROGRAM"));
    commit();
    EXPECT_FALSE(model.SELECT_PR_PROGRAM());
    EXPECT_TRUE(model.VRATPOPISPROGRAMU(7, 3, 15, Y).isEmpty());
    // Two prompts follow the dropped table; the second names SELECT_PR_PROGRAM.
    ASSERT_EQ(prompts.texts().size(), 2);
    EXPECT_TRUE(prompts.texts().at(1).startsWith(QStringLiteral("SELECT_PR_PROGRAM - ")));
}

// ZALOZ_KATALOG returns true even when PR/DOC is missing, but creates the folder
// PR/DOC/<KOD1>/<year> only once PR/DOC exists. Repeating the call is harmless.
TEST_F(NodeWrites, DocumentFolderOnlyUnderAnExistingDocumentBase)
{
    QTemporaryDir drive;
    ASSERT_TRUE(drive.isValid());
    aUserInfo().DEF_START_ADRESAR = drive.path();
    model.NAPLNPROGRAM(QStringLiteral(" 12  0  0"), Y);

    EXPECT_TRUE(model.ZALOZ_KATALOG());
    EXPECT_FALSE(QFileInfo::exists(drive.filePath(QStringLiteral("PR/DOC/12"))));

    ASSERT_TRUE(QDir(drive.path()).mkpath(QStringLiteral("PR/DOC")));
    EXPECT_TRUE(model.ZALOZ_KATALOG());
    EXPECT_TRUE(QFileInfo(drive.filePath(QStringLiteral("PR/DOC/12/%1").arg(Y))).isDir());
    EXPECT_TRUE(model.ZALOZ_KATALOG());   // again: nothing to do, still true
    EXPECT_EQ(QDir(model.documentFolder()).canonicalPath(),
              QDir(drive.filePath(QStringLiteral("PR/DOC/12/%1").arg(Y))).canonicalPath());
}

} // namespace

namespace {

// The lock is the BLOKUJ_STROM row of PARAMVEX: ZAKAZ writes "A" and POVOL writes "N". A missing
// row is added, and only one row ever remains. No transaction is left open. A non-administrator is
// refused and the value stays.
TEST_F(NodeWrites, StructureLockIsWrittenWhereItIsRead)
{
    aUserInfo().DEF_PRIVILEG = true;
    exec(QStringLiteral("DELETE FROM PARAMVEX"));
    commit();
    ASSERT_TRUE(model.ZAKAZ_BLOKUJ_STROM());   // a missing row is added
    EXPECT_EQ(pr::core::SELECTPARAMVEX(QStringLiteral("BLOKUJ_STROM")), QStringLiteral("A"));
    ASSERT_TRUE(model.POVOL_BLOKUJ_STROM());
    EXPECT_EQ(pr::core::SELECTPARAMVEX(QStringLiteral("BLOKUJ_STROM")), QStringLiteral("N"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PARAMVEX WHERE KOD='BLOKUJ_STROM'")), 1);
    EXPECT_FALSE(conn->inTransaction());

    aUserInfo().DEF_PRIVILEG = false;
    EXPECT_FALSE(model.ZAKAZ_BLOKUJ_STROM());
    EXPECT_EQ(pr::core::SELECTPARAMVEX(QStringLiteral("BLOKUJ_STROM")), QStringLiteral("N"));
}

// KOD1 fills three characters, KOD2 and KOD3 two each, and zero becomes blanks. For example, (123,
// 45, 6) gives "12345 6". A KOD2 of 100 shows a prompt and returns only five characters.
TEST_F(NodeWrites, CodeOfGivenNumbers)
{
    EXPECT_EQ(model.NAPLN_KOD1(7, 0, 0), QStringLiteral("  7    "));
    EXPECT_EQ(model.NAPLN_KOD1(12, 3, 0), QStringLiteral(" 12 3  "));
    EXPECT_EQ(model.NAPLN_KOD1(123, 45, 6), QStringLiteral("12345 6"));
    prompts.clear();
    EXPECT_EQ(model.NAPLN_KOD1(1, 100, 0).size(), 5);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Methoda VratProgram - chybná dľžka sKOD2 ")});
}

} // namespace
