/*
 * Tests C_PR_UKAZOVATEL, an indicator of a goal, against the GoalsDb fixture. An indicator record
 * carries plan values for the working year and the two years after it (PLAN_*, PLAN_*1 and
 * PLAN_*2). The tests cover numbering, three-year inserts and changes, reads, the delete check
 * against monitoring rows, refusals before the save, rows gone meanwhile and a failed check. SetUp
 * creates the goal, newIndicator fills every plan and actual field, and the text and money helpers
 * read the table directly, bypassing the record.
 */
#include "goalsfixture.h"

#include "goals/c_pr_ukazovatel.h"

using namespace pr::goals;
using pr::core::aUserInfo;
using pr::text::Money;

namespace {

constexpr int Y = kGoalsYear;
const QString T = QStringLiteral("PR_UKAZOVATEL");

class IndicatorRecord : public GoalsDb {
protected:
    void SetUp() override
    {
        GoalsDb::SetUp();
        goal = addGoal();
    }

    // A new indicator of `goal` as the dialog fills it.
    C_PR_UKAZOVATEL newIndicator()
    {
        C_PR_UKAZOVATEL u;
        u.AKCIA(QStringLiteral("NOVY"));
        u.KOD1(5);
        u.ID_CIEL(goal);
        u.POPIS(QStringLiteral("{\\rtf1 Po\\'e8et km}"));
        u.POPIS_TXT(QStringLiteral("Počet km"));
        u.PLAN_HODNOTA(eur("1234.5"));
        u.PLAN_TEXT(QStringLiteral("km 'opravené'"));
        u.PLAN_HODNOTA1(eur("20"));
        u.PLAN_TEXT1(QStringLiteral("druhý rok"));
        u.PLAN_HODNOTA2(eur("-0.5"));
        u.PLAN_TEXT2(QStringLiteral("tretí rok"));
        u.SKUT_HODNOTA(eur("3"));
        u.SKUT_TEXT(QStringLiteral("tri"));
        return u;
    }
    C_PR_UKAZOVATEL stored(const QString& id, int year = Y)
    {
        C_PR_UKAZOVATEL u;
        u.ID(id);
        EXPECT_TRUE(u.SELECT_PR_UKAZOVATEL(year));
        return u;
    }
    // Reads a column straight from the table for one year, without the record's read conversion.
    QString text(const QString& name, const QString& id, int year = Y) { return column(T, name, id, year).toString(); }
    Money money(const QString& name, const QString& id, int year = Y) { return moneyOf(T, name, id, year); }

