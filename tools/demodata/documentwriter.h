#pragma once
// Word documents of the demo town's first program, made by the program's
// own document output from the installed templates: working documents of
// the program and its subprograms, two of them final and merged, one in the
// archive, so the document page shows every list.

#include <QString>

namespace pr::demo {

// `databaseFile` is the finished demo database; `startFolder` the base
// folder of PR.ini. False with the reason when a document could not be made.
bool writeDemoDocuments(const QString& databaseFile, const QString& startFolder, int year, QString* error);

} // namespace pr::demo
