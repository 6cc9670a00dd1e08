// The grid on a real view, offscreen: moves and selection calls, frozen
// columns, click events with the grid's name, refills, hidden columns and
// the look of the painted rows.

#include "cellowner.h"
#include "platform/grid/arrayserver.h"
#include "platform/grid/grid.h"
#include "support/qtprinters.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace pr::grid;

namespace {

// Six names with accented letters cycle over the rows (row i takes name i % 6), so compared and
// painted texts include characters outside ASCII.
const QString kNames[] = {QStringLiteral("Doprava"), QStringLiteral("Údržba ciest"), QStringLiteral("Školstvo"),
                          QStringLiteral("Šport a kultúra"), QStringLiteral("Životné prostredie"),
                          QStringLiteral("Sociálne služby – ďalšie")};

// Rows with an ID, a node code, a text and an amount; IDs 801, 802, …
std::shared_ptr<ArrayServer> rowsOf(int count, int firstId = 801)
{
    // RU is stored as text with two decimals, 1000 + i * 12.5, so record 3 (i = 2) holds
    // "1025.00".
    auto s = std::make_shared<ArrayServer>(QStringList{QStringLiteral("ID"), QStringLiteral("KOD"),
                                                       QStringLiteral("POPIS"), QStringLiteral("RU")});
    // KOD is i % 7 + 1, right-aligned to width three, so record 2's code is "  2" and the paint
    // test can pick that row out by prefix.
    for (int i = 0; i < count; ++i)
        s->appendRow({firstId + i, QStringLiteral("%1").arg(i % 7 + 1, 3), kNames[i % 6],
                      QString::number(1000 + i * 12.5, 'f', 2)});
    return s;
}

class GridFixture : public ::testing::Test {
protected:
    // The grid's parent is the owner, so owner.findChild finds it by name and its cell events
    // reach the CellOwner slots. Showing the window and waiting until it is exposed gives
    // visualRect and scrolling real geometry.
    void SetUp() override
    {
        owner.resize(520, 300);
        grid = new Grid(&owner, QStringLiteral("BBROWSER1"));
        grid->setGeometry(0, 0, 520, 300);
        define(rowsOf(40));
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }

    // Columns are added after use(), in view order: position, KOD, ID, POPIS, RU. Tests address
    // them by these indices; for example, column 3 is POPIS at width 220.
    void define(std::shared_ptr<ArrayServer> source)
    {
        rows = std::move(source);
        grid->use(rows);
        // The first column computes the record number instead of reading a field. Its caption's
        // \r\n becomes a line break in the header.
        grid->addColumn(DataColumn::ofValue([](const RowView& r) { return r.recNo(); }, QStringLiteral("P.\r\nč."),
                                            u'N', 30));
        grid->addColumn(DataColumn::ofField(QStringLiteral("KOD"), QStringLiteral("Kód"), u'C', 60));
        // Width 0 hides the ID column, while its value stays readable through RawValueRole.
        grid->addColumn(DataColumn::ofField(QStringLiteral("ID"), QStringLiteral("ID"), u'N', 0));
        grid->addColumn(DataColumn::ofField(QStringLiteral("POPIS"), QStringLiteral("Popis"), u'M', 220));
        grid->addColumn(DataColumn::ofField(QStringLiteral("RU"), QStringLiteral("Rozpočet"), u'N', 200));
        // Row height 20 and caption height 35 are the figures the height and frozen-header checks
        // compare with. setSelector(true) shows the row selector, and the frozen view sits to its
        // right.
        grid->setRowHeight(20);
        grid->setCaptionHeight(35);
        grid->setSelector(true);
        grid->recalculate();
    }

    QTableView* view() const { return grid->view(); }
    // What the window system sends for a double click: a click, then a
    // press that comes as a double click, then the release.
    static void doubleClick(QWidget* viewport, QPoint at)
    {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }
    // Gives the centre of a cell in view coordinates, where simulated clicks land. Row and column
    // are 0-based model indices, not record numbers.
    QPoint cellCentre(QTableView* v, int row, int column) const { return v->visualRect(v->model()->index(row, column)).center(); }

    CellOwner owner;
    Grid* grid = nullptr;
    std::shared_ptr<ArrayServer> rows;
};

} // namespace

