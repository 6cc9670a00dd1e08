/*
 * Builds the code-list window's menu-bar commands with a matching toolbar, and the one-item access
 * popup. Each command is registered with a command router under its id and the name of the method
 * to call. The toolbar buttons are separate actions tied to the menu actions, so the router
 * handles only the menu actions. Both classes either take a shared router or create their own.
 */
#include "core/shell/codelistmenus.h"

#include "core/shell/standardpadmenu.h"
#include "platform/ui/commandrouter.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace pr::core {

namespace {

// id and method are passed to the router; text appears on the menu bar and under the button, and
// tip is the tooltip.
struct Command {
    int id;
    const char* text;
    const char* method;
    const char* tip;
    bool gapBefore;   // a separator before its toolbar button
};

// The table order is the order on both the menu bar and the toolbar.
const Command kCiselnik[] = {
    {7701, "Zatvor", "FILEEXIT", "Návrat", false},
    {7702, "Nový", "NOVY", "Nový", true},
    {7703, "Zmena", "ZMENA", "Zmena údajov", false},
    {7704, "Vymazanie", "VYMAZ", "Vymazanie", true},
    {7705, "Tlač", "TLAC", "Tlač", true},
    {7706, "Prenos", "PRENOS", "Prenos údajov", true},
};

// Uses a desktop theme icon when there is one and otherwise a style icon; an id not listed gets an
// empty icon.
QIcon iconOf(int id)
{
    QStyle* style = QApplication::style();
    switch (id) {
    case 7701: return style->standardIcon(QStyle::SP_DialogCloseButton);
    case 7702: return QIcon::fromTheme(QStringLiteral("document-new"), style->standardIcon(QStyle::SP_FileIcon));
    case 7703: return QIcon::fromTheme(QStringLiteral("document-edit"), style->standardIcon(QStyle::SP_FileDialogDetailedView));
    case 7704: return QIcon::fromTheme(QStringLiteral("edit-delete"), style->standardIcon(QStyle::SP_TrashIcon));
    case 7705: return QIcon::fromTheme(QStringLiteral("document-print"), style->standardIcon(QStyle::SP_FileIcon));
    case 7706: return QIcon::fromTheme(QStringLiteral("go-next"), style->standardIcon(QStyle::SP_ArrowRight));
    default: return {};
    }
}

// A router passed in is used as is. A created one is parented to the menu object, so it is
// destroyed with it.
pr::ui::CommandRouter* routerFor(QObject* self, QWidget* owner, pr::ui::CommandRouter* router)
{
    if (router)
        return router;
    auto* own = new pr::ui::CommandRouter(self);
    own->setTarget(owner);
    return own;
}

} // namespace

MENU_CISELNIK::MENU_CISELNIK(QWidget* owner, pr::ui::CommandRouter* router)
    : QObject(owner), m_router(routerFor(this, owner, router))
{
    m_menuBar = new QMenuBar(owner);
    m_menuBar->setObjectName(QStringLiteral("Menu_ciselnik"));
    m_toolBar = flatToolBar(owner, QStringLiteral("Menu_ciselnikToolBar"));
    for (const Command& c : kCiselnik) {
        // Commands sit on the menu bar itself, where an item with a picture
        // would show the picture instead of its text: the toolbar button is
        // an action of its own that follows the command's state.
        const QString text = QString::fromUtf8(c.text);
        QAction* action = m_router->addCommand(m_menuBar, c.id, text, c.method);
        action->setToolTip(QString::fromUtf8(c.tip));
        if (c.gapBefore)
            m_toolBar->addSeparator();
        // The button is added under the same text but as a separate action.
        QAction* tool = m_toolBar->addAction(iconOf(c.id), text);
        tool->setToolTip(action->toolTip());
        // The button copies the command's current enabled state once and then follows every change
        // through the signal. A click triggers the menu action, so the method runs through the
        // router exactly once.
        tool->setEnabled(action->isEnabled());
        connect(action, &QAction::enabledChanged, tool, &QAction::setEnabled);
        connect(tool, &QAction::triggered, action, &QAction::trigger);
    }
    // On any other owner, nothing is placed; the caller fetches the bar and toolbar through the
    // accessors.
    if (auto* window = qobject_cast<QMainWindow*>(owner)) {
        window->setMenuBar(m_menuBar);
        window->addToolBar(Qt::TopToolBarArea, m_toolBar);
    }
}

MENU_CISELNIK::~MENU_CISELNIK() = default;

MENU_PR_PRISTUP::MENU_PR_PRISTUP(QWidget* owner, QWidget* control, pr::ui::CommandRouter* router)
    : QObject(owner), m_router(routerFor(this, owner, router))
{
    m_menu = new QMenu(QStringLiteral("Prístup"), owner);
    m_menu->setObjectName(QStringLiteral("Menu_PR_Pristup"));
    m_router->addCommand(m_menu, 16902, QStringLiteral("Prístup - Textová časť, Rozpočet "), "ZMENAPRISTUPU");
    if (control) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        // The connection's context is the menu, so the lambda stops being called once the menu is
        // destroyed. The click position is relative to the control and is mapped to screen
        // coordinates for popup.
        connect(control, &QWidget::customContextMenuRequested, m_menu,
                [menu = m_menu, control](const QPoint& at) { menu->popup(control->mapToGlobal(at)); });
    }
}

MENU_PR_PRISTUP::~MENU_PR_PRISTUP() = default;

} // namespace pr::core
