// The limits: the roll-up, the limits window's list, sums and year total,
// the limit record dialog's two modes, its sum check, and the refusals of
// a user without write access or under the structure lock.

#include "budgetrecordfixture.h"

#include "budgetrecord/c_pr_limit.h"
#include "budgetrecord/d_limit.h"
#include "budgetrecord/infopanel.h"
#include "budgetrecord/w_limit.h"
#include "platform/grid/arrayserver.h"
#include "platform/grid/grid.h"
#include "platform/ui/fieldedit.h"
#include "support/dialogdriver.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <QPushButton>

using namespace pr::budgetrecord;
using pr::text::Money;

namespace {

class LimitsTest : public BudgetRecordDb {
protected:
    // Changes the limit of a row through the dialog; whether it closed saved.
    bool change(const QString& mode, const pr::structure::NodeKey& node, const char* limit)
    {
        // The dialog loads its row as it is constructed, so a missing row is reported here, before
        // any value is typed (see AFailedLoadWritesNothing).
        D_LIMIT dialog(nullptr, mode, limitRowCode(node));
        auto* edit = dialog.findChild<pr::ui::FieldEdit*>(QStringLiteral("SLE_LIMIT"));
        // The limit goes in as typed text, so the dialog's own parsing decides values such as
        // "500000.01" or "1111.11".
        edit->setValue(QString::fromLatin1(limit));
        dialog.BTN_OK();
        // Refusals show a box or the panel and leave the dialog open, so saved() rather than
        // BTN_OK is what tells whether the limit was written.
        return dialog.saved();
    }
};

} // namespace

TEST_F(LimitsTest, RollUpSumsPositiveLimitsIntoSubprogramsThenTheProgram)
{
    addNode(5, 2, 2, Y, QStringLiteral("Chodník"));
    addNode(5, 2, 3, Y, QStringLiteral("Zábradlie"));
    commit();
    // Element limits under 5.2: 5 counts, while the empty 5.2.2 and the negative 5.2.3 add
    // nothing, so subprogram 5.2 becomes 5.
    setLimit(5, 2, 1, eur("5"));
    setLimit(5, 2, 2, Money());
    setLimit(5, 2, 3, eur("-3"));
    setLimit(5, 1, 0, eur("40")); // no elements: keeps its own
    // The 999 is overwritten: the program becomes the sum of its subprograms, 5 from 5.2 plus the
    // 40 that 5.1 keeps, which is 45.
    setLimit(5, 0, 0, eur("999"));
    C_PR_LIMIT limits;
    ASSERT_TRUE(limits.rollUp(5, Y));
    EXPECT_EQ(limitOf(5, 2, 0), eur("5"));
    EXPECT_EQ(limitOf(5, 1, 0), eur("40"));
    EXPECT_EQ(limitOf(5, 0, 0), eur("45"));
    // Elements are only read: the negative element keeps its -3 although it was left out of the
    // sum.
    EXPECT_EQ(limitOf(5, 2, 3), eur("-3"));

    // Nothing positive below: the limits stay.
    setLimit(7, 1, 0, Money());
    // Program 7's only subprogram has an empty limit, so nothing positive lies below and the
    // program's 12 is not replaced by 0.
    setLimit(7, 0, 0, eur("12"));
    ASSERT_TRUE(limits.rollUp(7, Y));
    EXPECT_EQ(limitOf(7, 0, 0), eur("12"));
}

