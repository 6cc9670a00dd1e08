#include "platform/files/databasefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>

namespace pr::files {

namespace {

// The engine's own files beside a database file.
constexpr const char* kSideSuffixes[] = {"", "-wal", "-shm", "-journal"};

struct Registry {
    QMutex mutex;
    QHash<QString, int> files;   // resolved path -> times registered
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Where a path that may not exist leads: links followed (a dangling one to
// its target), the folder resolved, the name kept.
QString resolvedPath(const QString& path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            break;
        current = info.symLinkTarget();
    }
    if (const QString canonical = QFileInfo(current).canonicalFilePath(); !canonical.isEmpty())
        return canonical;
    const QFileInfo info(current);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? QDir::cleanPath(info.absolutePath()) : folder) + QLatin1Char('/') + info.fileName();
}

bool statOf(const QString& path, struct stat* st)
{
    return ::stat(QFile::encodeName(path).constData(), st) == 0;
}

} // namespace

void registerDatabaseFile(const QString& file)
{
    const QString key = resolvedPath(file);
    Registry& r = registry();
    const QMutexLocker lock(&r.mutex);
    ++r.files[key];
}

void unregisterDatabaseFile(const QString& file)
{
    const QString key = resolvedPath(file);
    Registry& r = registry();
    const QMutexLocker lock(&r.mutex);
    const auto it = r.files.find(key);
    if (it != r.files.end() && --it.value() <= 0)
        r.files.erase(it);
}

bool isDatabaseFile(const QString& path)
{
    QStringList open;
    {
        Registry& r = registry();
        const QMutexLocker lock(&r.mutex);
        open = r.files.keys();
    }
    if (open.isEmpty() || path.isEmpty())
        return false;

    struct stat candidate {};
    if (statOf(path, &candidate)) {
        for (const QString& file : std::as_const(open))
            for (const char* suffix : kSideSuffixes) {
                struct stat own {};
                if (statOf(file + QLatin1String(suffix), &own) && own.st_dev == candidate.st_dev
                    && own.st_ino == candidate.st_ino)
                    return true;
            }
        return false;
    }
    // Not there yet: it would become one of them if it resolves to where
    // one of them stands or will stand.
    const QString target = resolvedPath(path);
    for (const QString& file : std::as_const(open))
        for (const char* suffix : kSideSuffixes)
            if (target == file + QLatin1String(suffix))
                return true;
    return false;
}

} // namespace pr::files
