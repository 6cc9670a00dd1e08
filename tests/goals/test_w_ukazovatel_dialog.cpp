/*
 * Exercises W_UKAZOVATEL_DIALOG against the GoalsDb test database. Each test seeds a program node
 * and a goal, then opens the dialog in the "NOVY", "ZMENA" or "VYMAZ" mode. It drives the controls
 * by object name, presses ZAPIS, and checks the PR_UKAZOVATEL rows, the prompts shown and the
 * counters of two SaveListener objects. The fixture installs one listener as DEF_STARTWINDOW, so
 * the dialog reaches it through the global user info, and passes the other to the dialog's
 * constructor. A parameterised suite repeats one save under different access kinds, read-only
 * flags and locks that are set after the dialog has opened.
 */
#include "goalsfixture.h"

#include "goals/w_ukazovatel_dialog.h"
#include "mainwindow/startwindow.h"
#include "platform/richtext/plaintext.h"
#include "platform/ui/desktopservice.h"
#include "platform/ui/fieldedit.h"
#include "platform/ui/richeditor.h"
#include "support/dialogdriver.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace pr::goals;
using pr::core::aUserInfo;
using pr::text::Money;

namespace {

// Expected texts below spell out the year 2024 (trigger, lock parameter and prompt texts), so they
// hold only while kGoalsYear has that value.
constexpr int Y = kGoalsYear;
// Table name passed to the fixture's column, money, row-count and refusal helpers.
const QString T = QStringLiteral("PR_UKAZOVATEL");
// Prompt expected when the row being changed has disappeared between opening and saving.
const QString kNoRowText = QStringLiteral("Záznam medzitým vymazal iný používateľ, zmena nebola zapísaná.");

// Adds program node 5 and a goal to GoalsDb and gives helpers that open the dialog and work its
// controls by object name.
class IndicatorDialog : public GoalsDb {
protected:
    void SetUp() override
    {
        // The base setup runs first so the database exists before the node and goal rows go in.
        GoalsDb::SetUp();
        // KOD1 5 is what the new-indicator test expects on the saved row, and the name is expected
        // in TXT_PROGRAM.
        addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
        goal = addGoal();
        // Combined-text updates go to whatever DEF_STARTWINDOW points at; pointing it at this
        // listener lets tests count them in start.combinedTexts.
        aUserInfo().DEF_STARTWINDOW = &start;
    }

    // Always returns the dialog, even unprepared, so tests can assert isPrepared() false. Only a
    // prepared dialog is shown, and in "NOVY" mode it first gets the fixture's goal id, which the
    // constructor was not given.
    std::unique_ptr<W_UKAZOVATEL_DIALOG> open(const QString& id, const QString& mode)
    {
        auto d = std::make_unique<W_UKAZOVATEL_DIALOG>(&page, id, mode);
        if (d->isPrepared()) {
            if (mode == u"NOVY")
                d->OC_PR_UKAZOVATEL().ID_CIEL(goal);
            d->show();
        }
        return d;
    }
    // Finds a child control by object name through the shared control<W> helper.
    template <class W>
    static W* at(W_UKAZOVATEL_DIALOG& d, const char* name)
    {
        return control<W>(d, name);
    }
    // Clicks the button as a user would, so the save runs through the button's signal rather than
    // a direct ZAPIS() call.
    static void save(W_UKAZOVATEL_DIALOG& d) { QTest::mouseClick(at<QPushButton>(d, "ZAPIS"), Qt::LeftButton); }
    // A line edit is cleared first because typing appends to its current text; any other widget
    // only gets focus before the keystrokes.
    static void type(W_UKAZOVATEL_DIALOG& d, const char* name, const QString& text)
    {
        QWidget* w = at<QWidget>(d, name);
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->clear();
        w->setFocus();
        typeInto(w, text);
    }
    // Reads one PR_UKAZOVATEL column of the given id and year as a string.
    QString text(const QString& name, const QString& id, int year = Y) { return column(T, name, id, year).toString(); }

