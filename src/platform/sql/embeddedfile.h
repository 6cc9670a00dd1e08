#pragma once
// The embedded database file before it is used: whether it is there, is a
// database, is whole, may be written and is not held by another program;
// and how long a statement waits while another program holds it.

#include "platform/sql/sqlerror.h"

#include <QString>

#include <functional>

struct sqlite3;

namespace pr::sql {

// SQL state of an embedded database file that cannot be used (missing,
// not a database, damaged, read only, locked): the message names the file
// and the cause, in words for the user.
inline const QString kUnusableDatabaseState = QStringLiteral("08004");

// Checks the file: present, a regular readable file, a database, writable
// with its folder, not held by another program, and whole (a quick check of
// its pages). An unchanged file that passed once in this process is not
// read again. An empty error when the file can be used.
SqlError verifyEmbeddedDatabase(const QString& file);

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
