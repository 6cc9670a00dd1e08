// The drawing on the demo town's regular budget against the figures of one
// query per budget line (and per summary node), as the drawing was once
// computed: every line, header and total must agree.

#include "budget/data/budgetlistcondition.h"
#include "budget/data/budgetload.h"
#include "budget/data/codelists.h"
#include "budget/data/cutoffdate.h"
#include "budget/data/drawing.h"
#include "demotownfixture.h"
#include "platform/sql/sqlselect.h"
#include "platform/text/justify.h"

using namespace pr::budget;
using pr::core::aUserInfo;
using pr::text::Money;

namespace {

// DemoDrawing fixture: on top of the demo town it points the user settings at the previous year's
// ROZP2004 budget with drawing through month 6. It also supplies perLine and perNode, which
// recompute drawing one SQL statement at a time so the tests can check what NAPLNCERPANIE and
// NAPLNSUMCERPANIE fill in.
class DemoDrawing : public DemoTown {
protected:
    void SetUp() override
    {
        DemoTown::SetUp();
        auto& info = aUserInfo();
        info.DEF_AKT_ROK = kYear - 1;   // the demo's regular budget
        info.DEF_ROZP2004 = QStringLiteral("ROZP2004");
        // Drawing month 6 matches cutOff(), which returns 30 June of the same year, so the two
        // must change together.
        info.DEF_CERPANIE_MES = 6;
        info.DEF_DATUM_ROZPOCTU = QDate(kYear - 1, 12, 31);
        // The code lists are reloaded after the year is set, so classifications and structure come
        // from that year.
        lists.reloadClassifications();
        lists.reloadStructure();
    }
    // One query for one line, as the drawing used to be read.
    Money perLine(const BudgetRow& r)
    {
        // A line with REZERVA1 set is an organisation line: its drawing is the cerp_rs recorded on
        // its own row, looked up by id, not a sum of postings.
        if (!r.REZERVA1.isEmpty()) {
            pr::sql::SqlSelect s(conn_, QStringLiteral("select cerp_rs from ROZP2004 where id=?"), {r.POCC});
            EXPECT_TRUE(s.execute());
            return s.money(u"cerp_rs");
        }
        using pr::text::RIGHTJUSTIFY;
        // Program, subprogram and element are justified to widths 3, 2 and 2, giving the
        // seven-character form compared with PROGro below.
        const QString code = RIGHTJUSTIFY(r.PROGRAM, 3) + RIGHTJUSTIFY(r.PODPROGRAM, 2) + RIGHTJUSTIFY(r.PRVOK, 2);
        // Counted postings are those with status N, V or U, a date not after the cut-off, an empty
        // FKU, and every key of the line equal. The table name carries the year.
        pr::sql::SqlSelect s(conn_,
                             QStringLiteral("select sum(sumaro) as sumaro from trans_ro%1 where date103(DATUMro)<="
                                            "date103(?) and STAVro IN ('N','V','U') and EKro=? and HSro=? and FKro=?"
                                            " and ZDROJro=? and ANAro=? and PROGro=? and len(FKUro)=0")
                                 .arg(kYear - 1),
                             {cutOff(), r.EK, r.HS, r.FK, r.ZDROJ, r.ANALYTIKA, code});
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        return s.money(u"sumaro");
    }

    // One query for one summary node's postings of expenditure items.
    Money perNode(const QString& prefix)
    {
        // Sums expenditure postings, whose economic code starts at '6' or above, under a
        // program-code prefix. The substring length is the prefix length, so an empty prefix
        // compares nothing and sums every expenditure posting, as the total in the second test
        // needs.
        pr::sql::SqlSelect s(conn_,
                             QStringLiteral("select sum(sumaro) as sumaro from trans_ro%1 where date103(DATUMro)<="
                                            "date103(?) and STAVro IN ('N','V','U') and substring(EKro,1,1)>='6'"
                                            " and substring(PROGro,1,%2)=? and len(FKUro)=0")
                                 .arg(kYear - 1)
                                 .arg(prefix.size()),
                             {cutOff(), prefix});
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        return s.money(u"sumaro");
    }

    // The cut-off is passed as dd/mm/yyyy text and is compared through date103 in the queries.
    static QString cutOff() { return QStringLiteral("30/06/%1").arg(kYear - 1); }

    CodeLists lists;
};

} // namespace

