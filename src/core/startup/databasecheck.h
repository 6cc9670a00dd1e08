#pragma once
// The check of every page of the embedded databases: once a start in the
// background, after the start window is ready, and from the service menu.
// A damage found, like one a statement meets, is told in one "Databáza" box
// and the program ends as a failed start-up ends, with nothing more written.

#include "platform/sql/sqlerror.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class QThread;
class QWidget;

namespace pr::sql { class WholeDatabaseCheck; }

namespace pr::core {

// The embedded database files the settings name (the data source's and the
// accounting database's); empty for a server data source.
QStringList embeddedDatabaseFiles();

// Rolls back the shared connection, tells `error` in the "Databáza" box and
// ends the program with exit code 1 at once: no window method, no log row
// and no commit runs after it.
[[noreturn]] void endForDamage(const pr::sql::SqlError& error);

// Checks the files one after the other on a thread of its own; a damage
// found is handed to `onDamage` on the GUI thread. Going away interrupts
// the check and waits for its thread.
class BackgroundDatabaseCheck : public QObject {
    Q_OBJECT
public:
    using DamageHandler = std::function<void(const pr::sql::SqlError&)>;
    BackgroundDatabaseCheck(QStringList files, DamageHandler onDamage);
    ~BackgroundDatabaseCheck() override;

    void start();
    // Waits until the check has ended (its finding is then queued).
    void wait();

private:
    QStringList files_;
    DamageHandler onDamage_;
    std::vector<std::unique_ptr<pr::sql::WholeDatabaseCheck>> checks_;
    QThread* thread_ = nullptr;
};

// Servis / Kontrola databázy: checks every page under the wait notice. A
// damage ends the program (endForDamage); otherwise the outcome is told.
void checkDatabasesNow(QWidget* owner);

} // namespace pr::core
