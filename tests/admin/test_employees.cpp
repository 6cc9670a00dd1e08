// The employee list and its dialog on the real widgets: who may open it,
// the empty-list rule, new, change and delete through the dialog, refusals
// that keep the input, and the return to the row.

#include "adminfixture.h"

#include "admin/w_pr_adresy.h"
#include "admin/w_pr_adresy_dialog.h"
#include "core/shell/codelistmenus.h"
#include "platform/grid/grid.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/commandrouter.h"
#include "support/dialogdriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using pr::admin::W_PR_ADRESY;
using pr::admin::W_PR_ADRESY_DIALOG;
using pr::ui::IDYES;

namespace {

// Every test starts from AdminDb's database plus two more users; the login with an apostrophe
// makes each SQL literal built from a login need its quote doubled.
class EmployeeList : public AdminDb {
protected:
    void SetUp() override
    {
        AdminDb::SetUp();
        addUser(QStringLiteral("referent"), QStringLiteral("r"));
        addUser(QStringLiteral("o'hara"), QStringLiteral("o"));
        // Commit the users before any window opens, so that the window and its login list read
        // them.
        commit();
    }
    void TearDown() override
    {
        // window is a QPointer, so data() is null if the window was already destroyed, and
        // deleting null does nothing. The window goes before AdminDb::TearDown takes the database
        // down.
        delete window.data();
        AdminDb::TearDown();
    }

    W_PR_ADRESY* openList()
    {
        // open returns nullptr when it refuses. Keeping the result in window lets TearDown and
        // enabled() reach it.
        window = W_PR_ADRESY::open(nullptr);
        return window;
    }
    // This dereferences window, so call it only after openList has returned a window.
    bool enabled(int id) { return window->menu()->router()->isEnabled(id); }

    QPointer<W_PR_ADRESY> window;
};

} // namespace

TEST_F(EmployeeList, OnlyAnAdministratorOpensIt)
{
    // A user without the administrator's right gets no window and exactly one prompt, whose
    // caption is checked.
    signOnAs(QStringLiteral("referent"), false);
    EXPECT_EQ(openList(), nullptr);
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Oprávnenie")});
}

TEST_F(EmployeeList, EmptyListOffersOnlyNew)
{
    ASSERT_TRUE(openList());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zoznam zamestnancov"));
    // With no employee rows only 7702 and 7705 stay enabled. The three ids that need a current row
    // are off.
    EXPECT_FALSE(enabled(7703));
    EXPECT_FALSE(enabled(7704));
    EXPECT_FALSE(enabled(7706));
    EXPECT_TRUE(enabled(7702));
    EXPECT_TRUE(enabled(7705));
    // Nothing to change, delete or give access to.
    window->ZMENA();
    // The handlers are called directly, past the disabled commands, so they must check for the
    // empty list themselves: neither shows a prompt or a dialog.
    window->BTN_PRISTUP();
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(EmployeeList, ListsByNameWithTheKindMarked)
{
    // Added out of name order, with PAR1 as the third argument. Sorted by name the grid reads Adam
    // (Tx), Mária (C), Zuzana (T).
    addEmployee(QStringLiteral("referent"), QStringLiteral("Zuzana"), QStringLiteral("T"));
    addEmployee(QStringLiteral("spravca"), QStringLiteral("Adam"), QStringLiteral("Tx"));
    addEmployee(QStringLiteral("o'hara"), QStringLiteral("Mária"), QStringLiteral("C"));
    commit();
    ASSERT_TRUE(openList());
    pr::grid::Grid* grid = window->BBROWSER1();
    ASSERT_EQ(grid->rowCount(), 3);
    // The caption is compared exactly, trailing space included.
    EXPECT_EQ(grid->column(0).caption, QStringLiteral("Zamestnanec "));
    const QModelIndex first = grid->model()->index(0, 0);
    EXPECT_EQ(first.data().toString(), QStringLiteral("Adam"));
    EXPECT_TRUE(enabled(7703));
    // "= 'T'" as the system compares texts: every kind that begins with T.
    const QColor marked(225, 225, 225);
    // Row 0 has "Tx" and row 2 has "T", so both are marked because they begin with T. Row 1 has
    // "C" and is not marked.
    EXPECT_EQ(grid->model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), marked);
    EXPECT_NE(grid->model()->index(1, 2).data(Qt::BackgroundRole).value<QColor>(), marked);
    EXPECT_EQ(grid->model()->index(2, 2).data(Qt::BackgroundRole).value<QColor>(), marked);
}

