#include "platform/richtext/rtffile.h"

#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include <QFile>
#include <QSaveFile>

namespace pr::richtext {

bool loadRtfFile(const QString& path, QTextDocument* document, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Súbor sa nedá otvoriť: %1").arg(path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Súbor sa nedá prečítať: %1").arg(path);
        return false;
    }
    if (!readRtf(bytes, document)) {
        if (error)
            *error = QStringLiteral("Súbor nie je vo formáte RTF: %1").arg(path);
        return false;
    }
    return true;
}

bool saveRtfFile(const QString& path, const QTextDocument& document, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Súbor sa nedá otvoriť: %1").arg(path);
        return false;
    }
    const QByteArray bytes = writeRtf(document);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        if (error)
            *error = QStringLiteral("Do súboru sa nedá zapísať: %1").arg(path);
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("Súbor sa nedá uložiť: %1").arg(path);
        return false;
    }
    return true;
}

} // namespace pr::richtext
