// The row array: header rows opening every program, subprogram and element
// before its lines, as the selected node allows, the sums of the headers,
// and what the display pass leaves of each row kind.

#include "budgetfixture.h"

#include "budget/data/budgetload.h"
#include "budget/data/budgetlistcondition.h"
#include "budget/data/codelists.h"
#include "budget/data/limitmarks.h"

using namespace pr::budget;
using pr::text::Money;

namespace {

// The fixture builds programs 1 and 12, with subprograms and elements, for year Y. It then adds
// six lines at program, subprogram and element level, plus one line under code 99, which has no
// node. The commit comes before the reloads so the lists read the inserted entries.
class RowArray : public BudgetDb {
protected:
    void SetUp() override
    {
        BudgetDb::SetUp();
        // A fatal failure in the base setup, such as no database, skips the inserts.
        if (HasFatalFailure())
            return;
        addNode(1, 0, 0, Y, QStringLiteral("Doprava"));
        addNode(1, 1, 0, Y, QStringLiteral("Cesty"));
        addNode(1, 1, 1, Y, QStringLiteral("Údržba"));
        addNode(1, 1, 10, Y, QStringLiteral("Zimná služba"));
        addNode(12, 0, 0, Y, QStringLiteral("Šport"));
        addNode(12, 3, 0, Y, QStringLiteral("Ihriská"));
        addCodes();
        // The ids are kept in insertion order. Each budget line's POCC is expected to equal its
        // id, which the shape checks rely on.
        ids << addLine({.kod1 = 1, .kod2 = 0, .ru = QStringLiteral("10.00")})
            << addLine({.kod1 = 1, .kod2 = 1, .ru = QStringLiteral("20.00")})
            << addLine({.kod1 = 1, .kod2 = 1, .kod3 = 1, .ru = QStringLiteral("30.50")})
            << addLine({.kod1 = 1, .kod2 = 1, .kod3 = 1, .pol = QStringLiteral("633006"), .ru = QStringLiteral("40.25")})
            << addLine({.kod1 = 1, .kod2 = 1, .kod3 = 10, .ru = QStringLiteral("50.00")})
            << addLine({.kod1 = 12, .kod2 = 3, .ru = QStringLiteral("60.00"), .org = QStringLiteral(" 7 ")});
        // A code that is no node of the structure never shows.
        addLine({.kod1 = 99, .kod2 = 1});
        commit();
        lists.reloadClassifications();
        lists.reloadStructure();
    }

    // Runs the page's three steps in order. First the ordered row load builds the headers and
    // lines, then NAPLNROZPOCTOVANE runs with Y's limit table and an unordered condition, and last
    // displayPass blanks fields by row kind. It also records whether lines lie on elements.
    BudgetRows load()
    {
        BudgetRows rows;
        ListConditionArgs ordered;
        ordered.order = true;
        const auto outcome = loadBudgetRows(rows, QStringLiteral("ROZP3R"),
                                            budgetListCondition({}, ordered, conn->dialect()), lists);
        EXPECT_TRUE(outcome.ok);
        elementLines = outcome.elementLines;
        LimitMarks marks;
        LimitTable limits;
        limits.load(Y);
        EXPECT_TRUE(NAPLNROZPOCTOVANE(rows, marks, limits, QStringLiteral("ROZP3R"),
                                      budgetListCondition({}, {}, conn->dialect()))
                        .ok);
        displayPass(rows);
        return rows;
    }

    // "TYP:POCC:codes:RU" of every row.
    static QStringList shape(const BudgetRows& rows)
    {
        QStringList out;
        for (const BudgetRow& r : rows)
            out << QStringLiteral("%1:%2:%3/%4/%5:%6")
                       .arg(r.TYP)
                       .arg(r.POCC)
                       .arg(r.PROGRAM, r.PODPROGRAM, r.PRVOK, r.RU.toPlain());
        return out;
    }

    // The ids of the six shown lines; the line under code 99 is not kept.
    QList<qint64> ids;
    CodeLists lists;
    // Copied from the last load's outcome.
    bool elementLines = false;
};

} // namespace

// Header sums include everything below them. Program 1 is 10+20+30.50+40.25+50 = 150.75,
// subprogram 1.1 is 140.75 and element 1.1.1 is 30.50+40.25 = 70.75. A node's own line follows its
// header before any deeper header, and the line under 99 is absent. TYP runs 1 to 4 for program,
// subprogram, element and line.
TEST_F(RowArray, RootOpensEveryProgramSubprogramAndElementBeforeItsLines)
{
    const BudgetRows rows = load();
    const auto id = [this](int i) { return ids[i]; };
    EXPECT_EQ(shape(rows),
              (QStringList{QStringLiteral("1:0:1//:150.75"),
                           QStringLiteral("4:%1://:10.00").arg(id(0)),
                           QStringLiteral("2:0:/1/:140.75"),
                           QStringLiteral("4:%1://:20.00").arg(id(1)),
                           QStringLiteral("3:0://1:70.75"),
                           QStringLiteral("4:%1://:30.50").arg(id(2)),
                           QStringLiteral("4:%1://:40.25").arg(id(3)),
                           QStringLiteral("3:0://10:50.00"),
                           QStringLiteral("4:%1://:50.00").arg(id(4)),
                           QStringLiteral("1:0:12//:60.00"),
                           QStringLiteral("2:0:/3/:60.00"),
                           QStringLiteral("4:%1://:60.00").arg(id(5))}));
    EXPECT_TRUE(elementLines);

    // Names from the code lists; the header rows keep the full node below.
    EXPECT_EQ(rows[0].PROGRAMPopis, QStringLiteral(" Doprava"));
    EXPECT_EQ(rows[2].PODPROGRAMPopis, QStringLiteral("Cesty"));
    EXPECT_EQ(rows[7].PRVOKPopis, QStringLiteral("Zimná služba"));
    // The display fields show one code per header, but PROGRAM1, PODPROGRAM1 and PRVOK1 still hold
    // the full path 1.1.10.
    EXPECT_EQ(rows[7].PROGRAM1 + u'.' + rows[7].PODPROGRAM1 + u'.' + rows[7].PRVOK1, QStringLiteral("1.1.10"));
    // Item rows: classification, texts and the organisation trimmed.
    const BudgetRow& item = rows[6];
    EXPECT_EQ(item.EK, QStringLiteral("633006"));
    EXPECT_EQ(item.EKPopis, QStringLiteral("633006 Všeobecný materiál"));
    EXPECT_EQ(item.FK, QStringLiteral("01110"));
    EXPECT_EQ(item.HSPopis, QStringLiteral("Mestský úrad"));
    EXPECT_EQ(item.FKPOPIS, QStringLiteral("Mzdy"));
    // A line added without .pol shows the 611000 item.
    EXPECT_TRUE(rows[1].EKPopis.startsWith(QStringLiteral("611000 Tarifný plat")));
    // The organisation " 7 " is stored trimmed.
    EXPECT_EQ(rows[11].REZERVA1, QStringLiteral("7"));
    // Headers show nothing of the line they were built from.
    EXPECT_TRUE(rows[0].HS.isEmpty() && rows[0].FKPOPIS.isEmpty() && rows[0].EK.isEmpty());
    EXPECT_TRUE(rows[0].REZERVA1.isEmpty());
}

