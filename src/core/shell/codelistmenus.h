#pragma once
// The window menu of the code-list windows (employees, parameters) and the
// context menu of the access window's tree of allowed nodes. Every item
// carries the name of the method its command calls on the owner window.

#include <QObject>

class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace pr::ui { class CommandRouter; }

namespace pr::core {

class MENU_CISELNIK : public QObject {
    Q_OBJECT
public:
    // Commands directly on the menu bar, and the toolbar; on a QMainWindow
    // both are put in place. Without a router, one of its own with `owner`
    // as target.
    explicit MENU_CISELNIK(QWidget* owner, pr::ui::CommandRouter* router = nullptr);
    ~MENU_CISELNIK() override;

    QMenuBar* menuBar() const { return m_menuBar; }
    QToolBar* toolBar() const { return m_toolBar; }
    pr::ui::CommandRouter* router() const { return m_router; }

private:
    pr::ui::CommandRouter* m_router = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_toolBar = nullptr;
};

class MENU_PR_PRISTUP : public QObject {
    Q_OBJECT
public:
    // The popup "Prístup" with its one item; given a control, the popup
    // becomes its context menu.
    explicit MENU_PR_PRISTUP(QWidget* owner, QWidget* control = nullptr, pr::ui::CommandRouter* router = nullptr);
    ~MENU_PR_PRISTUP() override;

    QMenu* menu() const { return m_menu; }
    pr::ui::CommandRouter* router() const { return m_router; }

private:
    pr::ui::CommandRouter* m_router = nullptr;
    QMenu* m_menu = nullptr;
};

} // namespace pr::core
