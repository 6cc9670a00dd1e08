/*
 * Tests the yearly copy of the structure (KOPIAROZPOCTUDONOVEHOROKA) and the archive snapshot
 * (ZAPISDOARCHIVU) against a seeded database. The fixture fills year 2024 with four program nodes
 * and one row in each dependent table. The copy tests count rows in year 2025, and the snapshot
 * tests count rows in the _A tables. The fixture's scripted prompts take their reply through
 * answer() before a call and record each box shown, so a test can check both the dialog and the
 * data left behind.
 */
#include "core/corefixture.h"

#include "core/db/dbfunctions.h"
#include "structure/archivesnapshot.h"
#include "structure/yearcopy.h"

using namespace pr::core;
using namespace pr::structure;
using pr::ui::IDNO;
using pr::ui::IDYES;

namespace {

class StructureCopies : public CoreDb {
protected:
    void SetUp() override
    {
        CoreDb::SetUp();
        // The current year is 2024, so every copy lands in 2025, the year that count() checks by
        // default.
        aUserInfo().DEF_AKT_ROK = 2024;
        // A privileged user; the refusal test clears this flag to see both operations stop.
        aUserInfo().DEF_PRIVILEG = true;
        node(2024, 1, 0, 0, QStringLiteral("Správa obce"));
        node(2024, 1, 11, 0, QStringLiteral("Členstvo"));
        node(2024, 11, 1, 0, QStringLiteral("Šport pre všetkých"));
        node(2024, 2, 1, 0, QStringLiteral("Cesty"));
        // Each id ends in the table name's length mod 10: PR_Komentar (11) gives 1, PR_ZAMER 8,
        // PR_ZODPOVEDNY 3 and PR_Komentar_Roz 5. The four rows therefore never share an id.
        for (const char* table : {"PR_Komentar", "PR_ZAMER", "PR_ZODPOVEDNY", "PR_Komentar_Roz"})
            exec(QStringLiteral("insert into %1 values(1,0,0,2024,'Krátky','{\\rtf1 Text}','Text',?,1)").arg(QLatin1String(table)),
                 {QStringLiteral("01 Jan 2024 10:00:00:00%1").arg(QLatin1String(table).size() % 10)});
        exec(QStringLiteral("insert into PR_CIEL values(1,0,0,2024,'Cieľ','{\\rtf1 C}','C','01 Jan 2024 10:00:01:000',1,'S')"));
        // ID_CIEL points at the goal's timestamp from the row above; the first test checks that
        // the copy keeps this link.
        exec(QStringLiteral("insert into PR_UKAZOVATEL values(1,0,0,2024,'{\\rtf1 U}','U',12.5,'',0,'',"
                            "'01 Jan 2024 10:00:01:000','01 Jan 2024 10:00:02:000',1)"));
        exec(QStringLiteral("insert into PR_PRISTUP values(1,0,0,2024,'01 Jan 2024 10:00:03:000','referent','','')"));
        exec(QStringLiteral("insert into PR_MONITOR values(1,0,0,2024,3,10,'','','01 Jan 2024 10:00:02:000',1,"
                            "'01 Jan 2024 10:00:04:000')"));
        commit();
    }
    void node(int year, int k1, int k2, int k3, const QString& popis)
    {
        // k1 is padded to width 3, and k2 and k3 to width 2, each blank when zero: (1,11,0) gives
        // "  111  " at level 2, and (2,1,0) gives "  2 1  ".
        const QString kod = QStringLiteral("%1%2%3").arg(k1, 3).arg(k2 ? QString::number(k2) : QString(), 2)
                                .arg(k3 ? QString::number(k3) : QString(), 2);
        exec(QStringLiteral("insert into PR_PROGRAM values(?,?,?,?,?,?,?)"),
             {kod, k1, k2, k3, popis, QString::number(k3 ? 3 : k2 ? 2 : 1), year});
    }
    int count(const QString& table, const QString& condition = QStringLiteral("rok=2025"))
    {
        return SELECTPOCET(table, condition);
    }
};

TEST_F(StructureCopies, EmptyNextYearGetsEverythingWithTheSameIds)
{
    EXPECT_EQ(KOPIAROZPOCTUDONOVEHOROKA(), YearCopyResult::Copied);
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(count(QStringLiteral("PR_PROGRAM")), 4);
    EXPECT_EQ(count(QStringLiteral("PR_LIMIT")), 4);
    // Limit rows are created for every copied node, but always with a zero amount.
    EXPECT_EQ(count(QStringLiteral("PR_LIMIT"), QStringLiteral("rok=2025 and [LIMIT]<>0")), 0);
    for (const QString& t : {QStringLiteral("PR_Komentar"), QStringLiteral("PR_ZAMER"), QStringLiteral("PR_ZODPOVEDNY"),
                             QStringLiteral("PR_Komentar_Roz"), QStringLiteral("PR_CIEL"), QStringLiteral("PR_UKAZOVATEL"),
                             QStringLiteral("PR_PRISTUP")})
        EXPECT_EQ(count(t), 1) << t.toStdString();
    EXPECT_EQ(count(QStringLiteral("PR_UKAZOVATEL"), QStringLiteral("rok=2025 and ID_CIEL='01 Jan 2024 10:00:01:000'")), 1);
    EXPECT_EQ(count(QStringLiteral("PR_MONITOR")), 0);   // monitoring stays in its year

    // A second run asks and adds nothing.
    prompts.answer(IDYES);
    // The next year now has rows, so the question box appears and IDYES lets the supplement run;
    // duplicates are not added.
    EXPECT_EQ(KOPIAROZPOCTUDONOVEHOROKA(), YearCopyResult::Copied);
    EXPECT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(count(QStringLiteral("PR_PROGRAM")), 4);
    EXPECT_EQ(count(QStringLiteral("PR_CIEL")), 1);
}

TEST_F(StructureCopies, SupplementKeepsWhatTheNextYearHas)
{
    // The existing 2025 node has its own description, which the supplement must leave unchanged.
    node(2025, 2, 1, 0, QStringLiteral("Cesty a chodníky"));
    exec(QStringLiteral("insert into PR_LIMIT values(1,11,0,'Členstvo','2',2025,0,0)"));
    commit();

    // Declining stops the copy, and only the node inserted above stays in 2025.
    prompts.answer(IDNO);
    EXPECT_EQ(KOPIAROZPOCTUDONOVEHOROKA(), YearCopyResult::Declined);
    EXPECT_EQ(prompts.texts().first(), QStringLiteral("V roku 2025 už existujú záznamy, chcete doplniť neexistujúce záznamy ? "));
    EXPECT_EQ(count(QStringLiteral("PR_PROGRAM")), 1);

    prompts.answer(IDYES);
    EXPECT_EQ(KOPIAROZPOCTUDONOVEHOROKA(), YearCopyResult::Copied);
    EXPECT_EQ(count(QStringLiteral("PR_PROGRAM")), 4);
    EXPECT_EQ(SELECTVALUESTRING(QStringLiteral("PR_PROGRAM"), QStringLiteral("POPIS"), QStringLiteral("rok=2025 and kod1=2")),
              QStringLiteral("Cesty a chodníky"));
    // (1,11,0) had its limit row already; (11,1,0) is another node and gets its own.
    EXPECT_EQ(count(QStringLiteral("PR_LIMIT"), QStringLiteral("rok=2025 and kod1=11 and kod2=1")), 1);
    // The limit row that was already there stays single rather than being doubled.
    EXPECT_EQ(count(QStringLiteral("PR_LIMIT"), QStringLiteral("rok=2025 and kod1=1 and kod2=11")), 1);
}

TEST_F(StructureCopies, AFailedStatementLeavesTheNextYearAsItWas)
{
    // With PR_ZAMER gone, one copy statement fails. The zero counts in earlier tables show that
    // the whole copy was rolled back.
    exec(QStringLiteral("drop table PR_ZAMER"));
    commit();
    EXPECT_EQ(KOPIAROZPOCTUDONOVEHOROKA(), YearCopyResult::Failed);
    EXPECT_EQ(prompts.shown().size(), 1);   // the database error, once
    EXPECT_EQ(count(QStringLiteral("PR_PROGRAM")), 0);
    EXPECT_EQ(count(QStringLiteral("PR_Komentar")), 0);
}

TEST_F(StructureCopies, OnlyTheAdministratorMayCopyOrArchive)
{
    aUserInfo().DEF_PRIVILEG = false;
    EXPECT_EQ(KOPIAROZPOCTUDONOVEHOROKA(), YearCopyResult::Refused);
    EXPECT_FALSE(ZAPISDOARCHIVU());
    // One box for each refused operation.
    EXPECT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(count(QStringLiteral("PR_PROGRAM")), 0);
    EXPECT_EQ(count(QStringLiteral("PR_PROGRAM_A"), QStringLiteral("1=1")), 0);
}

TEST_F(StructureCopies, SnapshotsCopyEveryRowUnderTheirOwnId)
{
    ASSERT_TRUE(ZAPISDOARCHIVU());
    ASSERT_TRUE(ZAPISDOARCHIVU());
    // Two snapshots of four nodes give 8 rows, told apart by two distinct IDA values.
    EXPECT_EQ(count(QStringLiteral("PR_PROGRAM_A"), QStringLiteral("1=1")), 8);
    EXPECT_EQ(count(QStringLiteral("PR_MONITOR_A"), QStringLiteral("1=1")), 2);
    EXPECT_EQ(count(QStringLiteral("PR_UKAZOVATEL_A"), QStringLiteral("1=1")), 2);
    auto ids = SQLSEL(QStringLiteral("select distinct IDA from PR_PROGRAM_A"), conn.get());
    ASSERT_TRUE(ids->execute());
    EXPECT_EQ(ids->rowCount(), 2);
    EXPECT_EQ(count(QStringLiteral("PR_PROGRAM"), QStringLiteral("1=1")), 4);
    // The fixture seeds no PR_VIZIA rows, so the snapshot adds none to PR_VIZIA_A.
    EXPECT_EQ(count(QStringLiteral("PR_VIZIA_A"), QStringLiteral("1=1")), 0);
}

TEST_F(StructureCopies, AFailedSnapshotLeavesNoRows)
{
    // Dropping one archive table makes the snapshot fail; the loop below checks that the other
    // tables kept none of their rows.
    exec(QStringLiteral("drop table PR_MONITOR_A"));
    commit();
    EXPECT_FALSE(ZAPISDOARCHIVU());
    for (const QString& t : {QStringLiteral("PR_PROGRAM_A"), QStringLiteral("PR_CIEL_A"), QStringLiteral("PR_UKAZOVATEL_A")})
        EXPECT_EQ(count(t, QStringLiteral("1=1")), 0) << t.toStdString();
}

} // namespace
