#pragma once
// A QTextDocument as RTF in the form the old rich-text control wrote it:
// code page 1250 with \'xx escapes, \uN? for characters outside it, a font
// table of charset 238 fonts, a colour table when colours are used, CR LF
// line ends, one \par a paragraph. Word processors open it, and the rows
// the old installations keep look the same.

#include <QByteArray>

class QTextDocument;

namespace pr::richtext {

// Bold, italic, underline, point size, text colour and font family of every
// fragment and the alignment of every paragraph are written; other formats
// are not. Fragments without a family or size take the document's default
// font.
QByteArray writeRtf(const QTextDocument& document);

} // namespace pr::richtext
