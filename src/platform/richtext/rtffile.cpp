#include "platform/richtext/rtffile.h"

#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/text/filebytes.h"

namespace pr::richtext {

bool loadRtfFile(const QString& path, QTextDocument* document, QString* error)
{
    QByteArray bytes;
    if (!pr::text::readFileBytes(path, &bytes, error, kMaxImportBytes))
        return false;
    if (!readRtf(bytes, document)) {
        if (error)
            *error = QStringLiteral("Súbor nie je vo formáte RTF: %1").arg(path);
        return false;
    }
    return true;
}

bool saveRtfFile(const QString& path, const QTextDocument& document, QString* error)
{
    return pr::text::writeFileAtomically(path, writeRtf(document), error);
}

} // namespace pr::richtext
