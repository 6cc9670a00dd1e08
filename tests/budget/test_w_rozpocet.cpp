// The budget page on the real widgets: what the check boxes do and how the
// kind of budget resets them, the amounts, the summary, a failed load, and
// the search and list parameters dialogs.

#include "pagefixture.h"

#include "budget/page/w_hladaj.h"
#include "budget/page/w_parametre.h"
#include "budget/pageprinting.h"
#include "budget/reports/w_tlaclibrary.h"
#include "core/config/userinfo.h"
#include "core/startup/settings.h"
#include "platform/ui/fieldedit.h"
#include "support/dialogdriver.h"

#include <QCheckBox>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using pr::budget::aBudgetRows;
using pr::core::aUserInfo;

namespace {

// The page's rows as the tests compare them: an item row shows its FKPOPIS, any other row shows
// "#" and its TYP. For example, {"#2", "#3", "A"} is a level 2 heading, a level 3 heading and item
// A.
QStringList texts()
{
    QStringList out;
    for (const auto& r : aBudgetRows())
        out << (r.isItem() ? r.FKPOPIS : QStringLiteral("#%1").arg(r.TYP));
    return out;
}

// Column captions in grid order, so a test can see whether a column such as "Čerpanie" is shown.
QStringList captions(const pr::grid::Grid& grid)
{
    QStringList out;
    for (int i = 0; i < grid.columnCount(); ++i)
        out << grid.column(i).caption;
    return out;
}

} // namespace

