// The budget page's list condition: one table of cases, each with the
// server text it renders and the lines it selects on the embedded database.

#include "budgetfixture.h"

#include "budget/data/budgetlistcondition.h"
#include "platform/sql/dialect.h"

#include <functional>
#include <map>

using pr::budget::BudgetListOptions;
using pr::budget::ListConditionArgs;
using pr::budget::SearchCriterion;
using pr::core::aUserInfo;
using pr::sql::Dialect;

namespace {

class ListCondition : public BudgetDb {
protected:
    void SetUp() override
    {
        BudgetDb::SetUp();
        if (HasFatalFailure())
            return;
        // The concept budget.
        ids["a"] = addLine({});
        // b differs only in kod3 = 2, so selecting 5.1.2 keeps it alone; its druh 'K' is what the
        // "current and capital" case removes.
        ids["b"] = addLine({.kod3 = 2, .pol = QStringLiteral("717001"), .druh = QStringLiteral("K")});
        // c lies under 5.2 and carries an organisation, which makes it the only line of "only
        // organisation lines" and the only one granted by the node "  5 2  ".
        ids["c"] = addLine({.kod2 = 2, .pol = QStringLiteral("633006"), .org = QStringLiteral("12")});
        // d lies under program 7, so program 5 never selects it; with druh 'F' it is the one line
        // left when kinds 'B' and 'K' are excluded.
        ids["d"] = addLine({.kod1 = 7, .pol = QStringLiteral("633006"), .druh = QStringLiteral("F")});
        // e passes the root's pol='000000' test, but its empty druh fails len(druh)>0, so it shows
        // up only when bezEk drops that test.
        ids["e"] = addLine({.pol = QStringLiteral("000000"), .druh = QStringLiteral("")});
        // A kodeu of blanks only counts as empty for len(kodeu)>0, so f appears only when
        // bezProgramu drops that test.
        ids["f"] = addLine({.kodeu = QStringLiteral("       ")});
        // A non-empty uziv fails len(uziv)=0 of the base, so g is selected by no case.
        ids["g"] = addLine({.uziv = QStringLiteral("ine")});
        // h belongs to another year and is kept out of every case by rok='2024'.
        ids["h"] = addLine({.rok = QStringLiteral("2023")});
        // i's description holds %, [, ] and _, so the text search shows whether these are matched
        // as plain characters: only i may match "50% [cesty]_".
        ids["i"] = addLine({.popis = QStringLiteral("Oprava 50% [cesty]_x")});
        ids["j"] = addLine({.pol = QStringLiteral("A11000")});   // no digit: never breaks the list
        // The regular budget.
        ids["r1"] = addLine({}, QStringLiteral("ROZP2004"));
        // r2 is dated 01/05/2024, one day after the 30/04/2024 cut-off, so the dated case leaves
        // it out while r5, dated on the cut-off, stays in.
        ids["r2"] = addLine({.datUcin = QStringLiteral("01/05/2024"), .akt = QStringLiteral("")}, QStringLiteral("ROZP2004"));
        // r3 is the provisional version: it is chosen by akt='P' and kept out of the dated case by
        // akt<>'P'.
        ids["r3"] = addLine({.akt = QStringLiteral("P")}, QStringLiteral("ROZP2004"));
        // A non-empty rozbor fails len(rozbor)=0 of the regular tail, so r4 is selected by no
        // case.
        ids["r4"] = addLine({.rozbor = QStringLiteral("X")}, QStringLiteral("ROZP2004"));
        ids["r5"] = addLine({.datUcin = QStringLiteral("30/04/2024"), .akt = QStringLiteral("")}, QStringLiteral("ROZP2004"));
        // The lines are committed before the test runs its selections through the same
        // connection's statements.
        commit();
    }

    // Runs the condition on `table` and maps each returned id back to its label. Ids of the two
    // tables can coincide, so a label counts only when its leading 'r' agrees with the table's
    // kind. The condition's text starts with a blank, which is why it can follow "where" directly.
    QStringList selected(const QString& table, const pr::core::SqlCondition& c)
    {
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("select id from ") + table + QStringLiteral(" where") + c.sql,
                             c.params);
        // On a failed statement the driver's message and the condition's text are printed
        // together.
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString() << c.sql.toStdString();
        // Labels of the regular budget's lines begin with "r".
        const bool regular = table == QLatin1String("ROZP2004");
        QStringList labels;
        for (s.goTop(); !s.eof(); s.skip())
            for (const auto& [label, id] : ids)
                if (id == s.integer(u"id") && (label.front() == 'r') == regular)
                    labels << QString::fromStdString(label);
        // Sorting makes the comparison independent of row order, because the embedded run is made
        // without the order clause.
        labels.sort();
        return labels;
    }