// Holds one movement sequence with the record number and first selected row expected afterwards; 0
// means no row.
struct MoveCase {
    const char* what;
    void (*move)(Grid&);
    int recNo;     // RECNO afterwards
    int selected;  // SELECTIONFIRSTROW afterwards
};

TEST_F(GridFixture, MovesSelectTheRowTheyReach)
{
    // SKIP past the last record leaves RECNO at count + 1 (41) with no row selected, and SKIP(-1)
    // from there returns to 40. SKIP back stops at the first record, and GOTO outside 1..40 leaves
    // the current row alone.
    const MoveCase cases[] = {
        {"nothing chosen after binding", [](Grid&) {}, 0, 0},
        {"GOTOP", [](Grid& g) { g.GOTOP(); }, 1, 1},
        {"SKIP from nothing", [](Grid& g) { g.SKIP(); }, 1, 1},
        {"SKIP", [](Grid& g) { g.GOTOP(); g.SKIP(); g.SKIP(); }, 3, 3},
        {"SKIP back", [](Grid& g) { g.GOTO(10); g.SKIP(-4); }, 6, 6},
        {"SKIP back before the first", [](Grid& g) { g.GOTO(2); g.SKIP(-5); }, 1, 1},
        {"GOBOTTOM", [](Grid& g) { g.GOBOTTOM(); }, 40, 40},
        {"SKIP past the last", [](Grid& g) { g.GOBOTTOM(); g.SKIP(); }, 41, 0},
        {"SKIP back from past the last", [](Grid& g) { g.GOBOTTOM(); g.SKIP(); g.SKIP(-1); }, 40, 40},
        {"GOTO", [](Grid& g) { g.GOTO(17); }, 17, 17},
        {"GOTO out of range keeps the row", [](Grid& g) { g.GOTO(5); g.GOTO(0); g.GOTO(41); }, 5, 5},
    };
    EXPECT_EQ(grid->RECNO(), 1) << "a fresh row array stands on its first row";
    EXPECT_EQ(grid->SELECTIONFIRSTROW(), 1);
    for (const MoveCase& c : cases) {
        // Putting the source on record 0 and letting the grid follow it brings each case back to
        // "nothing chosen", so the cases don't depend on one another.
        rows->setRecNo(0);
        grid->followSource();
        c.move(*grid);
        EXPECT_EQ(grid->RECNO(), c.recNo) << c.what;
        EXPECT_EQ(grid->SELECTIONFIRSTROW(), c.selected) << c.what;
        // With single selection, the walk through selected rows ends after the first one.
        EXPECT_EQ(grid->SELECTIONNEXTROW(), 0) << c.what;
        EXPECT_EQ(rows->recNo(), c.recNo) << c.what << ": the source stands on the same row";
        if (c.selected > 0) {
            // The view's current index is 0-based, one less than the record number.
            EXPECT_EQ(view()->currentIndex().row(), c.selected - 1) << c.what;
            const QRect shown = view()->visualRect(view()->currentIndex());
            EXPECT_TRUE(view()->viewport()->rect().intersects(shown)) << c.what << ": scrolled into view";
        }
    }
}

TEST_F(GridFixture, PositioningLoopEndsWhetherOrNotTheIdIsFound)
{
    // Go to the first row, then SKIP until the first selected row is 0 or holds the id.
    auto find = [&](int id) {
        // The loop stops on 0, which SELECTIONFIRSTROW gives once SKIP runs past the last row. The
        // guard only keeps a broken grid from spinning forever.
        grid->GOTOP();
        for (int guard = 0; guard < 1000; ++guard) {
            const int n = grid->SELECTIONFIRSTROW();
            // SELECTIONFIRSTROW counts from 1, so the source row index is n - 1.
            if (n == 0 || rows->value(n - 1, u"ID").toInt() == id)
                return n;
            grid->SKIP();
        }
        return -1;
    };
    // IDs start at 801, so ID 812 is record 12 and the grid stays there. ID 5 never matches, so
    // the loop ends at 0 after passing the end. An empty source gives 0 at once.
    EXPECT_EQ(find(812), 12);
    EXPECT_EQ(grid->RECNO(), 12);
    EXPECT_EQ(find(5), 0);
    grid->rebind(rowsOf(0));
    EXPECT_EQ(find(812), 0);
    EXPECT_EQ(grid->RECNO(), 0);
}

