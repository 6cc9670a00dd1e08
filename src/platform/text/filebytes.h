#pragma once
// Whole-file reads and atomic writes with Slovak error texts, shared by the
// text and rich-text files.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pr::text {

// "400.0": a size in megabytes with one decimal.
QString megabytesText(qint64 bytes);
// "má 400.0 MB, najviac môže mať 4.0 MB": the end of the message that refuses
// a file (or a part) for its size.
QString sizeLimitText(qint64 bytes, qint64 limit);

// A file longer than `maxBytes` (when given) is refused before it is read.
bool readFileBytes(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes = -1);
// Written to a temporary file and renamed into place: a failed save leaves
// the old file as it was.
bool writeFileAtomically(const QString& path, QByteArrayView bytes, QString* error);

} // namespace pr::text