TEST_F(BudgetPage, TheKindOfBudgetResetsTheDrawingAndKindBoxesOnAFillFromTheStartWindow)
{
    // Created in a concept year: no drawing, lines without EK allowed.
    EXPECT_EQ(page->ZISTIPARAMETRE(), (std::array<bool, 4>{false, true, false, false}));
    // In the concept year the drawing box is both unchecked and hidden.
    EXPECT_FALSE(page->CHKCERPANIE());
    EXPECT_FALSE(page->checkBox(QStringLiteral("CHKCERPANIE"))->isVisible());

    // A start-window fill after switching to the regular budget turns drawing on, shows its box,
    // field and column, and clears the box for lines without EK.
    regular();
    fill(5, 1);
    EXPECT_TRUE(page->CHKCERPANIE());
    EXPECT_TRUE(page->checkBox(QStringLiteral("CHKCERPANIE"))->isVisible());
    EXPECT_EQ(page->ZISTIPARAMETRE(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(page->checkBox(QStringLiteral("CHKCERPANIE"))->text(), QStringLiteral("Čerpanie k 31/03/2024"));
    EXPECT_TRUE(page->findChild<pr::ui::FieldEdit*>(QStringLiteral("CERPANIE"))->isVisible());
    EXPECT_TRUE(captions(grid()).contains(QStringLiteral("Čerpanie")));

    // Another fill keeps what the user set.
    QTest::mouseClick(page->checkBox(QStringLiteral("CHKCERPANIE")), Qt::LeftButton);
    EXPECT_FALSE(captions(grid()).contains(QStringLiteral("Čerpanie")));
    // A plain fill is not a start-window fill, so the box the user cleared stays cleared.
    page->NAPLNDATALISTWIEW();
    EXPECT_FALSE(page->CHKCERPANIE());

    // Back on the concept table, a start-window fill turns drawing off again, turns lines without
    // EK on and hides that box.
    aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R");
    fill(5, 1);
    EXPECT_FALSE(page->CHKCERPANIE());
    EXPECT_TRUE(page->CHKBEZEK());
    EXPECT_FALSE(page->checkBox(QStringLiteral("CHKBEZEK"))->isVisible());
}

TEST_F(BudgetPage, ThreeYearsShowsOnlyInTheFirstWorkingYearAndKeepsTheUsersChoice)
{
    // The three-years box shows only while the first working year is Y; once checked by the user
    // it stays checked through a fill of another node.
    aUserInfo().DEF_TRI_ROKY = true;
    pr::core::workingYears().years[0] = Y;
    QCheckBox* box = page->checkBox(QStringLiteral("CHKTRIROKY"));
    fill(5, 1);
    ASSERT_TRUE(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(page->E_TRIROKY());
    fill(5, 2);
    EXPECT_TRUE(box->isChecked());

    // With the first working year moved to Y - 1, the box is hidden and unchecked.
    pr::core::workingYears().years[0] = Y - 1;
    fill(5, 2);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->isChecked());
    // The working years are global, so they are reset for the tests that follow.
    pr::core::workingYears() = {};
}

TEST_F(BudgetPage, LimitsShowInTheConceptYear)
{
    // A limit of 50.00 on node 5.1.0 against a budget of 300.00 leaves 50.00 - 300.00 = -250.00.
    addLimit(5, 1, 0, QStringLiteral("50.00"));
    commit();
    fill(5, 1);
    EXPECT_TRUE(page->E_KONTROLALIMITU());
    EXPECT_EQ(page->LIMIT()->toPlain(), QStringLiteral("50.00"));
    EXPECT_EQ(page->ROZPOCET()->toPlain(), QStringLiteral("300.00"));
    // What the limit leaves.
    EXPECT_EQ(page->ZOSTATOK()->toPlain(), QStringLiteral("-250.00"));
    // The first row of the list reports the exceeded limit.
    EXPECT_EQ(aBudgetRows().front().FKPOPIS, QStringLiteral("Prekročený limit 50.00"));
    EXPECT_EQ(page->findChild<QGroupBox*>(QStringLiteral("GROUPPROGRAM"))->title(),
              QStringLiteral("5.1.0 Koncept rozpočtu"));
    // The record dialog's sums cover the whole program, read when it asks.
    EXPECT_EQ(pr::budget::amountOf(page->E_APROGRAMROZPOCTOVANE(), 5), pr::text::Money::fromCents(40000));
    addLine({.kod2 = 2, .ru = QStringLiteral("1.00")});
    commit();
    // A line added after the fill is not counted yet; only the next fill raises the sum from
    // 400.00 to 401.00.
    EXPECT_EQ(pr::budget::amountOf(page->E_APROGRAMROZPOCTOVANE(), 5), pr::text::Money::fromCents(40000));
    fill(5, 1);
    EXPECT_EQ(pr::budget::amountOf(page->E_APROGRAMROZPOCTOVANE(), 5), pr::text::Money::fromCents(40100));
}

TEST_F(BudgetPage, TheSummaryReplacesTheListAndIsRefusedForOrganisationFilters)
{
    // With the summary on, only heading rows are listed and the description column disappears.
    fill(5);
    QTest::mouseClick(page->checkBox(QStringLiteral("CHKSUMAR")), Qt::LeftButton);
    EXPECT_EQ(texts(), (QStringList{"#1", "#2", "#3", "#3", "#2"}));
    EXPECT_FALSE(captions(grid()).contains(QStringLiteral("Popis")));
    // A tree click keeps the summary.
    fill(5, 1);
    EXPECT_EQ(texts(), (QStringList{"#2", "#3", "#3"}));

    // Turning the summary off brings the items A, B and C back between their headings.
    QTest::mouseClick(page->checkBox(QStringLiteral("CHKSUMAR")), Qt::LeftButton);
    EXPECT_EQ(texts(), (QStringList{"#2", "#3", "A", "B", "#3", "C"}));

    // With the page's organisation parameters set, the summary is refused with one prompt; its box
    // stays off and the list stays as it was.
    page->NASTAVPARAMETRE(false, true, true, false);
    QTest::mouseClick(page->checkBox(QStringLiteral("CHKSUMAR")), Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Sumárny rozpočet pre Ib aOrg a Bez Org je blokovaný")});
    EXPECT_FALSE(page->CHKSUMAR());
    EXPECT_EQ(texts(), (QStringList{"#2", "#3", "A", "B", "#3", "C"}));
}

TEST_F(BudgetPage, AFailedLoadLeavesNothingOfTheNodeBefore)
{
    fill(5, 1, 2);
    ASSERT_FALSE(aBudgetRows().empty());
    // Pointing the page at ROZP1999 makes the next fill fail.
    aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP1999");
    EXPECT_FALSE(fill(5, 1, 3));
    // The failed load clears the rows, the grid and the budget field, and shows exactly one
    // prompt.
    EXPECT_TRUE(aBudgetRows().empty());
    EXPECT_EQ(grid().rowCount(), 0);
    EXPECT_FALSE(page->ROZPOCET());
    EXPECT_EQ(prompts.shown().size(), 1);
    // Commands find no line to act on.
    prompts.clear();
    // With no rows, a command that needs a marked line only prompts.
    page->POHLAD();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Žiadny riadok nebol označený")});
}

TEST_F(BudgetPage, FindReplacesTheSearchAndAnyOtherEndLeavesNone)
{
    fill(5, 1);
    // Drives the search dialog through `button` after typing a description and "2x" into the
    // element field.
    const auto find = [this](const char* button, const QString& text) {
        WhenDialogShows<pr::budget::W_HLADAJ> driver([&](pr::budget::W_HLADAJ& d) {
            // Every search starts from empty fields.
            EXPECT_TRUE(control<QLineEdit>(d, "SLE_POPIS")->text().isEmpty());
            typeInto(control<QLineEdit>(d, "SLE_POPIS"), text);
            typeInto(control<QLineEdit>(d, "SLE_PRVOK"), QStringLiteral("2x"));
            QTest::mouseClick(control<QPushButton>(d, button), Qt::LeftButton);
        });
        page->HLADAJ();
        EXPECT_TRUE(driver.acted());
    };
    // BTN_OK applies the search, marks the operation as HLADAJ and narrows the six rows of node
    // 5.1 to B under its headings.
    find("BTN_OK", QStringLiteral("B"));
    EXPECT_EQ(page->E_DRUHOPERACIE(), QStringLiteral("HLADAJ"));
    EXPECT_EQ(page->E_FILTER().items().size(), 2);
    EXPECT_EQ(texts(), (QStringList{"#2", "#3", "B"}));

    // BTN_NAVRAT and BTN_ZRUS both end with no search and the full six rows, whatever was typed.
    find("BTN_NAVRAT", QStringLiteral("A"));
    EXPECT_TRUE(page->E_FILTER().isEmpty());
    EXPECT_EQ(texts().size(), 6);

    find("BTN_OK", QStringLiteral("C"));
    EXPECT_TRUE(texts().isEmpty());
    find("BTN_ZRUS", QStringLiteral("C"));
    EXPECT_TRUE(page->E_FILTER().isEmpty());
    EXPECT_EQ(texts().size(), 6);
}

// A search narrows the list: the page says so, also when nothing matches,
// through every reload, until the search is cleared.
TEST_F(BudgetPage, ASearchIsToldOnThePageUntilItIsCleared)
{
    fill(5, 1);
    auto* told = page->findChild<QLabel*>(QStringLiteral("TXTFILTER"));
    ASSERT_TRUE(told);
    EXPECT_TRUE(told->isHidden());
    // Same driver with the amount field; "1 234" is bound as RU=1234, as the notice shows.
    const auto find = [this](const char* button, const QString& popis, const QString& amount) {
        WhenDialogShows<pr::budget::W_HLADAJ> driver([&](pr::budget::W_HLADAJ& d) {
            typeInto(control<QLineEdit>(d, "SLE_POPIS"), popis);
            typeInto(control<QLineEdit>(d, "SLE_FK_RU"), amount);
            QTest::mouseClick(control<QPushButton>(d, button), Qt::LeftButton);
        });
        page->HLADAJ();
        EXPECT_TRUE(driver.acted());
    };
    find("BTN_OK", QStringLiteral("nič také"), QStringLiteral("1 234"));
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_FALSE(told->isHidden());
    // The notice shows the search in server form, with the bound values written in.
    EXPECT_EQ(told->text(),
              QStringLiteral("Upozornenie - je nastavený filter: popis like '%nič také%' escape '!' and RU=1234"));
    // Neither a refill nor toggling the summary hides the notice while the search is set.
    fill(5, 1);
    EXPECT_FALSE(told->isHidden());
    page->BUTTONCLICK(QStringLiteral("CHKSUMAR"));
    EXPECT_FALSE(told->isHidden());

    // Clearing with empty fields removes the search and hides the notice.
    find("BTN_ZRUS", QString(), QString());
    EXPECT_TRUE(told->isHidden());
}

// The search fields keep the widths of their layout: the codes as narrow as
// they are, the text at least as wide as the layout gives it. The dialog's
// font ("MS Shell Dlg", 8 points) is drawn in Liberation Sans, as the
// application substitutes it: 6 pixels a letter on average.
TEST_F(BudgetPage, SearchFieldsKeepTheWidthsOfTheirLayout)
{
    const QString dialogFont = QStringLiteral("MS Shell Dlg");
    const QStringList substitutes = QFont::substitutes(dialogFont);
    // The substitution is in force only while the dialog is built; the earlier substitutes are
    // then restored so that other tests keep their fonts.
    QFont::insertSubstitution(dialogFont, QStringLiteral("Liberation Sans"));
    pr::budget::W_HLADAJ dialog(page.get());
    QFont::removeSubstitutions(dialogFont);
    QFont::insertSubstitutions(dialogFont, substitutes);
    dialog.show();
    ASSERT_EQ(QFontInfo(dialog.font()).family(), QStringLiteral("Liberation Sans"));
    const struct {
        const char* field;
        int width;
    } fields[] = {{"SLE_PROGRAM", 48}, {"SLE_PODPROGRAM", 36}, {"SLE_PRVOK", 30}, {"SLE_HS", 80},     {"SLE_EK", 80},
                  {"SLE_ANA", 80},     {"SLE_OD", 36},         {"SLE_SK", 36},    {"SLE_TR", 36},     {"SLE_PT", 36},
                  {"SLE_ZDROJ", 80},   {"SLE_FK_RU", 120},     {"SLE_ORG", 80}};
    // Widths in pixels, fixed by the layout under that font.
    for (const auto& f : fields)
        EXPECT_EQ(control<QLineEdit>(dialog, f.field)->width(), f.width) << f.field;
    // The description field may grow but never below 146 pixels.
    EXPECT_GE(control<QLineEdit>(dialog, "SLE_POPIS")->width(), 146);
}

TEST_F(BudgetPage, ParametersKeepTheOrganisationOptionsExclusiveAndApplyOnOk)
{
    // An organisation line under 5.1.2 gives "only organisation lines" something to show.
    addLine({.kod3 = 2, .popis = QStringLiteral("Org"), .org = QStringLiteral("12")});
    commit();
    fill(5, 1, 2);
    WhenDialogShows<pr::budget::W_PARAMETRE> driver([](pr::budget::W_PARAMETRE& d) {
        // The two organisation boxes are exclusive: checking one unchecks the other, while
        // unchecking one leaves the other as it is.
        auto* bezOrg = control<QCheckBox>(d, "CHKBEZORG");
        auto* ibaOrg = control<QCheckBox>(d, "CHKIBAORG");
        EXPECT_TRUE(control<QCheckBox>(d, "CHKBEZEK")->isChecked());   // as the page has it
        bezOrg->click();
        ibaOrg->click();
        EXPECT_FALSE(bezOrg->isChecked());
        bezOrg->click();
        EXPECT_FALSE(ibaOrg->isChecked());
        bezOrg->click();   // clearing leaves the other alone
        EXPECT_FALSE(ibaOrg->isChecked());
        ibaOrg->click();
        QTest::mouseClick(control<QPushButton>(d, "BTNOK"), Qt::LeftButton);
    });
    // OK stores the choice in the user info and shows it on the page: only the chosen box is
    // visible, and the list holds just the organisation line.
    page->BTNPARAMETRE();
    EXPECT_TRUE(aUserInfo().DEF_IBA_ORG);
    EXPECT_FALSE(aUserInfo().DEF_BEZ_ORG);
    EXPECT_TRUE(page->CHKIBAORG());
    EXPECT_TRUE(page->checkBox(QStringLiteral("CHKIBAORG"))->isVisible());
    EXPECT_FALSE(page->checkBox(QStringLiteral("CHKBEZORG"))->isVisible());
    EXPECT_EQ(texts(), (QStringList{"#3", "Org"}));

    // The close box changes nothing.
    WhenDialogShows<pr::budget::W_PARAMETRE> closer([](pr::budget::W_PARAMETRE& d) {
        // A change followed by reject is discarded.
        QTest::mouseClick(control<QCheckBox>(d, "CHKBEZPROGRAMU"), Qt::LeftButton);
        d.reject();
    });
    page->BTNPARAMETRE();
    EXPECT_FALSE(page->CHKBEZPROGRAMU());
}

TEST_F(BudgetPage, PrintAndTheDrawingItemsReachTheReports)
{
    // Routes the page's print and drawing commands to the reports.
    pr::budget::connectPageReports(*page);
    // Node 5.3 has no lines, so the drawing command finds no marked row and prompts.
    addNode(5, 3, 0, Y);
    commit();
    fill(5, 3);
    page->BTNCERPANIE();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Žiadny riadok nebol označený")});

    // Closing the print library without a choice leaves the page with no placement.
    WhenDialogShows<pr::budget::W_TLACLIBRARY> library([](pr::budget::W_TLACLIBRARY& d) { d.reject(); });
    page->TLAC();
    EXPECT_TRUE(library.acted());
    EXPECT_TRUE(page->E_UMIESTNENIE().isEmpty());
}