    // Passed to each dialog; page.refreshes counts the refreshes a successful save triggers.
    SaveListener page;
    SaveListener start;
    QString goal;
};

TEST_F(IndicatorDialog, NewIndicatorIsSavedForTheNodeAndGoalThenThePageRefreshes)
{
    auto d = open(QString(), QStringLiteral("NOVY"));
    ASSERT_TRUE(d->isPrepared());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Ukazovateľ - podrobnosti"));
    EXPECT_EQ(at<QLabel>(*d, "TXT_ROK")->text(), QStringLiteral("2024"));
    EXPECT_EQ(at<QLabel>(*d, "TXT_ROK2")->text(), QStringLiteral("2026"));
    EXPECT_FALSE(at<QLineEdit>(*d, "PLAN_TEXT1")->isEnabled()) << "one-year work: following years only shown";
    EXPECT_FALSE(at<QLineEdit>(*d, "SKUT_TEXT")->isVisible());
    EXPECT_EQ(at<QLabel>(*d, "TXT_PROGRAM")->text(), QStringLiteral("Doprava"));
    EXPECT_FALSE(at<QWidget>(*d, "KOD2")->isVisible()) << "a program has no subprogram";

    // The double quotes, and the single quotes typed below, check that texts reach the database
    // and come back unchanged.
    type(*d, "POPIS", QStringLiteral("Počet \"nových\" km"));
    // Typed with a decimal comma: 1234,5 is expected back as 123450 cents.
    type(*d, "PLAN_HODNOTA", QStringLiteral("1234,5"));
    type(*d, "PLAN_TEXT", QStringLiteral("km 'ciest'"));
    save(*d);

    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join(u'|').toStdString();
    const QString id = d->OC_PR_UKAZOVATEL().ID();
    // The new row must carry the node's KOD1, the goal and PORCIS 1 as the first indicator of that
    // goal.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_UKAZOVATEL WHERE ID = ? AND ROK = ? AND KOD1 = 5 AND "
                                   "ID_CIEL = ? AND PORCIS = 1"),
                    {id, Y, goal}),
              1);
    EXPECT_EQ(moneyOf(T, QStringLiteral("PLAN_HODNOTA"), id), Money::fromCents(123450));
    EXPECT_EQ(text(QStringLiteral("PLAN_TEXT"), id), QStringLiteral("km 'ciest'"));
    EXPECT_EQ(text(QStringLiteral("POPIS_TXT"), id), QStringLiteral("Počet \"nových\" km"));
    // One save gives exactly one page refresh and one combined-text update.
    EXPECT_EQ((QList<int>{page.refreshes, start.combinedTexts}), (QList<int>{1, 1}));

    // Read back for a change the description is what was typed.
    auto again = open(id, QStringLiteral("ZMENA"));
    ASSERT_TRUE(again->isPrepared());
    // The description is read back from POPIS_TXT into the rich editor.
    EXPECT_EQ(again->editor()->toPlainText(), QStringLiteral("Počet \"nových\" km"));
}

TEST_F(IndicatorDialog, ThreeYearWorkEditsAndSavesThePlansOfTheFollowingYears)
{
    // Switches on the following-year plan fields that stay disabled in the first test.
    aUserInfo().DEF_TRI_ROKY = true;
    const QString id = addIndicator({.idCiel = goal, .porcis = 3, .planHodnota = eur("1")});
    // Second-year row shares the id and carries an actual value, which the save must not
    // overwrite.
    addIndicator({.rok = Y + 1, .idCiel = goal, .porcis = 3, .planHodnota = eur("2"),
                  .planText = QStringLiteral("druhý"), .skutHodnota = eur("5"), .id = id});

    auto d = open(id, QStringLiteral("ZMENA"));
    ASSERT_TRUE(d->isPrepared());
    EXPECT_EQ(d->PLAN_HODNOTA1(), eur("2"));
    EXPECT_EQ(d->PLAN_TEXT1(), QStringLiteral("druhý"));
    // No third-year row exists, so the field starts from an empty Money.
    EXPECT_EQ(d->PLAN_HODNOTA2(), Money()) << "no row in the third year";
    ASSERT_TRUE(at<QLineEdit>(*d, "PLAN_TEXT2")->isEnabled());

    // Saving must create the third-year row, update only the plan columns of the second, and leave
    // SKUT_HODNOTA there at 5.
    type(*d, "PLAN_TEXT2", QStringLiteral("tretí"));
    type(*d, "PLAN_HODNOTA2", QStringLiteral("3"));
    save(*d);
    ASSERT_EQ(d->result(), QDialog::Accepted) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("PLAN_TEXT"), id, Y + 2), QStringLiteral("tretí"));
    EXPECT_EQ(moneyOf(T, QStringLiteral("PLAN_HODNOTA"), id, Y + 2), eur("3"));
    EXPECT_EQ(moneyOf(T, QStringLiteral("SKUT_HODNOTA"), id, Y + 1), eur("5")) << "the actual value stays";
}

