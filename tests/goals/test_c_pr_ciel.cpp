/*
 * Tests the goal record C_PR_CIEL against the GoalsDb fixture's database: numbering of new goals,
 * one-year versus three-year inserts, text length limits, the stored form of quotes, and how
 * change, delete and the delete check reach the years. Each test builds a record through newGoal
 * or stored and calls its insert, update, delete or check method with the working year Y. It then
 * reads columns back through the fixture and checks the boxes gathered in prompts. Setting
 * aUserInfo().DEF_TRI_ROKY before a call switches the record into three-year work, so the same
 * method writes or reaches more years.
 */
#include "goalsfixture.h"

#include "goals/c_pr_ciel.h"
#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include <QTextCursor>
#include <QTextDocument>

using namespace pr::goals;
using pr::core::aUserInfo;

namespace {

// Every year in these tests is given relative to the fixture's working year, so the tests do not
// depend on its value.
constexpr int Y = kGoalsYear;

class GoalRecord : public GoalsDb {
protected:
    // A record of a new goal of node 5 as the editor fills it.
    C_PR_CIEL newGoal(const QString& skr = QStringLiteral("Bezpečné cesty"))
    {
        C_PR_CIEL c;
        c.AKCIA(QStringLiteral("NOVY"));
        c.KOD1(5);
        c.SKR_POPIS(skr);
        // The rich text holds a single-quote escape, so every goal built here also passes through
        // the stored form of quotes that QuotesSurviveTheStoredForm checks.
        c.POPIS(QStringLiteral("{\\rtf1 Cie\\'be}"));
        c.POPIS_TXT(QStringLiteral("Cieľ"));
        c.TYP(QStringLiteral("S"));
        return c;
    }
    // A record of a stored goal, as the editor holds it before a change or delete.
    C_PR_CIEL stored(const QString& id)
    {
        C_PR_CIEL c;
        c.ID(id);
        // Reads the row of year Y only; a failed read marks the test as failed but still returns
        // the record for later steps.
        EXPECT_TRUE(c.SELECT_PR_CIEL(Y));
        return c;
    }
    QList<int> yearsOf(const QString& id)
    {
        QList<int> years;
        // Reads the table directly rather than through the record, so the list shows exactly which
        // years hold a row with this ID, in ascending order.
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("SELECT ROK FROM PR_CIEL WHERE ID = ? ORDER BY ROK"), {id});
        EXPECT_TRUE(s.execute());
        for (; !s.eof(); s.skip())
            years << int(s.integer(u"ROK"));
        return years;
    }
};

TEST_F(GoalRecord, NewGoalsNumberWithinTheirNodeAndYearAndGetDistinctIds)
{
    addGoal({.porcis = 1});
    addGoal({.porcis = 3});                 // 2 was deleted: not reused
    addGoal({.kod2 = 1, .porcis = 7});      // another node
    addGoal({.rok = Y + 1, .porcis = 9});   // another year

    // Numbering continues from the highest PORCIS of the same node and year: the existing 3 gives
    // 4, then 5. The 7 of another node and the 9 of another year are not counted, and the free 2
    // is not filled.
    C_PR_CIEL first = newGoal();
    ASSERT_TRUE(first.INSERT_PR_CIEL_TRI_ROKY(Y));
    C_PR_CIEL second = newGoal();
    ASSERT_TRUE(second.INSERT_PR_CIEL_TRI_ROKY(Y));

    EXPECT_EQ(first.PORCIS(), 4);
    EXPECT_EQ(second.PORCIS(), 5);
    // Every ID is 24 characters long.
    EXPECT_EQ(first.ID().size(), 24);
    EXPECT_NE(first.ID(), second.ID()) << "two goals saved within one clock tick";
    // DEF_TRI_ROKY is not set in this test, so the insert writes only year Y.
    EXPECT_EQ(yearsOf(first.ID()), QList<int>{Y}) << "one-year work writes the working year only";

    // Node 6 has no goals yet, so its numbering starts at 1.
    C_PR_CIEL elsewhere = newGoal();
    elsewhere.KOD1(6);
    ASSERT_TRUE(elsewhere.INSERT_PR_CIEL_TRI_ROKY(Y));
    EXPECT_EQ(elsewhere.PORCIS(), 1) << "first goal of a node";
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("TYP"), first.ID()).toString(), QStringLiteral("S"));
}

