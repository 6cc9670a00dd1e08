#pragma once
// The menu, toolbar and accelerators of the rich-text editors and of the
// text pages (STANDARDPADMENU), and the context menu of their rich-text
// control (MENUFONT). Every item carries the name of the method its command
// calls on the owner window; a name the owner lacks goes to the router's
// fallback (the shell answers printer set-up, cascade and tile) or nowhere.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace pr::ui { class CommandRouter; class RichEditor; }

namespace pr::core {

// The flat, fixed, image-only toolbar every menu class of the program builds.
QToolBar* flatToolBar(QWidget* owner, const QString& name);

class STANDARDPADMENU : public QObject {
    Q_OBJECT
public:
    // Builds the menu bar and toolbar for `owner` and registers every item
    // with `router`; without one, a router of its own with `owner` as target.
    // On a QMainWindow they are put in place; another owner lays them out.
    explicit STANDARDPADMENU(QWidget* owner, pr::ui::CommandRouter* router = nullptr);
    ~STANDARDPADMENU() override;

    QMenuBar* menuBar() const { return m_menuBar; }
    QToolBar* toolBar() const { return m_toolBar; }
    pr::ui::CommandRouter* router() const { return m_router; }
    // The disabled "&AlignMent" submenu (20780).
    QMenu* alignmentMenu() const { return m_alignment; }

    // The items that also have a toolbar button, in their order.
    static QList<int> toolBarIds();

private:
    // What the old window did itself when the owner has no method of the
    // name: clipboard operations on the focused control, closing the window,
    // and the alignment commands turned into the owner's RTFALIGN(n).
    void windowOperation(int id);

    QPointer<QWidget> m_owner;
    pr::ui::CommandRouter* m_router = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    QMenu* m_alignment = nullptr;
};

class MENUFONT : public QObject {
    Q_OBJECT
public:
    // The popup "Edit" with "F&ont" (SETFONT) and "Enter - odstránenie"
    // (ODSTRANENTER) calling `owner`'s methods, and its one-button toolbar.
    // Given an editor, the popup becomes that control's context menu.
    explicit MENUFONT(QWidget* owner, pr::ui::RichEditor* editor = nullptr,
                      pr::ui::CommandRouter* router = nullptr);
    ~MENUFONT() override;

    QMenu* menu() const { return m_menu; }
    QToolBar* toolBar() const { return m_toolBar; }
    pr::ui::CommandRouter* router() const { return m_router; }

private:
    pr::ui::CommandRouter* m_router = nullptr;
    QMenu* m_menu = nullptr;
    QToolBar* m_toolBar = nullptr;
};

} // namespace pr::core
