/*
 * Checks PRECISLOVANIE, which renumbers the programs, subprograms and elements of each year so
 * their numbers run from 1 without gaps, and moves every row keyed by a node code along with them.
 * The helpers write a node as a PR_PROGRAM row plus a PR_LIMIT row, a text row, or a budget line
 * whose keys embed the code. codes() reads back one column named v. The tests cover the renumbered
 * codes per table and year, a daily backup per user, a failure that leaves nothing behind, and
 * refusals for ordinary users and unusable user names.
 */
#include "core/corefixture.h"

#include "core/db/dbfunctions.h"
#include "platform/sql/sqlselect.h"
#include "structure/nodecodes.h"
#include "structure/renumbering.h"

using namespace pr::core;
using namespace pr::structure;

namespace {

class Renumbering : public CoreDb {
protected:
    void SetUp() override
    {
        CoreDb::SetUp();
        // The user name goes into the daily backup table names. Without DEF_PRIVILEG,
        // PRECISLOVANIE refuses to run, as the last test shows.
        aUserInfo().DEF_AKT_ROK = 2024;
        aUserInfo().DEF_PRIVILEG = true;
        aUserInfo().DEF_UZIVATEL = QStringLiteral("spravca");
    }
    void node(int year, int k1, int k2, int k3)
    {
        const QString kod = *nodeCodeOf(k1, k2, k3);
        // TYP follows the deepest nonzero level: 1.0.0 gives 1, 1.5.0 gives 2, and 1.5.3 gives 3.
        exec(QStringLiteral("insert into PR_PROGRAM values(?,?,?,?,?,?,?)"),
             {kod, k1, k2, k3, QStringLiteral("Uzol %1").arg(kod.trimmed()), QString::number(k3 ? 3 : k2 ? 2 : 1), year});
        // Every node also gets a PR_LIMIT row, which renumbering must move with it.
        exec(QStringLiteral("insert into PR_LIMIT values(?,?,?,'','1',?,0,0)"), {k1, k2, k3, year});
    }
    void textRow(const char* table, int year, int k1, int k2, int k3, const QString& id)
    {
        exec(QStringLiteral("insert into %1 values(?,?,?,?,'','','',?,1)").arg(QLatin1String(table)), {k1, k2, k3, year, id});
    }
    void budgetLine(const char* table, int year, int k1, int k2, int k3, const QString& org)
    {
        // TRIED embeds the node's code between a fixed prefix and "0001", then optionally three
        // spaces and the organisation. Node 4.1.2 with ZS1 gives "04510635006      41    4 1 20001
        // ZS1".
        const QString kodeu = *nodeCodeOf(k1, k2, k3);
        const QString tried = QStringLiteral("04510635006      41  ") + kodeu + QStringLiteral("0001") +
                              (org.isEmpty() ? QString() : QStringLiteral("   ") + org);
        exec(QStringLiteral("insert into %1 (KODEU, TRIED, ROK, POPIS, OD, SK, TR, PT, POL, UCET, ZDROJ, HS, UZIV, DAT_UCIN) "
                            "values (?,?,?,?,'04','5','1','0','635006','','41  ','0001','','01/01/%2')")
                 .arg(QLatin1String(table))
                 .arg(year),
             {kodeu, tried, QString::number(year), QStringLiteral("Riadok %1").arg(kodeu.trimmed())});
    }
    QStringList codes(const QString& sql, const pr::sql::SqlParams& params = {})
    {
        pr::sql::SqlSelect s(conn.get(), sql, params);
        // Every query must name its column v. A failed execute fails the test and reports the
        // status text.
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        QStringList out;
        for (; !s.eof(); s.skip())
            out << s.text(u"v");
        return out;
    }
};

TEST_F(Renumbering, GapsCloseInEveryTableOfEachYear)
{
    // 2024: programs 1, 2, 4; subprograms 1.2 and 1.5; elements 1.5.3 and 1.5.7; program 125.
    for (auto [a, b, c] : {std::tuple{1, 0, 0}, {1, 2, 0}, {1, 5, 0}, {1, 5, 3}, {1, 5, 7}, {2, 0, 0}, {4, 0, 0},
                           {4, 1, 2}, {125, 0, 0}})
        node(2024, a, b, c);
    // 2023 has its own structure: programs 3 and 4.
    node(2023, 3, 0, 0);
    node(2023, 4, 0, 0);
    // A limit row for code 0.0.0 that no node owns, which must stay as it is.
    exec(QStringLiteral("insert into PR_LIMIT values(0,0,0,'','0',2024,100,0)"));
    exec(QStringLiteral("insert into PR_CIEL values(4,1,2,2024,'','','','c1',1,'S')"));
    textRow("PR_Komentar_Roz", 2024, 1, 5, 7, QStringLiteral("k1"));
    textRow("PR_ZAMER", 2023, 4, 0, 0, QStringLiteral("z1"));
    exec(QStringLiteral("insert into PR_MONITOR values(4,1,2,2024,3,1,'','','u1',1,'m1')"));
    exec(QStringLiteral("insert into PR_PRISTUP values(1,5,3,2024,'p1','referent','','')"));
    budgetLine("ROZP3R", 2024, 4, 1, 2, QStringLiteral("ZS1"));
    budgetLine("ROZP2004", 2024, 1, 5, 0, QString());
    budgetLine("ROZP3R", 2023, 4, 0, 0, QString());
    commit();

    ASSERT_TRUE(PRECISLOVANIE());
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();

    // Programs 1, 2, 4 and 125 become 1, 2, 3 and 4. Subprograms 1.2 and 1.5 become 1.1 and 1.2,
    // taking elements 1.5.3 and 1.5.7 along as 1.2.1 and 1.2.2. Element 4.1.2 becomes 3.1.1.
    EXPECT_EQ(codes(QStringLiteral("select KOD as v from PR_PROGRAM where ROK=2024 order by KOD1,KOD2,KOD3")),
              (QStringList{QStringLiteral("  1    "), QStringLiteral("  1 1  "), QStringLiteral("  1 2  "),
                           QStringLiteral("  1 2 1"), QStringLiteral("  1 2 2"), QStringLiteral("  2    "),
                           QStringLiteral("  3    "), QStringLiteral("  3 1 1"), QStringLiteral("  4    ")}));
    // 2023 is renumbered on its own: 3 and 4 become 1 and 2.
    EXPECT_EQ(codes(QStringLiteral("select KOD as v from PR_PROGRAM where ROK=2023 order by KOD1")),
              (QStringList{QStringLiteral("  1    "), QStringLiteral("  2    ")}));
    // Program 125's limit row moved to 4, leaving none under 125, while the 0.0.0 row with limit
    // 100 is kept.
    EXPECT_EQ(SELECTPOCET(QStringLiteral("PR_LIMIT"), QStringLiteral("ROK=2024 and KOD1=125")), 0);
    EXPECT_EQ(SELECTPOCET(QStringLiteral("PR_LIMIT"), QStringLiteral("ROK=2024 and KOD1=0 and [LIMIT]=100")), 1);
    // Text, monitor and access rows follow their nodes: 4.1.2 to 3.1.1, 1.5.7 to 1.2.2, 1.5.3 to
    // 1.2.1, and the 2023 row of program 4 to 2.
    EXPECT_EQ(codes(QStringLiteral("select KOD1||'.'||KOD2||'.'||KOD3 as v from PR_CIEL")), QStringList{QStringLiteral("3.1.1")});
    EXPECT_EQ(codes(QStringLiteral("select KOD1||'.'||KOD2||'.'||KOD3 as v from PR_Komentar_Roz")),
              QStringList{QStringLiteral("1.2.2")});
    EXPECT_EQ(codes(QStringLiteral("select KOD1||'.'||KOD2||'.'||KOD3 as v from PR_MONITOR")), QStringList{QStringLiteral("3.1.1")});
    EXPECT_EQ(codes(QStringLiteral("select KOD1||'.'||KOD2||'.'||KOD3 as v from PR_PRISTUP")), QStringList{QStringLiteral("1.2.1")});
    EXPECT_EQ(codes(QStringLiteral("select KOD1||'.'||KOD2||'.'||KOD3 as v from PR_ZAMER")), QStringList{QStringLiteral("2.0.0")});
    // The concept budget's key keeps its organisation; the regular budget's key is left alone.
    EXPECT_EQ(codes(QStringLiteral("select KODEU||'|'||TRIED as v from ROZP3R where ROK='2024'")),
              QStringList{QStringLiteral("  3 1 1|04510635006      41    3 1 10001   ZS1")});
    EXPECT_EQ(codes(QStringLiteral("select KODEU||'|'||TRIED as v from ROZP2004")),
              QStringList{QStringLiteral("  1 2  |04510635006      41    1 5  0001")});
    EXPECT_EQ(codes(QStringLiteral("select KODEU as v from ROZP3R where ROK='2023'")), QStringList{QStringLiteral("  2    ")});
    // Seven is the number of 2024 codes that changed: 1.2, 1.5, 1.5.3, 1.5.7, 4, 4.1.2 and 125.
    // The two changed 2023 codes add no rows here.
    EXPECT_EQ(codes(QStringLiteral("select old_KOD||'>'||new_KOD as v from PREC_PROGRAM order by old_KOD")).size(), 7);
}

TEST_F(Renumbering, BackupsAreMadeOncePerDayAndUser)
{
    node(2024, 2, 0, 0);
    commit();
    ASSERT_TRUE(PRECISLOVANIE());
    // The name is built from table, user and date, so a second run on the same day finds the same
    // table.
    const QString backup = dailyBackupName(QStringLiteral("PR_PROGRAM"), QStringLiteral("spravca"), QDate::currentDate());
    EXPECT_TRUE(conn->tableExists(backup));
    EXPECT_EQ(SELECTPOCET(backup, QStringLiteral("KOD1=2")), 1);   // the state before the first run
    ASSERT_TRUE(PRECISLOVANIE());
    // The row of program 2 is still there after the second run, though program 2 is now 1, so the
    // backup is not rewritten.
    EXPECT_EQ(SELECTPOCET(backup, QStringLiteral("KOD1=2")), 1);
    EXPECT_TRUE(conn->tableExists(dailyBackupName(QStringLiteral("PR_MONITOR"), QStringLiteral("spravca"), QDate::currentDate())));
    // A user name with a quote and a semicolon gives no backup name at all.
    EXPECT_TRUE(dailyBackupName(QStringLiteral("PR_PROGRAM"), QStringLiteral("o'hara; drop"), QDate::currentDate()).isEmpty());
}

TEST_F(Renumbering, AFailureLeavesNothingOfTheRun)
{
    node(2024, 1, 0, 0);
    node(2024, 3, 0, 0);
    budgetLine("ROZP3R", 2024, 3, 0, 0, QString());
    // The trigger aborts the budget key update that renumbering program 3 to 2 needs.
    exec(QStringLiteral("create trigger zastav before update of KODEU on ROZP3R begin select raise(abort, 'zastavené'); end"));
    commit();
    EXPECT_FALSE(PRECISLOVANIE());
    // One prompt for the failure. Program 3 keeps its number, and even the backup table is gone
    // along with the rolled-back work.
    EXPECT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(SELECTPOCET(QStringLiteral("PR_PROGRAM"), QStringLiteral("KOD1=3")), 1);
    EXPECT_FALSE(conn->tableExists(dailyBackupName(QStringLiteral("PR_PROGRAM"), QStringLiteral("spravca"), QDate::currentDate())));
}

TEST_F(Renumbering, RefusedForOrdinaryUsersAndUnusableNames)
{
    node(2024, 3, 0, 0);
    commit();
    // The first refusal is for an ordinary user, the second for a privileged user whose name
    // contains a quote. Each shows its own prompt, and program 3 is not renumbered.
    aUserInfo().DEF_PRIVILEG = false;
    EXPECT_FALSE(PRECISLOVANIE());
    aUserInfo().DEF_PRIVILEG = true;
    aUserInfo().DEF_UZIVATEL = QStringLiteral("o'hara");
    EXPECT_FALSE(PRECISLOVANIE());
    EXPECT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(SELECTPOCET(QStringLiteral("PR_PROGRAM"), QStringLiteral("KOD1=3")), 1);
}

} // namespace
