// The column sets of the budget list and the summary, the header rows' look,
// the crown conversions and the positioning on a requested line.

#include "budget/grid/budgetgrid.h"
#include "platform/grid/grid.h"
#include "support/cellfit.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace pr::budget;
using pr::text::Money;

namespace {

// Collects the captions in column order, so a test compares the whole column set at once,
// including repeats such as the two "FK" captions of the HS order.
QStringList captions(const pr::grid::Grid& grid)
{
    QStringList out;
    for (int i = 0; i < grid.columnCount(); ++i)
        out << grid.column(i).caption;
    return out;
}

// Three rows: a subprogram header and two budget lines with POCC 812 and 813 (their TYP left at
// its default). Row 1 spends 120.50 of a 100.00 budget, so its remainder is -20.50. Row 2's limit
// of 500.00 lies below its budget of 620.00, so its summary difference is -120.00. Rows 0 and 1
// share organisation "7", which lets the ORG column show that it blanks headers.
BudgetRows sampleRows()
{
    BudgetRows rows(3);
    rows[0].TYP = TYP_SUBPROGRAM;
    rows[0].PROGRAM1 = QStringLiteral("5");
    rows[0].PODPROGRAM = QStringLiteral("12");
    rows[0].PODPROGRAMPopis = QStringLiteral("Cesty");
    rows[0].RU = Money::fromCents(22050);
    rows[0].REZERVA1 = QStringLiteral("7");
    rows[1].POCC = 812;
    rows[1].FK = QStringLiteral("01110");
    rows[1].RU = Money::fromCents(10000);
    rows[1].CERPANIE = Money::fromCents(12050);
    rows[1].REZERVA1 = QStringLiteral("7");
    rows[2].POCC = 813;
    rows[2].LIMIT = Money::fromCents(50000);
    rows[2].RU = Money::fromCents(62000);
    return rows;
}

} // namespace

// Each case builds a fresh grid and compares the full caption list, so any added, dropped or
// reordered column fails here. POCC and typ follow the value columns in every case, and ORG closes
// the list unless organisation is false.
TEST(BudgetGrid, ColumnsFollowTheNodeTheOrderAndTheCheckBoxes)
{
    const BudgetRows rows = sampleRows();
    const QStringList tail = {QStringLiteral("POCC"), QStringLiteral("typ")};
    // Designated initializers leave unnamed settings at their defaults. The "unknown order" case
    // shows what those defaults include: the Program and Podprogram columns and ORG, but no Prvok,
    // crown or drawing columns.
    const struct {
        const char* name;
        BudgetGridSettings settings;
        QStringList expected;
    } cases[] = {
        {"HS order at the root, all extras",
         {.elementColumn = true, .order = QStringLiteral("HS"), .crowns = true, .drawing = true},
         {"Program", "Podprogram", "Prvok", "HS", "EK", "Analytika", "FK", "Zdroj", "FK", "Rozpočet v Eur",
          "Rozpočet v Sk", "Čerpanie", "Zostatok", "POCC", "typ", "ORG"}},
        {"FK order, a subprogram selected",
         {.programColumn = false, .order = QStringLiteral("FK")},
         {"Podprogram", "FK", "EK", "Analytika", "Zdroj", "HS", "Popis", "Rozpočet v Eur", "POCC", "typ", "ORG"}},
        {"EK order, an element selected, no organisations",
         {.programColumn = false, .subprogramColumn = false, .elementColumn = true, .order = QStringLiteral("EK"),
          .organisation = false},
         {"Prvok", "EK", "Od Sk Tr Pt", "Analytika", "Zdroj", "HS", "Popis", "Rozpočet v Eur", "POCC", "typ"}},
        {"an unknown order has no classification columns",
         {.order = QStringLiteral("XY")},
         {"Program", "Podprogram", "Rozpočet v Eur", "POCC", "typ", "ORG"}},
    };
    for (const auto& c : cases) {
        pr::grid::Grid grid;
        // The order picks the classification columns and their sequence. HS, FK and EK each lead
        // with their own code, while an unrecognised order such as "XY" adds none. crowns adds
        // "Rozpočet v Sk", and drawing adds Čerpanie and Zostatok.
        ZADEFINUJBBROWSER(grid, rows, c.settings);
        EXPECT_EQ(captions(grid), c.expected) << c.name;
        // The row height stays 28 whatever columns are chosen.
        EXPECT_EQ(grid.rowHeight(), 28) << c.name;
    }
}

