#include "platform/ui/desktopassociations.h"

#include "platform/text/filebytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

namespace pr::ui {

namespace {

using Group = QHash<QString, QString>;
using KeyFile = QHash<QString, Group>;

const QString kEntryGroup = QStringLiteral("Desktop Entry");
const QString kDefault = QStringLiteral("Default Applications");
const QString kAdded = QStringLiteral("Added Associations");
const QString kRemoved = QStringLiteral("Removed Associations");

// The groups and keys of a desktop entry or a mimeapps.list; comments,
// blank lines and lines without "=" are passed over.
KeyFile readKeyFile(const QString& path)
{
    KeyFile groups;
    // The desktop's settings, read like the program's own: only a regular
    // file of a sane size, never waited on.
    constexpr qint64 kMaxBytes = 1 << 20;
    QByteArray bytes;
    if (!pr::text::readFileBytes(path, &bytes, nullptr, kMaxBytes))
        return groups;
    QTextStream in(bytes);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && !group.isEmpty())
            groups[group].insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return groups;
}

QStringList listValue(const Group& group, const QString& key)
{
    return group.value(key).split(u';', Qt::SkipEmptyParts);
}

bool isInstalled(const Group& entry)
{
    if (entry.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return false;
    const QString type = entry.value(QStringLiteral("Type"));
    if (!type.isEmpty() && type != QLatin1String("Application"))
        return false;
    const QString tryExec = entry.value(QStringLiteral("TryExec"));
    if (tryExec.isEmpty())
        return true;
    if (QDir::isAbsolutePath(tryExec))
        return QFileInfo(tryExec).isExecutable();
    return !QStandardPaths::findExecutable(tryExec).isEmpty();
}

// Desktop entry id -> the MIME types it names, for every entry a program
// stands behind. An entry of a more important folder hides one of the same
// id further down, a hidden one included.
QHash<QString, QStringList> installedPrograms(const QStringList& folders)
{
    QHash<QString, QStringList> programs;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        const QDir root(folder);
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString id = root.relativeFilePath(path).replace(u'/', u'-');
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const Group entry = readKeyFile(path).value(kEntryGroup);
            if (isInstalled(entry))
                programs.insert(id, listValue(entry, QStringLiteral("MimeType")));
        }
    }
    return programs;
}

// The mimeapps.list files, most important first: the desktop's own list
// before the common one, the configuration folders before the data folders.
QStringList associationLists(const DesktopAssociations::Folders& folders)
{
    QStringList desktops;
    for (const QString& d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        desktops << d.toLower();
    QStringList lists;
    const auto addFrom = [&](const QString& folder, bool legacy) {
        for (const QString& d : desktops)
            lists << folder + u'/' + d + QStringLiteral("-mimeapps.list");
        lists << folder + QStringLiteral("/mimeapps.list");
        if (legacy)
            lists << folder + QStringLiteral("/defaults.list");
    };
    for (const QString& folder : folders.configs)
        addFrom(folder, false);
    for (const QString& folder : folders.applications)
        addFrom(folder, true);
    return lists;
}

// The file's MIME type with its other names and every type it derives from;
// "application/octet-stream" says nothing about the content and is left out.
QSet<QString> typesOf(const QString& path)
{
    const QMimeDatabase db;
    const QMimeType type = db.mimeTypeForFile(path);
    QSet<QString> types;
    QStringList names = type.allAncestors();
    names.prepend(type.name());
    for (const QString& name : names) {
        if (name == QLatin1String("application/octet-stream"))
            continue;
        types.insert(name);
        for (const QString& alias : db.mimeTypeForName(name).aliases())
            types.insert(alias);
    }
    return types;
}

} // namespace

DesktopAssociations::Folders DesktopAssociations::sessionFolders()
{
    return {QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation),
            QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)};
}

DesktopAssociations::DesktopAssociations(Folders folders) : m_folders(std::move(folders)) {}

QStringList DesktopAssociations::programsFor(const QString& path) const
{
    const QSet<QString> types = typesOf(path);
    if (types.isEmpty())
        return {};
    const QHash<QString, QStringList> installed = installedPrograms(m_folders.applications);

    QSet<QString> programs;
    QSet<QString> removed;   // "type id": a more important list took the program off that type
    const auto isRemoved = [&removed](const QString& type, const QString& id) {
        return removed.contains(type + u' ' + id);
    };
    for (const QString& list : associationLists(m_folders)) {
        const KeyFile groups = readKeyFile(list);
        for (const QString& type : types) {
            for (const QString& group : {kDefault, kAdded})
                for (const QString& id : listValue(groups.value(group), type))
                    if (installed.contains(id) && !isRemoved(type, id))
                        programs.insert(id);
            for (const QString& id : listValue(groups.value(kRemoved), type))
                removed.insert(type + u' ' + id);
        }
    }
    for (auto it = installed.cbegin(); it != installed.cend(); ++it)
        for (const QString& type : it.value())
            if (types.contains(type) && !isRemoved(type, it.key()))
                programs.insert(it.key());

    QStringList sorted(programs.cbegin(), programs.cend());
    sorted.sort();
    return sorted;
}

} // namespace pr::ui
