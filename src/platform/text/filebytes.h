#pragma once
// Whole-file reads and atomic writes with Slovak error texts, shared by the
// text and rich-text files.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pr::text {

// A file longer than `maxBytes` (when given) is refused before it is read.
bool readFileBytes(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes = -1);
// Written to a temporary file and renamed into place: a failed save leaves
// the old file as it was.
bool writeFileAtomically(const QString& path, QByteArrayView bytes, QString* error);

} // namespace pr::text
