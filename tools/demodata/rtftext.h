#pragma once
// Slovak plain text as the simple RTF the node texts, goals and indicators
// keep in POPIS: code page 1250 with \'xx escapes, Tahoma 10 pt, one
// paragraph per line.

#include <QString>
#include <QStringView>

namespace pr::demo {

// The RTF document of the text; lines separated by '\n' become paragraphs.
QString plainToRtf(QStringView text);

// What POPIS stores: the RTF with every single quote written as a double
// quote (readers turn them back), so the \'xx escapes appear as \"xx.
QString rtfForStorage(QStringView text);

// The plain-text copy in POPIS_TXT: lines separated by CR LF.
QString plainForStorage(QStringView text);

} // namespace pr::demo