TEST_F(LimitsTest, WindowListsTheSelectedSubtreeWithSumsPerLevel)
{
    setLimit(5, 0, 0, eur("300"));
    setLimit(5, 2, 0, eur("200"));
    setLimit(5, 2, 1, eur("150"));
    // A row for node 5.9.0 with an empty type column and a limit of 77; no expected sum below
    // includes 77, so it counts towards no level.
    exec(QStringLiteral("INSERT INTO PR_LIMIT VALUES(5,9,0,'Bez typu','',?,77,0)"), {Y});
    commit();
    // For each selected node: the rows the window lists and its three level sums. A level above
    // the selection sums to 0, because its row lies outside the subtree: at 5.2.0 the program sum
    // is 0, not 300.
    const struct {
        pr::structure::NodeKey node;
        int rows;
        const char* programs;
        const char* subprograms;
        const char* elements;
    } cases[] = {
        {{0, 0, 0}, 6, "300", "200", "150"},
        {{5, 0, 0}, 4, "300", "200", "150"},
        {{5, 2, 0}, 2, "0", "200", "150"},
        {{5, 2, 1}, 1, "0", "0", "150"},
    };
    for (const auto& c : cases) {
        selectNode(c.node.kod1, c.node.kod2, c.node.kod3);
        // Built after selectNode, inside the loop, so each case gets a window for the node it just
        // selected.
        W_LIMIT window(nullptr);
        // The node's keys are streamed so that a failing case names its node.
        EXPECT_EQ(window.rows()->rowCount(), c.rows) << c.node.kod1 << c.node.kod2 << c.node.kod3;
        EXPECT_EQ(window.LIMITPROGRAMSUCET(), eur(c.programs));
        EXPECT_EQ(window.LIMITPODPROGRAMSUCET(), eur(c.subprograms));
        EXPECT_EQ(window.LIMITPRVOKSUCET(), eur(c.elements));
    }
    selectNode(5, 2, 0);
    W_LIMIT window(nullptr);
    auto* grid = window.findChild<pr::grid::Grid*>(QStringLiteral("BBROWSERLIMIT"));
    ASSERT_EQ(grid->columnCount(), 9);
    EXPECT_EQ(grid->column(7).caption, QStringLiteral("Podprogram Limit"));
    // Each limit in its level's column; a limit of 0 shows nothing.
    EXPECT_EQ(grid->model()->text(0, 7), QStringLiteral("          200.00"));
    EXPECT_EQ(grid->model()->text(0, 6), QString());
    EXPECT_EQ(grid->model()->text(0, 2), QString());
    // Column 2 is empty on the subprogram row and holds "1" on the row below it, element 5.2.1.
    EXPECT_EQ(grid->model()->text(1, 2), QStringLiteral("1"));
    // The year shows whole, not cut to "20…".
    const QString year = grid->model()->text(0, 5).trimmed();
    EXPECT_EQ(year, QString::number(Y));
    // The style pads item text by PM_FocusFrameHMargin + 1 on each side, so the column must hold
    // the year's advance plus twice that for the year not to be elided.
    const int margin = grid->view()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid->view()) + 1;
    EXPECT_GE(grid->view()->columnWidth(5), QFontMetrics(grid->view()->font()).horizontalAdvance(year) + 2 * margin);
}

TEST_F(LimitsTest, YearTotalIsTheAdministratorsAndIsCreatedWhenMissing)
{
    {
        W_LIMIT window(nullptr);
        // An administrator sees the year-total button, and the total is empty while no 0.0.0 row
        // exists.
        EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("BTN_LIMIT_CELKOM"))->isHidden());
        EXPECT_EQ(window.LIMITCELKOMPREROK(), Money());
    }
    // Opening the window alone does not create the year-total row.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_LIMIT WHERE KOD1=0 AND KOD2=0 AND KOD3=0")), 0);
    {
        // Opening creates the row; leaving keeps it.
        D_LIMIT dialog(nullptr, kLimitTotal, QStringLiteral("  0 0 0"));
        // BTN_NAVRAT leaves without saving, yet the row created on opening stays, with type '0'.
        dialog.BTN_NAVRAT();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_LIMIT WHERE KOD1=0 AND KOD2=0 AND KOD3=0 AND TYP='0'")), 1);
    EXPECT_TRUE(change(kLimitTotal, {0, 0, 0}, "5000000"));
    EXPECT_EQ(limitOf(0, 0, 0), eur("5000000"));
    W_LIMIT window(nullptr);
    EXPECT_EQ(window.LIMITCELKOMPREROK(), eur("5000000"));

    // A user granted program 5 alone: the button is hidden and the dialog refuses to write the
    // total, which stays 5000000.
    asUser({{{5, 0, 0}, QString()}});
    W_LIMIT userWindow(nullptr);
    EXPECT_TRUE(userWindow.findChild<QPushButton*>(QStringLiteral("BTN_LIMIT_CELKOM"))->isHidden());
    EXPECT_FALSE(change(kLimitTotal, {0, 0, 0}, "1"));
    EXPECT_EQ(limitOf(0, 0, 0), eur("5000000"));
}

