#pragma once
// RTF into a QTextDocument, for the rich texts the old rich-text control
// stored: code page 1250 escapes, Unicode characters, font and colour
// tables, bold, italic, underline, size, colour, alignment, paragraphs and
// line breaks. Everything else (styles, pictures, field instructions,
// object data, ignorable destinations) is skipped; only the visible text -
// the shown result of fields and objects included - and these formats are
// kept.

#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace pr::richtext {

class RichContent;

// True when the bytes start (after white space) with "{\rtf".
bool isRtf(QByteArrayView bytes);

// Replaces the document's content with the RTF's text and formats. Damaged
// or truncated RTF is read as far as it goes and still counts as read; only
// bytes that are not RTF at all return false (with a Slovak *error), and
// then the document is left as it was. The undo history is cleared.
bool readRtf(QByteArrayView rtf, QTextDocument* document, QString* error = nullptr);
// The same reading without a document: *content receives the text and
// formats (setContent builds them into a document later).
bool parseRtf(QByteArrayView rtf, RichContent* content, QString* error = nullptr);

} // namespace pr::richtext
