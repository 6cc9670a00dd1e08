// The drawing of the budget lines and of the summary against sums the test
// computes from the postings it wrote: statuses, dates around the cut-off
// date (a leap-year February among them), padded and differently cased
// codes, organisation lines with their recorded drawing.

#include "budgetfixture.h"

#include "budget/data/budgetload.h"
#include "budget/data/budgetlistcondition.h"
#include "budget/data/codelists.h"
#include "budget/data/cutoffdate.h"
#include "budget/data/drawing.h"

using namespace pr::budget;
using pr::text::Money;

namespace {

// One posting as the test writes it: a dd/MM/yyyy date, a status, the keys compared with budget
// lines, and an amount in cents. fku defaults to empty, which lets the posting count.
struct Posting {
    QString date;
    QString stav;
    QString ek;
    QString hs;
    QString fk;
    QString zdroj;
    QString ana;
    QString prog;
    qint64 cents;
    QString fku = QStringLiteral("");
};

// Drawing fixture: a regular budget with a fixed structure. It keeps a copy of every posting
// written so that counted() can recompute expected sums in C++ rather than through SQL.
class Drawing : public BudgetDb {
protected:
    void SetUp() override
    {
        BudgetDb::SetUp();
        if (HasFatalFailure())
            return;
        regular();
        // Subprogram 5.1 gets elements 2 and 3 but no element 1, which the summary test relies on.
        addNodes({{5, 0, 0}, {5, 1, 0}, {5, 1, 2}, {5, 1, 3}, {5, 2, 0}, {6, 0, 0}, {6, 1, 0}});
        lists.reloadStructure();
    }

    // Postings must go through post rather than addPosting, or counted() would not see them.
    void post(const Posting& p)
    {
        postings.push_back(p);
        addPosting(p.date, p.stav, p.ek, p.hs, p.fk, p.zdroj, p.ana, p.prog, Money::fromCents(p.cents).toPlain(),
                   p.fku);
    }

    // What counts, by the rule written out once more: status N, V or U, no
    // FKU and a date not after the cut-off date.
    Money counted(const std::function<bool(const Posting&)>& belongs, const QDate& cutOff) const
    {
        Money sum;
        for (const Posting& p : postings) {
            // Dates are compared as QDate, so 29/02/2024 counts at a 29 February cut-off and
            // 01/03/2024 does not.
            const QDate date = QDate::fromString(p.date, QStringLiteral("dd/MM/yyyy"));
            // The caller's filter picks the line or node; the rest is the counting rule shared by
            // every test.
            if (belongs(p) && QStringList{"N", "V", "U"}.contains(p.stav) && p.fku.isEmpty() && date <= cutOff)
                sum += Money::fromCents(p.cents);
        }
        return sum;
    }

    // Rows of ROZP2004 in list order with default options, as the drawing expects them.
    BudgetRows detailed()
    {
        BudgetRows rows;
        ListConditionArgs ordered;
        ordered.order = true;
        EXPECT_TRUE(loadBudgetRows(rows, QStringLiteral("ROZP2004"), budgetListCondition({}, ordered, conn->dialect()),
                                   lists)
                        .ok);
        return rows;
    }

    CodeLists lists;
    std::vector<Posting> postings;
};

// The functional classification shared by most postings, so that only the key under test differs.
const QString kFk = QStringLiteral("01110");

} // namespace

// The cut-off is the last day of the drawing month: 29 February in 2024, 28 in 2023, and an
// invalid date for month 13.
TEST(CutOffDate, LastDayOfTheDrawingMonthWithLeapYears)
{
    EXPECT_EQ(drawingCutOffDate(2024, 2), QDate(2024, 2, 29));
    EXPECT_EQ(drawingCutOffDate(2023, 2), QDate(2023, 2, 28));
    EXPECT_EQ(drawingCutOffDate(2024, 12), QDate(2024, 12, 31));
    EXPECT_FALSE(drawingCutOffDate(2024, 13).isValid());
}