TEST_F(LimitsTest, ProgramLimitsStayWithinTheYearTotalReadAtSaving)
{
    // The year total of 5000000 is written directly as the row 0.0.0 with type '0'.
    exec(QStringLiteral("INSERT INTO PR_LIMIT VALUES(0,0,0,'','0',?,5000000,0)"), {Y});
    commit();
    setLimit(5, 0, 0, eur("300000"));
    // Programs 5 and 7 then sum to 4800000, which leaves 200000: 500000.01 for program 5 gives
    // 4500000 + 500000.01 = 5000000.01, one cent over, while 500000.00 meets the total exactly.
    setLimit(7, 0, 0, eur("4500000"));
    setLimit(5, 2, 1, eur("10"));
    const struct {
        pr::structure::NodeKey node;
        const char* limit;
        bool saved;
    } cases[] = {
        {{5, 0, 0}, "500000.01", false},
        {{5, 0, 0}, "500000.00", true},
        {{5, 2, 1}, "600000000", true}, // rows below a program are not summed
    };
    for (const auto& c : cases) {
        // Cleared in each pass, so the shown() check below covers only this case.
        prompts.clear();
        QString caption, text;
        // Records the panel's caption and text, then closes it with OK so the refused save can
        // return.
        WhenDialogShows<INFOPANEL> panel([&](INFOPANEL& p) {
            caption = p.windowTitle();
            text = p.text();
            p.BTNOK();
        });
        EXPECT_EQ(change(kLimitChange, c.node, c.limit), c.saved) << c.limit;
        // The panel appears exactly when the save is refused.
        EXPECT_EQ(panel.acted(), !c.saved) << c.limit;
        // No message box is shown: the refusal is told only through the panel.
        EXPECT_TRUE(prompts.shown().isEmpty());
        if (!c.saved) {
            EXPECT_EQ(caption, QStringLiteral("Upozornenie - prekročená celková suma limitu"));
            // Labels are padded so that each colon is the 22nd character, and figures are
            // right-aligned in 17 characters; the difference is total minus sum, 5000000.00 -
            // 5000000.01 = -0.01.
            EXPECT_EQ(text, QStringLiteral("Celkový limit        :       5000000.00\n"
                                           "Suma zadaných limitov:       5000000.01\n"
                                           "Rozdiel              :            -0.01\n"));
        }
    }
    // Only the values that passed were stored.
    EXPECT_EQ(limitOf(5, 0, 0), eur("500000"));
    EXPECT_EQ(limitOf(5, 2, 1), eur("600000000"));
    // The same holds for every user (the year total of the database, not
    // the one the window showed).
    asUser({{{7, 0, 0}, QString()}});
    WhenDialogShows<INFOPANEL> panel([](INFOPANEL& p) { p.BTNOK(); });
    // With program 5 now at 500000, 4500000.01 for program 7 brings the sum to 5000000.01, one
    // cent over the total.
    EXPECT_FALSE(change(kLimitChange, {7, 0, 0}, "4500000.01"));
    EXPECT_TRUE(panel.acted());
    EXPECT_EQ(limitOf(7, 0, 0), eur("4500000"));
}

