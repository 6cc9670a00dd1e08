#pragma once
// The document templates the program ships (the budget and drawing documents
// of every level and variant, and the base of the merged document), and
// their installation into the document root of an installation.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pr::resources {

// File names: "PROGRAM1.docx", …, "SpojenyDokument.docx".
QStringList documentTemplateNames();
// The template's bytes; empty for a name not shipped.
QByteArray documentTemplate(const QString& fileName);
// Writes into `folder` (a local path, created when missing) every shipped
// template the folder lacks in any letter case; a customer's own template
// of that name stays. The written names go to `installed`. False when one
// could not be written.
bool installDocumentTemplates(const QString& folder, QStringList* installed = nullptr);

} // namespace pr::resources
