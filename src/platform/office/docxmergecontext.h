#pragma once
// The bookkeeping of one merge: which ids the result already uses, and for
// one appended document the numbering, styles and parts it brings along,
// each under a new id or name in the result.

#include "platform/office/docxpackage.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <pugixml.hpp>

namespace pr::office {

// What the result uses so far; new ids are taken above these.
struct MergeIds {
    QSet<QString> styleIds;
    QSet<QString> bookmarkNames;
    int nextBookmark = 0;
    int nextDrawing = 1;
    int nextAbstractNum = 0;
    int nextNum = 1;
    QHash<QString, QString> emptyStories;   // "header"/"footer" -> relationship id in the main part

    void collect(DocxPackage& base);
};

// Declares in `target` the namespaces `source` declares and `target` lacks
// (and their ignorable marks); false when a prefix means something else there.
bool mergeNamespaces(pugi::xml_node target, const pugi::xml_node& source);

class MergeContext {
public:
    MergeContext(DocxPackage& base, DocxPackage& source, MergeIds& ids);

    // Copies the numbering the document uses under new ids and its styles
    // the base lacks; false when their parts cannot be read.
    bool importDefinitions();
    // Numbering ids, bookmarks (names the result has are dropped), drawing
    // ids and paragraph ids of copied text made to fit the result.
    void remapStory(pugi::xml_node root);
    // Every relationship reference (r:id, r:embed, ...) in `root`, written in
    // `sourcePart` of the document, becomes one of the result's main part,
    // the part it names copied along.
    void remapRelationships(pugi::xml_node root, const QString& sourcePart);
    // Each section of the document names its own headers and footers: one
    // it lacks takes that of the document's section before it, or an empty
    // one, so nothing is inherited from the document before.
    void fillHeaderInheritance(const QList<pugi::xml_node>& sections);

private:
    QString definitionPart(DocxPackage& package, const QString& kind) const;
    pugi::xml_node ensureDefinitionRoot(const QString& kind, const char* rootName, const QString& contentType);
    bool importNumbering();
    bool importStyles();
    QString copyPart(const QString& sourcePart);
    QString emptyStory(const QString& kind);

    DocxPackage& base_;
    DocxPackage& source_;
    MergeIds& ids_;
    QSet<QString> usedNums_;
    QHash<QString, QString> numMap_;
    QHash<QString, QString> partMap_;
    QHash<QString, QString> relMap_;   // source relationship id of the main part -> result id
};

} // namespace pr::office
