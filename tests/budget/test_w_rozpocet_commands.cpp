// The budget page's record commands on the real widgets: their refusals,
// the line they hand to the record dialog, and where the list stands after
// the dialog's answer.

#include "pagefixture.h"

#include "core/config/userinfo.h"

using pr::budget::aBudgetRows;
namespace RecordAnswer = pr::budget::RecordAnswer;
using pr::core::aUserInfo;

namespace {

using Command = void (pr::budget::W_ROZPOCET::*)();

// One row of the refusal table: the label printed with any failed expectation, the arrangement
// that brings the page to the refused state, the page command called through a member pointer, and
// the exact text the single warning box must carry.
struct Refusal {
    const char* name;
    std::function<void()> setup;
    Command command;
    QString message;
};

} // namespace

// All cases run on one page and one database in the table's order, so each pass first resets what
// a case may change and what is asserted: the table name, the marker in E_DRUHOPERACIE, and the
// recorded prompts and dialog calls.
TEST_F(BudgetPage, RefusalsShowOneBoxAndChangeNothing)
{
    using W = pr::budget::W_ROZPOCET;
    const QString regularText = QStringLiteral("Úprava riadnehom rozpočtu je možná iba v programe PLANOR KV ");
    // Shared by the three regular-budget cases, which differ only in the command: regular(), then
    // fill(5, 1) and the cursor on row 2.
    const auto regularYear = [this] {
        regular();
        fill(5, 1);
        grid().GOTO(2);
    };
    const Refusal cases[] = {
        {"New in the regular budget", regularYear, &W::NOVY, regularText},
        {"Change in the regular budget", regularYear, &W::ZMENA, regularText},
        {"Delete in the regular budget", regularYear, &W::VYMAZ, regularText},
        {"New on a program, a line selected",
         [this] {
             // Only the program code is filled, and the cursor is put on the row of the first
             // line, so the refusal comes with a line selected.
             fill(5);
             grid().GOTO(rowOf(lines[0]));
         },
         &W::NOVY,
         QStringLiteral("Nie je možné vytvoriť rozpočtový záznam pre program, je nutné vytvoriť aspoň jeden podprogram")},
        {"New on a subprogram with elements", [this] { fill(5, 1); }, &W::NOVY,
         QStringLiteral("Nie je možné vytvoriť rozpočtový záznam pre podprogram, ktorý obsahuje prvok")},
        {"New on a header row", [this] { fill(5, 2); }, &W::NOVY,
         QStringLiteral("Vytvorenie novej položky vyžaduje nastavenie na záznam rozpočtu")},
        {"Change on a header row", [this] { fill(5, 2); }, &W::ZMENA,
         QStringLiteral("Zmena vyžaduje nastavenie na záznam rozpočtu")},
        {"View on a header row", [this] { fill(5, 2); }, &W::POHLAD,
         QStringLiteral("Pohľad vyžaduje nastavenie na záznam rozpočtu")},
        {"Delete on a header row", [this] { fill(5, 2); }, &W::VYMAZ,
         QStringLiteral("Vymazanie vyžaduje nastavenie na záznam rozpočtu")},
        {"Change without a row", [this] { fill(5, 3); }, &W::ZMENA,
         QStringLiteral("Žiadny riadok nebol označený")},
        {"Delete without a row", [this] { fill(5, 3); }, &W::VYMAZ,
         QStringLiteral("Žiadny riadok nebol označený")},
    };
    // Node 5.3.0 is added and committed once before the loop; the two cases without a row fill (5,
    // 3), which has no lines.
    addNode(5, 3, 0, Y);
    commit();
    for (const Refusal& c : cases) {
        // Reset on every pass so each case starts from the same table name, whatever an earlier
        // case's setup left behind.
        aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R");
        c.setup();
        page->E_DRUHOPERACIE(QStringLiteral("před"));
        prompts.clear();
        calls.clear();
        (page.get()->*c.command)();
        EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Upozornenie")}) << c.name;
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.name;
        // No recorded call means the record dialog was never opened for a refused command.
        EXPECT_TRUE(calls.isEmpty()) << c.name;
        EXPECT_EQ(page->E_DRUHOPERACIE(), QStringLiteral("před")) << c.name;
    }
}