TEST(BudgetGrid, HeaderRowsAreBoldOnTheHeaderColourAndValuesComputeFromTheRow)
{
    const BudgetRows rows = sampleRows();
    pr::grid::Grid grid;
    ZADEFINUJBBROWSER(grid, rows, {.order = QStringLiteral("FK"), .drawing = true});
    const auto* model = grid.model();
    const auto cell = [&](int row, const char* column, int role = Qt::DisplayRole) {
        return model->data(model->index(row, grid.columnIndex(QString::fromLatin1(column))), role);
    };
    // A header's PODPROGRAM cell joins PROGRAM1 "5" and PODPROGRAM "12" with a dot and puts the
    // name on a second line.
    EXPECT_EQ(cell(0, "PODPROGRAM").toString(), QStringLiteral("5.12\nCesty"));
    // On a subprogram header the program cell holds only a line break, so it shows two empty
    // lines.
    EXPECT_EQ(cell(0, "PROGRAM").toString(), QStringLiteral("\n"));
    EXPECT_TRUE(cell(0, "RU", Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(cell(1, "RU", Qt::FontRole).value<QFont>().bold());
    // Header and budget-line rows take different FK backgrounds. The exact colours are compared,
    // so a palette change must be made here too.
    EXPECT_EQ(cell(0, "FK", Qt::BackgroundRole).value<QBrush>().color(), QColor(120, 120, 255));
    EXPECT_EQ(cell(1, "FK", Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 30));
    // The display form of "01110" is the splitFk form; the last lines of this file show how
    // shorter codes are padded.
    EXPECT_EQ(cell(1, "FK").toString(), QStringLiteral("01 1 1 0"));
    // The remainder is computed from the row, not stored: RU 100.00 minus CERPANIE 120.50 gives
    // -20.50. The text is trimmed because the displayed value may carry padding.
    EXPECT_EQ(cell(1, "ZOSTATOK").toString().trimmed(), QStringLiteral("-20.50"));
    // The organisation shows on budget lines only.
    EXPECT_EQ(cell(0, "ORG").toString(), QString());
    EXPECT_EQ(cell(1, "ORG").toString(), QStringLiteral("7"));
}

// The fourth argument is the POCC to stand on. 813 is rows[2], yet SELECTIONFIRSTROW reports 3, so
// selection rows count from one. Each call on the same grid resets the selection.
TEST(BudgetGrid, StandsOnTheRequestedLine)
{
    const BudgetRows rows = sampleRows();
    pr::grid::Grid grid;
    ZADEFINUJBBROWSER(grid, rows, {}, 813);
    EXPECT_EQ(grid.SELECTIONFIRSTROW(), 3);
    // A header's POCC 0 never matches; a line that is not there leaves the first row.
    ZADEFINUJBBROWSER(grid, rows, {}, 0);
    EXPECT_EQ(grid.SELECTIONFIRSTROW(), 1);
    ZADEFINUJBBROWSER(grid, rows, {}, 999);
    EXPECT_EQ(grid.SELECTIONFIRSTROW(), 1);
}

// The summary has no typ or ORG column. limits adds Limit and Rozdiel, and crowns adds the "v Sk"
// twin of both the budget and the remainder.
TEST(SummaryGrid, LimitColumnsAndCrownsFollowTheSettings)
{
    const BudgetRows rows = sampleRows();
    pr::grid::Grid grid;
    ZADEFINUJBBROWSERSUMAR(grid, rows,
                           {.elementColumn = true, .crowns = true, .drawing = true, .limits = true, .roundCrowns = false});
    EXPECT_EQ(captions(grid), (QStringList{"Program", "Podprogram", "Prvok", "Limit", "Rozpočet v Eur", "Rozpočet v Sk",
                                           "Rozdiel", "Čerpanie", "Zostatok", "Zostatok v Sk", "POCC"}));
    const auto* model = grid.model();
    const auto text = [&](int row, const char* column) {
        return model->data(model->index(row, grid.columnIndex(QString::fromLatin1(column)))).toString().trimmed();
    };
    // Unlike the list, the summary joins the codes and the name on one line with a blank.
    EXPECT_EQ(text(0, "PODPROGRAM"), QStringLiteral("5.12 Cesty"));
    // The difference is LIMIT minus RU: 500.00 - 620.00 = -120.00.
    EXPECT_EQ(text(2, "ROZDIEL"), QStringLiteral("-120.00"));
    EXPECT_EQ(text(1, "ROZDIEL"), QStringLiteral("0.00"));   // no limit, no difference
    // Summary header rows stay regular weight even with drawing on, unlike the list's bold
    // headers.
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::FontRole).value<QFont>().bold());

    // Redefining the same grid with crowns alone drops Prvok, the limit columns and the drawing
    // columns, leaving one crown column.
    ZADEFINUJBBROWSERSUMAR(grid, rows, {.crowns = true});
    EXPECT_EQ(captions(grid),
              (QStringList{"Program", "Podprogram", "Rozpočet v Eur", "Rozpočet v Sk", "POCC"}));
}

