/*
 * Tests the two code-list menus against a window whose slots record each command they receive. The
 * first test checks the menu-bar entries, with the slot name the router maps each to, and the
 * toolbar's tooltips. It then triggers command ids directly to show which ones reach the window.
 * The second test checks that the access menu becomes the tree's custom context menu, with one
 * action calling ZMENAPRISTUPU.
 */
#include "core/shell/codelistmenus.h"

#include "platform/ui/commandrouter.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using pr::core::MENU_CISELNIK;
using pr::core::MENU_PR_PRISTUP;

namespace {

// A code-list window that notes the commands it receives.
class CodeListWindow : public QMainWindow {
    Q_OBJECT
public:
    // Slots append in call order, so the tests compare the whole sequence.
    QStringList received;
public Q_SLOTS:
    void FILEEXIT() { received << QStringLiteral("FILEEXIT"); }
    void NOVY() { received << QStringLiteral("NOVY"); }
    void ZMENA() { received << QStringLiteral("ZMENA"); }
    void ZMENAPRISTUPU() { received << QStringLiteral("ZMENAPRISTUPU"); }
};

TEST(CodeListMenus, CommandsOnTheMenuBarWithTheirToolbar)
{
    CodeListWindow window;
    auto* menu = new MENU_CISELNIK(&window);
    EXPECT_EQ(window.menuBar(), menu->menuBar());

    // Each entry pairs the visible text with the slot name the router resolves from the action's
    // data id.
    QStringList bar;
    for (QAction* a : menu->menuBar()->actions())
        bar << a->text() + QLatin1Char('=') + QString::fromLatin1(menu->router()->method(a->data().toInt()));
    EXPECT_EQ(bar, (QStringList{"Zatvor=FILEEXIT", "Nový=NOVY", "Zmena=ZMENA", "Vymazanie=VYMAZ", "Tlač=TLAC",
                                "Prenos=PRENOS"}));

    // Separators become "-" so their positions are checked too.
    QStringList tools;
    for (QAction* a : menu->toolBar()->actions())
        tools << (a->isSeparator() ? QStringLiteral("-") : a->toolTip());
    EXPECT_EQ(tools, (QStringList{"Návrat", "-", "Nový", "Zmena údajov", "-", "Vymazanie", "-", "Tlač", "-",
                                  "Prenos údajov"}));

    // A command the window lacks is ignored; a disabled one does nothing.
    menu->router()->action(7702)->trigger();
    menu->router()->action(7705)->trigger();
    menu->router()->setEnabled(7703, false);
    menu->router()->action(7703)->trigger();
    menu->router()->action(7701)->trigger();
    // Only 7702 and 7701 reach slots, in trigger order; 7705 and the just-disabled 7703 add
    // nothing.
    EXPECT_EQ(window.received, (QStringList{"NOVY", "FILEEXIT"}));
}

TEST(CodeListMenus, AccessMenuIsTheTreesContextMenu)
{
    CodeListWindow window;
    QTreeWidget tree(&window);
    MENU_PR_PRISTUP menu(&window, &tree);
    EXPECT_EQ(menu.menu()->title(), QStringLiteral("Prístup"));
    EXPECT_EQ(tree.contextMenuPolicy(), Qt::CustomContextMenu);
    // Asserted so that first() below never runs on an empty list.
    ASSERT_EQ(menu.menu()->actions().size(), 1);
    EXPECT_EQ(menu.menu()->actions().first()->text(), QStringLiteral("Prístup - Textová časť, Rozpočet "));
    menu.menu()->actions().first()->trigger();
    EXPECT_EQ(window.received, QStringList{"ZMENAPRISTUPU"});
}

} // namespace

#include "test_codelistmenus.moc"