    QString goal;
};

TEST_F(IndicatorRecord, NewIndicatorsNumberWithinTheirGoalAndKeepExactValues)
{
    // This goal already has an indicator with PORCIS 2. The 8 of the other goal must not raise the
    // new number.
    addIndicator({.idCiel = goal, .porcis = 2});
    const QString otherGoal = addGoal({.porcis = 2});
    addIndicator({.idCiel = otherGoal, .porcis = 8});

    C_PR_UKAZOVATEL u = newIndicator();
    ASSERT_TRUE(u.INSERT_PR_UKAZOVATEL_TRI_ROKY(Y));
    EXPECT_EQ(u.PORCIS(), 3);
    EXPECT_EQ(rowsOf(T, u.ID()), 1);
    // Counts rows over all years, showing that one-year work writes only year Y.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_UKAZOVATEL WHERE ID = ?"), {u.ID()}), 1)
        << "one-year work writes the working year only";

    C_PR_UKAZOVATEL first = newIndicator();
    first.ID_CIEL(addGoal({.porcis = 3}));
    ASSERT_TRUE(first.INSERT_PR_UKAZOVATEL_TRI_ROKY(Y));
    EXPECT_EQ(first.PORCIS(), 1) << "the goal's first indicator";
    EXPECT_NE(first.ID(), u.ID());

    const C_PR_UKAZOVATEL back = stored(u.ID());
    EXPECT_EQ(back.PLAN_HODNOTA(), Money::fromCents(123450));
    EXPECT_EQ(back.PLAN_TEXT(), QStringLiteral("km 'opravené'"));
    EXPECT_EQ(back.SKUT_HODNOTA(), Money::fromCents(300));
    EXPECT_EQ(back.SKUT_TEXT(), QStringLiteral("tri"));
    EXPECT_EQ(back.ID_CIEL(), goal);
    // The record returns the single quote it was given, while the raw column holds a double quote
    // in its place.
    EXPECT_EQ(back.POPIS(), QStringLiteral("{\\rtf1 Po\\'e8et km}"));
    EXPECT_EQ(text(QStringLiteral("POPIS"), u.ID()), QStringLiteral("{\\rtf1 Po\\\"e8et km}"));
}

TEST_F(IndicatorRecord, ThreeYearInsertWritesEachYearsPlanAndCarriesTheGoal)
{
    aUserInfo().DEF_TRI_ROKY = true;
    // The goal exists in Y and Y + 1 but not in Y + 2, so the insert must add the goal in the year
    // where it is missing.
    addGoal({.rok = Y + 1, .porcis = 1, .id = goal});     // the goal is in Y + 1, not in Y + 2
    addIndicator({.rok = Y + 1, .idCiel = goal, .porcis = 4});

    C_PR_UKAZOVATEL u = newIndicator();
    ASSERT_TRUE(u.INSERT_PR_UKAZOVATEL_TRI_ROKY(Y));
    const Money plans[] = {eur("1234.5"), eur("20"), eur("-0.5")};
    const QString texts[] = {QStringLiteral("km 'opravené'"), QStringLiteral("druhý rok"), QStringLiteral("tretí rok")};
    // Numbering is per year: Y + 1 already holds 4 and so gets 5, while Y and Y + 2 start at 1.
    const int porcis[] = {1, 5, 1};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(money(QStringLiteral("PLAN_HODNOTA"), u.ID(), Y + n), plans[n]) << n;
        EXPECT_EQ(text(QStringLiteral("PLAN_TEXT"), u.ID(), Y + n), texts[n]) << n;
        // The actual value and the description are the same in every year; only the plan and its
        // text change from year to year.
        EXPECT_EQ(money(QStringLiteral("SKUT_HODNOTA"), u.ID(), Y + n), eur("3")) << n;
        EXPECT_EQ(text(QStringLiteral("POPIS_TXT"), u.ID(), Y + n), QStringLiteral("Počet km")) << n;
        EXPECT_EQ(column(T, QStringLiteral("PORCIS"), u.ID(), Y + n).toInt(), porcis[n]) << n;
        // Every year of the insert ends up with a row of the goal.
        EXPECT_EQ(rowsOf(QStringLiteral("PR_CIEL"), goal, Y + n), 1) << "goal in " << Y + n;
    }
}

TEST_F(IndicatorRecord, ThreeYearChangeKeepsLaterActualsAndChangesTheDescriptionInEveryYear)
{
    aUserInfo().DEF_TRI_ROKY = true;
    const QString id = nextId();
    addIndicator({.rok = Y - 1, .idCiel = goal, .popisTxt = QStringLiteral("starý"), .id = id});
    addIndicator({.rok = Y, .idCiel = goal, .popisTxt = QStringLiteral("starý"), .id = id});
    // There is no row in Y + 1. The row in Y + 2 holds its own actual value and text, which the
    // change must keep.
    addIndicator({.rok = Y + 2, .idCiel = goal, .popisTxt = QStringLiteral("starý"), .planHodnota = eur("9"),
                  .skutHodnota = eur("7.25"), .skutText = QStringLiteral("sedem"), .id = id});

    C_PR_UKAZOVATEL u = stored(id);
    u.POPIS_TXT(QStringLiteral("nový popis"));
    u.POPIS(QStringLiteral("{\\rtf1 nov\\'fd}"));
    u.PLAN_HODNOTA(eur("1"));
    u.PLAN_HODNOTA1(eur("2"));
    u.PLAN_TEXT1(QStringLiteral("dva"));
    u.PLAN_HODNOTA2(eur("3"));
    u.SKUT_HODNOTA(eur("11"));
    ASSERT_TRUE(u.UPDATE_PR_UKAZOVATEL(Y));

    // The goal from SetUp exists only in Y. The change adds it in each later year before writing
    // the indicator there.
    EXPECT_EQ(rowsOf(QStringLiteral("PR_CIEL"), goal, Y + 1), 1) << "goal carried before its indicator";
    EXPECT_EQ(rowsOf(QStringLiteral("PR_CIEL"), goal, Y + 2), 1);
    const struct {
        int year;
        const char* plan;
        const char* skut;
        QString skutText;
    } expected[] = {
        {Y, "1", "11", QString()},
        {Y + 1, "2", "0", QString()},                   // a new row starts without an actual value
        {Y + 2, "3", "7.25", QStringLiteral("sedem")},  // an existing row keeps its own
    };
    for (const auto& e : expected) {
        EXPECT_EQ(money(QStringLiteral("PLAN_HODNOTA"), id, e.year), eur(e.plan)) << e.year;
        EXPECT_EQ(money(QStringLiteral("SKUT_HODNOTA"), id, e.year), eur(e.skut)) << e.year;
        EXPECT_EQ(text(QStringLiteral("SKUT_TEXT"), id, e.year), e.skutText) << e.year;
        EXPECT_EQ(text(QStringLiteral("POPIS_TXT"), id, e.year), QStringLiteral("nový popis")) << e.year;
        EXPECT_EQ(text(QStringLiteral("POPIS"), id, e.year), QStringLiteral("{\\rtf1 nov\\\"fd}")) << e.year;
    }
    EXPECT_EQ(text(QStringLiteral("PLAN_TEXT"), id, Y + 1), QStringLiteral("dva"));
    // Year Y - 1 lies before the working year, so the change leaves it as it was.
    EXPECT_EQ(text(QStringLiteral("POPIS_TXT"), id, Y - 1), QStringLiteral("starý")) << "earlier years stay";
}