TEST_F(BudgetPage, RecordCommandsHandTheSelectedLineToTheDialog)
{
    addNode(5, 3, 0, Y);
    commit();
    // New on an empty element list starts from the node.
    fill(5, 3);
    page->NOVY();
    // View works in the regular budget.
    regular();
    fill(5, 1);
    grid().GOTO(rowOf(regularLine));
    page->POHLAD();
    // Set back after regular(), so the next NOVY and ZMENA work on ROZP3R.
    aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R");
    fill(5, 2);
    grid().GOTO(2);
    page->NOVY();
    page->ZMENA();
    // Calls are recorded in the order the commands ran; NOVY on a selected line hands that line,
    // the same as ZMENA.
    EXPECT_EQ(calls, (QList<RecordCall>{{"NOVY", -1}, {"POHLAD", regularLine}, {"NOVY", lines[3]}, {"ZMENA", lines[3]}}));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(BudgetPage, TheAnswerOfChangeDecidesTheReload)
{
    // Each opening adds a line to the element, so a reload shows one more row.
    onOpen = [this] { addLine({.kod3 = 2, .popis = QStringLiteral("Z")}); commit(); };
    // Element header and two lines, hence three rows.
    fill(5, 1, 2);
    ASSERT_EQ(aBudgetRows().size(), 3u);

    grid().GOTO(3);
    answers << RecordAnswer::NothingToReload;
    // The first opening adds a line, but NothingToReload leaves the list as read, so there are
    // still 3 rows and the cursor stays on row 3.
    page->ZMENA();
    EXPECT_EQ(aBudgetRows().size(), 3u);
    EXPECT_EQ(current(), 3);

    answers << RecordAnswer::ReloadWithoutPosition;
    // The second opening adds another line; the reload shows 3 + 2 = 5 rows and puts the cursor on
    // row 1.
    page->ZMENA();
    EXPECT_EQ(aBudgetRows().size(), 5u);
    EXPECT_EQ(current(), 1);

    // Any other answer: back on the line that was opened.
    grid().GOTO(rowOf(lines[1]));
    answers << 424242;
    page->POHLAD();
    // Third opening, third added line: 6 rows, and the cursor is back on lines[1], not on the row
    // number it had.
    EXPECT_EQ(aBudgetRows().size(), 6u);
    EXPECT_EQ(currentLine(), lines[1]);
}

TEST_F(BudgetPage, AfterNewTheListStandsOnTheNewLine)
{
    qint64 added = 0;
    onOpen = [&] {
        added = addLine({.kod3 = 3, .popis = QStringLiteral("Nová")});
        commit();
        answers << added;
    };
    fill(5, 1, 3);
    grid().GOTO(2);
    page->NOVY();
    EXPECT_EQ(currentLine(), added);
}

TEST_F(BudgetPage, DeleteReloadsOnTheLineAboveWhenThatIsALine)
{
    onOpen = [this] {
        // Deletes the line whose ID the dialog was handed, as the dialog would on confirming.
        exec(QStringLiteral("DELETE FROM ROZP3R WHERE ID=?"), {calls.back().lineId});
        commit();
    };
    fill(5, 1, 2);   // element header, A, B
    grid().GOTO(rowOf(lines[1]));
    page->VYMAZ();
    EXPECT_EQ(currentLine(), lines[0]);
    // The deleted line has no row any more, reported as 0.
    EXPECT_EQ(rowOf(lines[1]), 0);

    // Below a header: no line to stand on.
    onOpen = nullptr;
    grid().GOTO(rowOf(lines[0]));
    page->VYMAZ();   // not deleted, but the list is read again all the same
    // With A now directly under the element header, the reload leaves the cursor on row 1, the
    // header.
    EXPECT_EQ(current(), 1);
    // Both VYMAZ calls reached the dialog.
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(BudgetPage, DoubleClickChangesOnlyWhereWritingIsAllowed)
{
    fill(5, 1, 2);
    grid().GOTO(2);
    // With writing not allowed the double click does nothing and says nothing: no call, no prompt.
    aUserInfo().DEF_ZAPIS_POVOLENY = false;
    page->CELLDOUBLECLICK();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(prompts.shown().isEmpty());
    aUserInfo().DEF_ZAPIS_POVOLENY = true;
    page->CELLDOUBLECLICK();
    // Row 2 of fill(5, 1, 2) is the first line, so ZMENA gets lines[0].
    EXPECT_EQ(calls, (QList<RecordCall>{{"ZMENA", lines[0]}}));
}

TEST_F(BudgetPage, WithoutARecordDialogTheCommandsDoNothing)
{
    // An empty opener: no dialog can be opened.
    page->setRecordOpener({});
    fill(5, 1, 2);
    grid().GOTO(2);
    const std::size_t rows = aBudgetRows().size();
    exec(QStringLiteral("DELETE FROM ROZP3R"));
    commit();
    page->VYMAZ();
    page->ZMENA();
    EXPECT_EQ(aBudgetRows().size(), rows);
    EXPECT_TRUE(prompts.shown().isEmpty());
}
