// Every write of goals, indicators and monitoring values that fails lets
// the database go before its box waits for the user: while the box shows,
// another connection writes and commits. In three-year work the failure
// comes in the last year, after the earlier years were written.

#include "goalsfixture.h"

#include "goals/c_pr_ciel.h"
#include "goals/c_pr_monitor.h"
#include "goals/c_pr_ukazovatel.h"
#include "support/boxwritecheck.h"

using namespace pr::goals;

namespace {

// The parameter indexes into cases(). Each entry holds a name, a lambda that makes the database
// refuse or skip a write, a lambda that makes the write through a record, and a text that the box
// is expected to contain.
class GoalWriteBoxes : public GoalsDb, public ::testing::WithParamInterface<int> {
public:
    static const QList<FailedWrite<GoalWriteBoxes>>& cases();

protected:
    void SetUp() override
    {
        GoalsDb::SetUp();
        // Three-year work is on for every case, so goal and indicator writes run through Y, Y + 1
        // and Y + 2.
        pr::core::aUserInfo().DEF_TRI_ROKY = true;
        for (int year = Y; year <= Y + 2; ++year)
            addNode(5, 0, 0, year);
        // The goal gets a row in each of the three years under the same ID. Indicator writes
        // therefore find their goal in every year, while the indicator itself exists only in Y.
        goal = addGoal();
        GoalRow later;
        later.id = goal;
        for (int year = Y + 1; year <= Y + 2; ++year) {
            later.rok = year;
            addGoal(later);
        }
        IndicatorRow i;
        i.idCiel = goal;
        indicator = addIndicator(i);
    }

    QString goal;
    QString indicator;
};

const QList<FailedWrite<GoalWriteBoxes>>& GoalWriteBoxes::cases()
{
    static const QList<FailedWrite<GoalWriteBoxes>> list{
        {"NewGoalRefusedInItsThirdYear",
         [](GoalWriteBoxes& t) {
             // Only the third year's insert is refused, so the rows of Y and Y + 1 are written
             // first.
             t.refuseWrites(QStringLiteral("PR_CIEL"), QStringLiteral("INSERT"),
                            QStringLiteral("NEW.ROK = %1").arg(Y + 2));
         },
         [](GoalWriteBoxes&, BoxWriteCheck&) {
             C_PR_CIEL g;
             g.place({5, 0, 0}, Y);
             g.SKR_POPIS(QStringLiteral("Čisté ulice"));
             g.TYP(QStringLiteral("V"));
             EXPECT_FALSE(g.INSERT_PR_CIEL_TRI_ROKY(Y));
         },
         "Zápis odmietnutý"},
        {"ChangedGoalGoneMeanwhile",
         [](GoalWriteBoxes& t) { t.skipWrites(QStringLiteral("PR_CIEL"), QStringLiteral("UPDATE")); },
         [](GoalWriteBoxes& t, BoxWriteCheck&) {
             C_PR_CIEL g;
             g.ID(t.goal);
             g.place({5, 0, 0}, Y);
             g.SKR_POPIS(QStringLiteral("Bezpečnejšie cesty"));
             EXPECT_FALSE(g.UPDATE_PR_CIEL(Y));
         },
         "Záznam medzitým vymazal iný používateľ"},
        {"ChangedIndicatorWhoseThirdYearTouchesNoRow",
         [](GoalWriteBoxes& t) {
             // The skip is limited to rows of year Y + 2, so the earlier years are handled before
             // the failure.
             t.skipWrites(QStringLiteral("PR_UKAZOVATEL"), QStringLiteral("UPDATE"),
                          QStringLiteral("NEW.ROK = %1").arg(Y + 2));
         },
         [](GoalWriteBoxes& t, BoxWriteCheck&) {
             C_PR_UKAZOVATEL i;
             i.ID(t.indicator);
             // The stored values are read first so that the update changes only the plan value.
             ASSERT_TRUE(i.SELECT_PR_UKAZOVATEL(Y));
             i.PLAN_HODNOTA(eur("12"));
             EXPECT_FALSE(i.UPDATE_PR_UKAZOVATEL(Y));
         },
         "Záznam medzitým vymazal iný používateľ"},
        {"NewIndicatorRefusedInItsThirdYear",
         [](GoalWriteBoxes& t) {
             t.refuseWrites(QStringLiteral("PR_UKAZOVATEL"), QStringLiteral("INSERT"),
                            QStringLiteral("NEW.ROK = %1").arg(Y + 2));
         },
         [](GoalWriteBoxes& t, BoxWriteCheck&) {
             C_PR_UKAZOVATEL i;
             i.place({5, 0, 0}, Y);
             i.ID_CIEL(t.goal);
             i.POPIS_TXT(QStringLiteral("Počet lámp"));
             EXPECT_FALSE(i.INSERT_PR_UKAZOVATEL_TRI_ROKY(Y));
         },
         "Zápis odmietnutý"},
        {"MonitoringValueRefused",
         [](GoalWriteBoxes& t) { t.refuseWrites(QStringLiteral("PR_MONITOR"), QStringLiteral("INSERT")); },
         [](GoalWriteBoxes& t, BoxWriteCheck&) {
             C_PR_MONITOR m;
             m.place({5, 0, 0}, Y);
             m.ID_UKAZOVATEL(t.indicator);
             m.MESIAC(3);
             m.HODNOTA(eur("4"));
             EXPECT_FALSE(m.INSERT_PR_MONITOR());
         },
         "Zápis odmietnutý"},
    };
    return list;
}

FAILED_WRITE_TESTS(GoalWriteBoxes);

} // namespace
