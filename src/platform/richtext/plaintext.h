#pragma once
// Rich-text documents as plain text: the text the editors copy, print and
// keep in .TXT files, with CR LF line ends and code page 1250 on disk.

#include <QString>

class QTextDocument;

namespace pr::richtext {

// Paragraphs and line breaks become CR LF; no CR LF is added after the last
// paragraph. Embedded objects leave nothing.
QString plainText(const QTextDocument& document);

// Replaces the document's content with the text: CR LF, LF and CR each end
// a paragraph. The document's default font applies, the undo history is
// cleared and the margins (the root frame's format) stay.
void setPlainText(QTextDocument* document, const QString& text);

// What an editor loads from a file (.TXT or .RTF): far more than any text
// of a node; a larger file would hold the window and the memory for long.
inline constexpr qint64 kMaxImportBytes = 16 * 1024 * 1024;

// A .TXT file in code page 1250, at most kMaxImportBytes and within what an
// editor holds (editorlimits.h). On failure *error (when given) receives a
// Slovak message naming the file and the document is left as it was.
bool loadTextFile(const QString& path, QTextDocument* document, QString* error = nullptr);
// Written atomically; characters outside cp1250 become '?'.
bool saveTextFile(const QString& path, const QTextDocument& document, QString* error = nullptr);

} // namespace pr::richtext
