#include "platform/ui/commandguard.h"

#include "platform/ui/promptservice.h"

#include <QDebug>
#include <QPointer>

#include <new>

namespace pr::ui {

namespace {

std::function<void()>& cleanupFunction()
{
    static std::function<void()> cleanup;
    return cleanup;
}

// The library's own words (English) go to the log, not to the user.
QByteArray technicalText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void handleFailure(const std::exception_ptr& failure, QWidget* owner)
{
    qWarning("A command failed: %s", technicalText(failure).constData());
    // The clean-up and the box must not throw out of the handler in turn.
    try {
        if (const auto& cleanup = cleanupFunction())
            cleanup();
    } catch (...) {
        qWarning("The clean-up after a failed command failed too.");
    }
    // A failure while the box is up (a paint handler failing on every
    // repaint) is logged only: one box, not a cascade of them.
    static bool telling = false;
    if (telling)
        return;
    telling = true;
    try {
        errorBox(QStringLiteral("Chyba"), failureText(failure), owner ? owner : QApplication::activeWindow());
    } catch (...) {
        qWarning("The message of a failed command could not be shown.");
    }
    telling = false;
}

} // namespace

QString failureText(const std::exception_ptr& failure)
{
    QString cause;
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        cause = QStringLiteral("nedostatok pamäte");
    } catch (...) {
        cause = QStringLiteral("neočakávaná chyba programu");
    }
    return QStringLiteral("Príkaz sa nepodarilo dokončiť (%1). Rozpracované zmeny neboli uložené.").arg(cause);
}

void setFailureCleanup(std::function<void()> cleanup)
{
    cleanupFunction() = std::move(cleanup);
}

bool runGuarded(const std::function<void()>& command, QWidget* owner)
{
    // The command may close its own window.
    const QPointer<QWidget> boxOwner(owner);
    try {
        command();
        return true;
    } catch (...) {
        handleFailure(std::current_exception(), boxOwner.data());
        return false;
    }
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleFailure(std::current_exception(), nullptr);
        return true;
    }
}

} // namespace pr::ui
