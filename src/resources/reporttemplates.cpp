/*
 * Reads the report templates kept below :/reports/ in a resource registered on first use. Names
 * are paths relative to that root, sorted.
 */
#include "resources/reporttemplates.h"

#include <QDirIterator>
#include <QFile>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this free function.
static void initReportTemplates()
{
    Q_INIT_RESOURCE(reporttemplates);
}

namespace pr::resources {

namespace {

const QString kRoot = QStringLiteral(":/reports/");

void ensureLoaded()
{
    // A function-local static runs its initializer once, so the resource is registered only on the
    // first call.
    static const bool loaded = [] {
        initReportTemplates();
        return true;
    }();
    (void)loaded;
}

} // namespace

QStringList reportTemplateNames()
{
    ensureLoaded();
    QStringList names;
    QDirIterator it(kRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next().mid(kRoot.size());
    names.sort();
    return names;
}

QByteArray reportTemplate(const QString& name)
{
    ensureLoaded();
    QFile file(kRoot + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace pr::resources
