#pragma once
// No exception ends the program. A command (a menu item, a toolbar or push
// button, any event a window handles) that throws is stopped where it was
// dispatched: the clean-up the application registered drops what the
// command left half done (the shared connection's pending writes), and the
// user is told once, in Slovak. A file a command was writing is never put
// in place: the writers go through temporary files that are only renamed
// on success.

#include <QApplication>

#include <exception>
#include <functional>

class QWidget;

namespace pr::ui {

// Runs `command`; false when it threw, after the clean-up and one box over
// `owner` (the active window when null).
bool runGuarded(const std::function<void()>& command, QWidget* owner = nullptr);

// Called after a command threw, before the user is told. An empty function
// removes it.
void setFailureCleanup(std::function<void()> cleanup);

// The box's text for what was thrown.
QString failureText(const std::exception_ptr& failure);

// The application object of the program and of the tests: what an event
// handler throws (a slot wired to a button, a timer) is handled as
// runGuarded handles it, and the event loop goes on.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace pr::ui