TEST_F(GridFixture, MultiSelectionWalksTheSelectedRowsInOrder)
{
    // Rows added with selectAlso come back from SELECTIONFIRSTROW and SELECTIONNEXTROW in
    // ascending order (4, 9, 30), while RECNO stays on the row GOTO reached.
    grid->setMultiSelection(true);
    grid->GOTO(9);
    grid->selectAlso(4);
    grid->selectAlso(30);
    EXPECT_EQ(grid->SELECTIONFIRSTROW(), 4);
    EXPECT_EQ(grid->SELECTIONNEXTROW(), 9);
    EXPECT_EQ(grid->SELECTIONNEXTROW(), 30);
    EXPECT_EQ(grid->SELECTIONNEXTROW(), 0);
    EXPECT_EQ(grid->RECNO(), 9);

    // Ctrl-click adds a row the user picks.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::ControlModifier, cellCentre(view(), 1, 1));
    // The Ctrl-click on view row 1 adds record 2, which now comes first.
    EXPECT_EQ(grid->SELECTIONFIRSTROW(), 2);
    EXPECT_EQ(grid->SELECTIONNEXTROW(), 4);

    // A single-selection grid keeps one row.
    grid->setMultiSelection(false);
    // With multi-selection off, only the row reached by GOTO is reported, not the one passed to
    // selectAlso.
    grid->selectAlso(20);
    grid->GOTO(7);
    EXPECT_EQ(grid->SELECTIONFIRSTROW(), 7);
    EXPECT_EQ(grid->SELECTIONNEXTROW(), 0);
}

TEST_F(GridFixture, FrozenColumnsStayInStepWithScrollingAndSelection)
{
    // Freezing two columns shows a second view over the same model with only columns 0 and 1
    // visible. Its width is therefore 30 + 60 = 90, and its header height matches the caption
    // height.
    grid->setFreeze(2);
    QApplication::processEvents();
    QTableView* frozen = grid->frozenView();
    ASSERT_TRUE(frozen->isVisible());
    EXPECT_FALSE(frozen->isColumnHidden(0));
    EXPECT_FALSE(frozen->isColumnHidden(1));
    for (int c = 2; c < grid->columnCount(); ++c)
        EXPECT_TRUE(frozen->isColumnHidden(c)) << c;
    EXPECT_EQ(frozen->width(), 90);
    EXPECT_EQ(frozen->columnWidth(0), 30);
    EXPECT_EQ(frozen->columnWidth(1), 60);
    EXPECT_EQ(frozen->x(), view()->verticalHeader()->width() + view()->frameWidth()) << "right of the row selector";
    EXPECT_EQ(frozen->horizontalHeader()->height(), 35);

    // Down the list: both views show the same rows.
    grid->GOTO(33);
    // Processing events lets the scroll to record 33 reach both views before their scroll bars are
    // compared.
    QApplication::processEvents();
    EXPECT_GT(view()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->verticalScrollBar()->value(), view()->verticalScrollBar()->value());
    EXPECT_EQ(frozen->visualRect(frozen->model()->index(32, 0)).top(),
              view()->visualRect(view()->model()->index(32, 0)).top());
    // Moving the main view's vertical scroll bar directly still carries over to the frozen view.
    view()->verticalScrollBar()->setValue(37);
    EXPECT_EQ(frozen->verticalScrollBar()->value(), 37);

    // Sideways only the main view moves.
    view()->horizontalScrollBar()->setValue(view()->horizontalScrollBar()->maximum());
    EXPECT_GT(view()->horizontalScrollBar()->value(), 0);
    // Horizontal scrolling is not shared, which keeps the frozen columns in sight.
    EXPECT_EQ(frozen->horizontalScrollBar()->value(), 0);

    // A click in the frozen part selects the row in both.
    grid->GOTOP();
    QApplication::processEvents();
    // View row 2 is record 3. Both views share one selection model, so the click selects the row
    // in the main view too.
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, cellCentre(frozen, 2, 1));
    EXPECT_EQ(grid->RECNO(), 3);
    EXPECT_EQ(grid->SELECTIONFIRSTROW(), 3);
    EXPECT_TRUE(view()->selectionModel()->isRowSelected(2, {}));
    EXPECT_EQ(frozen->selectionModel(), view()->selectionModel());

    // A resized row and a resized frozen column carry over.
    view()->setRowHeight(2, 47);
    // Widening column 1 from 60 to 80 widens the frozen view to 30 + 80 = 110.
    EXPECT_EQ(frozen->rowHeight(2), 47);
    view()->setColumnWidth(1, 80);
    EXPECT_EQ(frozen->columnWidth(1), 80);
    EXPECT_EQ(frozen->width(), 110);

    // Freezing zero columns hides the frozen view.
    grid->setFreeze(0);
    EXPECT_FALSE(frozen->isVisible());
}