TEST_F(GoalRecord, ThreeYearInsertWritesEveryYearFromTheYearItIsGiven)
{
    aUserInfo().DEF_TRI_ROKY = true;
    // Setting this year far from Y shows that the insert takes its year from the argument and
    // ignores this setting.
    aUserInfo().DEF_AKT_ROK = Y + 5;   // the editor's year is the argument, not the setting of the moment
    // Each year is numbered on its own: year Y + 1 already holds 4 and so gets 5, while Y and Y +
    // 2 are empty and get 1.
    addGoal({.rok = Y + 1, .porcis = 4});

    C_PR_CIEL c = newGoal();
    ASSERT_TRUE(c.INSERT_PR_CIEL_TRI_ROKY(Y));
    EXPECT_EQ(yearsOf(c.ID()), (QList<int>{Y, Y + 1, Y + 2}));
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("PORCIS"), c.ID(), Y).toInt(), 1);
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("PORCIS"), c.ID(), Y + 1).toInt(), 5);
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("PORCIS"), c.ID(), Y + 2).toInt(), 1);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(GoalRecord, ThreeYearInsertRefusedInALaterYearLeavesNoYearWritten)
{
    aUserInfo().DEF_TRI_ROKY = true;
    // Only the third year's insert is refused, so the years Y and Y + 1 are written before the
    // failure.
    refuse(QStringLiteral("PR_CIEL"), QStringLiteral("INSERT"), Y + 2);

    C_PR_CIEL c = newGoal();
    EXPECT_FALSE(c.INSERT_PR_CIEL_TRI_ROKY(Y));
    // The commit shows that the earlier years were rolled back rather than left uncommitted: after
    // it, no row is left.
    commit();
    EXPECT_EQ(rows(QStringLiteral("PR_CIEL")), 0) << "the rows of the earlier years went with the rollback";
    ASSERT_EQ(prompts.shown().size(), 1) << "the database's refusal, once";
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("Zápis odmietnutý")));
}

TEST_F(GoalRecord, NewGoalWithoutProgramIsToldAndWritesNothing)
{
    C_PR_CIEL c = newGoal();
    c.KOD1(0);
    // The call returns true: the missing program is reported in a box rather than as a failure,
    // and nothing is written.
    EXPECT_TRUE(c.INSERT_PR_CIEL_TRI_ROKY(Y));
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Zápis nového cieľa")});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Nie je zadaný program.")});
    EXPECT_EQ(rows(QStringLiteral("PR_CIEL")), 0);
}

TEST_F(GoalRecord, TextLengths)
{
    // A short description the column cannot hold is refused before the save.
    C_PR_CIEL tooLong = newGoal(QString(101, QChar(u'ž')));
    EXPECT_FALSE(tooLong.INSERT_PR_CIEL_TRI_ROKY(Y));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Skrátený popis môže mať najviac 100 znakov.")});
    EXPECT_EQ(rows(QStringLiteral("PR_CIEL")), 0);

    // The plain copy is cut; the rich text keeps everything.
    prompts.clear();
    C_PR_CIEL c = newGoal(QString(100, QChar(u'ž')));
    // The plain copy is 6000 characters long; it is stored cut to its first 5000, while the insert
    // still succeeds.
    c.POPIS_TXT(QString(6000, QChar(u'á')));
    ASSERT_TRUE(c.INSERT_PR_CIEL_TRI_ROKY(Y));
    commit();
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("POPIS_TXT"), c.ID()).toString().size(), 5000);
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("SKR_POPIS"), c.ID()).toString().size(), 100);

    c.SKR_POPIS(QString(120, QChar(u'x')));
    // The update is refused before any write, so the stored short description keeps its earlier
    // 100 characters.
    EXPECT_FALSE(c.UPDATE_PR_CIEL(Y));
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("SKR_POPIS"), c.ID()).toString().size(), 100);
}

// The rich text as the editor hands it over: what the RTF writer makes of
// the text, read back the same way.
QString rtfOf(const QString& text)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(text);
    // writeRtf returns bytes, which are taken as Latin-1 here. textOf converts them back the same
    // way, so the two functions are inverses for the test.
    return QString::fromLatin1(pr::richtext::writeRtf(doc));
}
QString textOf(const QString& rtf)
{
    QTextDocument doc;
    EXPECT_TRUE(pr::richtext::readRtf(rtf.toLatin1(), &doc));
    return pr::richtext::plainText(doc);
}

