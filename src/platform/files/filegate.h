#pragma once
// The one way in and out for files the user names or the program builds a
// path for: texts, templates, documents, DBF tables, PDFs, exports, copies.
// A file of an open database is never read or written here, whatever path
// leads to it, and a file from outside is only read when it is a regular
// file: a pipe, a device or a folder is refused before anything waits on it.

#include <QString>

class QFile;

namespace pr::files {

// Why the program may not write `path`, or would replace with it a file of
// an open database: a sentence naming the file; empty when it may.
QString outputRefusal(const QString& path);

// Why `path` may not be read: missing, a file of an open database, or not a
// regular file; a sentence naming the file, empty when it may. Nothing is
// opened to find out.
QString inputRefusal(const QString& path);

// Opens a file from outside for reading into `file` (closed first), after
// inputRefusal, without blocking on what the path turns out to be. False
// with the reason in *error, a sentence naming the file.
bool openInputFile(QFile* file, const QString& path, QString* error);

} // namespace pr::files
