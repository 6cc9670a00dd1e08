#include "core/config/settingsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace pr::core {

bool readSettingsBytes(const QString& file, QByteArray* bytes, bool* unicode, QString* reason)
{
    bytes->clear();
    *unicode = false;
    const QFileInfo info(file);
    QFile f(file);
    if (info.isDir()) {
        *reason = QStringLiteral("%1 je priečinok, nie súbor.").arg(file);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *reason = f.error() == QFileDevice::PermissionsError || !info.isReadable()
            ? QStringLiteral("Súbor %1 nemáte právo čítať.").arg(file)
            : QStringLiteral("Súbor %1 sa nedá otvoriť (%2).").arg(file, f.errorString());
        return false;
    }
    QByteArray raw = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *reason = QStringLiteral("Súbor %1 sa nedá prečítať (%2).").arg(file, f.errorString());
        return false;
    }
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
        *unicode = true;
    }
    *bytes = std::move(raw);
    return true;
}

} // namespace pr::core
