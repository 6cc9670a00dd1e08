// Limits against the budgeted sums: when limit control is on, the sums and
// limits of the header rows, the over-limit marks and the two per-program
// lists the record dialog reads.

#include "budgetfixture.h"

#include "budget/data/budgetload.h"
#include "budget/data/budgetlistcondition.h"
#include "budget/data/codelists.h"
#include "budget/data/limitmarks.h"

using namespace pr::budget;
using pr::core::aUserInfo;
using pr::text::Money;

namespace {

class Limits : public BudgetDb {
protected:
    void SetUp() override
    {
        BudgetDb::SetUp();
        if (HasFatalFailure())
            return;
        addNodes({{5, 0, 0}, {5, 1, 0}, {5, 1, 2}, {5, 2, 0}, {8, 0, 0}, {8, 1, 0}});
        addLimit(5, 0, 0, QStringLiteral("1000.00"));
        addLimit(5, 1, 0, QStringLiteral("500.00"));
        addLimit(5, 1, 2, QStringLiteral("100.00"));
        addLimit(8, 0, 0, QStringLiteral("70.00"));
        addLimit(0, 0, 0, QStringLiteral("5000.00"));
        addLine({.ru = QStringLiteral("300.00")});
        addLine({.kod3 = 2, .ru = QStringLiteral("150.00")});
        addLine({.kod2 = 2, .ru = QStringLiteral("700.00")});
        // A capital line the list below leaves out still belongs to the program.
        addLine({.kod2 = 2, .pol = QStringLiteral("717001"), .ru = QStringLiteral("25.00"), .druh = QStringLiteral("K")});
        addLine({.kod1 = 8, .kod2 = 1, .ru = QStringLiteral("60.00")});
        commit();
        lists.reloadStructure();
        ASSERT_TRUE(table.load(Y));
    }

    BudgetRows rowsWithSums(const BudgetListOptions& options = {})
    {
        BudgetRows rows;
        ListConditionArgs ordered;
        ordered.order = true;
        EXPECT_TRUE(loadBudgetRows(rows, QStringLiteral("ROZP3R"),
                                   budgetListCondition(options, ordered, conn->dialect()), lists)
                        .ok);
        NASTAVKONTROLULIMITU(marks, table);
        sums = NAPLNROZPOCTOVANE(rows, marks, table, QStringLiteral("ROZP3R"),
                                 budgetListCondition(options, {}, conn->dialect()));
        displayPass(rows);
        if (marks.E_KONTROLALIMITU)
            KONTROLALIMITUPREPODPROGRAM(rows);
        return rows;
    }

    CodeLists lists;
    LimitTable table;
    LimitMarks marks;
    BudgetedSums sums;
};

} // namespace

TEST_F(Limits, HeaderRowsOverTheirLimitAreMarked)
{
    BudgetListOptions noCapital;
    noCapital.kapitalove = false;
    const BudgetRows rows = rowsWithSums(noCapital);
    ASSERT_TRUE(marks.E_KONTROLALIMITU);
    QStringList headers;
    for (const BudgetRow& r : rows)
        if (!r.isItem())
            headers << QStringLiteral("%1|%2|%3|%4").arg(r.TYP).arg(r.RU.toPlain(), r.LIMIT.toPlain(), r.FKPOPIS);
    EXPECT_EQ(headers, (QStringList{
                           QStringLiteral("1|1150.00|1000.00|Prekročený limit 1,000.00"),
                           QStringLiteral("2|450.00|500.00|"),
                           QStringLiteral("3|150.00|100.00|Prekročený limit 100.00"),
                           QStringLiteral("2|700.00|0.00|"),   // no limit is never exceeded
                           QStringLiteral("1|60.00|70.00|"),
                           QStringLiteral("2|60.00|0.00|"),
                       }));
    EXPECT_EQ(sums.node, Money::fromCents(121000));
    // The record dialog checks the whole program, whatever the list leaves out.
    ListConditionArgs whole;
    whole.wholeYear = true;
    const auto programs = programBudgets(QStringLiteral("ROZP3R"), budgetListCondition(noCapital, whole, conn->dialect()));
    ASSERT_TRUE(programs);
    EXPECT_EQ(*programs, (ProgramAmounts{{5, Money::fromCents(117500)}, {8, Money::fromCents(6000)}}));
    EXPECT_EQ(amountOf(*programs, 9), Money());
}

TEST_F(Limits, LimitControlAndTheNodesLimitFollowTheSelectionAndTheBudgetKind)
{
    // Program 8 has a limit of its own; subprogram 5.2 and the rows below it none.
    const struct {
        int k1, k2, k3;
        bool admin;
        bool control;
        qint64 limit;
    } cases[] = {
        {0, 0, 0, true, true, 500000},    // the year's total
        {0, 0, 0, false, true, 107000},   // the program limits of the year
        {5, 0, 0, true, true, 100000},
        {5, 1, 2, true, true, 10000},
        {5, 2, 0, true, false, 0},
    };
    for (const auto& c : cases) {
        select(c.k1, c.k2, c.k3);
        admin(c.admin);
        NASTAVKONTROLULIMITU(marks, table);
        EXPECT_EQ(marks.E_KONTROLALIMITU, c.control) << c.k1 << c.k2 << c.k3;
        const auto limit = NASTAVLIMIT(marks, table, false);
        ASSERT_TRUE(limit);
        EXPECT_EQ(limit->cents(), c.limit) << c.k1 << c.k2 << c.k3;
    }
    EXPECT_EQ(marks.E_APROGRAMLIMIT, (ProgramAmounts{{5, Money::fromCents(100000)}, {8, Money::fromCents(7000)}}));

    // With the drawing shown nothing changes; the regular budget has no control.
    EXPECT_FALSE(NASTAVLIMIT(marks, table, true));
    regular();
    NASTAVKONTROLULIMITU(marks, table);
    EXPECT_FALSE(marks.E_KONTROLALIMITU);
}

// The whole amount right after the words: padding blanks would push it out
// of the grid's cell.
TEST(OverLimitText, TheAmountFollowsTheWords)
{
    EXPECT_EQ(overLimitText(Money::fromCents(99999)), QStringLiteral("Prekročený limit 999.99"));
    EXPECT_EQ(overLimitText(Money::fromCents(123456789)), QStringLiteral("Prekročený limit 1,234,567.89"));
    EXPECT_EQ(overLimitText(Money::fromCents(999999999999)), QStringLiteral("Prekročený limit 9,999,999,999.99"));
}
