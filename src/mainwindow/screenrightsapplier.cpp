/*
 * Turns a ControlStates value into the state of the shell and the start window. It sets menu items
 * through the shell's command router, the start window's named push buttons, the tab control and
 * its removed tabs, and sends messages to pages. It stores the write flag last. applyScreenRights
 * builds the states from the user info, the request and the selected tab, then hands them to
 * applyControlStates.
 */
#include "mainwindow/screenrightsapplier.h"

#include "core/shell/standardshellwindow.h"
#include "core/config/userinfo.h"
#include "mainwindow/screenrights.h"
#include "mainwindow/startwindow.h"
#include "platform/ui/commandrouter.h"

#include <QPushButton>
#include <QTabWidget>

namespace pr::mainwindow {

void applyControlStates(STARTWINDOW& window, pr::core::STANDARDSHELLWINDOW& shell, const ControlStates& states)
{
    // Items a run does not govern keep their state.
    for (auto it = states.menuItems.cbegin(); it != states.menuItems.cend(); ++it)
        shell.commandRouter()->setEnabled(it.key(), it.value());
    // A button name with no matching child is skipped silently.
    for (auto it = states.buttons.cbegin(); it != states.buttons.cend(); ++it)
        if (auto* button = window.findChild<QPushButton*>(it.key()))
            button->setEnabled(it.value());

    QTabWidget* tabs = window.tabControl();
    tabs->setEnabled(states.tabControlEnabled);
    // Each removal runs from the last index down, so removing a tab does not shift the indices
    // still to be checked. Every tab whose page has that name is removed.
    for (const QString& page : states.removedTabs)
        for (int i = tabs->count() - 1; i >= 0; --i)
            if (tabs->widget(i) && tabs->widget(i)->objectName() == page)
                tabs->removeTab(i);

    // Pages that answer these messages close their own editing.
    for (const QString& page : states.pristupFalsePages)
        if (QWidget* w = window.page(page))
            QMetaObject::invokeMethod(w, "PRISTUP", Qt::DirectConnection, Q_ARG(bool, false));
    // The monitor message goes only to the W_CIEL page, and only when that page is still present
    // after the removals above.
    if (states.pristupMonitor)
        if (QWidget* w = window.page(QStringLiteral("W_CIEL")))
            pr::ui::CommandRouter::call(w, "PRISTUPMONITOR");

    // The write flag lands in the shared user info after all widgets are set.
    pr::core::aUserInfo().DEF_ZAPIS_POVOLENY = states.zapisPovoleny;
}

void applyScreenRights(STARTWINDOW& window, pr::core::STANDARDSHELLWINDOW& shell, const QString& what)
{
    applyControlStates(window, shell,
                       PRISTUP_OBRAZOVKA(RightsInput::fromUserInfo(pr::core::aUserInfo(), what, window.SELECTEDTAB())));
}

} // namespace pr::mainwindow
