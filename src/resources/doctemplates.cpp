/*
 * Lists and reads the document templates kept under the :/doctemplates/ resource prefix. Both
 * functions are handed to installMissingFiles, which writes the templates a folder lacks.
 */
#include "resources/doctemplates.h"

#include "platform/files/shippedfiles.h"

#include <QDir>
#include <QFile>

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
    // A name not in the resources fails to open and yields an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool installDocumentTemplates(const QString& folder, QStringList* installed)
{
    return pr::files::installMissingFiles(folder, documentTemplateNames(), &documentTemplate, installed);
}

} // namespace pr::resources
