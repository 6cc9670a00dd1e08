// The administration reached through the shell's menu: the items open
// their windows in the shell for an administrator, and for anybody else
// they are off and open nothing when called anyway.

#include "adminfixture.h"

#include "admin/adminwindows.h"
#include "admin/w_pr_adresy.h"
#include "admin/w_pr_paramvex.h"
#include "mainwindow/screenrights.h"
#include "mainwindow/startwindowharness.h"
#include "platform/ui/commandrouter.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Opens the start window inside the shell harness, with the administration commands connected to
// it. A test that needs another user signs on before calling open.
class ShellMenu : public AdminDb {
protected:
    void open()
    {
        addNode(1, 0, 0, Y, QStringLiteral("Správa obce"));
        commit();
        // The callback connects the administration to the start window before any command is
        // triggered.
        harness.open({}, [](pr::mainwindow::STARTWINDOW* window) { pr::admin::connectAdministration(*window); });
    }
    void TearDown() override
    {
        // Releases the shell, with every window it holds, before the base fixture tears down its
        // database.
        harness.shell.reset();
        AdminDb::TearDown();
    }
    // Collects the object names of the shell's MDI child widgets in the area's order. Frames
    // without a widget and the start window itself are skipped.
    QStringList windows()
    {
        QStringList out;
        for (QMdiSubWindow* frame : harness.shell->mdiArea()->subWindowList())
            if (frame->widget() && frame->widget() != harness.start)
                out << frame->widget()->objectName();
        return out;
    }

    StartWindowHarness harness;
};

} // namespace

TEST_F(ShellMenu, EachItemOpensOneMoreWindow)
{
    open();
    pr::ui::CommandRouter* router = harness.shell->commandRouter();
    // 1095 is triggered twice to show that each trigger opens another window instead of reusing
    // one. The expected list therefore has two address windows.
    for (int id : {1095, 1095, 1113, 1116, 1118})
        EXPECT_TRUE(router->trigger(id)) << id;
    EXPECT_EQ(windows(), (QStringList{QStringLiteral("W_PR_ADRESY"), QStringLiteral("W_PR_ADRESY"),
                                      QStringLiteral("W_PR_PARAMVEX"), QStringLiteral("W_PR_PARAMVEX"),
                                      QStringLiteral("W_PR_PARAMVEX")}));
    // Each parameter editor reports its family through C_TYP. The three distinct families show
    // that the other three commands each open a different family.
    QStringList families;
    for (QMdiSubWindow* frame : harness.shell->mdiArea()->subWindowList())
        if (auto* editor = qobject_cast<pr::admin::W_PR_PARAMVEX*>(frame->widget()))
            families << editor->OC_PR_PARAMVEX().C_TYP();
    EXPECT_EQ(families, (QStringList{QStringLiteral("BLOKUJ_KOMPLET"), QStringLiteral("BLOKUJ_MONITOR"),
                                     QStringLiteral("PR_CERPANIE_MES")}));
}

TEST_F(ShellMenu, NobodyElseReachesIt)
{
    // Signs on as a user without the administrator's right, as the false argument gives, before
    // the window opens.
    signOnAs(QStringLiteral("referent"), false);
    open();
    // As the start window does when it opens in the application.
    harness.start->PRISTUP_OBRAZOVKA(QStringLiteral("UZIVATEL"));
    pr::ui::CommandRouter* router = harness.shell->commandRouter();
    for (int id : {1095, 1113, 1116, 1118})
        EXPECT_FALSE(router->isEnabled(id)) << id;
    // Calling the handlers directly, past the disabled menu items, must still open nothing.
    harness.start->CISELNIK_ADRESY();
    harness.start->CISELNIK_PARAMVEX_BLOKUJ_KOMPLET();
    EXPECT_TRUE(windows().isEmpty());
}
