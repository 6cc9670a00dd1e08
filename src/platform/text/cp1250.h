#pragma once
// Code page 1250: the encoding of the old installations' text files, DBF
// tables and RTF escapes. Qt 6 core has no codec for it, so the C library's
// iconv does the work, wrapped here once.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace pr::text {

// Characters without a cp1250 byte become '?' and *lossless (when given)
// turns false; otherwise it is set true.
QByteArray toCp1250(QStringView text, bool* lossless = nullptr);

// The five bytes cp1250 leaves undefined read as U+FFFD.
QString fromCp1250(QByteArrayView bytes);

// Whole-file read and atomic write (QSaveFile). On failure *error (when
// given) receives a Slovak message naming the file. Characters that cp1250
// cannot hold are written as '?'.
// A file longer than `maxBytes` (when given) is refused before it is read.
bool readCp1250File(const QString& path, QString* text, QString* error, qint64 maxBytes = -1);
bool writeCp1250File(const QString& path, QStringView text, QString* error);

} // namespace pr::text