TEST_F(Drawing, LinesHeadersAndTotalEqualTheCountedPostings)
{
    pr::core::aUserInfo().DEF_CERPANIE_MES = 2;
    // The account is padded with blanks, yet it matches postings whose analytics are "abc", "ABC"
    // or "abc   ".
    const qint64 wages = addLine({.ucet = QStringLiteral("ABC   ")}, QStringLiteral("ROZP2004"));
    const qint64 build = addLine({.kod3 = 2, .pol = QStringLiteral("717001"), .druh = QStringLiteral("K")},
                                 QStringLiteral("ROZP2004"));
    const qint64 idle = addLine({.kod3 = 2, .pol = QStringLiteral("633006")}, QStringLiteral("ROZP2004"));
    const qint64 org = addLine({.kod2 = 2, .org = QStringLiteral("12"), .cerpRs = QStringLiteral("55.55")},
                               QStringLiteral("ROZP2004"));
    const QString wagesCode = code(5, 1, 0);
    const QString buildCode = code(5, 1, 2);
    // Padded and differently cased keys still match; P, FKU and a date
    // after 29 February do not count.
    post({"15/02/2024", "N", "611000", "0100", kFk, "41", "abc", wagesCode, 1000});
    post({"29/02/2024", "V", "611000", "0100 ", kFk, "41  ", "ABC", wagesCode, 500});
    post({"01/01/2024", "U", "611000", "0100", kFk, "41", "abc   ", wagesCode, 200});
    post({"10/02/2024", "P", "611000", "0100", kFk, "41", "abc", wagesCode, 10000});
    post({"01/03/2024", "N", "611000", "0100", kFk, "41", "abc", wagesCode, 700});
    post({"02/02/2024", "N", "611000", "0100", kFk, "41", "abc", wagesCode, 300, QStringLiteral("X")});
    post({"20/02/2024", "N", "717001", "0100", kFk, "41", "", buildCode, 2000});
    // The organisation's own postings are not its drawing.
    post({"20/02/2024", "N", "611000", "0100", kFk, "41", "", code(5, 2, 0), 99999});
    commit();

    BudgetRows rows = detailed();
    const DrawingOutcome outcome = NAPLNCERPANIE(rows);
    ASSERT_EQ(outcome.state, DrawingOutcome::State::Loaded);
    EXPECT_EQ(E_ZADAJDATUMCERPANIA(), QDate(2024, 2, 29));

    const QDate cutOff(2024, 2, 29);
    // Only 611000 postings on the wages code are counted for wages; buildDrawn is the 2000 on
    // element 5.1.2.
    const Money wagesDrawn = counted([&](const Posting& p) { return p.prog == wagesCode && p.ek == u"611000"; }, cutOff);
    const Money buildDrawn = counted([&](const Posting& p) { return p.prog == buildCode; }, cutOff);
    EXPECT_EQ(wagesDrawn, Money::fromCents(1700));
    QHash<qint64, Money> byLine;
    for (const BudgetRow& r : rows)
        if (r.isItem())
            byLine[r.POCC] = r.CERPANIE;
    EXPECT_EQ(byLine[wages], wagesDrawn);
    EXPECT_EQ(byLine[build], buildDrawn);
    // A line with no posting draws zero.
    EXPECT_EQ(byLine[idle], Money());
    EXPECT_EQ(byLine[org], Money::fromCents(5555));

    // Headers: program 5 (everything), subprogram 5.1, element 5.1.2, subprogram 5.2.
    QList<Money> headers;
    for (const BudgetRow& r : rows)
        if (!r.isItem())
            headers << r.CERPANIE;
    // 1700 + 2000 + 5555 = 9255 cents, the program header and the total.
    const Money all = wagesDrawn + buildDrawn + Money::fromCents(5555);
    // In list order: program 5, subprogram 5.1 (wages and build), element 5.1.2, then subprogram
    // 5.2 holding only the organisation line.
    EXPECT_EQ(headers, (QList<Money>{all, wagesDrawn + buildDrawn, buildDrawn, Money::fromCents(5555)}));
    EXPECT_EQ(outcome.total, all);
}

TEST_F(Drawing, AUserWhoIsNoAdministratorDrawsOnlyFromHisNodes)
{
    admin(false);
    // The user may see only node 5.1.0, so the 500 on 5.1.3 is excluded and the total is 1000.
    pr::core::cUserProgramList() = {code(5, 1, 0)};
    addLine({}, QStringLiteral("ROZP2004"));
    // A posting booked on a node the user may not see, under the same key,
    // is not his drawing even when a code of his would match it.
    post({"15/02/2024", "N", "611000", "0100", kFk, "41", "", code(5, 1, 0), 1000});
    post({"15/02/2024", "N", "611000", "0100", kFk, "41", "", code(5, 1, 3), 500});
    commit();
    BudgetRows rows = detailed();
    EXPECT_EQ(NAPLNCERPANIE(rows).total, Money::fromCents(1000));
}

TEST_F(Drawing, WithoutAPostingsTableThereIsNoDrawingAndNoCutOffDate)
{
    addLine({}, QStringLiteral("ROZP2004"));
    commit();
    BudgetRows rows = detailed();
    ASSERT_EQ(NAPLNCERPANIE(rows).state, DrawingOutcome::State::Loaded);
    // A successful drawing leaves the cut-off date fixed.
    ASSERT_TRUE(cutOffDateFixed());
    // Five years on there is no trans_ro table, so the drawing reports NoPostings and the cut-off
    // date is no longer fixed.
    pr::core::aUserInfo().DEF_AKT_ROK = Y + 5;   // a year without trans_ro
    EXPECT_EQ(NAPLNCERPANIE(rows).state, DrawingOutcome::State::NoPostings);
    EXPECT_FALSE(cutOffDateFixed());
}