// The year-total notice is a small table: its colons and its figures stand
// in the same columns on screen, as they do in the text.
TEST_F(LimitsTest, TheYearTotalNoticeLinesUpItsColumns)
{
    exec(QStringLiteral("INSERT INTO PR_LIMIT VALUES(0,0,0,'','0',?,1000,0)"), {Y});
    commit();
    // Total 1000 and program 5 at 1; the change to 1111.11 exceeds the total and brings up the
    // panel.
    setLimit(5, 0, 0, eur("1"));
    QStringList lines;
    QFont font;
    WhenDialogShows<INFOPANEL> panel([&](INFOPANEL& p) {
        // The panel's text widget; its font is the one the figures are drawn in.
        auto* edit = p.findChild<QPlainTextEdit*>(QStringLiteral("MULTILINEEDIT1"));
        // SkipEmptyParts drops the empty part after the final newline, which leaves the three
        // lines of the notice.
        lines = p.text().split(u'\n', Qt::SkipEmptyParts);
        font = edit->font();
        p.BTNOK();
    });
    EXPECT_FALSE(change(kLimitChange, {5, 0, 0}, "1111.11"));
    ASSERT_TRUE(panel.acted());
    ASSERT_EQ(lines.size(), 3);
    const QFontMetricsF metrics(font);
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        const qsizetype colon = line.indexOf(u':');
        ASSERT_EQ(colon, 21);
        // The advances match only if the font draws the padding spaces as wide as the letters;
        // QFontMetricsF keeps fractional widths, so a near miss shows up.
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(line.left(colon + 1)),
                         metrics.horizontalAdvance(lines.first().left(colon + 1)));
        // Equal whole-line widths mean the figures also end in the same column.
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(line), metrics.horizontalAdvance(lines.first()));
    }
}

TEST_F(LimitsTest, WritingNeedsWriteAccessAndNoStructureLock)
{
    // 'C' on 5.1.0 writes; 'P' on 5.2.0 does not; 7.1.0 is not granted at all.
    asUser({{{5, 1, 0}, QStringLiteral("C")}, {{5, 2, 0}, QStringLiteral("P")}});
    EXPECT_TRUE(change(kLimitChange, {5, 1, 0}, "10"));
    EXPECT_FALSE(change(kLimitChange, {5, 2, 0}, "10"));
    EXPECT_FALSE(change(kLimitChange, {7, 1, 0}, "10"));
    // The structure lock refuses even the granted 5.1.0, and its message is the only prompt shown.
    setParameter(QStringLiteral("BLOKUJ_STROM"), QStringLiteral("A"));
    prompts.clear();
    EXPECT_FALSE(change(kLimitChange, {5, 1, 0}, "20"));
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Štruktúra programov je zablokovaná, limit nie je možné "
                                         "zapísať.")});
    // 5.1.0 keeps the 10 from its first change; 5.2.0 was never written and stays empty.
    EXPECT_EQ(limitOf(5, 1, 0), eur("10"));
    EXPECT_EQ(limitOf(5, 2, 0), Money());
}

TEST_F(LimitsTest, AFailedLoadWritesNothing)
{
    // With the 5.1 rows gone, the dialog cannot load the limit it is asked to change.
    exec(QStringLiteral("DELETE FROM PR_LIMIT WHERE KOD1=5 AND KOD2=1"));
    commit();
    EXPECT_FALSE(change(kLimitChange, {5, 1, 0}, "10"));
    // The load failure is the first prompt, captioned EOF, and the last prompt says nothing will
    // be written.
    EXPECT_EQ(prompts.captions().first(), QStringLiteral("EOF"));
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Limit sa nepodarilo načítať, nič sa nezapíše."));
}