TEST_F(GoalRecord, QuotesSurviveTheStoredForm)
{
    const QString text = QStringLiteral("Zvýšiť \"kvalitu\" a 'dostupnosť' služieb");
    C_PR_CIEL c = newGoal(QStringLiteral("Cieľ 'A' \"B\""));
    c.POPIS(rtfOf(text));
    c.POPIS_TXT(text);
    ASSERT_TRUE(c.INSERT_PR_CIEL_TRI_ROKY(Y));

    // The rich text column is read raw, bypassing the record's read conversion.
    const QString storedPopis = column(QStringLiteral("PR_CIEL"), QStringLiteral("POPIS"), c.ID()).toString();
    EXPECT_FALSE(storedPopis.contains(u'\'')) << "single quotes are kept as double quotes";
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("POPIS_TXT"), c.ID()).toString(), text);

    C_PR_CIEL back = stored(c.ID());
    // Reading the goal back through the record gives rich text that parses to the original text,
    // with both kinds of quotes.
    EXPECT_EQ(textOf(back.POPIS()), text);
    // The short description is stored and read without any quote conversion.
    EXPECT_EQ(back.SKR_POPIS(), QStringLiteral("Cieľ 'A' \"B\""));

    // A row of an older installation: its double quotes were single quotes.
    const QString old = addGoal({.popis = QStringLiteral("{\\rtf1\\ansi Mesto \"Nov\\\"e\\\" mesto\"}")});
    // On reading, every double quote in the rich text becomes a single quote, including the
    // escaped ones: Nov\"e\" comes back as Nov\'e\'.
    EXPECT_EQ(stored(old).POPIS(), QStringLiteral("{\\rtf1\\ansi Mesto 'Nov\\'e\\' mesto'}"));
}

struct YearsCase {
    const char* name;
    bool triRoky;
    // For each case, the years whose row the change and the delete reach.
    QList<int> changed;   // years whose row the change and the delete reach
};

// Runs one test body per YearsCase, with the three-year setting taken from the case.
class GoalYears : public GoalRecord, public ::testing::WithParamInterface<YearsCase> {};

TEST_P(GoalYears, ChangeAndDeleteReachTheYearAndInThreeYearWorkEveryLaterOne)
{
    aUserInfo().DEF_TRI_ROKY = GetParam().triRoky;
    const QString id = nextId();
    // There is no row for Y + 2. The gap shows that three-year work reaches every later year that
    // has a row, here Y + 3, and not only the next two years.
    const QList<int> years{Y - 1, Y, Y + 1, Y + 3};
    for (int year : years)
        addGoal({.rok = year, .skrPopis = QStringLiteral("pôvodný"), .popisTxt = QStringLiteral("pôvodný"), .id = id});

    C_PR_CIEL c = stored(id);
    c.SKR_POPIS(QStringLiteral("nový"));
    c.POPIS_TXT(QStringLiteral("nový text"));
    c.TYP(QStringLiteral("K"));
    ASSERT_TRUE(c.UPDATE_PR_CIEL(Y));
    for (int year : years) {
        const bool reached = GetParam().changed.contains(year);
        EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("SKR_POPIS"), id, year).toString(),
                  reached ? QStringLiteral("nový") : QStringLiteral("pôvodný"))
            << year;
        // Rows that were not reached keep the fixture's default type V.
        EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("TYP"), id, year).toString(),
                  reached ? QStringLiteral("K") : QStringLiteral("V"))
            << year;
    }

    // The delete reaches the same years as the change, so exactly the reached rows disappear.
    ASSERT_TRUE(c.DELETE_PR_CIEL(Y));
    for (int year : years)
        EXPECT_EQ(rowsOf(QStringLiteral("PR_CIEL"), id, year), GetParam().changed.contains(year) ? 0 : 1) << year;
}

INSTANTIATE_TEST_SUITE_P(Years, GoalYears,
                         ::testing::Values(YearsCase{"OneYear", false, {Y}},
                                           YearsCase{"ThreeYears", true, {Y, Y + 1, Y + 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoalRecord, PlainTextMarkedRicheditKeepsTheStoredCopy)
{
    const QString id = addGoal({.popisTxt = QStringLiteral("uložený text")});
    C_PR_CIEL c = stored(id);
    // A plain text beginning with #RICHEDIT is not written: the column keeps the copy stored
    // before.
    c.POPIS_TXT(QStringLiteral("#RICHEDIT nový"));
    c.POPIS(QStringLiteral("{\\rtf1 nov\\'fd}"));
    ASSERT_TRUE(c.UPDATE_PR_CIEL(Y));
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("POPIS_TXT"), id).toString(), QStringLiteral("uložený text"));
    // The rich text is still written, with its single quote stored as a double quote.
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("POPIS"), id).toString(),
              QStringLiteral("{\\rtf1 nov\\\"fd}"));
}

