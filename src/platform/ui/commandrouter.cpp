/*
 * Keeps one entry per command id that ties a method name to the menu action, tool button and push
 * button that run it, with a shared enabled flag. Each of these widgets calls trigger(id), which
 * refuses disabled commands and dispatches the method name through Qt's meta-object system to the
 * target object first, then to the fallback. The call runs under runGuarded, so a throwing command
 * is reported over its window and the event loop goes on. setEnabled pushes the flag to each
 * widget the entry still holds.
 */
#include "platform/ui/commandrouter.h"

#include "platform/ui/commandguard.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMetaMethod>
#include <QToolBar>

#include <algorithm>

namespace pr::ui {

namespace {

// A command is a method taking no arguments: "save" is looked up as "save()", so an overload with
// parameters is not found.
int methodIndex(const QObject* receiver, const QByteArray& method)
{
    if (!receiver || method.isEmpty())
        return -1;
    const QMetaObject* meta = receiver->metaObject();
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(method + "()").constData());
    if (index < 0)
        return -1;
    // Signals carry the same kind of name but are not commands.
    const QMetaMethod m = meta->method(index);
    // Slots and invokable methods qualify; signals and constructors are refused.
    if (m.methodType() != QMetaMethod::Slot && m.methodType() != QMetaMethod::Method)
        return -1;
    return index;
}

} // namespace

CommandRouter::CommandRouter(QObject* parent)
    : QObject(parent)
{
}

CommandRouter::~CommandRouter() = default;

QAction* CommandRouter::addCommand(QWidget* menu, int id, const QString& text, const QByteArray& method,
                                   const QKeySequence& shortcut)
{
    if (!menu)
        return nullptr;
    QAction* act = menu->addAction(text);
    if (!shortcut.isEmpty())
        act->setShortcut(shortcut);
    act->setData(id);
    // operator[] creates the entry if missing; the new action takes over an enabled flag already
    // set on an entry that addButton created earlier.
    Entry& entry = m_entries[id];
    entry.method = method;
    entry.action = act;
    act->setEnabled(entry.enabled);
    connect(act, &QAction::triggered, this, [this, id] { trigger(id); });
    return act;
}

QAction* CommandRouter::addToolButton(QToolBar* toolBar, int id, const QIcon& icon)
{
    const auto it = m_entries.constFind(id);
    // Reuses the menu action itself, so addCommand must have run for this id first; menu item and
    // tool button then share one enabled state.
    if (!toolBar || it == m_entries.cend() || !it->action)
        return nullptr;
    if (!icon.isNull())
        it->action->setIcon(icon);
    toolBar->addAction(it->action);
    return it->action;
}

QAction* CommandRouter::addToolButton(QToolBar* toolBar, int id, const QIcon& icon, const QString& title,
                                     const QString& tip)
{
    const auto it = m_entries.find(id);
    if (!toolBar || it == m_entries.end())
        return nullptr;
    // A separate action from the menu's: it gets its own title and tip, and setEnabled reaches it
    // through the entry's toolButton field.
    QAction* act = toolBar->addAction(icon, title);
    act->setToolTip(tip);
    act->setData(id);
    act->setEnabled(it->enabled);
    it->toolButton = act;
    connect(act, &QAction::triggered, this, [this, id] { trigger(id); });
    return act;
}

QAction* CommandRouter::toolButton(int id) const
{
    const auto it = m_entries.constFind(id);
    return it == m_entries.cend() ? nullptr : it->toolButton.data();
}

void CommandRouter::addButton(QAbstractButton* button, int id, const QByteArray& method)
{
    if (!button)
        return;
    Entry& entry = m_entries[id];
    entry.method = method;
    entry.button = button;
    button->setEnabled(entry.enabled);
    connect(button, &QAbstractButton::clicked, this, [this, id] { trigger(id); });
}

QAction* CommandRouter::action(int id) const
{
    const auto it = m_entries.constFind(id);
    return it == m_entries.cend() ? nullptr : it->action.data();
}

QAbstractButton* CommandRouter::button(int id) const
{
    const auto it = m_entries.constFind(id);
    return it == m_entries.cend() ? nullptr : it->button.data();
}

QByteArray CommandRouter::method(int id) const
{
    const auto it = m_entries.constFind(id);
    return it == m_entries.cend() ? QByteArray() : it->method;
}

QList<int> CommandRouter::ids() const
{
    // Returned in ascending order, whatever order the map's keys come in.
    QList<int> list = m_entries.keys();
    std::sort(list.begin(), list.end());
    return list;
}

void CommandRouter::setEnabled(int id, bool enabled)
{
    const auto it = m_entries.find(id);
    // An unknown id is ignored and no entry is created, so a flag set before the command is added
    // does not last.
    if (it == m_entries.end())
        return;
    it->enabled = enabled;
    if (it->action)
        it->action->setEnabled(enabled);
    if (it->toolButton)
        it->toolButton->setEnabled(enabled);
    if (it->button)
        it->button->setEnabled(enabled);
}

bool CommandRouter::isEnabled(int id) const
{
    const auto it = m_entries.constFind(id);
    return it != m_entries.cend() && it->enabled;
}

void CommandRouter::setTarget(QObject* target)
{
    m_target = target;
}

void CommandRouter::setFallback(QObject* fallback)
{
    m_fallback = fallback;
}

bool CommandRouter::answers(const QObject* receiver, const QByteArray& method)
{
    return methodIndex(receiver, method) >= 0;
}

bool CommandRouter::call(QObject* receiver, const QByteArray& method)
{
    // The result of invoke is passed on, so a method found but not callable reports false.
    const int index = methodIndex(receiver, method);
    // A result the method returns is of no interest to the caller.
    return index >= 0 && receiver->metaObject()->method(index).invoke(receiver, Qt::DirectConnection);
}

bool CommandRouter::dispatch(const QByteArray& method)
{
    // The target is asked first; the fallback only when the target is null or has no such method.
    for (QObject* receiver : {m_target.data(), m_fallback.data()}) {
        if (!answers(receiver, method))
            continue;
        // What the command throws ends the command here, told once.
        QWidget* owner = qobject_cast<QWidget*>(receiver);
        // Stays true when the call throws, so a command that was found counts as dispatched even
        // if it failed.
        bool called = true;
        // The box goes over the receiver's top-level window when the receiver is a widget,
        // otherwise over the active window.
        runGuarded([&] { called = call(receiver, method); }, owner ? owner->window() : nullptr);
        return called;
    }
    return false;
}

bool CommandRouter::trigger(int id)
{
    const auto it = m_entries.constFind(id);
    // A disabled or unknown id runs nothing and gives false.
    if (it == m_entries.cend() || !it->enabled)
        return false;
    const QByteArray name = it->method;   // the entry may go while the command runs
    return dispatch(name);
}

} // namespace pr::ui
