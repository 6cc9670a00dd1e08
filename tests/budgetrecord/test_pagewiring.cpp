// The record dialog and the limits window opened from the real budget page:
// the page's commands open them, the dialog reads the page's code lists and
// search, and the page reloads on the line the dialog answered.

#include "budgetrecordfixture.h"

#include "budget/data/budgetrow.h"
#include "budget/data/searchcriteria.h"
#include "budget/page/w_rozpocet.h"
#include "budgetrecord/pagewiring.h"
#include "budgetrecord/w_limit.h"
#include "budgetrecord/w_zaznam.h"
#include "platform/grid/grid.h"
#include "support/dialogdriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace pr::budgetrecord;

namespace {

// Runs the real budget page on the fixture database and opens the record dialog and the limits
// window through its own commands.
class PageWiringTest : public BudgetRecordDb {
protected:
    void SetUp() override
    {
        BudgetRecordDb::SetUp();
        const QString y = QString::number(Y);
        // Code lists for the year: the economic codes, one function row, one centre and one
        // source, whose name texts the dialog shows in its pairs.
        exec(QStringLiteral("INSERT INTO skladbae VALUES(?,'633006','Všeobecný materiál')"), {y});
        exec(QStringLiteral("INSERT INTO skladbae VALUES(?,'717001','Realizácia nových stavieb')"), {y});
        exec(QStringLiteral("INSERT INTO skladbaf VALUES(?,'04','5','1','0','Cestná doprava')"), {y});
        exec(QStringLiteral("INSERT INTO stred VALUES(?,'0101','Správa ciest')"), {y});
        // The source code is stored padded, as '41  '.
        exec(QStringLiteral("INSERT INTO zdroj VALUES(?,'41  ','Vlastné príjmy')"), {y});
        commit();
        first = addLine(LineSpec{});
        LineSpec other;
        other.popis = QStringLiteral("Posyp");
        // Only the second line's text holds "Posyp", so the page's search finds that line alone.
        second = addLine(other);
        page = std::make_unique<pr::budget::W_ROZPOCET>();
        // The page reaches the record dialog and the limits window only through these two hooks,
        // which are set before any command runs.
        page->setRecordOpener(&openRecordDialog);
        page->setLimitsOpener(&openLimitsWindow);
        page->resize(1000, 600);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        // Loads the page's rows as at start, so aBudgetRows() holds the lines the tests navigate.
        ASSERT_TRUE(page->NAPLNDATALISTWIEW(QVariant(), QStringLiteral("StartWindow")));
    }
    void TearDown() override
    {
        // The page is destroyed first, while the fixture's database is still in place.
        page.reset();
        BudgetRecordDb::TearDown();
    }

    qint64 selectedLine()
    {
        const int row = page->selectedRow();
        // Grid rows are counted from 1 and 0 means none, so row r is aBudgetRows()[r - 1]; -1
        // stands for no selection.
        return row ? pr::budget::aBudgetRows()[std::size_t(row - 1)].POCC : -1;
    }
    void selectLine(qint64 id)
    {
        const auto& rows = pr::budget::aBudgetRows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Only item rows are matched, and GOTO takes the row counted from 1.
            if (rows[i].isItem() && rows[i].POCC == id) {
                ASSERT_TRUE(page->BBROWSER1()->GOTO(int(i) + 1));
            }
        }
    }

    std::unique_ptr<pr::budget::W_ROZPOCET> page;
    qint64 first = 0;
    qint64 second = 0;
};

} // namespace