// When a subprogram is selected, the rows start at its header and the sum still covers its
// elements (140.75). When an element is selected, only its header and its two lines remain.
TEST_F(RowArray, ASubprogramShowsNoProgramHeaderAndAnElementOnlyItsOwn)
{
    select(1, 1);
    EXPECT_EQ(shape(load()).mid(0, 3), (QStringList{QStringLiteral("2:0:/1/:140.75"),
                                                    QStringLiteral("4:%1://:20.00").arg(ids[1]),
                                                    QStringLiteral("3:0://1:70.75")}));
    select(1, 1, 1);
    EXPECT_EQ(shape(load()), (QStringList{QStringLiteral("3:0://1:70.75"),
                                          QStringLiteral("4:%1://:30.50").arg(ids[2]),
                                          QStringLiteral("4:%1://:40.25").arg(ids[3])}));
}

// Program 30's only line lies on element 30.2.4, so its program header carries subprogram 2 and
// element 4. No displayPass runs here, so the codes are the loaded ones.
TEST_F(RowArray, AProgramWhoseFirstLineLiesOnAnElementCarriesItsCodesInTheHeader)
{
    addNode(30, 0, 0, Y);
    addNode(30, 2, 0, Y);
    addNode(30, 2, 4, Y);
    addLine({.kod1 = 30, .kod2 = 2, .kod3 = 4});
    commit();
    lists.reloadStructure();
    select(30);
    BudgetRows rows;
    ListConditionArgs ordered;
    ordered.order = true;
    ASSERT_TRUE(loadBudgetRows(rows, QStringLiteral("ROZP3R"), budgetListCondition({}, ordered, conn->dialect()), lists)
                    .ok);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].TYP, TYP_PROGRAM);
    EXPECT_EQ(rows[0].PODPROGRAM1 + rows[0].PRVOK1, QStringLiteral("24"));
    EXPECT_EQ(rows[1].TYP, TYP_SUBPROGRAM);
    EXPECT_EQ(rows[2].TYP, TYP_ELEMENT);
    EXPECT_EQ(rows[3].TYP, TYP_ITEM);
}

// Rows from a good load are cleared by a failed read, and exactly one message is shown.
TEST_F(RowArray, AFailedReadLeavesNoRows)
{
    BudgetRows rows = load();
    ASSERT_FALSE(rows.empty());
    const auto outcome = loadBudgetRows(rows, QStringLiteral("NO_SUCH_TABLE"),
                                        budgetListCondition({}, {}, conn->dialect()), lists);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(prompts.shown().size(), 1);
}

// The summary has one row per node and no line rows. Program 1 carries only its own line's 10.00,
// not the 150.75 total. Program 12 has no line of its own, so its row takes subprogram code 3 and
// 60.00. Nothing shows for code 99.
TEST_F(RowArray, SummaryHasOneRowPerNodeWithItsSum)
{
    BudgetRows rows;
    ASSERT_TRUE(loadSummaryRows(rows, QStringLiteral("ROZP3R"), budgetListCondition({}, {}, conn->dialect()), lists)
                    .ok);
    QStringList typesAndCodes;
    for (const BudgetRow& r : rows)
        typesAndCodes << QStringLiteral("%1:%2.%3.%4:%5").arg(r.TYP).arg(r.PROGRAM1, r.PODPROGRAM1, r.PRVOK1,
                                                                    r.RU.toPlain());
    // The program's own code opens it; each node row carries its own code's sum.
    EXPECT_EQ(typesAndCodes, (QStringList{QStringLiteral("1:1.0.0:10.00"), QStringLiteral("2:1.1.0:20.00"),
                                          QStringLiteral("3:1.1.1:70.75"), QStringLiteral("3:1.1.10:50.00"),
                                          QStringLiteral("1:12.3.0:60.00"), QStringLiteral("2:12.3.0:60.00")}));
    // The display pass clears the program code on a subprogram row but keeps the subprogram's code
    // and name.
    summaryDisplayPass(rows);
    EXPECT_EQ(rows[1].PROGRAM, QString());
    EXPECT_EQ(rows[1].PODPROGRAM + rows[1].PODPROGRAMPopis, QStringLiteral("1Cesty"));
}