struct DeleteCheckCase {
    const char* name;
    bool triRoky;
    int indicatorYear;
    bool deletable;
};

class GoalDeleteCheck : public GoalRecord, public ::testing::WithParamInterface<DeleteCheckCase> {};

// The delete check refuses only when an indicator of the goal sits in a year the delete would
// reach: year Y always, and in three-year work also the later years. An earlier year never counts.
TEST_P(GoalDeleteCheck, IndicatorsInTheYearsTheDeleteReachesRefuseIt)
{
    aUserInfo().DEF_TRI_ROKY = GetParam().triRoky;
    const QString id = addGoal();
    addIndicator({.rok = GetParam().indicatorYear, .idCiel = id});
    // Only the ID is set; the check needs nothing else from the record.
    C_PR_CIEL c;
    c.ID(id);
    // deletable gives the answer as an optional, with no value when the check's read failed.
    // KONTROLA_DELETE_PR_CIEL gives the same answer as a plain bool.
    EXPECT_EQ(c.deletable(Y), std::optional<bool>(GetParam().deletable));
    EXPECT_EQ(c.KONTROLA_DELETE_PR_CIEL(Y), GetParam().deletable);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoalDeleteCheck,
                         ::testing::Values(DeleteCheckCase{"WorkingYear", false, Y, false},
                                           DeleteCheckCase{"LaterYearInOneYearWork", false, Y + 1, true},
                                           DeleteCheckCase{"LaterYearInThreeYearWork", true, Y + 2, false},
                                           DeleteCheckCase{"EarlierYear", true, Y - 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoalRecord, ChangeOrDeleteOfAGoalThatIsGoneIsToldAndFails)
{
    const QString id = addGoal();
    C_PR_CIEL c = stored(id);
    // Removes the row behind the record's back after it was read, as another user's delete would.
    exec(QStringLiteral("DELETE FROM PR_CIEL"));   // another user
    commit();

    EXPECT_FALSE(c.UPDATE_PR_CIEL(Y));
    EXPECT_FALSE(c.DELETE_PR_CIEL(Y));
    // The update and the delete each fail with their own box, so the same text appears twice.
    EXPECT_EQ(prompts.texts(),
              QStringList(2, QStringLiteral("Záznam medzitým vymazal iný používateľ, zmena nebola zapísaná.")));
}

TEST_F(GoalRecord, FailedReadsAreShownAndNeverTakenForAnAnswer)
{
    const QString id = addGoal();
    // Dropping the indicator table makes the delete check's read fail.
    exec(QStringLiteral("DROP TABLE PR_UKAZOVATEL"));
    commit();
    C_PR_CIEL c = stored(id);
    EXPECT_EQ(c.deletable(Y), std::nullopt);
    EXPECT_FALSE(c.KONTROLA_DELETE_PR_CIEL(Y)) << "a failed check refuses the delete";
    // Each of the two calls shows its own box. The box text starts with the name of the read that
    // failed.
    ASSERT_EQ(prompts.texts().size(), 2);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("SELECT_PR_UKAZOVATEL - ")));

    // An unreadable later year is not taken for a missing one.
    aUserInfo().DEF_TRI_ROKY = true;
    // With the goal table renamed, the three-year insert's read of the later years fails. The
    // insert then stops with false instead of treating the year as empty.
    exec(QStringLiteral("ALTER TABLE PR_CIEL RENAME TO PR_CIEL_OLD"));
    commit();
    prompts.clear();
    C_PR_CIEL n = newGoal();
    EXPECT_FALSE(n.INSERT_PR_CIEL_TRI_ROKY(Y));
    EXPECT_FALSE(n.SELECT_PR_CIEL(Y));
    // The last box comes from the explicit SELECT_PR_CIEL call, which also fails.
    EXPECT_TRUE(prompts.texts().last().startsWith(QStringLiteral("SELECT_PR_CIEL - ")));
}

} // namespace