    // Label to id of each seeded line. Labels starting with "r" are lines of ROZP2004; the others
    // are lines of the table addLine uses by default.
    std::map<std::string, qint64> ids;
};

// One row of the table: `name` is printed on failure, `setup` changes the loop's defaults, `tsql`
// is the server text with its parameters written in, and `lines` are the sorted labels the
// embedded database must return.
struct Case {
    const char* name;
    std::function<void(BudgetListOptions&, ListConditionArgs&)> setup;
    QString tsql;
    QStringList lines;
};

// Added only for an administrator at the root: pol beginning with a digit 6 to 9, or pol '000000'.
// This is why d (633006) and the line with pol '000000' pass it while j (A11000) does not.
const QString kAdminRoot = QStringLiteral(" and (substring(pol,1,1) between '6' and '9' or pol='000000')");
// bezEk removes the len(druh) test and bezProgramu the len(kodeu) test; each case that sets one of
// them lists the other test alone.
const QString kTail = QStringLiteral(" and len(druh)>0 and len(kodeu)>0");

} // namespace

TEST_F(ListCondition, ComposesTheListAndSelectsTheSameLinesOnTheEmbeddedDatabase)
{
    // Year and empty user are in every case; the year shows here only because rendering writes the
    // bound value into the text.
    const QString base = QStringLiteral(" rok='2024' and len(uziv)=0 ");
    const QString program5 = QStringLiteral(" and convert(int,substring(kodeu,1,3))=5");
    // The regular budget puts len(rozbor)=0 ahead of the common tail.
    const QString regularTail = QStringLiteral(" and len(rozbor)=0") + kTail;
    const Case cases[] = {
        {"administrator at the root, with the classification order",
         [](auto&, auto& a) { a.order = true; },
         base + kAdminRoot + kTail + QStringLiteral(" order by kodeu,od,sk,tr,pt,pol,ucet,zdroj,hs"),
         {"a", "b", "c", "d", "i"}},
        {"program selected", [this](auto&, auto&) { select(5); }, base + program5 + kTail, {"a", "b", "c", "i", "j"}},
        {"element selected", [this](auto&, auto&) { select(5, 1, 2); },
         base + program5
             + QStringLiteral(" and convert(int,substring(kodeu,4,2))=1 and convert(int,substring(kodeu,6,2))=2")
             + kTail,
         {"b"}},
        {"another user at the root sees the granted nodes",
         [this](auto&, auto&) {
             admin(false);
             // A user who is not an administrator sees only lines whose kodeu is in the granted
             // list; "  5 1  " selects a, i and j.
             pr::core::cUserProgramList() = {QStringLiteral("  5 1  ")};
         },
         base + QStringLiteral(" and kodeu in ('  5 1  ')") + kTail, {"a", "i", "j"}},
        {"another user without a granted node sees nothing",
         [this](auto&, auto&) { admin(false); }, base + QStringLiteral(" and kodeu in (NULL)") + kTail, {}},
        {"another user below the root",
         [this](auto&, auto&) {
             admin(false);
             select(5);
             // Below the root the selected program and the granted node both apply, so only c, the
             // line of node 5.2, is left.
             pr::core::cUserProgramList() = {QStringLiteral("  5 2  ")};
         },
         base + program5 + QStringLiteral(" and kodeu in ('  5 2  ')") + kTail, {"c"}},
        {"current and capital expenditures left out",
         [](auto& o, auto&) { o.bezne = o.kapitalove = false; },
         base + kAdminRoot + QStringLiteral(" and druh <>'B' and druh <>'K'") + kTail, {"d"}},
        {"lines without kind", [](auto& o, auto&) { o.bezEk = true; },
         base + kAdminRoot + QStringLiteral(" and len(kodeu)>0"), {"a", "b", "c", "d", "e", "i"}},
        {"lines without program", [](auto& o, auto&) { o.bezProgramu = true; },
         base + kAdminRoot + QStringLiteral(" and len(druh)>0"), {"a", "b", "c", "d", "f", "i"}},
        {"no organisation lines", [](auto& o, auto&) { o.bezOrg = true; },
         base + kAdminRoot + kTail + QStringLiteral(" and len(org)=0"), {"a", "b", "d", "i"}},
        {"only organisation lines", [](auto& o, auto&) { o.ibaOrg = true; },
         base + kAdminRoot + kTail + QStringLiteral(" and len(org)>0"), {"c"}},
        {"search by program and text, wildcards taken literally",
         [](auto& o, auto& a) {
             // Searching for program " 5" renders the same test as selecting program 5. The text
             // is escaped with '!' so %, [, ] and _ match only themselves.
             o.filter.add(SearchCriterion::Field::Program, QStringLiteral(" 5 "));
             o.filter.add(SearchCriterion::Field::Text, QStringLiteral("50% [cesty]_"));
             a.order = true;
         },
         base + kAdminRoot + kTail + program5
             + QStringLiteral(" and popis like '%50!% ![cesty]!_%' escape '!' order by kodeu,od,sk,tr,pt,pol,ucet,zdroj,hs"),
         {"i"}},
        {"regular budget at its year's end: the current versions",
         [this](auto&, auto&) { regular(); }, base + QStringLiteral(" and akt='A'") + kAdminRoot + regularTail,
         {"r1"}},
        {"regular budget in provisional mode",
         [this](auto&, auto&) {
             regular();
             // Provisional mode replaces akt='A' with akt='P', so r3 is the line selected.
             aUserInfo().DEF_PROVIZORIUM = QStringLiteral("ANO");
         },
         base + QStringLiteral(" and akt='P'") + kAdminRoot + regularTail, {"r3"}},
        {"regular budget as of a past date of the working year",
         [this](auto&, auto&) {
             regular();
             // 30/04/2024 lies in a month before today's (June 2024), so it is not current. The
             // condition then compares dat_ucin with the cut-off and excludes 'P' instead of
             // requiring akt='A', which selects r1 and r5.
             aUserInfo().DEF_DATUM_ROZPOCTU = QDate(2024, 4, 30);
         },
         base + kAdminRoot + regularTail
             + QStringLiteral(" and convert(datetime,dat_ucin,103)<=convert(datetime,'30/04/2024',103) and akt<>'P'"),
         {"r1", "r5"}},
        {"regular budget with a date in a later month of today's year is current",
         [this](auto&, auto&) {
             regular();
             // July is not before today's June, so 31/07/2024 counts as current and the condition
             // falls back to akt='A'.
             aUserInfo().DEF_DATUM_ROZPOCTU = QDate(2024, 7, 31);
         },
         base + QStringLiteral(" and akt='A'") + kAdminRoot + regularTail, {"r1"}},
        {"no order for an unknown classification order",
         [](auto&, auto& a) {
             a.order = true;
             // The unknown order "XX" yields no order by clause even though order is asked for.
             aUserInfo().DEF_TRIEDENIE = QStringLiteral("XX");
         },
         base + kAdminRoot + kTail, {"a", "b", "c", "d", "i"}},
    };
    // The user info and the granted programs are global, and each case's setup changes them, so
    // every case first restores the same defaults.
    for (const Case& c : cases) {
        aUserInfo().DEF_PRIVILEG = true;
        aUserInfo().DEF_TRIEDENIE = QStringLiteral("FK");
        aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R");
        aUserInfo().DEF_PROVIZORIUM = QStringLiteral("NIE");
        aUserInfo().DEF_DATUM_ROZPOCTU = QDate(Y, 12, 31);
        pr::core::cUserProgramList().clear();
        // select(0) returns to the root, which is where the cases without a selection are set.
        select(0);
        BudgetListOptions options;
        ListConditionArgs args;
        // Today is fixed so that whether a budget date is current does not depend on the clock.
        args.today = QDate(2024, 6, 15);
        c.setup(options, args);
        const auto tsql = pr::budget::budgetListCondition(options, args, Dialect::tsql());
        EXPECT_EQ(tsql.rendered(Dialect::tsql()), c.tsql) << c.name;
        // The year must travel as a bound parameter, never as text of the statement.
        EXPECT_FALSE(tsql.sql.contains(QLatin1String("2024"))) << c.name;

        args.order = false;
        // regular() switches DEF_ROZP2004, so the table queried follows the case.
        const QString table = aUserInfo().DEF_ROZP2004;
        EXPECT_EQ(selected(table, pr::budget::budgetListCondition(options, args, Dialect::sqlite())), c.lines)
            << c.name;
    }
}

TEST(PageBudgetDate, CurrentByMonthOfTheWorkingYearOrTheYearsEnd)
{
    // Read from the table below: a date of the working year is current when its month is not
    // before today's; any other date is current only as 31 December of the working year. For
    // example, 30/11/2023 and 31/07/2025 are not current, while 31/12/2023 is.
    const QDate today(2024, 6, 15);
    const struct {
        QDate date;
        int workingYear;
        bool current;
    } cases[] = {
        {QDate(2024, 6, 30), 2024, true},    {QDate(2024, 9, 30), 2024, true},
        {QDate(2024, 5, 31), 2024, false},   {QDate(2023, 6, 30), 2023, false},
        {QDate(2023, 12, 31), 2023, true},   {QDate(2023, 11, 30), 2023, false},
        {QDate(2025, 7, 31), 2025, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pr::budget::isPageCurrentBudgetDate(c.date, c.workingYear, today), c.current)
            << c.date.toString(Qt::ISODate).toStdString();
}