TEST_F(PageWiringTest, ChangeFromThePageSavesAndTheListStandsOnTheLine)
{
    selectLine(second);
    WhenDialogShows<W_ZAZNAM> edit([](W_ZAZNAM& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zmena záznamu rozpočtu"));
        // The page's code lists fill the pairs.
        EXPECT_EQ(d.field(QStringLiteral("SLE_EK_POPIS")).toString(), QStringLiteral("633006 Všeobecný materiál"));
        // The economic pair shows the code and its name, the source pair the name only.
        EXPECT_EQ(d.field(QStringLiteral("SLE_ZDROJ_POPIS")).toString(), QStringLiteral("Vlastné príjmy"));
        d.setField(QStringLiteral("SLE_POPIS"), QStringLiteral("Posyp chodníkov"));
        d.findChild<QPushButton*>(QStringLiteral("BTN_OK"))->click();
    });
    page->ZMENA();
    EXPECT_TRUE(edit.acted());
    EXPECT_EQ(text(second, "POPIS"), QStringLiteral("Posyp chodníkov"));
    // After OK the page reloads and keeps the changed line selected.
    EXPECT_EQ(selectedLine(), second);
}

TEST_F(PageWiringTest, NewFromThePageStandsOnTheInsertedLine)
{
    selectLine(first);
    WhenDialogShows<W_ZAZNAM> edit([](W_ZAZNAM& d) {
        auto* ek = d.findChild<QComboBox*>(QStringLiteral("SLE_EK"));
        const int at = ek->findText(QStringLiteral("717001"));
        // setCurrentIndex does not emit activated, the signal of a user's pick, so it is emitted
        // by hand for the dialog to react as to a choice.
        ek->setCurrentIndex(at);
        emit ek->activated(at);
        d.setField(QStringLiteral("SLE_FK_RU"), QStringLiteral("250"));
        d.findChild<QPushButton*>(QStringLiteral("BTN_OK"))->click();
    });
    page->NOVY();
    ASSERT_TRUE(edit.acted());
    // The inserted line is taken as the highest ID and checked to lie beyond the second fixture
    // line.
    const qint64 inserted = count(QStringLiteral("SELECT max(ID) FROM ROZP3R"));
    EXPECT_GT(inserted, second);
    // The description came from the chosen economic code's name.
    EXPECT_EQ(text(inserted, "POPIS"), QStringLiteral("Realizácia nových stavieb"));
    EXPECT_EQ(text(inserted, "DRUH"), QStringLiteral("K"));
    EXPECT_EQ(selectedLine(), inserted);
}

TEST_F(PageWiringTest, BulkChangeCoversThePagesSearch)
{
    pr::budget::SearchCriteria search;
    search.add(pr::budget::SearchCriterion::Field::Text, QStringLiteral("Posyp"));
    // The search leaves only the second line on the page.
    page->E_FILTER(search);
    selectLine(second);
    WhenDialogShows<W_ZAZNAM> edit([this](W_ZAZNAM& d) {
        // A search is active: ticking asks nothing.
        d.findChild<QCheckBox*>(QStringLiteral("CHKHROMADNAZMENA"))->click();
        EXPECT_TRUE(prompts.shown().isEmpty());
        d.setField(QStringLiteral("SLE_ANA"), QStringLiteral("77"));
        // Yes confirms the bulk statement that OK starts.
        prompts.answer(pr::ui::IDYES);
        d.findChild<QPushButton*>(QStringLiteral("BTN_OK"))->click();
    });
    page->ZMENA();
    ASSERT_TRUE(edit.acted());
    EXPECT_EQ(text(second, "UCET").trimmed(), QStringLiteral("77"));
    EXPECT_EQ(text(first, "UCET").trimmed(), QString());
    // Only the searched line got account 77, and the count message says one line was changed.
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Počet zmenených položiek rozpočtu: 1"));
}

TEST_F(PageWiringTest, TheLimitCommandOpensTheLimitsWindowAndTheListReloads)
{
    setLimit(5, 1, 0, eur("10"));
    WhenDialogShows<W_LIMIT> look([](W_LIMIT& w) {
        // The window shows 5.1's limit of 10 as its subprogram sum.
        EXPECT_EQ(w.LIMITPODPROGRAMSUCET(), eur("10"));
        w.BTN_NAVRAT();
    });
    page->BTNZMENALIMITU();
    EXPECT_TRUE(look.acted());
    // Once the window closes, the page's operation reads ZMENA.
    EXPECT_EQ(page->E_DRUHOPERACIE(), QStringLiteral("ZMENA"));
}