TEST_F(IndicatorDialog, DeleteIsRefusedWhileMonitoringExistsAndTheDialogStaysOpen)
{
    const QString id = addIndicator({.idCiel = goal});
    const QString monitor = addMonitor({.mesiac = 7, .idUkazovatel = id});

    // VYMAZ mode adds the deletion suffix to the title, and ZAPIS performs the delete.
    auto d = open(id, QStringLiteral("VYMAZ"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Ukazovateľ - podrobnosti - vymazanie"));
    // A PR_MONITOR row referring to the indicator blocks the delete: one prompt, row kept, no
    // refresh, dialog still open.
    save(*d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Vymazanie ukazovateľa")});
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Ukazovateľ nie je možné vymazať pokiaľ existuje monitoring pre tento "
                                         "ukazovateľ.")});
    EXPECT_EQ(rowsOf(T, id), 1);
    EXPECT_EQ(page.refreshes, 0);

    // Once the monitor row is gone, the same open dialog deletes on the next press, so the check
    // runs at each save, not at opening.
    exec(QStringLiteral("DELETE FROM PR_MONITOR WHERE ID = ?"), {monitor});
    commit();
    save(*d);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(rowsOf(T, id), 0);
    EXPECT_EQ(page.refreshes, 1);
}

TEST_F(IndicatorDialog, AnIndicatorThatCannotBeReadIsNotOpened)
{
    // An unknown id and an empty id in VYMAZ mode leave the dialog unprepared without any prompt.
    EXPECT_FALSE(open(QStringLiteral("nie je"), QStringLiteral("ZMENA"))->isPrepared());
    EXPECT_FALSE(open(QString(), QStringLiteral("VYMAZ"))->isPrepared()) << "Change on an empty list";
    EXPECT_TRUE(prompts.shown().isEmpty());
    const QString id = addIndicator({.rok = Y - 1, .idCiel = goal});
    // A row of the year before is not found either, since the dialog reads only year Y.
    EXPECT_FALSE(open(id, QStringLiteral("ZMENA"))->isPrepared()) << "the row of another year";
}

TEST_F(IndicatorDialog, FailedSavesKeepTheDialogOpenWithTheInput)
{
    const QString id = addIndicator({.idCiel = goal, .planText = QStringLiteral("pôvodný")});
    auto d = open(id, QStringLiteral("ZMENA"));
    type(*d, "PLAN_TEXT", QStringLiteral("nový plán"));

    // Installs a trigger that rejects updates of the table in year Y; its name is dropped by name
    // further down.
    refuse(T, QStringLiteral("UPDATE"), Y);
    save(*d);
    EXPECT_TRUE(d->isVisible());
    // After the refused save, the typed text stays in the control and the dialog stays open.
    EXPECT_EQ(d->PLAN_TEXT(), QStringLiteral("nový plán"));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("Zápis odmietnutý")));

    // With the trigger gone but every row deleted, the update finds no row and the dialog reports
    // kNoRowText instead of closing.
    exec(QStringLiteral("DROP TRIGGER refuse_PR_UKAZOVATEL_UPDATE_2024"));
    exec(QStringLiteral("DELETE FROM PR_UKAZOVATEL"));   // another user
    commit();
    prompts.clear();
    save(*d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(prompts.texts(), QStringList{kNoRowText});

    prompts.clear();
    // Set with setText, not typed, so the value reaches the save's number check.
    at<pr::ui::FieldEdit>(*d, "PLAN_HODNOTA")->setText(QStringLiteral("-"));
    save(*d);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Plánovaná hodnota \"-\" nie je číslo.")});
    // None of the three failed saves refreshed the page.
    EXPECT_EQ(page.refreshes, 0);
    EXPECT_EQ(at<QLineEdit>(*d, "PLAN_TEXT")->maxLength(), 50) << "longer than the column cannot be typed";
}

