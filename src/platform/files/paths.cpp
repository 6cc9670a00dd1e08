#include "platform/files/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace pr::files {

namespace {

bool hasDriveLetter(QStringView path)
{
    return path.size() >= 2 && path[1] == u':' && path[0].unicode() < 128 && path[0].isLetter();
}

bool isUnc(QStringView path)
{
    return path.startsWith(u"\\\\");
}

QStringList components(QStringView path, QChar separator)
{
    QStringList parts;
    for (QStringView part : path.split(separator, Qt::SkipEmptyParts))
        parts.append(part.toString());
    return parts;
}

// Windows resolved "." and ".." by the text alone, and never above the drive.
QStringList collapseDots(const QStringList& parts)
{
    QStringList out;
    for (const QString& part : parts) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out.append(part);
    }
    return out;
}

// The entry of `folder` named `name` ignoring case; an exact spelling wins,
// then the first in name order. Empty when none exists.
QString findEntry(const QString& folder, const QString& name)
{
    const QString exact = folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
    if (QFileInfo::exists(exact))
        return name;
    // Names written on another system may come decomposed; compare composed.
    const QString wanted = name.normalized(QString::NormalizationForm_C);
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.normalized(QString::NormalizationForm_C).compare(wanted, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

// Appends the components to `base`, taking each from the disk while it
// exists; from the first missing one on, the spelling is kept.
QString resolveUnder(const QString& base, const QStringList& parts)
{
    QString current = base;
    bool onDisk = QFileInfo(base).isDir();
    for (const QString& part : parts) {
        QString name = part;
        if (onDisk) {
            const QString found = findEntry(current, part);
            if (found.isEmpty())
                onDisk = false;
            else
                name = found;
        }
        if (!current.endsWith(u'/'))
            current += u'/';
        current += name;
        if (onDisk && !QFileInfo(current).isDir())
            onDisk = false; // a file: nothing below it can exist
    }
    return current;
}

QString mapWindows(QStringView path)
{
    QString root = driveRoot();
    QStringView rest;
    if (isUnc(path)) {
        root += QStringLiteral("/unc");
        rest = path.mid(2);
    } else {
        root += u'/' + path[0].toLower();
        rest = path.mid(2);
    }
    QString normalized = rest.toString();
    normalized.replace(u'\\', u'/');
    return resolveUnder(root, collapseDots(components(normalized, u'/')));
}

QString mapPosix(QStringView path)
{
    const QStringList parts = components(path, u'/');
    const QString cleaned = u'/' + parts.join(u'/');
    if (QFileInfo::exists(cleaned))
        return cleaned;
    return resolveUnder(QStringLiteral("/"), parts);
}

} // namespace

QString driveRoot()
{
    const QString fromEnvironment = qEnvironmentVariable("PR_DRIVE_ROOT");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/progrozpocet/drives");
}

QString toLocalPath(QStringView path)
{
    if (path.isEmpty())
        return {};
    if (hasDriveLetter(path) || isUnc(path))
        return mapWindows(path);
    if (path.startsWith(u'/'))
        return mapPosix(path);
    // No drive: the caller knows the base. Without its leading separator the
    // result cannot be mistaken for a POSIX absolute path.
    QString relative = path.toString();
    relative.replace(u'\\', u'/');
    return components(relative, u'/').join(u'/');
}

QString joinPath(QStringView base, QStringView relative)
{
    if (hasDriveLetter(relative) || isUnc(relative))
        return toLocalPath(relative);
    if (base.isEmpty())
        return toLocalPath(relative);
    QString tail = relative.toString();
    tail.replace(u'\\', u'/');
    return toLocalPath(base.toString() + u'/' + tail);
}

bool isAbsoluteWindowsOrPosix(QStringView path)
{
    return hasDriveLetter(path) || isUnc(path) || path.startsWith(u'/');
}

bool ensureFolder(QStringView path)
{
    const QString local = toLocalPath(path);
    if (local.isEmpty())
        return false;
    if (!QDir().mkpath(local))
        return false;
    return QFileInfo(local).isDir();
}

} // namespace pr::files