TEST_F(EmployeeList, NewEmployeeThroughTheDialog)
{
    addEmployee(QStringLiteral("spravca"), QStringLiteral("Adam"));
    commit();
    ASSERT_TRUE(openList());
    // The callback must be registered before the command that shows the dialog. acted() afterwards
    // proves that it ran.
    WhenDialogShows<W_PR_ADRESY_DIALOG> act([this](W_PR_ADRESY_DIALOG& dialog) {
        auto* logins = control<QComboBox>(dialog, "CMB_ID_ZAM");
        // Three logins are offered and none is preselected, so the user has to pick one.
        EXPECT_EQ(logins->count(), 3);
        EXPECT_EQ(logins->currentIndex(), -1);
        logins->setCurrentIndex(logins->findText(QStringLiteral("o'hara")));
        typeInto(control<QLineEdit>(dialog, "POPIS_ZAM"), QStringLiteral("Peter O'Hara"));
        // Only CHB_CISLO is ticked, which gives kind "C", as the query below checks.
        control<QCheckBox>(dialog, "CHB_CISLO")->setChecked(true);
        // This queues Yes for the confirmation that BTN_OK asks for.
        prompts.answer(IDYES);
        QTest::mouseClick(control<QPushButton>(dialog, "BTN_OK"), Qt::LeftButton);
    });
    window->menu()->router()->trigger(7702);
    EXPECT_TRUE(act.acted());
    // The login is doubled-quoted inside the SQL literal.
    EXPECT_EQ(text(QStringLiteral("select POPIS_ZAM||'|'||PAR1 from PR_ADRESY where ID_ZAM='o''hara'")),
              QStringLiteral("Peter O'Hara|C"));
    // Back on the row that was current when "Nový" was chosen.
    EXPECT_EQ(window->BBROWSER1()->rowCount(), 2);
    // recNo 1 is Adam, the row that was current before the command. It is not the new "Peter
    // O'Hara", which sorts second.
    EXPECT_EQ(window->result()->recNo(), 1);
}

TEST_F(EmployeeList, RefusalsKeepTheDialogAndItsInput)
{
    addEmployee(QStringLiteral("referent"), QStringLiteral("Zuzana"));
    commit();
    ASSERT_TRUE(openList());
    // The record is prepared as a new employee before the dialog is built from it. Building the
    // dialog without running it lets the test call its slots directly.
    window->record().clearEmployee();
    window->record().C_AKCIA(QStringLiteral("NOVY"));
    W_PR_ADRESY_DIALOG dialog(window, window->record());

    // No answer Yes: nothing happens at all.
    dialog.BTN_OK();
    // No Yes was queued, so the confirmation is the only prompt and nothing is checked or written.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Potvrďte správnosť údajov")});

    // One case for each check: no login, a name of spaces only (blank once trimmed), and a login
    // that already has an employee row.
    const struct {
        const char* login;
        const char* name;
        const char* message;
    } cases[] = {
        {"", "Zuzana", "Nie je určené prihlasovacie meno ..."},
        {"o'hara", "   ", "Nie je určený popis zamestnanca ..."},
        {"referent", "Zuzana Nová", "Dód už existuje v číselníku."},
    };
    for (const auto& c : cases) {
        // Cleared on each pass so that last() is this case's message.
        prompts.clear();
        dialog.CMB_ID_ZAM(QString::fromUtf8(c.login));
        dialog.POPIS_ZAM(QString::fromUtf8(c.name));
        prompts.answer(IDYES);
        dialog.BTN_OK();
        EXPECT_EQ(prompts.texts().last(), QString::fromUtf8(c.message));
        // Result 0 means the dialog was neither accepted nor closed. The typed name stays in its
        // field.
        EXPECT_EQ(dialog.result(), 0) << c.message;
        EXPECT_EQ(dialog.POPIS_ZAM(), QString::fromUtf8(c.name));
    }
    // Only the Zuzana row from the start remains.
    EXPECT_EQ(rows(QStringLiteral("PR_ADRESY")), 1);
}

TEST_F(EmployeeList, ARightLostMeanwhileIsToldOnce)
{
    ASSERT_TRUE(openList());
    window->record().clearEmployee();
    window->record().C_AKCIA(QStringLiteral("NOVY"));
    W_PR_ADRESY_DIALOG dialog(window, window->record());
    dialog.CMB_ID_ZAM(QStringLiteral("referent"));
    dialog.POPIS_ZAM(QStringLiteral("Katarína"));
    // The right is taken away after the dialog was built. BTN_OK must therefore ask the database
    // again and not rely on sign-on.
    exec(QStringLiteral("UPDATE A_PRISTUP SET POV=' ' WHERE UZIVATEL='spravca'"));
    commit();
    prompts.answer(IDYES);
    dialog.BTN_OK();
    // Exactly two prompts: the confirmation, which has no caption, then one refusal. The missing
    // right is not reported twice.
    EXPECT_EQ(prompts.captions(), (QStringList{QString(), QStringLiteral("Oprávnenie")}));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(rows(QStringLiteral("PR_ADRESY")), 0);
}

