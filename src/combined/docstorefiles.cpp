/*
 * Implements the document file operations behind a replaceable service: current() returns the
 * installed object and install swaps it. Each public remove, copy or rename first obtains a
 * refusal from the files module. It stores that refusal through allowed() so refusal() and
 * failureText() can report it. Only then does it call the protected virtual that touches the disk,
 * which a test can override.
 */
#include "combined/docstorefiles.h"

#include "platform/files/databasefiles.h"
#include "platform/files/filegate.h"
#include "platform/ui/replaceableservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>

namespace pr::combined {

namespace {

using Service = pr::ui::ReplaceableService<DocumentFiles, DocumentFiles>;

} // namespace

DocumentFiles& DocumentFiles::current()
{
    return Service::get();
}

void DocumentFiles::install(DocumentFiles* files)
{
    Service::set(files);
}

bool DocumentFiles::exists(const QString& path)
{
    return QFileInfo(path).isFile();
}

bool DocumentFiles::allowed(const QString& refusal)
{
    // Overwritten on every checked call, so an earlier refusal does not outlive a later call that
    // was let through.
    refusal_ = refusal;
    return refusal.isEmpty();
}

bool DocumentFiles::remove(const QString& path)
{
    return allowed(pr::files::outputRefusal(path)) && removeFile(path);
}

bool DocumentFiles::copyReplacing(const QString& from, const QString& to)
{
    // A database file as source is checked for being read; otherwise the target is checked for
    // being written.
    return allowed(pr::files::isDatabaseFile(from) ? pr::files::inputRefusal(from) : pr::files::outputRefusal(to))
        && copyFile(from, to);
}

bool DocumentFiles::rename(const QString& from, const QString& to)
{
    // Neither a database file moved away nor one replaced.
    const QString refusal = pr::files::outputRefusal(from);
    return allowed(refusal.isEmpty() ? pr::files::outputRefusal(to) : refusal) && renameFile(from, to);
}

bool DocumentFiles::removeFile(const QString& path)
{
    // Success needs the file gone afterwards, not only remove reporting true.
    return QFile::remove(path) && !QFileInfo::exists(path);
}

bool DocumentFiles::copyFile(const QString& from, const QString& to)
{
    QFile source;
    if (!pr::files::openInputFile(&source, from, nullptr))
        return false;
    const QFileInfo target(to);
    // Hidden while it is written, so no listing shows it.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return false;
    char buffer[1 << 16];
    for (;;) {
        const qint64 got = source.read(buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (temp.write(buffer, got) != got)
            return false;
    }
    if (!temp.flush())
        return false;
    temp.close();
    std::error_code error;
    // std::filesystem::rename replaces an existing target, so the target changes in one step; on
    // every earlier return the temporary file is still auto-removed by its destructor.
    std::filesystem::rename(temp.fileName().toStdString(), to.toStdString(), error);
    if (error)
        return false;
    temp.setAutoRemove(false);   // it is the target now
    QFile::setPermissions(to, source.permissions());
    return true;
}

bool DocumentFiles::renameFile(const QString& from, const QString& to)
{
    // QFile::rename refuses an existing target.
    return QFile::rename(from, to);
}

bool DocumentFiles::makeFolder(const QString& path)
{
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

} // namespace pr::combined