// In a window with room to spare neither list cuts a source code or a
// program's or subprogram's name.
TEST(BudgetGrid, AWideWindowShowsSourcesAndNamesWhole)
{
    // A program header and a subprogram header with long names, then three lines whose sources
    // differ in length ("0000", "11T1", "41"). POCC runs from 802 to 804.
    BudgetRows rows(5);
    rows[0].TYP = TYP_PROGRAM;
    rows[0].PROGRAM = rows[0].PROGRAM1 = QStringLiteral("5");
    rows[0].PROGRAMPopis = QStringLiteral(" Doprava a miestne komunikácie mesta");
    rows[1].TYP = TYP_SUBPROGRAM;
    rows[1].PROGRAM1 = QStringLiteral("5");
    rows[1].PODPROGRAM = rows[1].PODPROGRAM1 = QStringLiteral("12");
    rows[1].PODPROGRAMPopis = QStringLiteral("Údržba chodníkov a verejných priestranstiev");
    const QString sources[] = {QStringLiteral("0000"), QStringLiteral("11T1"), QStringLiteral("41")};
    for (int i = 2; i < 5; ++i) {
        rows[std::size_t(i)].POCC = 800 + i;
        rows[std::size_t(i)].ZDROJ = sources[i - 2];
        rows[std::size_t(i)].EK = QStringLiteral("635006");
        rows[std::size_t(i)].FKPOPIS = QStringLiteral("Oprava výtlkov");
    }
    const struct {
        const char* list;
        bool summary;
        QStringList columns;
    } cases[] = {{"budget list", false, {"PROGRAM", "PODPROGRAM", "ZDROJ"}},
                 {"summary", true, {"PROGRAM", "PODPROGRAM"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // The grid sits in a real 1600-pixel window that is shown and exposed before measuring.
        // This way the column widths come from an actual layout when showsWhole checks each cell.
        QWidget window;
        window.resize(1600, 600);
        pr::grid::Grid grid(&window);
        grid.setGeometry(0, 0, 1600, 600);
        const BudgetGridSettings settings{.order = QStringLiteral("EK")};
        if (c.summary)
            ZADEFINUJBBROWSERSUMAR(grid, rows, settings);
        else
            ZADEFINUJBBROWSER(grid, rows, settings);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        // Every row of each named column is checked, headers included. On failure the message
        // prints the cell's text.
        for (const QString& name : c.columns)
            for (int row = 0; row < int(rows.size()); ++row)
                EXPECT_TRUE(showsWhole(grid.view(), grid.model()->index(row, grid.columnIndex(name))))
                    << name.toStdString() << " row " << row << ": "
                    << grid.model()->text(row, grid.columnIndex(name)).toStdString();
    }
}

// Each case is euro cents, list crown cents, and unrounded crown cents. The list rounds to whole
// crowns: 100 becomes 3013 unrounded and 3000 in the list, and 5 becomes 151 unrounded but 200 in
// the list. 1 cent gives 30 unrounded but 0 in the list. Negative amounts mirror positive ones,
// and VRATDUALSK must agree with VRATEURO(..., true).
TEST(CrownConversion, TheListRoundsToWholeCrownsTheSummaryAsTheSettingSays)
{
    const struct {
        qint64 euroCents;
        qint64 listCrownCents;
        qint64 summaryUnrounded;
    } cases[] = {{100, 3000, 3013}, {1000, 30100, 30126}, {5, 200, 151}, {-100, -3000, -3013}, {1, 0, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(VRATDUALSK(Money::fromCents(c.euroCents)).cents(), c.listCrownCents) << c.euroCents;
        EXPECT_EQ(VRATEURO(Money::fromCents(c.euroCents), true).cents(), c.listCrownCents) << c.euroCents;
        EXPECT_EQ(VRATEURO(Money::fromCents(c.euroCents), false).cents(), c.summaryUnrounded) << c.euroCents;
    }
    // splitFk pads its result: an empty code gives three blanks, and "045" gives "04 5" followed
    // by two blanks.
    EXPECT_EQ(splitFk(QString()), QStringLiteral("   "));
    EXPECT_EQ(splitFk(QStringLiteral("045")), QStringLiteral("04 5  "));
}
