/*
 * Loads and saves the editors' RTF files. Loading reads the bytes under the import size cap,
 * parses them into a RichContent, and checks its measure against the editor limits. Only then does
 * it replace the document, so every failure leaves the document as it was. Saving writes
 * writeRtf's bytes atomically.
 */
#include "platform/richtext/rtffile.h"

#include "platform/richtext/editorlimits.h"
#include "platform/richtext/plaintext.h"
#include "platform/richtext/richcontent.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/text/filebytes.h"

namespace pr::richtext {

bool loadRtfFile(const QString& path, QTextDocument* document, QString* error)
{
    QByteArray bytes;
    if (!pr::text::readFileBytes(path, &bytes, error, kMaxImportBytes))
        return false;
    RichContent content;
    if (!parseRtf(bytes, &content)) {
        if (error)
            *error = QStringLiteral("Súbor nie je vo formáte RTF: %1").arg(path);
        return false;
    }
    bytes.clear();   // not needed while the document grows
    if (!withinLimits(measureRichContent(content), path, error))
        return false;
    setContent(document, content);
    return true;
}

bool saveRtfFile(const QString& path, const QTextDocument& document, QString* error)
{
    return pr::text::writeFileAtomically(path, writeRtf(document), error);
}

} // namespace pr::richtext