// One row of the rights table: access kind and lock are applied around opening, and refusal is the
// only expected prompt text.
struct RightsCase {
    // Used as the suffix of the generated test name.
    const char* name;
    // When false, the test logs in with asUser and accessKind.
    bool administrator;
    bool readOnly;
    const char* accessKind;
    const char* lockValue;   // BLOKUJ_KOMPLET_2024 set after the dialog opened; "" none
    const char* refusal;     // "" saved
};

TEST_F(IndicatorDialog, ALockThatCannotBeReadRefusesTheSave)
{
    // Logs in as an ordinary user; the expected refusal is a lock message.
    asUser();
    const QString id = addIndicator({.idCiel = goal, .planText = QStringLiteral("pôvodný")});
    auto d = open(id, QStringLiteral("ZMENA"));
    // Renaming PARAMVEX after opening makes the lock lookup at save time fail. ZAPIS must then
    // refuse, keep the old text in the row and report the lock as remaining in force.
    exec(QStringLiteral("ALTER TABLE PARAMVEX RENAME TO PARAMVEX_INA"));
    commit();
    // Sets the text on the dialog directly and calls ZAPIS() to get its boolean result.
    d->PLAN_TEXT(QStringLiteral("nový"));
    EXPECT_FALSE(d->ZAPIS());
    EXPECT_EQ(text(QStringLiteral("PLAN_TEXT"), id), QStringLiteral("pôvodný"));
    ASSERT_FALSE(prompts.texts().isEmpty());
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("zostáva zablokovaná")))
        << prompts.texts().join(u'|').toStdString();
}

// Runs the rights test once per RightsCase value.
class IndicatorRights : public IndicatorDialog, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(IndicatorRights, SaveChecksTheRightsAgain)
{
    const RightsCase& c = GetParam();
    if (!c.administrator)
        asUser(QString::fromLatin1(c.accessKind));
    const QString id = addIndicator({.idCiel = goal, .planText = QStringLiteral("pôvodný")});
    auto d = open(id, QStringLiteral("ZMENA"));
    // Read-only flag and lock are set only after opening, so a refusal proves the rights are
    // checked again at save.
    aUserInfo().DEF_READ_ONLY = c.readOnly;
    // An empty lockValue leaves the parameter untouched.
    if (*c.lockValue)
        setParameter(QStringLiteral("BLOKUJ_KOMPLET_2024"), QString::fromLatin1(c.lockValue));
    d->PLAN_TEXT(QStringLiteral("nový"));

