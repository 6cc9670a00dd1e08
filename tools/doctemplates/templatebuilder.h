#pragma once
// The .docx templates of the budget and drawing documents and of the merged
// document, written from code so that every bookmark stands where the
// documents expect it (see src/resources/doctemplates/README.md).

#include <QByteArray>
#include <QList>
#include <QString>

namespace pr::doctemplates {

enum class Level { Program, Subprogram, Element };

struct TemplateDef {
    QString name;         // "PRVOK1", "PODPROGRAMS1C", …
    Level level;
    bool standalone;      // the ancestors' blocks and the organisation header
    bool drawing;         // the drawing document's sections
};

// Every template the documents choose from, in a fixed order.
QList<TemplateDef> documentTemplates();

// The template as .docx bytes.
QByteArray buildTemplate(const TemplateDef& def);
// The base of the merged document: styles and an A4 page, an empty body.
QByteArray buildMergeTemplate();

} // namespace pr::doctemplates
