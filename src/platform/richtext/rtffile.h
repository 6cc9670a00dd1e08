#pragma once
// .RTF files of the rich-text editors.

#include <QString>

class QTextDocument;

namespace pr::richtext {

// At most kMaxImportBytes (plaintext.h) and within what an editor holds
// (editorlimits.h). On failure *error (when given) receives a Slovak
// message naming the file and the document is left as it was.
bool loadRtfFile(const QString& path, QTextDocument* document, QString* error = nullptr);
// Written atomically (QSaveFile) in the form writeRtf gives.
bool saveRtfFile(const QString& path, const QTextDocument& document, QString* error = nullptr);

} // namespace pr::richtext
