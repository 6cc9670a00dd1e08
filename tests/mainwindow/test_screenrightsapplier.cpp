// The rights reach the screen: the shell's menu, the structure buttons, the
// tabs and the write flag, for an ordinary user and for the administrator.
#include "core/corefixture.h"

#include "core/shell/standardshellwindow.h"
#include "mainwindow/screenrights.h"
#include "mainwindow/screenrightsapplier.h"
#include "mainwindow/startwindow.h"
#include "platform/ui/commandrouter.h"

#include <QPushButton>
#include <QTabWidget>

using namespace pr::core;
using namespace pr::mainwindow;

namespace {

// Builds a real shell on the core database fixture and installs a start-window factory. The
// factory's callback applies the screen rights for the page it is given to the window registered
// in the user info.
class RightsOnScreen : public CoreDb {
protected:
    void SetUp() override
    {
        CoreDb::SetUp();
        if (HasFatalFailure())
            return;
        shell = std::make_unique<STANDARDSHELLWINDOW>();
        // The shell is registered before any start window exists, so the rights code can reach it
        // as soon as the window is created.
        aUserInfo().DEF_SHELL = shell.get();
        shell->setStartWindowFactory([this](STANDARDSHELLWINDOW* owner) {
            window = new STARTWINDOW(owner, {}, [owner](const QString& what) {
                // The window is fetched through DEF_STARTWINDOW. If that is not a STARTWINDOW,
                // qobject_cast gives null and no rights are applied.
                if (auto* w = qobject_cast<STARTWINDOW*>(aUserInfo().DEF_STARTWINDOW.data()))
                    applyScreenRights(*w, *owner, what);
            });
            return window;
        });
    }
    void TearDown() override
    {
        // The shell, and with it the window, goes first, so nothing outlives the database fixture.
        // window is a QPointer and turns null when the window is destroyed.
        shell.reset();
        CoreDb::TearDown();
    }
    // Matches tabs by the page widget's objectName, the same names the rights use for pages.
    bool tabPresent(const QString& page) const
    {
        for (int i = 0; i < window->tabControl()->count(); ++i)
            if (window->tabControl()->widget(i)->objectName() == page)
                return true;
        return false;
    }

    std::unique_ptr<STANDARDSHELLWINDOW> shell;
    QPointer<STARTWINDOW> window;
};

TEST_F(RightsOnScreen, OrdinaryUserLosesTheAdministratorsItems)
{
    aUserInfo().DEF_PRIVILEG = false;
    // Runs the factory, which applies the rights, so by the next line the router and tabs already
    // reflect them.
    shell->STARTWINDOW();
    ASSERT_TRUE(window);
    auto* router = shell->commandRouter();
    for (int id : {1095, 1100, 1102, 1104, 1106, 1110, 1111})
        EXPECT_FALSE(router->isEnabled(id)) << id;
    EXPECT_FALSE(tabPresent(QStringLiteral("W_VIZIA")));
    EXPECT_FALSE(tabPresent(QStringLiteral("W_POSLANIE")));
    EXPECT_TRUE(tabPresent(QStringLiteral("W_CIEL")));
}

TEST_F(RightsOnScreen, AppliedStatesReachEveryControl)
{
    aUserInfo().DEF_PRIVILEG = true;
    shell->STARTWINDOW();
    ASSERT_TRUE(window);
    EXPECT_TRUE(shell->commandRouter()->isEnabled(1102));
    EXPECT_FALSE(shell->commandRouter()->isEnabled(1106));   // never offered

    // Hand-built states check that the applier copies each menu entry to the router, sets each
    // button by its object name and writes the flag to DEF_ZAPIS_POVOLENY.
    ControlStates states;
    states.menuItems = {{1079, false}, {1080, true}};
    states.buttons = {{kNovyPr, false}};
    states.zapisPovoleny = false;
    applyControlStates(*window, *shell, states);
    EXPECT_FALSE(shell->commandRouter()->isEnabled(1079));
    EXPECT_TRUE(shell->commandRouter()->isEnabled(1080));
    EXPECT_FALSE(window->findChild<QPushButton*>(kNovyPr)->isEnabled());
    EXPECT_FALSE(aUserInfo().DEF_ZAPIS_POVOLENY);
}

} // namespace
