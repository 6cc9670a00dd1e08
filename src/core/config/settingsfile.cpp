#include "core/config/settingsfile.h"

#include "platform/text/filebytes.h"

#include <QStringDecoder>

namespace pr::core {

bool readSettingsBytes(const QString& file, QByteArray* bytes, bool* unicode, QString* reason)
{
    bytes->clear();
    *unicode = false;
    // Only a regular file of a sane size is read, and never waited on: a
    // pipe or a device under the settings file's name would hold the
    // start-up for good.
    QByteArray raw;
    if (!pr::text::readFileBytes(file, &raw, reason, kMaxSettingsBytes))
        return false;
    const bool utf16le = raw.startsWith("\xFF\xFE");
    if (utf16le || raw.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(utf16le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(QByteArrayView(raw).sliced(2));
        raw.fill('\0');
        if (decoder.hasError() || raw.size() % 2 != 0) {
            text.fill(QChar(u' '));
            *reason = QStringLiteral("Súbor %1 nie je platný text v kódovaní UTF-16.").arg(file);
            return false;
        }
        *bytes = text.toUtf8();
        text.fill(QChar(u' '));
        *unicode = true;
        return true;
    }
    // Without a mark, UTF-16 would read as text broken by zero bytes.
    if (raw.contains('\0')) {
        raw.fill('\0');
        *reason = QStringLiteral("Súbor %1 nie je text v kódovaní UTF-8, UTF-16 so značkou poradia bajtov ani 1250.")
                      .arg(file);
        return false;
    }
    if (raw.startsWith("\xEF\xBB\xBF")) {
        raw.remove(0, 3);
        // Its mark says UTF-8: bytes that are not would come out as
        // replacement characters in a login name or a folder.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(raw);
        text.fill(QChar(u' '));
        if (decoder.hasError()) {
            raw.fill('\0');
            *reason = QStringLiteral("Súbor %1 nie je platný text v kódovaní UTF-8.").arg(file);
            return false;
        }
        *unicode = true;
    }
    *bytes = std::move(raw);
    return true;
}

} // namespace pr::core
