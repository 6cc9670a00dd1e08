#pragma once
// The package conventions around the parts: relationships ("_rels/*.rels")
// and content types ("[Content_Types].xml").

#include "platform/office/docxpackage.h"

#include <QList>
#include <QString>

namespace pr::office::opc {

inline constexpr const char* kRelTypeBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

struct Relationship {
    QString id;
    QString type;     // the full type URI
    QString target;   // as written
    bool external = false;

    // The last segment of the type ("image", "header", "numbering").
    QString kind() const;
};

// "word/document.xml" -> "word/_rels/document.xml.rels".
QString relsPartName(const QString& part);
// The part a relative target of `sourcePart` names ("media/a.png" from
// "word/document.xml" -> "word/media/a.png"; "../x" and "/x" resolved).
QString resolveTarget(const QString& sourcePart, const QString& target);
// The target to write in `sourcePart`'s relationships for `targetPart`.
QString relativeTarget(const QString& sourcePart, const QString& targetPart);

// The relationships of a part (none when it has no .rels part).
QList<Relationship> relationships(DocxPackage& package, const QString& part);
// Adds a relationship with a fresh id; returns the id (empty when the
// .rels part does not parse).
QString addRelationship(DocxPackage& package, const QString& part, const QString& type, const QString& target,
                        bool external = false);
// The part a relationship of `part` with that id points to (empty for none
// or an external one).
QString relationshipTarget(DocxPackage& package, const QString& part, const QString& id);

// The content type of a part (override first, then the default of its extension).
QString contentType(DocxPackage& package, const QString& part);
void setOverride(DocxPackage& package, const QString& part, const QString& type);

} // namespace pr::office::opc