TEST_F(GridFixture, ClicksReachTheOwnerWithTheGridsNameAfterTheRowMoved)
{
    // A second grid under the same owner shows that each event carries the name of the grid it
    // came from. processEvents applies the new geometry before clicks are aimed.
    auto* second = new Grid(&owner, QStringLiteral("BBROWSER_UKAZOVATEL"));
    second->setGeometry(0, 150, 520, 150);
    second->use(rowsOf(5, 100));
    second->addColumn(DataColumn::ofField(QStringLiteral("POPIS"), QStringLiteral("Popis"), u'C', 200));
    second->show();
    grid->setGeometry(0, 0, 520, 150);
    QApplication::processEvents();
    // Signals are spied next to the owner's slots, since the grid both calls the owner and emits.
    QSignalSpy clicks(grid, &Grid::cellClicked);
    QSignalSpy doubles(second, &Grid::cellDoubleClicked);

    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cellCentre(view(), 2, 3));
    // Record 5 is view row 4. The double click also produces a plain click, so the owner sees
    // CELLCLICK before CELLDOUBLECLICK, and the latter reports record 5 and column 1, both counted
    // from 1.
    doubleClick(second->view()->viewport(), cellCentre(second->view(), 4, 0));

    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("CELLCLICK BBROWSER1"), QStringLiteral("CELLCLICK BBROWSER_UKAZOVATEL"),
                                        QStringLiteral("CELLDOUBLECLICK BBROWSER_UKAZOVATEL 5 1")}));
    // Each slot already sees the clicked record as RECNO, so the row moves before the owner is
    // called.
    EXPECT_EQ(owner.recNoAtCall, (QList<int>{3, 5, 5}));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toString(), QStringLiteral("BBROWSER1"));
    // For the click on view row 2, model column 3, the signal carries record 3 and column 4: both
    // are counted from 1.
    EXPECT_EQ(clicks[0][1].toInt(), 3);
    EXPECT_EQ(clicks[0][2].toInt(), 4);
    EXPECT_EQ(doubles.count(), 1);
    // Clicks in the second grid leave the first grid's source on record 3.
    EXPECT_EQ(rows->recNo(), 3);

    // An owner without the methods only gets the signals.
    QWidget plain;
    Grid lonely(&plain, QStringLiteral("BBROWSER_MONITOR"));
    lonely.use(rowsOf(3));
    lonely.addColumn(DataColumn::ofField(QStringLiteral("POPIS"), QStringLiteral("Popis"), u'C', 200));
    lonely.resize(300, 120);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    QSignalSpy lonelyClicks(&lonely, &Grid::cellClicked);
    QTest::mouseClick(lonely.view()->viewport(), Qt::LeftButton, {}, cellCentre(lonely.view(), 1, 0));
    EXPECT_EQ(lonelyClicks.count(), 1);
    EXPECT_EQ(lonely.RECNO(), 2);
    // The parent QWidget has no CELLCLICK slot, so nothing reaches owner and its list stays at
    // three calls.
    EXPECT_EQ(owner.calls.size(), 3);

    // An explicit owner wins over the parents.
    lonely.setOwner(&owner);
    QTest::mouseClick(lonely.view()->viewport(), Qt::LeftButton, {}, cellCentre(lonely.view(), 0, 0));
    // After setOwner, calls go to owner even though it isn't the grid's parent.
    EXPECT_EQ(owner.calls.value(3), QStringLiteral("CELLCLICK BBROWSER_MONITOR"));
}

// Describes one refill: the size and first ID of the fresh rows, how the current row is kept, and
// the record expected afterwards.
struct RefillCase {
    const char* what;
    int rowsAfter;
    int firstIdAfter;
    KeepRow keep;
    int expected;
};

