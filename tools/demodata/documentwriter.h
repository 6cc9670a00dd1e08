#pragma once
// Word documents of the demo town's first program, made by the program's
// own document output from the installed templates: working documents of
// the program and its subprograms, two of them final and merged, one in the
// archive, so the document page shows every list.

#include <QString>

namespace pr::demo {

// `folder` holds the finished demo database and its base folder. False with
// the reason when a document could not be made.
bool writeDemoDocuments(const QString& folder, int year, QString* error);

} // namespace pr::demo
