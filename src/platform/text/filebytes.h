#pragma once
// Whole-file reads and atomic writes with Slovak error texts, shared by the
// text and rich-text files.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pr::text {

bool readFileBytes(const QString& path, QByteArray* bytes, QString* error);
// Written to a temporary file and renamed into place: a failed save leaves
// the old file as it was.
bool writeFileAtomically(const QString& path, QByteArrayView bytes, QString* error);

} // namespace pr::text
