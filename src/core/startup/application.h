#pragma once
// The start-up of the application: splash, shell, settings, sign-on,
// parameters of the working year, authorisation, structure upgrade, run log,
// start window and wait notice — in that order, each failure ending the
// program — then the check of every page of the database in the background.

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QApplication;
class QWidget;

namespace pr::core {

class BackgroundDatabaseCheck;
class STANDARDSHELLWINDOW;
class StructureUpgrade;

class Application {
public:
    using StartWindowFactory = std::function<QWidget*(STANDARDSHELLWINDOW*)>;
    using UpgradeRunner = std::function<bool()>;

    explicit Application(StartWindowFactory startWindowFactory);
    ~Application();

    enum class Outcome {
        Ready,      // the shell shows the start window; run the message loop
        Declined,   // the user declined the concept budget: end without a log row
        Failed,     // a step failed (its message was shown): end
    };

    // Every start-up step up to the ready start window.
    Outcome startUp(const QStringList& arguments);
    // startUp, then the message loop while the shell is open; the exit code.
    int START(QApplication& app);

    STANDARDSHELLWINDOW* shell() const { return shell_.get(); }
    // The check of every page started once the start window is ready;
    // nullptr before, or on a server data source.
    BackgroundDatabaseCheck* databaseCheck() const { return databaseCheck_.get(); }
    // Tests replace the structure upgrade's run.
    void setUpgradeRunner(UpgradeRunner runner) { upgrade_ = std::move(runner); }

private:
    bool guardedSteps(const QStringList& arguments, Outcome& outcome);
    void cleanUp();

    StartWindowFactory startWindowFactory_;
    UpgradeRunner upgrade_;
    std::unique_ptr<STANDARDSHELLWINDOW> shell_;
    std::unique_ptr<BackgroundDatabaseCheck> databaseCheck_;
};

} // namespace pr::core
