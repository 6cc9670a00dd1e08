// A cached select as the grid's source: the select's current row and the
// grid's selected row are one, and drawing other rows does not move it.

#include "platform/grid/grid.h"
#include "platform/grid/selectserver.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlselect.h"
#include "support/qtprinters.h"

#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace pr::grid;
using pr::sql::Connection;
using pr::sql::SqlSelect;

namespace {

// Fixture: an embedded database file in a temporary directory with four rows in pr_ciel, a select
// over them ordered by PORCIS, and a grid bound to that select through a SelectServer, with a
// record-number column and a text column.
class SelectGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn = Connection::openEmbedded(dir.filePath(QStringLiteral("g.sqlite")), Connection::OpenMode::CreateIfMissing);
        ASSERT_TRUE(conn);
        ASSERT_TRUE(conn->execute(QStringLiteral("create table pr_ciel (ID varchar(20), PORCIS integer, POPIS varchar(200))")).ok);
        const char* texts[] = {"Zlepšenie stavu ciest", "Údržba zelene v obci", "Kultúrne podujatia – ľudové tradície",
                               "Čistota verejných priestranstiev"};
        // ID is C1..C4 and PORCIS 10, 20, 30, 40, so ordering by PORCIS keeps insertion order and
        // record n holds ID "Cn" and the n-th text.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(conn->execute(QStringLiteral("insert into pr_ciel values(?,?,?)"),
                                      {QStringLiteral("C%1").arg(i + 1), (i + 1) * 10, QString::fromUtf8(texts[i])})
                            .ok);
        conn->commit();
        select = std::make_shared<SqlSelect>(conn.get(), QStringLiteral("select * from pr_ciel order by PORCIS"));
        ASSERT_TRUE(select->execute());

        window.resize(400, 200);
        grid = new Grid(&window, QStringLiteral("BBROWSER_CIEL"));
        grid->resize(400, 200);
        grid->use(std::make_shared<SelectServer>(select));
        // This column shows the record number rather than a field, so model text at row 1, column
        // 0 reads "2": model rows count from 0, record numbers from 1.
        grid->addColumn(DataColumn::ofValue([](const RowView& r) { return r.recNo(); }, QStringLiteral("P.\r\nč."), u'N', 25));
        grid->addColumn(DataColumn::ofField(QStringLiteral("popis"), QStringLiteral("Popis"), u'M', 300));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Members are destroyed in reverse order: window first, then select, conn and last dir, so the
    // connection outlives the select and the database file outlives both.
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    std::shared_ptr<SqlSelect> select;
    QWidget window;
    Grid* grid = nullptr;
};

} // namespace

TEST_F(SelectGrid, TheSelectsRowAndTheGridsRowMoveTogether)
{
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->RECNO(), 1) << "a fresh select stands on its first row";
    EXPECT_EQ(grid->SELECTIONFIRSTROW(), 1);

    // GOTO takes a 1-based record number; record 3 is ID "C3" by the insert order above.
    grid->GOTO(3);
    EXPECT_EQ(select->recNo(), 3);
    EXPECT_EQ(select->text(u"ID"), QStringLiteral("C3"));

    // Drawing reads every row; the select stays where it was.
    QApplication::processEvents();
    // grab() paints the viewport, which makes the model read the values of every visible row; the
    // select's own current row must not follow those reads.
    grid->view()->viewport()->grab();
    EXPECT_EQ(grid->model()->text(3, 1), QStringLiteral("Čistota verejných priestranstiev"));
    EXPECT_EQ(grid->model()->text(1, 0), QStringLiteral("2"));
    EXPECT_EQ(select->recNo(), 3);

    // The window moves the select itself; the grid follows.
    select->goBottom();
    // The select moved by itself, and followSource pulls the grid's selection after it; 4 is the
    // last of the four records.
    grid->followSource();
    EXPECT_EQ(grid->SELECTIONFIRSTROW(), 4);

    // A click makes the row the select's current row.
    const QRect cell = grid->view()->visualRect(grid->model()->index(1, 1));
    // A click on model row 1 selects record 2, and the select's current row moves there too.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(select->recNo(), 2);
    EXPECT_EQ(select->text(u"POPIS"), QStringLiteral("Údržba zelene v obci"));

    // Past the last row the select is at its end too.
    grid->GOBOTTOM();
    // SKIP from the last row leaves the select at eof and the grid with no selected row, which
    // reads as 0.
    grid->SKIP();
    EXPECT_TRUE(select->eof());
    EXPECT_EQ(grid->SELECTIONFIRSTROW(), 0);
}

TEST_F(SelectGrid, AnEmptyOrFailedSelectShowsNoRows)
{
    // No ID is 'xxxxx', so the select runs without error and returns zero rows.
    auto none = std::make_shared<SqlSelect>(conn.get(), QStringLiteral("select * from pr_ciel where ID = 'xxxxx'"));
    ASSERT_TRUE(none->execute());
    grid->rebind(std::make_shared<SelectServer>(none));
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->SELECTIONFIRSTROW(), 0);
    // On zero rows GOTOP leaves RECNO at 0 rather than 1.
    grid->GOTOP();
    EXPECT_EQ(grid->RECNO(), 0);

    auto broken = std::make_shared<SqlSelect>(conn.get(), QStringLiteral("select * from neexistuje"));
    EXPECT_FALSE(broken->execute());
    // A select whose execute failed still binds: the grid shows no rows, gives an empty text for a
    // cell, and keeps its two column definitions.
    grid->rebind(std::make_shared<SelectServer>(broken));
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->model()->text(0, 1), QString());
    EXPECT_EQ(grid->columnCount(), 2);
}