TEST_F(Drawing, SummaryCountsEveryPostingOnceAndOrganisationsByTheirRecordedDrawing)
{
    // Subprogram 5.1 has elements 2 and 3 but no element 1: the rule that
    // counted such a subprogram's postings beside its elements' counted
    // these twice.
    addLine({}, QStringLiteral("ROZP2004"));
    addLine({.kod3 = 2}, QStringLiteral("ROZP2004"));
    addLine({.kod3 = 3}, QStringLiteral("ROZP2004"));
    // 40.00 dated 1 January counts; the 9.00 line dated 15 June falls after the 31 March cut-off
    // and does not.
    addLine({.kod2 = 2, .org = QStringLiteral("12"), .cerpRs = QStringLiteral("40.00"),
             .datUcin = QStringLiteral("01/01/2024")},
            QStringLiteral("ROZP2004"));
    addLine({.kod2 = 2, .org = QStringLiteral("12"), .cerpRs = QStringLiteral("9.00"),
             .datUcin = QStringLiteral("15/06/2024"), .akt = QStringLiteral("A")},
            QStringLiteral("ROZP2004"));
    addLine({.kod1 = 6, .kod2 = 1}, QStringLiteral("ROZP2004"));
    post({"15/03/2024", "N", "611000", "0100", kFk, "41", "", code(5, 1, 0), 500});
    post({"15/03/2024", "N", "611000", "0100", kFk, "41", "", code(5, 1, 2), 2000});
    post({"15/03/2024", "V", "633006", "0200", "04510", "111", "", code(5, 1, 3), 3000});
    // The economic code starts with 3, below '6', so the 77700 is left out of every node.
    post({"15/03/2024", "N", "312001", "0100", kFk, "41", "", code(5, 1, 3), 77700});   // income: no drawing
    post({"15/03/2024", "N", "611000", "0100", kFk, "41", "", code(5, 0, 0), 100});
    post({"15/03/2024", "N", "611000", "0100", kFk, "41", "", code(6, 1, 0), 800});
    commit();

    BudgetRows rows;
    const auto condition = budgetListCondition({}, {}, conn->dialect());
    ASSERT_TRUE(loadSummaryRows(rows, QStringLiteral("ROZP2004"), condition, lists).ok);
    const DrawingOutcome outcome = NAPLNSUMCERPANIE(rows, QStringLiteral("ROZP2004"), condition);
    ASSERT_EQ(outcome.state, DrawingOutcome::State::Loaded);

    // The expected sums here use 31 March 2024 as the cut-off.
    const QDate cutOff(2024, 3, 31);
    // Expenditure postings whose program code starts with the prefix; an empty prefix takes them
    // all.
    const auto under = [&](const QString& prefix) {
        return counted([&](const Posting& p) { return p.prog.startsWith(prefix) && p.ek.at(0) >= u'6'; }, cutOff);
    };
    QStringList drawn;
    for (const BudgetRow& r : rows)
        drawn << QStringLiteral("%1.%2.%3=%4").arg(r.PROGRAM1, r.PODPROGRAM1, r.PRVOK1, r.CERPANIE.toPlain());
    // The organisation line dated after the cut-off date does not count.
    EXPECT_EQ(drawn, (QStringList{
                         QStringLiteral("5.1.0=%1").arg((under(code(5, 0, 0).left(3)) + Money::fromCents(4000)).toPlain()),
                         QStringLiteral("5.1.0=%1").arg(under(code(5, 1, 0).left(5)).toPlain()),
                         QStringLiteral("5.1.2=%1").arg(under(code(5, 1, 2)).toPlain()),
                         QStringLiteral("5.1.3=%1").arg(under(code(5, 1, 3)).toPlain()),
                         QStringLiteral("5.2.0=40.00"),
                         QStringLiteral("6.1.0=%1").arg(under(code(6, 0, 0).left(3)).toPlain()),
                         QStringLiteral("6.1.0=%1").arg(under(code(6, 1, 0).left(5)).toPlain()),
                     }));
    EXPECT_EQ(outcome.total, under(QString()) + Money::fromCents(4000));
    // 500 + 2000 + 3000 + 100 + 800 + 4000 = 10400 cents: each expenditure posting once, plus the
    // 40.00 organisation line.
    EXPECT_EQ(outcome.total, Money::fromCents(500 + 2000 + 3000 + 100 + 800 + 4000));
}