TEST_F(GridFixture, RefillComesBackToTheRememberedRow)
{
    // Each case starts on record 12 (ID 812). position keeps 12, clamped to 5 in a five-row list.
    // key finds ID 812 at 812 - 795 + 1 = 18, even with the field written "id", and falls back to
    // the position when no row holds the key. source takes the fresh source's own record, and an
    // empty list gives 0.
    const RefillCase cases[] = {
        {"same position", 40, 801, KeepRow::position(), 12},
        {"position in a shorter list", 5, 801, KeepRow::position(), 5},
        {"key moved down", 40, 795, KeepRow::key(QStringLiteral("id")), 18},
        {"key gone: same position", 40, 900, KeepRow::key(QStringLiteral("ID")), 12},
        {"the source's own row", 40, 801, KeepRow::source(), 1},
        {"empty list", 0, 801, KeepRow::position(), 0},
    };
    for (const RefillCase& c : cases) {
        // Rebinding the original rows first restores 40 rows, so GOTO(12) is valid in every case.
        grid->rebind(rows);
        grid->GOTO(12); // ID 812
        auto fresh = rowsOf(c.rowsAfter, c.firstIdAfter);
        // The fresh source stands on record 1, or on 0 when empty; this is the record that
        // KeepRow::source adopts.
        fresh->setRecNo(c.rowsAfter > 0 ? 1 : 0);
        grid->rebind(fresh, c.keep);
        EXPECT_EQ(grid->RECNO(), c.expected) << c.what;
        EXPECT_EQ(grid->SELECTIONFIRSTROW(), c.expected) << c.what;
        EXPECT_EQ(grid->columnCount(), 5) << c.what << ": columns survive a refill";
        // The column definitions, including the hidden ID column, outlive the rebind.
        EXPECT_TRUE(view()->isColumnHidden(2)) << c.what;
    }
}

TEST_F(GridFixture, RefreshShowsRowsChangedInPlaceAndKeepsTheRow)
{
    grid->GOTO(30);
    rows->setValue(29, QStringLiteral("POPIS"), QStringLiteral("Zmenený popis – ťava"));
    // Removing the first row shifts the edited record 30 to index 28. refresh keeps the record
    // number 30 rather than following the edited row, and shows the new text at index 28.
    rows->removeRow(0);
    grid->refresh();
    EXPECT_EQ(grid->RECNO(), 30);
    EXPECT_EQ(grid->model()->text(28, 3), QStringLiteral("Zmenený popis – ťava"));
    EXPECT_EQ(grid->model()->rowCount(), 39);
    EXPECT_EQ(view()->columnWidth(3), 220) << "widths survive the reset";

    grid->GOTO(39);
    // From the last record, removing the last two rows leaves 37. refresh then moves the current
    // row to the new last record, 37.
    rows->removeRow(38);
    rows->removeRow(37);
    grid->refresh();
    EXPECT_EQ(grid->RECNO(), 37);
}

TEST_F(GridFixture, HiddenColumnsStayReadable)
{
    EXPECT_TRUE(view()->isColumnHidden(2));
    EXPECT_FALSE(view()->isColumnHidden(3));
    EXPECT_EQ(view()->columnWidth(3), 220);
    // Row index 4 holds ID 805 (801 + 4), even though the column is hidden.
    EXPECT_EQ(grid->model()->data(grid->model()->index(4, 2), GridModel::RawValueRole).toInt(), 805);
    // The hidden ID column adds nothing, so three frozen columns still measure 30 + 60 = 90.
    grid->setFreeze(3); // a hidden column inside the frozen part stays hidden there
    EXPECT_TRUE(grid->frozenView()->isColumnHidden(2));
    EXPECT_EQ(grid->frozenView()->width(), 90);
    // A click on row 5 lands on a visible column.
    grid->GOTO(5);
    EXPECT_FALSE(view()->isColumnHidden(view()->currentIndex().column()));
}

