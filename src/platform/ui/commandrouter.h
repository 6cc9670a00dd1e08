#pragma once
// Menu items, toolbar buttons, accelerators and push buttons carry the name
// of the method their command calls. Triggering one calls the slot (or
// Q_INVOKABLE method) of that name without arguments on the current target,
// or on the fallback when the target has none; a name nobody answers is
// ignored. Items are also reached by their numeric id, so a window can
// enable or disable a command without knowing where it is shown.

#include <QByteArray>
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QAction;
class QIcon;
class QMenu;
class QToolBar;

namespace pr::ui {

class CommandRouter : public QObject {
    Q_OBJECT
public:
    explicit CommandRouter(QObject* parent = nullptr);
    ~CommandRouter() override;

    // A menu item (owned by the menu, or a command right on a menu bar)
    // carrying `method`; the shortcut is its accelerator and shows beside the text.
    QAction* addCommand(QWidget* menu, int id, const QString& text, const QByteArray& method,
                        const QKeySequence& shortcut = {});
    // Puts the item `id` on a toolbar as a button with `icon`; the button is
    // the same action, so enabling the id covers both. nullptr for an unknown id.
    QAction* addToolButton(QToolBar* toolBar, int id, const QIcon& icon);
    // A toolbar button of its own for the item `id`, with a title under the
    // picture and a tip; it follows the item's enabled state. nullptr for an
    // unknown id.
    QAction* addToolButton(QToolBar* toolBar, int id, const QIcon& icon, const QString& title, const QString& tip);
    // The toolbar button of the item made by the overload above, if any.
    QAction* toolButton(int id) const;
    // A push button whose click calls `method`.
    void addButton(QAbstractButton* button, int id, const QByteArray& method);

    QAction* action(int id) const;
    QAbstractButton* button(int id) const;
    // The method name the item carries; empty for an unknown id.
    QByteArray method(int id) const;
    QList<int> ids() const;

    // Enables or disables the item's menu entry, toolbar button and push button.
    void setEnabled(int id, bool enabled);
    bool isEnabled(int id) const;

    // The window that answers commands first (the start window).
    void setTarget(QObject* target);
    QObject* target() const { return m_target; }
    // Asked when the target is missing or has no such method (the shell).
    void setFallback(QObject* fallback);
    QObject* fallback() const { return m_fallback; }

    // Calls `method` on the target or else the fallback; false when neither
    // has a callable method of that exact name without arguments. What the
    // method throws is caught and told (runGuarded); the command counts as
    // dispatched.
    bool dispatch(const QByteArray& method);
    // Dispatches the command of item `id`, unless it is disabled.
    bool trigger(int id);

    // True when `receiver` has a slot or invokable method `method()`.
    static bool answers(const QObject* receiver, const QByteArray& method);
    // Calls `receiver`'s method `method()` when it has one (late binding
    // between windows); false when there is none to call.
    static bool call(QObject* receiver, const QByteArray& method);

private:
    struct Entry {
        QByteArray method;
        QPointer<QAction> action;
        QPointer<QAbstractButton> button;
        QPointer<QAction> toolButton;
        bool enabled = true;
    };

    QHash<int, Entry> m_entries;
    QPointer<QObject> m_target;
    QPointer<QObject> m_fallback;
};

} // namespace pr::ui
