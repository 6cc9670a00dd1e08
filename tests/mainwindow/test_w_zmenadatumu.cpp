/*
 * Tests the budget-date dialog. It shows DEF_DATUM_ROZPOCTU in a date field and changes it only
 * when OK is pressed with a valid date that has a four-digit year. A bad entry brings up a message
 * owned by the dialog, and the dialog stays open for a correction. ZMENADATUMUROZPOCTU runs the
 * dialog modally under a given owner and returns whether it was accepted. Every test starts and
 * ends with a default UserInfo, so the global date does not carry over between tests.
 */
#include "mainwindow/w_zmenadatumu.h"

#include "core/config/userinfo.h"
#include "platform/ui/fieldedit.h"
#include "platform/ui/scriptedpromptservice.h"

#include "support/dialogdriver.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

using pr::core::aUserInfo;
using pr::mainwindow::W_ZMENADATUMU;

namespace {

const QDate kInEffect(2024, 3, 31);

class BudgetDateDialog : public testing::Test {
protected:
    void SetUp() override
    {
        // Resets the whole global UserInfo, then sets the date the dialog should start from.
        aUserInfo() = pr::core::UserInfo{};
        aUserInfo().DEF_DATUM_ROZPOCTU = kInEffect;
    }
    void TearDown() override { aUserInfo() = pr::core::UserInfo{}; }

    // Replaces the edit's text as a user does: select all, then type.
    static void retype(QWidget& dialog, const QString& text)
    {
        auto* edit = control<pr::ui::FieldEdit>(dialog, "DATUM");
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        // An empty entry is made with Delete on the selection, since typing nothing would leave
        // the old text in place.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            typeInto(edit, text);
    }

    // Records message boxes instead of showing them, so tests can read their caption, text and
    // owner.
    pr::ui::ScriptedPromptService boxes;
};

TEST_F(BudgetDateDialog, ShowsItsControlsAndTheDateInEffect)
{
    W_ZMENADATUMU dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zmena dátumu rozpočtu"));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(control<QPushButton>(dialog, "BTNOK")->text(), QStringLiteral("OK"));
    EXPECT_EQ(control<QPushButton>(dialog, "BTNNAVRAT")->text(), QStringLiteral("Návrat"));
    EXPECT_EQ(control<QLabel>(dialog, "FIXEDTEXT1")->text(), QStringLiteral("Zadaj dátum"));
    auto* edit = control<pr::ui::FieldEdit>(dialog, "DATUM");
    EXPECT_EQ(edit->fieldSpec().type, QChar(u'D'));
    // The date in effect is shown as dd/mm/yyyy with slashes.
    EXPECT_EQ(edit->text(), QStringLiteral("31/03/2024"));
    EXPECT_EQ(edit->value().toDate(), kInEffect);
}

struct DateCase {
    const char* name;
    QString typed;
    const char* button;
    QDate expected;   // DEF_DATUM_ROZPOCTU afterwards
    bool refused;     // a message, and the dialog stays open
};

// Lets gtest print a case by its name.
void PrintTo(const DateCase& c, std::ostream* os)
{
    *os << c.name;
}

class BudgetDateEntry : public BudgetDateDialog, public testing::WithParamInterface<DateCase> {};

TEST_P(BudgetDateEntry, OnlyAValidOkChangesTheDate)
{
    const DateCase& c = GetParam();
    W_ZMENADATUMU dialog;
    dialog.show();
    retype(dialog, c.typed);
    QTest::mouseClick(control<QPushButton>(dialog, c.button), Qt::LeftButton);

    EXPECT_EQ(aUserInfo().DEF_DATUM_ROZPOCTU, c.expected);
    if (c.refused) {
        // A refused entry keeps the dialog open, leaves the date unchanged and shows exactly one
        // message owned by the dialog.
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().caption, QStringLiteral("Zmena dátumu rozpočtu"));
        EXPECT_EQ(boxes.shown().first().text,
                  QStringLiteral("Zadaný dátum nie je platný. Zadajte dátum v tvare dd/mm/rrrr, "
                                 "napríklad 31/03/2024."));
        EXPECT_EQ(boxes.shown().first().owner.data(), &dialog);
        // The user corrects the entry and the same dialog takes it.
        retype(dialog, QStringLiteral("30/06/2024"));
        QTest::mouseClick(control<QPushButton>(dialog, "BTNOK"), Qt::LeftButton);
        EXPECT_EQ(aUserInfo().DEF_DATUM_ROZPOCTU, QDate(2024, 6, 30));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    } else {
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(boxes.shown().isEmpty());
        // Both buttons close the dialog; the result is Accepted for OK and Rejected for Návrat.
        EXPECT_EQ(dialog.result(), QStringLiteral("BTNOK") == QLatin1String(c.button)
                                       ? QDialog::Accepted
                                       : QDialog::Rejected);
    }
}