TEST_F(IndicatorRecord, ThreeYearChangeRefusedInALaterYearChangesNothing)
{
    aUserInfo().DEF_TRI_ROKY = true;
    const QString id = addIndicator({.idCiel = goal, .popisTxt = QStringLiteral("starý")});
    // The indicator has no row in Y + 2, so the change must insert one there, and that insert is
    // refused.
    refuse(T, QStringLiteral("INSERT"), Y + 2);

    C_PR_UKAZOVATEL u = stored(id);
    u.POPIS_TXT(QStringLiteral("nový"));
    EXPECT_FALSE(u.UPDATE_PR_UKAZOVATEL(Y));
    commit();
    // The whole change is rolled back: the description in Y is unchanged, and neither the new
    // indicator row nor the goal is left in Y + 1.
    EXPECT_EQ(text(QStringLiteral("POPIS_TXT"), id), QStringLiteral("starý"));
    EXPECT_EQ(rowsOf(T, id, Y + 1), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("PR_CIEL"), goal, Y + 1), 0);
    EXPECT_EQ(prompts.shown().size(), 1);
}

TEST_F(IndicatorRecord, ReadTakesTheFollowingYearsPlansOnlyInThreeYearWork)
{
    const QString id = addIndicator({.idCiel = goal, .planHodnota = eur("1"), .planText = QStringLiteral("a")});
    addIndicator({.rok = Y + 2, .idCiel = goal, .planHodnota = eur("3"), .planText = QStringLiteral("c"), .id = id});

    // In one-year work, the values for the third year stay empty even though a row exists for Y +
    // 2.
    EXPECT_EQ(stored(id).PLAN_HODNOTA2(), Money()) << "one-year work reads the working year only";

    aUserInfo().DEF_TRI_ROKY = true;
    const C_PR_UKAZOVATEL u = stored(id);
    EXPECT_EQ(u.PLAN_HODNOTA(), eur("1"));
    // A missing following year gives empty plan fields rather than a failure.
    EXPECT_EQ(u.PLAN_HODNOTA1(), Money()) << "no row in the following year";
    EXPECT_EQ(u.PLAN_TEXT1(), QString());
    EXPECT_EQ(u.PLAN_HODNOTA2(), eur("3"));
    EXPECT_EQ(u.PLAN_TEXT2(), QStringLiteral("c"));

    C_PR_UKAZOVATEL missing;
    missing.ID(QStringLiteral("nie je"));
    EXPECT_FALSE(missing.SELECT_PR_UKAZOVATEL(Y));
    // A missing row makes the read return false, but shows no box.
    EXPECT_TRUE(prompts.shown().isEmpty()) << "a missing row is no error";
}

struct DeleteCase {
    const char* name;
    bool triRoky;
    int monitorYear;
    bool deletable;
};

class IndicatorDelete : public IndicatorRecord, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(IndicatorDelete, MonitoringInTheYearsTheDeleteReachesRefusesIt)
{
    aUserInfo().DEF_TRI_ROKY = GetParam().triRoky;
    const QString id = nextId();
    for (int year : {Y - 1, Y, Y + 1, Y + 3})
        addIndicator({.rok = year, .idCiel = goal, .id = id});
    addMonitor({.rok = GetParam().monitorYear, .mesiac = 4, .idUkazovatel = id});

