#pragma once
// The embedded database file before it is used: whether it is there, is a
// database, may be written and is not held by another program; the check of
// every page, made apart from the opening; what happens when a statement
// meets a damaged database; and how long a statement waits while another
// program holds it.
//
// Nothing here opens the database's files but the engine: on Linux closing
// any descriptor of a file drops every lock the process holds on it.

#include "platform/sql/sqlerror.h"

#include <QString>

#include <QMutex>

#include <functional>

struct sqlite3;

namespace pr::sql {

// SQL state of an embedded database file that cannot be used (missing,
// not a database, damaged, read only, locked): the message names the file
// and the cause, in words for the user.
inline const QString kUnusableDatabaseState = QStringLiteral("08004");

// Checks the file at a cost that does not grow with it: present, a regular
// readable file, writable with its folder, a database header and a schema
// the engine reads, not held by another program, and, while no journal
// holds pages of it, a page count that agrees with its size. An empty error
// when the file can be used; damage elsewhere in the file is found by
// WholeDatabaseCheck.
SqlError verifyEmbeddedDatabase(const QString& file);

// The check of every page of a database file, on a read-only connection of
// its own, so it can run on another thread while the program works.
class WholeDatabaseCheck {
public:
    explicit WholeDatabaseCheck(QString file) : file_(std::move(file)) {}
    WholeDatabaseCheck(const WholeDatabaseCheck&) = delete;
    WholeDatabaseCheck& operator=(const WholeDatabaseCheck&) = delete;

    // An empty error when the file is whole; a damaged file or one that is
    // no database gives kUnusableDatabaseState and a message naming it.
    // After interrupt(), kInterruptedCheckState.
    SqlError run();
    // Ends a run under way (from any thread) and every later one.
    void interrupt();

private:
    QString file_;
    QMutex mutex_;
    sqlite3* running_ = nullptr;
    bool interrupted_ = false;
};

// SQL state of a whole check that was interrupted before it could tell.
inline const QString kInterruptedCheckState = QStringLiteral("HY008");

// Whether an engine result code means a damaged file or one that is no database.
bool isDamage(int engineCode);
// Told when a statement meets a damaged page or a file that is not a
// database, after its transaction was rolled back; the error names the file.
// The application tells the user and ends. Without a handler the statement
// only fails.
void setDamageHandler(std::function<void(const SqlError& error)> handler);
void reportDamage(const SqlError& error);
// The error told for damage the engine met in `file`.
SqlError damageError(const QString& file, int engineCode, const QString& detail);

// Creates an empty file that only its owner may read and write, when there
// is none; the engine then fills it (its side files take the same mode).
bool createPrivateFile(const QString& file, SqlError* error);

// Whether users other than the owner may read the file.
bool readableByOthers(const QString& file);

// While another program holds the database, a statement waits up to the
// limit (milliseconds); the observer hears `true` when a wait has lasted a
// moment and `false` when it is over, so a wait notice can be shown.
void setBusyWaitLimit(int milliseconds);
int busyWaitLimit();
void setBusyObserver(std::function<void(bool waiting)> observer);

// Installs the waiting above on an engine handle.
void installBusyWait(sqlite3* handle);
// Ends a wait that was told to the observer; nothing when there was none.
void endBusyWait();

} // namespace pr::sql