// "5.7.2025" is accepted, with dots and single digits. 31/02, a two-digit year, an unfinished
// entry and an empty field are refused. Návrat keeps the old date even after nonsense.
const DateCase kDateCases[] = {
    {"OkTakesTheTypedDate", QStringLiteral("15/06/2024"), "BTNOK", QDate(2024, 6, 15), false},
    {"OkTakesDotsAndSingleDigits", QStringLiteral("5.7.2025"), "BTNOK", QDate(2025, 7, 5), false},
    {"OkWithTheDateUnchanged", QStringLiteral("31/03/2024"), "BTNOK", kInEffect, false},
    {"ReturnKeepsTheDate", QStringLiteral("15/06/2024"), "BTNNAVRAT", kInEffect, false},
    {"ReturnKeepsTheDateAfterNonsense", QStringLiteral("99/99"), "BTNNAVRAT", kInEffect, false},
    {"DayThatDoesNotExist", QStringLiteral("31/02/2024"), "BTNOK", kInEffect, true},
    {"TwoDigitYear", QStringLiteral("15/06/24"), "BTNOK", kInEffect, true},
    {"Unfinished", QStringLiteral("15/06/"), "BTNOK", kInEffect, true},
    {"Empty", QString(), "BTNOK", kInEffect, true},
};

// Each case is named after its name field, so a failure shows which entry broke.
INSTANTIATE_TEST_SUITE_P(Cases, BudgetDateEntry, testing::ValuesIn(kDateCases),
                         [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

TEST_F(BudgetDateDialog, LettersCannotBeTyped)
{
    W_ZMENADATUMU dialog;
    dialog.show();
    retype(dialog, QStringLiteral("1č/0ľ/2024"));
    // Letters are dropped while digits and slashes stay, so "1č/0ľ/2024" becomes "1/0/2024".
    EXPECT_EQ(control<pr::ui::FieldEdit>(dialog, "DATUM")->text(), QStringLiteral("1/0/2024"));
}

TEST_F(BudgetDateDialog, MenuCommandRunsTheDialogModally)
{
    QWidget owner;
    {
        WhenDialogShows<W_ZMENADATUMU> act([this, &owner](W_ZMENADATUMU& d) {
            // The dialog is created as a child of the owner passed to the command.
            EXPECT_EQ(d.parentWidget(), &owner);
            retype(d, QStringLiteral("01/01/2025"));
            QTest::mouseClick(control<QPushButton>(d, "BTNOK"), Qt::LeftButton);
        });
        // OK makes the command return true; afterwards no dialog is left among the owner's
        // children.
        EXPECT_TRUE(pr::mainwindow::ZMENADATUMUROZPOCTU(&owner));
        EXPECT_TRUE(act.acted());
    }
    EXPECT_EQ(aUserInfo().DEF_DATUM_ROZPOCTU, QDate(2025, 1, 1));
    EXPECT_TRUE(owner.findChildren<W_ZMENADATUMU*>().isEmpty());

    {
        WhenDialogShows<W_ZMENADATUMU> act([](W_ZMENADATUMU& d) {
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        // Escape rejects the dialog: the command returns false and the date stays as OK last set
        // it.
        EXPECT_FALSE(pr::mainwindow::ZMENADATUMUROZPOCTU(&owner));
        EXPECT_TRUE(act.acted());
    }
    EXPECT_EQ(aUserInfo().DEF_DATUM_ROZPOCTU, QDate(2025, 1, 1));
}

} // namespace
