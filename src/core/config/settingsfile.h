#pragma once
// Reading a settings file (PR.ini, the installation file) as Windows editors
// save it: UTF-16 with a byte-order mark (Notepad's "Unicode", either byte
// order), UTF-8 with or without one, or code page 1250.

#include <QByteArray>
#include <QString>

namespace pr::core {

// A settings file has a few short lines; anything far larger is not one.
inline constexpr qint64 kMaxSettingsBytes = 1 << 20;

// The file's bytes for its reader: a UTF-16 file comes as UTF-8 and
// *unicode is set; a UTF-8 mark is dropped and sets it too; any other file
// stays as it is (the reader decodes it) and *unicode is cleared. A file
// that cannot be read, is no regular file, is larger than kMaxSettingsBytes
// or is no text in any of these, gives false and the reason in *reason, in
// words for the user.
bool readSettingsBytes(const QString& file, QByteArray* bytes, bool* unicode, QString* reason);

} // namespace pr::core