TEST_F(LimitsTest, ChangeRefusesRollUpRowsWhileSumOfLimitsIsOn)
{
    selectNode(5, 0, 0);
    W_LIMIT window(nullptr);
    auto* sum = window.findChild<QCheckBox*>(QStringLiteral("CHKSUCETLIMITOV"));
    auto* grid = window.findChild<pr::grid::Grid*>(QStringLiteral("BBROWSERLIMIT"));
    // The warning is answered No, so the box stays unticked and nothing is summed.
    prompts.answer(pr::ui::IDNO);
    sum->click();
    EXPECT_FALSE(sum->isChecked());
    EXPECT_EQ(prompts.captions().first(),
              QStringLiteral("Upozornenie  - Súčasné limity programov a prvkov môžu byť prepísané"));

    setLimit(5, 2, 1, eur("8"));
    // Yes runs the roll-up at once: element 5.2.1's 8 becomes subprogram 5.2's limit and then
    // program 5's.
    prompts.answer(pr::ui::IDYES);
    sum->click();
    ASSERT_TRUE(sum->isChecked());
    EXPECT_EQ(limitOf(5, 2, 0), eur("8"));
    EXPECT_EQ(limitOf(5, 0, 0), eur("8"));

    prompts.clear();
    window.BTN_ZMENA();
    // BTN_ZMENA with no row marked only tells so.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Žiadny riadok nebol označený")});
    const struct {
        int row;
        // Grid rows are counted from 1: row 1 is program 5 and row 3 is subprogram 5.2, and each
        // is refused with the message for its level.
        const char* refusal;
    } rows[] = {
        {1, "Je zapnutý checkbox Súčet limitov, limit programu sa vytvorí automaticky ako súčet limitov podprogramov"},
        {3, "Je zapnutý checkbox Súčet limitov, limit podprogramu sa vytvorí automaticky ako súčet limitov prvkov"},
    };
    for (const auto& r : rows) {
        prompts.clear();
        ASSERT_TRUE(grid->GOTO(r.row));
        window.BTN_ZMENA();
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(r.refusal)}) << r.row;
    }
    // An element row opens the dialog.
    ASSERT_TRUE(grid->GOTO(4));
    bool opened = false;
    // Only the element row on grid row 4 opens the dialog; the handler checks the code it loaded
    // and leaves.
    WhenDialogShows<D_LIMIT> close([&](D_LIMIT& d) {
        opened = d.P_KODEU() == QStringLiteral("  5 2 1");
        d.BTN_NAVRAT();
    });
    window.BTN_ZMENA();
    EXPECT_TRUE(opened);
}

// "Súčet limitov" stays ticked only while the roll-up is done: refused for
// want of rights or failed in the database, it clears; with no program
// selected there is nothing to sum.
TEST_F(LimitsTest, SumOfLimitsClearsWhenTheRollUpIsNotDone)
{
    // Clicks the box and reports whether it is still ticked once any confirmation and roll-up have
    // run.
    const auto tick = [](W_LIMIT& window) {
        auto* sum = window.findChild<QCheckBox*>(QStringLiteral("CHKSUCETLIMITOV"));
        sum->click();
        return sum->isChecked();
    };
    setLimit(5, 2, 1, eur("8"));
    // The trigger aborts every UPDATE on PR_LIMIT, so the roll-up fails in the database after Yes.
    exec(QStringLiteral("CREATE TRIGGER refuse_limit BEFORE UPDATE ON PR_LIMIT "
                        "BEGIN SELECT RAISE(ABORT, 'Zápis odmietnutý'); END"));
    commit();
    selectNode(5, 0, 0);
    {
        W_LIMIT window(nullptr);
        prompts.answer(pr::ui::IDYES);
        EXPECT_FALSE(tick(window));
        // The box clears and subprogram 5.2 keeps its empty limit.
        EXPECT_EQ(limitOf(5, 2, 0), Money());
    }
    // The trigger is dropped so that the second case fails on rights alone.
    exec(QStringLiteral("DROP TRIGGER refuse_limit"));
    commit();
    asUser({{{5, 1, 0}, QStringLiteral("C")}});
    selectNode(5, 1, 0);
    {
        W_LIMIT window(nullptr);
        prompts.clear();
        prompts.answer(pr::ui::IDYES);
        EXPECT_FALSE(tick(window));
        // The rights refusal is the last prompt, and again nothing is summed.
        EXPECT_EQ(prompts.captions().last(), QStringLiteral("Prístupové práva"));
        EXPECT_EQ(limitOf(5, 2, 0), Money());
    }
    selectNode(0, 0, 0);
    W_LIMIT root(nullptr);
    // With the root selected there is no program to sum, so the box cannot be ticked.
    EXPECT_FALSE(root.findChild<QCheckBox*>(QStringLiteral("CHKSUCETLIMITOV"))->isEnabled());
}
