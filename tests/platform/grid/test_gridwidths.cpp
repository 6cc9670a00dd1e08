// Column widths that follow the texts where the grid has room: short codes
// whole before long names, names whole in a wide window, the defined widths
// where there is no room, a long list measured after its first screen, and
// a width the user dragged kept.

#include "platform/grid/arrayserver.h"
#include "platform/grid/grid.h"
#include "support/cellfit.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace pr::grid;

namespace {

const QString kLongName = QStringLiteral("Doprava a miestne komunikácie mesta Horná Lúka");

// Program headers (TYP 1) in bold above item lines with a four-character source.
std::shared_ptr<ArrayServer> budgetLike(int items)
{
    auto s = std::make_shared<ArrayServer>(
        QStringList{QStringLiteral("TYP"), QStringLiteral("PROGRAM"), QStringLiteral("ZDROJ"), QStringLiteral("POPIS")});
    s->appendRow({1, QStringLiteral("5\r\n") + kLongName, QString(), QString()});
    const QString sources[] = {QStringLiteral("0000"), QStringLiteral("11T1"), QStringLiteral("41")};
    for (int i = 0; i < items; ++i)
        s->appendRow({4, QString(), sources[i % 3], QStringLiteral("Položka %1").arg(i + 1)});
    return s;
}

class GridWidths : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        grid = new Grid(&window, QStringLiteral("BBROWSER1"));
        define(budgetLike(6));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void define(std::shared_ptr<ArrayServer> rows)
    {
        grid->use(std::move(rows));
        auto program = DataColumn::ofField(QStringLiteral("PROGRAM"), QStringLiteral("Program"), u'M', 80);
        QFont bold = grid->view()->font();
        bold.setBold(true);
        program.fontConditions.push_back(makeFontCondition(fieldIn(QStringLiteral("TYP"), {1}), bold));
        grid->addColumn(program);
        grid->addColumn(DataColumn::ofField(QStringLiteral("ZDROJ"), QStringLiteral("Zdroj"), u'M', 30));
        grid->addColumn(DataColumn::ofField(QStringLiteral("POPIS"), QStringLiteral("Popis"), u'M', 120));
        grid->setRowHeight(28);
        grid->setSelector(true);
        grid->recalculate();
    }

    void widen(int width)
    {
        window.resize(width, 300);
        grid->setGeometry(0, 0, width, 300);
        QApplication::processEvents();
    }

    bool whole(int row, int column) const
    {
        return showsWhole(grid->view(), grid->view()->model()->index(row, column));
    }

    QWidget window;
    Grid* grid = nullptr;
};

} // namespace

TEST_F(GridWidths, TextsShowWholeWhereTheGridHasRoomTheShortestFirst)
{
    ASSERT_FALSE(whole(1, 1)) << "\"0000\" does not fit the defined 30 pixels";
    // The window's width beside the viewport (frame and row selector), and
    // the columns' own widths, each at least its caption's, in a narrow window.
    widen(1600);
    const int chrome = grid->width() - grid->view()->viewport()->width();
    widen(100);
    const int own[] = {grid->view()->columnWidth(0), grid->view()->columnWidth(1), grid->view()->columnWidth(2)};
    EXPECT_EQ(own[0], 80);
    EXPECT_GE(own[1], 30);
    EXPECT_EQ(own[2], 120);
    const int defined = own[0] + own[1] + own[2];
    const struct {
        int room;   // pixels beyond the defined widths
        bool sourceWhole;
        bool nameWhole;
    } cases[] = {
        {0, false, false},
        {10, true, false},   // the sources first, the name takes what is left
        {1400, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        widen(defined + chrome + c.room);
        for (int row : {1, 2})
            EXPECT_EQ(whole(row, 1), c.sourceWhole) << grid->view()->columnWidth(1);
        EXPECT_EQ(whole(0, 0), c.nameWhole) << grid->view()->columnWidth(0);
        EXPECT_EQ(grid->view()->columnWidth(0) + grid->view()->columnWidth(1) + grid->view()->columnWidth(2),
                  c.nameWhole ? grid->view()->horizontalHeader()->length() : defined + c.room)
            << "what room there is goes to the columns";
        EXPECT_GE(grid->view()->columnWidth(2), 120);
        EXPECT_EQ(grid->view()->horizontalScrollBar()->maximum(), 0) << "the columns stay within the window";
    }
    // Narrower again: back to the columns' own widths.
    widen(defined + chrome);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid->view()->columnWidth(c), own[c]) << c;
}

TEST_F(GridWidths, ALongListIsMeasuredAfterItsFirstScreen)
{
    auto rows = budgetLike(5000);
    rows->setValue(4000, QStringLiteral("POPIS"), QStringLiteral("Položka, ktorej popis je zo všetkých najdlhší"));
    grid->rebind(rows);
    widen(1600);
    EXPECT_TRUE(whole(1, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return whole(4000, 2); }, 10000)) << grid->view()->columnWidth(2);
}

TEST_F(GridWidths, AWidthTheUserDraggedStays)
{
    widen(1600);
    ASSERT_TRUE(whole(0, 0));
    grid->view()->horizontalHeader()->resizeSection(0, 90);
    widen(1500);
    EXPECT_EQ(grid->view()->columnWidth(0), 90);
    EXPECT_TRUE(whole(1, 1)) << "the other columns still follow their texts";
    // A new definition forgets it.
    define(budgetLike(6));
    EXPECT_TRUE(whole(0, 0));
}
