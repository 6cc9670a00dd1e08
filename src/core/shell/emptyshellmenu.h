#pragma once
// The shell's main menu "&Rôzne" with its submenus, the flat toolbar and the
// Alt+F4 accelerator. Every item carries the name of the method its command
// calls; the shell's command router finds who answers it.

#include <QList>
#include <QObject>

class QMainWindow;
class QMenuBar;
class QToolBar;

namespace pr::ui { class CommandRouter; }

namespace pr::core {

class EMPTYSHELLMENU : public QObject {
    Q_OBJECT
public:
    // Builds the menu bar and the toolbar on `shell` and registers every
    // item with `router` under its id.
    EMPTYSHELLMENU(QMainWindow* shell, pr::ui::CommandRouter* router);

    QMenuBar* menuBar() const { return m_menuBar; }
    QToolBar* toolBar() const { return m_toolBar; }

    // The items that also have a toolbar button, in their order.
    static QList<int> toolBarIds();

private:
    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_toolBar = nullptr;
};

} // namespace pr::core