TEST_F(EmployeeList, ChangeKeepsTheKindWithNoBoxTicked)
{
    // Stored kind "P" is neither "T" nor "C", so the dialog ticks both boxes.
    addEmployee(QStringLiteral("referent"), QStringLiteral("Zuzana"), QStringLiteral("P"));
    commit();
    ASSERT_TRUE(openList());
    window->record().C_AKCIA(QStringLiteral("ZMENA"));
    window->record().SELECT_PR_ADRESY(*window->result());
    W_PR_ADRESY_DIALOG dialog(window, window->record());
    // "P" is neither kind of an employee: both boxes.
    EXPECT_TRUE(dialog.CHB_TEXT());
    EXPECT_TRUE(dialog.CHB_CISLO());
    // In a change the login is fixed: the combo is disabled but still shows it.
    EXPECT_FALSE(control<QComboBox>(dialog, "CMB_ID_ZAM")->isEnabled());
    EXPECT_EQ(dialog.CMB_ID_ZAM(), QStringLiteral("referent"));

    dialog.CHB_TEXT(false);
    // With no box ticked the stored "P" is written back unchanged, not turned into another kind.
    dialog.CHB_CISLO(false);
    dialog.POPIS_ZAM(QStringLiteral("Zuzana Malá"));
    prompts.answer(IDYES);
    dialog.BTN_OK();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(text(QStringLiteral("select POPIS_ZAM||'|'||PAR1 from PR_ADRESY")), QStringLiteral("Zuzana Malá|P"));
}

TEST_F(EmployeeList, AChangeOfARowGoneMeanwhileKeepsTheDialogOpen)
{
    addEmployee(QStringLiteral("referent"), QStringLiteral("Zuzana"));
    commit();
    ASSERT_TRUE(openList());
    window->record().C_AKCIA(QStringLiteral("ZMENA"));
    window->record().SELECT_PR_ADRESY(*window->result());
    W_PR_ADRESY_DIALOG dialog(window, window->record());
    // Another statement removes the row after the dialog was built, so the update finds no row to
    // change.
    exec(QStringLiteral("DELETE FROM PR_ADRESY"));
    commit();
    dialog.POPIS_ZAM(QStringLiteral("Zuzana Malá"));
    prompts.answer(IDYES);
    dialog.BTN_OK();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(prompts.captions().last(), QStringLiteral("Zmena nebola zapísaná"));
    // The refusal is told under its caption, and the typed name survives for another try.
    EXPECT_EQ(dialog.POPIS_ZAM(), QStringLiteral("Zuzana Malá"));
}

TEST_F(EmployeeList, DeleteGoesBackToTheRowNumber)
{
    // The node is added before the grant to referent that refers to it.
    addNode(7, 0, 0, Y);
    addEmployee(QStringLiteral("spravca"), QStringLiteral("Adam"));
    addEmployee(QStringLiteral("referent"), QStringLiteral("Beáta"));
    addEmployee(QStringLiteral("o'hara"), QStringLiteral("Cyril"));
    grant(7, 0, 0, QStringLiteral("P"), Y, QStringLiteral("referent"));
    commit();
    ASSERT_TRUE(openList());
    // Row 2 is Beáta (referent), the only employee with a grant.
    window->BBROWSER1()->GOTO(2);
    WhenDialogShows<W_PR_ADRESY_DIALOG> act([this](W_PR_ADRESY_DIALOG& dialog) {
        // In a delete the name field is read-only, and OK with Yes confirms the delete.
        EXPECT_FALSE(control<QLineEdit>(dialog, "POPIS_ZAM")->isEnabled());
        prompts.answer(IDYES);
        QTest::mouseClick(control<QPushButton>(dialog, "BTN_OK"), Qt::LeftButton);
    });
    window->VYMAZ();
    EXPECT_TRUE(act.acted());
    EXPECT_EQ(column(QStringLiteral("select POPIS_ZAM from PR_ADRESY order by POPIS_ZAM")),
              (QStringList{QStringLiteral("Adam"), QStringLiteral("Cyril")}));
    // Deleting referent's only employee row takes the grant in PR_PRISTUP with it.
    EXPECT_EQ(rows(QStringLiteral("PR_PRISTUP")), 0);
    // The list returns to row number 2, which is now Cyril because Beáta is gone.
    EXPECT_EQ(window->result()->recNo(), 2);
    EXPECT_EQ(window->result()->text(u"POPIS_ZAM"), QStringLiteral("Cyril"));
}
