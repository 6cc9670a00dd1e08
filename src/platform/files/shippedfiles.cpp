#include "platform/files/shippedfiles.h"

#include "platform/files/filegate.h"
#include "platform/files/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace pr::files {

namespace {

bool writeWhole(const QString& target, const QByteArray& bytes)
{
    if (bytes.isEmpty() || !outputRefusal(target).isEmpty() || !QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    QSaveFile file(target);
    file.setDirectWriteFallback(false);
    // A short write shows only at the flush; commit() would not tell it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

} // namespace

bool installMissingFiles(QStringView folder, const QStringList& names, QByteArray (*contentOf)(const QString&),
                         QStringList* installed, QString* failed)
{
    bool ok = true;
    for (const QString& name : names) {
        // The mapping takes an existing entry in whatever case it is spelt.
        const QString target = joinPath(folder, name);
        if (target.isEmpty() || QFileInfo::exists(target))
            continue;
        if (!writeWhole(target, contentOf(name))) {
            if (ok && failed)
                *failed = target;
            ok = false;
            continue;
        }
        if (installed)
            *installed << name;
    }
    return ok;
}

} // namespace pr::files
