#pragma once
// The files of the embedded databases the program has open: the database
// file and the engine's journal, write-ahead log and shared-memory files
// beside it. Nothing but the engine may open them: on Linux closing any
// descriptor of a file drops every lock the process holds on it, and a
// file written over one of them takes the database with it.
//
// The SQL layer registers each file its connections open; every file the
// program reads or writes for the user asks here first (see filegate.h).

#include <QString>

namespace pr::files {

// Counted: a file registered twice stays until unregistered twice.
void registerDatabaseFile(const QString& file);
void unregisterDatabaseFile(const QString& file);

// Whether `path` is, or would replace, a file of an open database (the
// database file, its -wal, -shm or -journal). A path that exists is compared
// by device and inode, so a link, a hard link, ".." or another spelling is
// caught; a path that does not is compared by where it resolves to. Nothing
// is opened to find out; with no database open it costs nothing.
bool isDatabaseFile(const QString& path);

} // namespace pr::files