TEST_F(DemoDrawing, EveryLineAndHeaderEqualsTheQueryOfItsOwn)
{
    BudgetRows rows;
    ListConditionArgs ordered;
    ordered.order = true;
    ASSERT_TRUE(loadBudgetRows(rows, QStringLiteral("ROZP2004"), budgetListCondition({}, ordered, conn_->dialect()),
                               lists)
                    .ok);
    // More than 100 rows shows that the demo's budget really loaded.
    ASSERT_GT(rows.size(), 100u);
    const DrawingOutcome outcome = NAPLNCERPANIE(rows);
    ASSERT_EQ(outcome.state, DrawingOutcome::State::Loaded);

    Money program, subprogram, element, total;
    int organisationLines = 0;
    int drawnLines = 0;
    // In the ordered list a header comes before its items, so walking from the end means each
    // header is reached right after all the items beneath it.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->isItem()) {
            const Money own = perLine(*it);
            ASSERT_EQ(it->CERPANIE, own) << it->POCC;
            program += own;
            subprogram += own;
            element += own;
            total += own;
            // The bool adds as 0 or 1.
            organisationLines += it->isOrganisationLine();
            drawnLines += !own.isZero();
            continue;
        }
        // An element header is checked against the element sum, a subprogram header against the
        // subprogram sum, and any other header against the program sum.
        const Money expected = it->TYP == TYP_ELEMENT ? element : it->TYP == TYP_SUBPROGRAM ? subprogram : program;
        EXPECT_EQ(it->CERPANIE, expected) << it->TYP << it->PROGRAM1.toStdString() << it->PODPROGRAM1.toStdString();
        // Resetting only the levels at or below the header keeps the higher sums running. An
        // element clears element, a subprogram clears subprogram and element, and a program clears
        // all three. total is never reset.
        if (it->TYP == TYP_ELEMENT)
            element = Money();
        if (it->TYP == TYP_SUBPROGRAM)
            subprogram = element = Money();
        if (it->TYP == TYP_PROGRAM)
            program = subprogram = element = Money();
    }
    // The outcome's total must equal the sum of every item line's own query.
    EXPECT_EQ(outcome.total, total);
    // The demo shows drawing on ordinary and on organisation lines.
    EXPECT_GT(organisationLines, 0);
    EXPECT_GT(drawnLines, 100);
    // Drawing the demo must show no prompt to the user.
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(DemoDrawing, EverySummaryNodeEqualsItsPostingsAndItsOrganisationsDrawing)
{
    BudgetRows rows;
    const auto condition = budgetListCondition({}, {}, conn_->dialect());
    ASSERT_TRUE(loadSummaryRows(rows, QStringLiteral("ROZP2004"), condition, lists).ok);
    const DrawingOutcome outcome = NAPLNSUMCERPANIE(rows, QStringLiteral("ROZP2004"), condition);
    ASSERT_EQ(outcome.state, DrawingOutcome::State::Loaded);

    using pr::text::RIGHTJUSTIFY;
    for (const BudgetRow& r : rows) {
        // Summary rows carry "0" for a missing subprogram or element; mapping it to empty keeps
        // the justified code equal to how postings are coded.
        const QString code = RIGHTJUSTIFY(r.PROGRAM1, 3) + RIGHTJUSTIFY(r.PODPROGRAM1 == u"0" ? QString() : r.PODPROGRAM1, 2)
            + RIGHTJUSTIFY(r.PRVOK1 == u"0" ? QString() : r.PRVOK1, 2);
        // A program row compares 3 characters, a subprogram row 5, and an element row all 7.
        const QString prefix = code.left(r.TYP == TYP_PROGRAM ? 3 : r.TYP == TYP_SUBPROGRAM ? 5 : 7);
        // Recorded drawing of organisation lines (non-empty org) under the prefix, dated not after
        // the cut-off. The text ends in "and" so that condition.sql completes it, and its params
        // follow the two given here.
        pr::sql::SqlSelect org(conn_,
                               QStringLiteral("select sum(cerp_rs) as sumars from ROZP2004 where len(org)>0"
                                              " and date103(dat_ucin)<=date103(?) and substring(kodeu,1,%1)=? and")
                                       .arg(prefix.size())
                                   + condition.sql,
                               pr::sql::SqlParams{cutOff(), prefix} + condition.params);
        ASSERT_TRUE(org.execute()) << org.statusDescription().toStdString();
        // Each node must equal its expenditure postings plus its organisations' recorded drawing.
        EXPECT_EQ(r.CERPANIE, perNode(prefix) + org.money(u"sumars")) << prefix.toStdString();
    }

    // The total: every counted posting once, and the organisations' drawing.
    pr::sql::SqlSelect org(conn_,
                           QStringLiteral("select sum(cerp_rs) as sumars from ROZP2004 where len(org)>0"
                                          " and date103(dat_ucin)<=date103(?) and")
                               + condition.sql,
                           pr::sql::SqlParams{cutOff()} + condition.params);
    ASSERT_TRUE(org.execute());
    // The empty prefix counts every expenditure posting exactly once.
    EXPECT_EQ(outcome.total, perNode(QString()) + org.money(u"sumars"));
}
