#include "resources/doctemplates.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QSaveFile>

namespace pr::resources {

namespace {

const QString kPrefix = QStringLiteral(":/doctemplates/");

} // namespace

QStringList documentTemplateNames()
{
    return QDir(kPrefix).entryList(QDir::Files, QDir::Name);
}

QByteArray documentTemplate(const QString& fileName)
{
    QFile file(kPrefix + fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool installDocumentTemplates(const QString& folder, QStringList* installed)
{
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        return false;
    const QStringList present = dir.entryList(QDir::Files | QDir::Hidden);
    bool ok = true;
    for (const QString& name : documentTemplateNames()) {
        const bool there = std::any_of(present.begin(), present.end(), [&](const QString& p) {
            return p.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (there)
            continue;
        const QByteArray bytes = documentTemplate(name);
        QSaveFile file(dir.filePath(name));
        if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            ok = false;
            continue;
        }
        if (installed)
            *installed << name;
    }
    return ok;
}

} // namespace pr::resources
