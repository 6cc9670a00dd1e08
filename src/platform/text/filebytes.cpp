/*
 * Reads whole files, optionally capped at a byte limit, and saves them through QSaveFile so the
 * target is replaced only by a complete write. Each failure goes through fail(), which fills the
 * optional error text in Slovak and returns false, so callers test only the bool.
 */
#include "platform/text/filebytes.h"

#include "platform/files/filegate.h"

#include <QFile>
#include <QSaveFile>

namespace pr::text {
namespace {

// Lets each failure path be a single return; a null error pointer just drops the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QString megabytesText(qint64 bytes)
{
    // One decimal of mebibytes: 4194304 bytes gives "4.0", 419430400 gives "400.0".
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1);
}

QString sizeLimitText(qint64 bytes, qint64 limit)
{
    return QStringLiteral("má %1 MB, najviac môže mať %2 MB").arg(megabytesText(bytes), megabytesText(limit));
}

bool readFileBytes(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes)
{
    QFile file;
    QString refusal;
    if (!pr::files::openInputFile(&file, path, &refusal))
        return fail(error, refusal);
    // Checked on the reported size before any byte is read; a negative maxBytes means no limit.
    if (maxBytes >= 0 && file.size() > maxBytes)
        return fail(error, QStringLiteral("Súbor %1 %2.").arg(path, sizeLimitText(file.size(), maxBytes)));
    *bytes = maxBytes >= 0 ? file.read(maxBytes) : file.readAll();
    // Checked after the read, so bytes may already hold partial content when false comes back.
    if (file.error() != QFileDevice::NoError)
        return fail(error, QStringLiteral("Súbor sa nedá prečítať: %1").arg(path));
    return true;
}

bool writeFileAtomically(const QString& path, QByteArrayView bytes, QString* error)
{
    if (const QString refusal = pr::files::outputRefusal(path); !refusal.isEmpty())
        return fail(error, refusal);
    QSaveFile file(path);
    // Never straight into the target: the old file stays until the rename.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("Súbor sa nedá otvoriť: %1").arg(path));
    // A write that ends short (a full disk) shows only when the buffer is
    // flushed, and commit() would not tell it.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        // Marks the save as abandoned so the temporary file is dropped and the old target stays.
        file.cancelWriting();
        return fail(error, QStringLiteral("Do súboru sa nedá zapísať: %1").arg(path));
    }
    if (!file.commit())
        return fail(error, QStringLiteral("Súbor sa nedá uložiť: %1").arg(path));
    return true;
}

} // namespace pr::text