    const bool saved = d->ZAPIS();
    const QString refusal = QString::fromUtf8(c.refusal);
    // The save succeeds exactly when no refusal text is expected, and the row shows the matching
    // text.
    EXPECT_EQ(saved, refusal.isEmpty());
    EXPECT_EQ(text(QStringLiteral("PLAN_TEXT"), id), saved ? QStringLiteral("nový") : QStringLiteral("pôvodný"));
    EXPECT_EQ(prompts.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    if (!saved) {
        EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Prístup")});
    }
}

// Administrators save even under lock "A". Access kinds "C" and "P" are refused while "T" saves. A
// read-only user and a lock set meanwhile each bring their own message.
INSTANTIATE_TEST_SUITE_P(
    Cases, IndicatorRights,
    ::testing::Values(
        RightsCase{"Administrator", true, false, "", "", ""},
        RightsCase{"AdministratorDespiteTheLock", true, false, "", "A", ""},
        RightsCase{"User", false, false, "", "", ""},
        RightsCase{"UserOfTextsOnly", false, false, "T", "", ""},
        RightsCase{"UserOfNumbersOnly", false, false, "C", "",
                   "Ukazovatele tohto programu, podprogramu alebo prvku v roku 2024 nemáte právo meniť, ukazovateľ nie "
                   "je možné zapísať."},
        RightsCase{"ReadOnlyUser", false, true, "", "", "Máte právo len na čítanie, ukazovateľ nie je možné zapísať."},
        RightsCase{"ReadOnlyAccess", false, false, "P", "",
                   "Ukazovatele tohto programu, podprogramu alebo prvku v roku 2024 nemáte právo meniť, ukazovateľ nie "
                   "je možné zapísať."},
        RightsCase{"LockedMeanwhile", false, false, "", "A",
                   "Práca s programom je v roku 2024 zablokovaná, ukazovateľ nie je možné zapísať."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IndicatorDialog, NewIndicatorTakesTheNodeAndYearOfTheStartWindowsModel)
{
    // A real start window replaces the listener, so the dialog reads the node and year from its
    // OC_PR_PROGRAM model.
    pr::mainwindow::STARTWINDOW window(nullptr);
    aUserInfo().DEF_STARTWINDOW = &window;
    addNode(7, 2, 0, Y);
    auto& model = window.OC_PR_PROGRAM();
    model.KOD1(7);
    model.KOD2(2);
    model.KOD3(0);
    model.ROK(Y);
    selectNode(7, 2, 0);
    // A different KOD1 in the settings must not win over the model's node.
    aUserInfo().DEF_KOD1 = 9;   // what the settings say no longer decides

    auto d = open(QString(), QStringLiteral("NOVY"));
    ASSERT_TRUE(d->isPrepared());
    // Node 7/2/0 and year Y come from the model and end up on the saved row.
    EXPECT_EQ((QList<int>{d->KOD1(), d->KOD2(), d->KOD3(), d->ROK()}), (QList<int>{7, 2, 0, Y}));
    save(*d);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_UKAZOVATEL WHERE KOD1 = 7 AND KOD2 = 2 AND ROK = ?"), {Y}),
              1);
}

TEST_F(IndicatorDialog, ExportGoesToTheNodesYearFolderAndOpensInTheWordProcessor)
{
    // Records the paths the dialog asks to open instead of starting an application.
    pr::ui::ScriptedDesktopService desktop;
    const QString id = addIndicator({.kod1 = 12, .idCiel = goal, .porcis = 3});
    selectNode(12, 0, 0);
    auto d = open(id, QStringLiteral("ZMENA"));
    // The file name joins KOD1, KOD2, KOD3 and PORCIS: 12, 0, 0 and 3 give UKAZOVATEL12_0_0_3.RTF.
    EXPECT_EQ(d->CFNAME(), QStringLiteral("UKAZOVATEL12_0_0_3.RTF"));
    d->editor()->setPlainText(QStringLiteral("Text \"na\" export"));

    // Writes the editor's text to the RTF file in the node's year folder, creating the folder,
    // then asks the desktop to open it.
    QTest::mouseClick(at<QPushButton>(*d, "RTFSAVE"), Qt::LeftButton);
    ASSERT_EQ(desktop.opened().size(), 1) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(QFileInfo(desktop.opened().first()).fileName(), QStringLiteral("UKAZOVATEL12_0_0_3.RTF"));
    EXPECT_TRUE(QFileInfo::exists(desktop.opened().first())) << "the missing year folder was made";

    // The desktop now reports failure, and RTFSAVE shows the not-opened message for the last path.
    desktop.answer(false);
    d->RTFSAVE();
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Start MS-Word")});
    EXPECT_EQ(prompts.texts(), QStringList{pr::ui::notOpenedText(desktop.opened().constLast())});
}

TEST_F(IndicatorDialog, TextCommandsChangeOnlyTheControl)
{
    auto d = open(QString(), QStringLiteral("NOVY"));
    d->editor()->setPlainText(QStringLiteral("prvý\ndruhý\ntretí"));

    // A file that is neither RTF nor TXT is refused with a prompt, and the editor keeps its text.
    EXPECT_FALSE(d->DOOPENFILE(QStringLiteral("/tmp/notes.doc")));
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Chyba otvorenia súbora")});
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Chyba otvorenia súbora /tmp/notes.doc - nie je RTF alebo TXT súbor")});
    EXPECT_EQ(d->editor()->toPlainText(), QStringLiteral("prvý\ndruhý\ntretí"));

    // The line breaks are removed, joining the three lines into one.
    d->ODSTRANENTER();
    EXPECT_EQ(d->editor()->toPlainText(), QStringLiteral("prvýdruhýtretí"));
    // Neither text command writes anything to the table.
    EXPECT_EQ(rows(T), 0);
}

} // namespace