TEST_F(GridFixture, TheAutoWidthColumnTakesWhatTheOthersLeave)
{
    // The column is named in lowercase and is still found. At 520 pixels it keeps its defined 220.
    // After widening, it takes the viewport width minus 30 + 60 + 200, and hidden ID counts 0, so
    // no horizontal scrolling remains.
    grid->setAutoWidthColumn(QStringLiteral("popis"));
    EXPECT_EQ(view()->columnWidth(3), 220) << "never narrower than defined";
    owner.resize(900, 300);
    grid->resize(900, 300);
    QApplication::processEvents();
    EXPECT_EQ(view()->columnWidth(3), view()->viewport()->width() - (30 + 60 + 200));
    EXPECT_EQ(view()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(GridFixture, MemoCellsWrapAndRowsGrowToFit)
{
    // Record 1 gets a memo long enough to wrap in the 220-pixel POPIS column. Record 2 gets a long
    // text in KOD, a 'C' column, to show that such columns don't wrap.
    rows->setValue(0, QStringLiteral("POPIS"),
                   QStringLiteral("Rekonštrukcia miestnej komunikácie na Hlavnej ulici vrátane chodníkov, "
                                  "verejného osvetlenia a dažďovej kanalizácie v celej dĺžke"));
    rows->setValue(1, QStringLiteral("KOD"), QStringLiteral("kód, ktorý je dlhší než jeho stĺpec a nezalomí sa"));
    // Both switches are set, then refresh and processEvents let the visible rows be measured.
    grid->setWordBreakInMemo(true);
    grid->setRowHeightVariable(true);
    grid->refresh();
    QApplication::processEvents();
    // More than twice the fixed height of 20 means at least a third line was laid out.
    EXPECT_GT(view()->rowHeight(0), 20 + 20) << "the memo wraps onto several lines";
    EXPECT_EQ(view()->rowHeight(1), 20) << "a text column does not wrap";
    EXPECT_EQ(view()->rowHeight(2), 20);

    // The frozen view takes over row 0's grown height.
    grid->setFreeze(1);
    QApplication::processEvents();
    EXPECT_EQ(grid->frozenView()->rowHeight(0), view()->rowHeight(0));
}

TEST_F(GridFixture, RowsAreMeasuredWhenTheyComeIntoView)
{
    // With 3000 long memos, only rows brought into view are measured. Record 3000 keeps height 20
    // until GOBOTTOM shows it.
    auto many = rowsOf(3000);
    for (int r = 0; r < many->rowCount(); ++r)
        many->setValue(r, QStringLiteral("POPIS"),
                       QStringLiteral("Dlhý popis riadku %1, ktorý sa do šírky stĺpca nezmestí a zalomí sa "
                                      "na niekoľko riadkov – ťažká skúška").arg(r + 1));
    grid->rebind(many);
    grid->setWordBreakInMemo(true);
    grid->setRowHeightVariable(true);
    QApplication::processEvents();
    EXPECT_GT(view()->rowHeight(0), 20);
    EXPECT_EQ(view()->rowHeight(2999), 20) << "rows out of sight are left alone";
    grid->GOBOTTOM();
    QApplication::processEvents();
    EXPECT_GT(view()->rowHeight(2999), 20);
    EXPECT_EQ(view()->verticalScrollBar()->value(), view()->verticalScrollBar()->maximum())
        << "the last row stays in sight after the rows above it grew";
    EXPECT_TRUE(view()->viewport()->rect().contains(view()->visualRect(view()->currentIndex())));
}

TEST_F(GridFixture, PaintedRowsShowTheirConditions)
{
    const QColor odd(200, 227, 241), header(120, 120, 255);
    grid->addColorCondition(makeColorCondition(oddRows(), QColor(), odd));
    // fieldStartsWith matches the padded code, so records 2, 9, 16 … (KOD "  2") are candidates
    // for the header colour.
    grid->addColorCondition(makeColorCondition(fieldStartsWith(QStringLiteral("KOD"), QStringLiteral("  2")),
                                               Qt::black, header));
    grid->setSelector(false);
    // Going to the bottom and back leaves record 1 current and the view scrolled to the top.
    grid->GOBOTTOM();
    grid->GOTOP();
    QApplication::processEvents();
    // The viewport is grabbed once. Each reading takes the pixel three points inside the top-left
    // corner of the RU cell, which keeps it off the grid lines, and devicePixelRatio turns logical
    // points into image pixels.
    const QImage shot = view()->viewport()->grab().toImage();
    auto pixelOf = [&](int row) {
        const QRect r = view()->visualRect(view()->model()->index(row, 4));
        return shot.pixelColor(QPoint(r.left() + 3, r.top() + 3) * shot.devicePixelRatio());
    };
    // Row 1 is selected; row 2 carries KOD "  2" (the first condition that
    // holds wins: odd rows come first in the list).
    EXPECT_EQ(pixelOf(1), header);
    // Record 3 is odd and its KOD is "  3", so only the odd-rows colour applies. Record 4 matches
    // neither condition.
    EXPECT_EQ(pixelOf(2), odd);
    EXPECT_NE(pixelOf(3), odd);
    EXPECT_NE(pixelOf(0), pixelOf(3)) << "the selected row is highlighted";

    // With blending, the selected odd row shows half highlight, half its colour.
    grid->setAlphaBlendRatio(50);
    const QImage blended = view()->viewport()->grab().toImage();
    const QRect first = view()->visualRect(view()->model()->index(0, 4));
    const QColor shown = blended.pixelColor(QPoint(first.left() + 3, first.top() + 3) * blended.devicePixelRatio());
    const QColor highlight = view()->palette().color(QPalette::Active, QPalette::Highlight);
    // A tolerance of 2 per channel allows for rounding in the 50% mix of highlight and odd colour.
    EXPECT_NEAR(shown.red(), (highlight.red() + odd.red()) / 2, 2);
    EXPECT_NEAR(shown.green(), (highlight.green() + odd.green()) / 2, 2);
    EXPECT_NEAR(shown.blue(), (highlight.blue() + odd.blue()) / 2, 2);

    // Even a blend that asks for all of the background leaves the selected
    // row standing out, and its text is dark enough to read on it.
    grid->setAlphaBlendRatio(100);
    const QImage full = view()->viewport()->grab().toImage();
    const QColor fullShown = full.pixelColor(QPoint(first.left() + 3, first.top() + 3) * full.devicePixelRatio());
    EXPECT_NE(fullShown, odd);
    // The scan keeps the darkest grey level over the cell; only dark text can push it below 100.
    int darkest = 255;
    // Intersecting with the viewport keeps the scan within the grabbed image.
    const QRect inside = first.adjusted(2, 2, -2, -2) & view()->viewport()->rect(); // without the grid lines
    for (int x = inside.left(); x <= inside.right(); ++x) {
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            darkest = std::min(darkest, qGray(full.pixel(QPoint(x, y) * full.devicePixelRatio())));
    }
    EXPECT_LT(darkest, 100) << darkest << ": the text is drawn dark, not in the highlight's white";
}

TEST_F(GridFixture, WithoutTheFocusTheCurrentRowIsTintedNotSelected)
{
    // With inactive selection off, a grid without focus marks the current row but not as a
    // selection. A line edit in the same window takes the focus away.
    grid->setInactiveSelection(false);
    grid->GOTO(2);
    QLineEdit elsewhere(view()->window());
    elsewhere.show();
    elsewhere.setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(view()->hasFocus());
    // Each call grabs afresh, because the focus changes between readings.
    const auto pixelOf = [this](int row) {
        const QImage shot = view()->viewport()->grab().toImage();
        const QRect r = view()->visualRect(view()->model()->index(row, 4));
        return shot.pixelColor(QPoint(r.left() + 3, r.top() + 3) * shot.devicePixelRatio());
    };
    const QColor highlight = view()->palette().color(QPalette::Active, QPalette::Highlight);
    // Record 2 (view row 1) is current, and record 4 serves as an ordinary row to compare against.
    const QColor current = pixelOf(1);
    EXPECT_NE(current, pixelOf(3)) << "the current row stands out";
    EXPECT_NE(current, highlight) << "but is not shown as a selection";

    view()->setFocus();
    QApplication::processEvents();
    // Once the view has focus again, the current row is painted in the highlight colour.
    EXPECT_EQ(pixelOf(1), highlight);
}

TEST_F(GridFixture, KeyboardMovesTheCurrentRowAndTheSource)
{
    // GOTO(5), the three arrow keys and Ctrl+End each change the current row, which gives at least
    // five signals; the last one carries record 40.
    QSignalSpy moved(grid, &Grid::currentRowChanged);
    grid->GOTO(5);
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Down);
    QTest::keyClick(view(), Qt::Key_Down);
    QTest::keyClick(view(), Qt::Key_Up);
    // Down, down, up from record 5 ends on 6, and the source follows.
    EXPECT_EQ(grid->RECNO(), 6);
    EXPECT_EQ(grid->SELECTIONFIRSTROW(), 6);
    EXPECT_EQ(rows->recNo(), 6);
    QTest::keyClick(view(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->RECNO(), 40);
    ASSERT_GE(moved.count(), 5);
    EXPECT_EQ(moved.last().at(0).toInt(), 40);
}