    C_PR_UKAZOVATEL u = stored(id);
    // Monitoring blocks the delete only in a year the delete reaches: Y always, and in three-year
    // work every later year. The Y - 1 case stays deletable.
    EXPECT_EQ(u.deletable(Y), std::optional<bool>(GetParam().deletable));
    // When the check refuses, the rest of the test does not apply.
    if (!GetParam().deletable)
        return;
    ASSERT_TRUE(u.DELETE_PR_UKAZOVATEL(Y));
    EXPECT_EQ(rowsOf(T, id, Y - 1), 1) << "an earlier year stays";
    EXPECT_EQ(rowsOf(T, id, Y), 0);
    EXPECT_EQ(rowsOf(T, id, Y + 1), GetParam().triRoky ? 0 : 1);
    EXPECT_EQ(rowsOf(T, id, Y + 3), GetParam().triRoky ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, IndicatorDelete,
                         ::testing::Values(DeleteCase{"MonitoringOfTheYear", false, Y, false},
                                           DeleteCase{"LaterMonitoringInOneYearWork", false, Y + 1, true},
                                           DeleteCase{"LaterMonitoringInThreeYearWork", true, Y + 3, false},
                                           DeleteCase{"EarlierMonitoringInThreeYearWork", true, Y - 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IndicatorRecord, RefusalsBeforeTheSave)
{
    C_PR_UKAZOVATEL longPlan = newIndicator();
    longPlan.PLAN_TEXT1(QString(51, QChar(u'č')));
    EXPECT_FALSE(longPlan.INSERT_PR_UKAZOVATEL_TRI_ROKY(Y));
    C_PR_UKAZOVATEL longActual = newIndicator();
    longActual.SKUT_TEXT(QString(51, QChar(u'č')));
    EXPECT_FALSE(longActual.INSERT_PR_UKAZOVATEL_TRI_ROKY(Y));
    C_PR_UKAZOVATEL withoutGoal = newIndicator();
    withoutGoal.ID_CIEL(QString());
    EXPECT_FALSE(withoutGoal.INSERT_PR_UKAZOVATEL_TRI_ROKY(Y));
    C_PR_UKAZOVATEL withoutProgram = newIndicator();
    withoutProgram.KOD1(0);
    // A missing program is reported in a box, and the insert returns true with nothing written.
    EXPECT_TRUE(withoutProgram.INSERT_PR_UKAZOVATEL_TRI_ROKY(Y)) << "told, and nothing to save";

    // The refusals follow each other without clearing prompts, so each of the four calls shows
    // exactly one box, in call order.
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("Plánovaná hodnota (text) môže mať najviac 50 znakov."),
                                            QStringLiteral("Skutočná hodnota (text) môže mať najviac 50 znakov."),
                                            QStringLiteral("Nie je určený cieľ, operácia bude ukončená ... "),
                                            QStringLiteral("Nie je určený program, operácia bude ukončená ... ")}));
    EXPECT_EQ(rows(T), 0);

    C_PR_UKAZOVATEL fits = newIndicator();
    fits.PLAN_TEXT(QString(50, QChar(u'č')));
    // 50 characters, the limit itself, are accepted.
    EXPECT_TRUE(fits.INSERT_PR_UKAZOVATEL_TRI_ROKY(Y));
}

TEST_F(IndicatorRecord, ChangeOrDeleteOfAnIndicatorThatIsGoneIsToldAndFails)
{
    const QString id = addIndicator({.idCiel = goal});
    C_PR_UKAZOVATEL u = stored(id);
    exec(QStringLiteral("DELETE FROM PR_UKAZOVATEL"));
    commit();
    EXPECT_FALSE(u.UPDATE_PR_UKAZOVATEL(Y));
    EXPECT_FALSE(u.DELETE_PR_UKAZOVATEL(Y));
    EXPECT_EQ(prompts.texts(),
              QStringList(2, QStringLiteral("Záznam medzitým vymazal iný používateľ, zmena nebola zapísaná.")));
}

TEST_F(IndicatorRecord, FailedMonitoringCheckIsShownOnceAndRefuses)
{
    const QString id = addIndicator({.idCiel = goal});
    // Dropping the monitoring table makes the delete check's read fail. deletable then gives no
    // value and shows a single box, named after the check.
    exec(QStringLiteral("DROP TABLE PR_MONITOR"));
    commit();
    C_PR_UKAZOVATEL u = stored(id);
    EXPECT_EQ(u.deletable(Y), std::nullopt);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("KONTROLA_DELETE_PR_UKAZOVATEL() - ")));
}

} // namespace
