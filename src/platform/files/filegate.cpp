#include "platform/files/filegate.h"

#include "platform/files/databasefiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pr::files {

namespace {

QString databaseFileText(const QString& path, bool writing)
{
    return writing ? QStringLiteral("Súbor %1 patrí otvorenej databáze. Program ho neprepíše.").arg(path)
                   : QStringLiteral("Súbor %1 patrí otvorenej databáze. Program ho neotvorí.").arg(path);
}

QString notRegularText(const QString& path, mode_t mode)
{
    return S_ISDIR(mode) ? QStringLiteral("%1 je priečinok, nie súbor.").arg(path)
                         : QStringLiteral("%1 nie je obyčajný súbor.").arg(path);
}

QString openFailureText(const QString& path, int error)
{
    if (error == EACCES || error == EPERM)
        return QStringLiteral("Súbor %1 nemáte právo čítať.").arg(path);
    return QStringLiteral("Súbor sa nedá otvoriť: %1").arg(path);
}

// The program's own resources (":/…") live in its memory, not on the disk.
bool isResource(const QString& path)
{
    return path.startsWith(QLatin1Char(':'));
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QString outputRefusal(const QString& path)
{
    return isDatabaseFile(path) ? databaseFileText(path, true) : QString();
}

QString inputRefusal(const QString& path)
{
    if (isResource(path))
        return QFileInfo(path).isFile() ? QString() : openFailureText(path, ENOENT);
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return openFailureText(path, errno);
    if (isDatabaseFile(path))
        return databaseFileText(path, false);
    if (!S_ISREG(st.st_mode))
        return notRegularText(path, st.st_mode);
    return {};
}

bool openInputFile(QFile* file, const QString& path, QString* error)
{
    file->close();
    if (const QString refusal = inputRefusal(path); !refusal.isEmpty())
        return fail(error, refusal);
    if (isResource(path)) {
        file->setFileName(path);
        return file->open(QIODevice::ReadOnly) || fail(error, openFailureText(path, EIO));
    }
    // A descriptor of the path alone reads nothing, and closing it leaves
    // the process's locks alone; the file is then opened through it, so
    // what is read is the very file checked, even if the path changes
    // meanwhile.
    const int held = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (held < 0)
        return fail(error, openFailureText(path, errno));
    const QString through = QStringLiteral("/proc/self/fd/%1").arg(held);
    struct stat st {};
    if (::fstat(held, &st) != 0) {
        ::close(held);
        return fail(error, openFailureText(path, errno));
    }
    if (isDatabaseFile(through)) {
        ::close(held);
        return fail(error, databaseFileText(path, false));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(held);
        return fail(error, notRegularText(path, st.st_mode));
    }
    const int fd = ::open(QFile::encodeName(through).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const int openError = errno;
    ::close(held);
    if (fd < 0)
        return fail(error, openFailureText(path, openError));
    // A regular file never blocks; the flag was only there in case it was not one.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file->setFileName(path);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(error, openFailureText(path, EIO));
    }
    return true;
}

} // namespace pr::files
