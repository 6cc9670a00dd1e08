/*
 * Moves what one source document's text refers to into the base during a merge: numbering, styles,
 * related parts, bookmarks, drawing ids and header and footer references. MergeIds is collected
 * once from the base and then shared by every source, so each new id or name stays unique across
 * all appends. A MergeContext serves one source. importDefinitions must run before remapStory,
 * because copied styles and text look up numMap_ to renumber their lists. remapRelationships
 * copies each referenced part through copyPart, whose partMap_ makes a part shared by several
 * references, or reached in a cycle, copied once. fillHeaderInheritance runs last on the section
 * properties and uses the relationship ids already rewritten.
 */
#include "platform/office/docxmergecontext.h"

#include "platform/office/opc.h"
#include "platform/office/wordml.h"

#include <QRegularExpression>

namespace pr::office {

using namespace wml;

namespace {

const QString kMainPart = QStringLiteral("word/document.xml");
const QString kWordMl = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");

// Gives an empty string when the attribute is absent.
QString attr(const pugi::xml_node& n, const char* name)
{
    return QString::fromUtf8(n.attribute(name).value());
}

// Creates the attribute when it is missing, so it works on fresh copies and on existing nodes
// alike.
void setAttr(pugi::xml_node n, const char* name, const QString& value)
{
    pugi::xml_attribute a = n.attribute(name);
    if (!a)
        a = n.append_attribute(name);
    a.set_value(value.toUtf8().constData());
}

// Visits the elements below root, not root itself, in depth-first pre-order. The callback may
// change attributes but must not remove nodes, since the next sibling is taken after the callback
// returns.
template <class F>
void eachElement(pugi::xml_node root, F&& f)
{
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) {
            f(n);
            eachElement(n, f);
        }
}

// The stories of a package: its main part and its headers and footers.
QList<pugi::xml_node> storyRoots(DocxPackage& package)
{
    QList<pugi::xml_node> roots;
    if (pugi::xml_document* main = package.xml(kMainPart, nullptr))
        roots << main->document_element();
    for (const opc::Relationship& rel : opc::relationships(package, kMainPart))
        if (!rel.external && (rel.kind() == u"header" || rel.kind() == u"footer"))
            if (pugi::xml_document* story = package.xml(opc::resolveTarget(kMainPart, rel.target), nullptr))
                roots << story->document_element();
    return roots;
}

// The extension is stripped only when its dot comes after the last slash; trailing digits are
// removed too. Example: "word/media/image12.png" gives "word/media/image", and "word/header3.xml"
// gives "word/header".
QString stemOf(const QString& part)
{
    const qsizetype dot = part.lastIndexOf(u'.');
    const qsizetype slash = part.lastIndexOf(u'/');
    QString stem = dot > slash ? part.left(dot) : part;
    static const QRegularExpression digits(QStringLiteral("\\d+$"));
    stem.remove(digits);
    return stem;
}

// Example: "word/media/image12.png" gives ".png"; "word/media.d/file" gives an empty string
// because the dot lies before the slash.
QString extensionOf(const QString& part)
{
    const qsizetype dot = part.lastIndexOf(u'.');
    const qsizetype slash = part.lastIndexOf(u'/');
    return dot > slash ? part.mid(dot) : QString();
}

} // namespace

// The next free ids are one past the highest found. Abstract numbering ids 0 and 3 give 4.
// QString::toInt yields 0 for a missing or non-numeric value, so such an entry counts as id 0.
void MergeIds::collect(DocxPackage& base)
{
    const auto definitions = [&](const QString& kind) -> pugi::xml_node {
        for (const opc::Relationship& rel : opc::relationships(base, kMainPart))
            if (!rel.external && rel.kind() == kind)
                if (pugi::xml_document* doc = base.xml(opc::resolveTarget(kMainPart, rel.target), nullptr))
                    return doc->document_element();
        return {};
    };
    for (pugi::xml_node s = definitions(QStringLiteral("styles")).child("w:style"); s; s = s.next_sibling("w:style"))
        styleIds.insert(attr(s, "w:styleId"));
    const pugi::xml_node numbering = definitions(QStringLiteral("numbering"));
    for (pugi::xml_node a = numbering.child("w:abstractNum"); a; a = a.next_sibling("w:abstractNum"))
        nextAbstractNum = std::max(nextAbstractNum, attr(a, "w:abstractNumId").toInt() + 1);
    for (pugi::xml_node n = numbering.child("w:num"); n; n = n.next_sibling("w:num"))
        nextNum = std::max(nextNum, attr(n, "w:numId").toInt() + 1);
    // Bookmarks and drawings are counted in every story, because headers and footers share the
    // document's id space for them.
    for (const pugi::xml_node& root : storyRoots(base))
        eachElement(root, [&](const pugi::xml_node& n) {
            if (is(n, "w:bookmarkStart")) {
                bookmarkNames.insert(attr(n, "w:name"));
                nextBookmark = std::max(nextBookmark, attr(n, "w:id").toInt() + 1);
            } else if (is(n, "wp:docPr")) {
                nextDrawing = std::max(nextDrawing, attr(n, "id").toInt() + 1);
            }
        });
}

// Only prefixed declarations are merged; a default xmlns is left alone. Declarations added before
// a conflict is found stay in target.
bool mergeNamespaces(pugi::xml_node target, const pugi::xml_node& source)
{
    for (pugi::xml_attribute a = source.first_attribute(); a; a = a.next_attribute()) {
        const std::string_view name = a.name();
        if (name.substr(0, 6) != "xmlns:")
            continue;
        const pugi::xml_attribute mine = target.attribute(a.name());
        if (!mine)
            target.append_copy(a);
        else if (std::string_view(mine.value()) != a.value())
            return false;
    }
    // Ignorable prefixes are united, keeping the target's order and adding new ones at the end.
    // Example: "w14 wp14" and "w14 w15" give "w14 wp14 w15".
    const QStringList theirs = attr(source, "mc:Ignorable").split(u' ', Qt::SkipEmptyParts);
    if (!theirs.isEmpty()) {
        QStringList mine = attr(target, "mc:Ignorable").split(u' ', Qt::SkipEmptyParts);
        for (const QString& prefix : theirs)
            if (!mine.contains(prefix))
                mine << prefix;
        setAttr(target, "mc:Ignorable", mine.join(u' '));
    }
    return true;
}

MergeContext::MergeContext(DocxPackage& base, DocxPackage& source, MergeIds& ids)
    : base_(base), source_(source), ids_(ids)
{
}

// The first internal relationship of that kind from the main part wins; an empty string means
// there is none.
QString MergeContext::definitionPart(DocxPackage& package, const QString& kind) const
{
    for (const opc::Relationship& rel : opc::relationships(package, kMainPart))
        if (!rel.external && rel.kind() == kind)
            return opc::resolveTarget(kMainPart, rel.target);
    return {};
}

// An existing part that does not parse gives a null node, which callers treat as failure.
pugi::xml_node MergeContext::ensureDefinitionRoot(const QString& kind, const char* rootName, const QString& contentType)
{
    const QString existing = definitionPart(base_, kind);
    if (!existing.isEmpty()) {
        pugi::xml_document* doc = base_.xml(existing, nullptr);
        return doc ? doc->document_element() : pugi::xml_node();
    }
    // A part of the default name that exists but is not related from the main part is left alone,
    // and a free name is used instead.
    const QString part = base_.contains(QStringLiteral("word/") + kind + QStringLiteral(".xml"))
                             ? base_.freeName(QStringLiteral("word/") + kind, QStringLiteral(".xml"))
                             : QStringLiteral("word/") + kind + QStringLiteral(".xml");
    // Only the w namespace is declared here. mergeNamespaces adds the source's other declarations
    // right after.
    pugi::xml_node root = base_.createXml(part)->append_child(rootName);
    root.append_attribute("xmlns:w") = kMainNs;
    opc::addRelationship(base_, kMainPart, QString::fromLatin1(opc::kRelTypeBase) + kind,
                         opc::relativeTarget(kMainPart, part));
    opc::setOverride(base_, part, contentType);
    return root;
}

bool MergeContext::importDefinitions()
{
    return importNumbering() && importStyles();
}

// Only numbering instances the source actually uses are copied, with the abstract definitions they
// name. Example: source numId 5 points to abstract 2, and the base's counters stand at 7 and 10.
// The abstract copy gets id 7, the instance gets numId 10 with abstractNumId 7, and numMap_ maps 5
// to 10.
bool MergeContext::importNumbering()
{
    const QString stylesPart = definitionPart(source_, QStringLiteral("styles"));
    QList<pugi::xml_node> users = storyRoots(source_);
    if (!stylesPart.isEmpty())
        if (pugi::xml_document* styles = source_.xml(stylesPart, nullptr))
            users << styles->document_element();
    for (const pugi::xml_node& root : users)
        eachElement(root, [&](const pugi::xml_node& n) {
            // numId 0 means no numbering, so it is never imported or remapped.
            if (is(n, "w:numId") && attr(n, "w:val") != u"0")
                usedNums_.insert(attr(n, "w:val"));
        });
    const QString part = definitionPart(source_, QStringLiteral("numbering"));
    // Nothing used or nothing defined leaves the base untouched; no numbering part is created.
    if (usedNums_.isEmpty() || part.isEmpty())
        return true;
    pugi::xml_document* doc = source_.xml(part, nullptr);
    if (!doc)
        return false;
    const pugi::xml_node theirs = doc->document_element();
    pugi::xml_node mine = ensureDefinitionRoot(QStringLiteral("numbering"), "w:numbering",
                                               kWordMl + QStringLiteral("numbering+xml"));
    if (!mine || !mergeNamespaces(mine, theirs))
        return false;

    QHash<QString, QString> abstractMap;
    // The map first holds only the abstract ids that used instances point to. Each value is filled
    // in as that abstract definition is copied.
    for (pugi::xml_node n = theirs.child("w:num"); n; n = n.next_sibling("w:num"))
        if (usedNums_.contains(attr(n, "w:numId")))
            abstractMap.insert(attr(n.child("w:abstractNumId"), "w:val"), QString());
    // Every abstract definition stands before the first numbering instance.
    pugi::xml_node firstNum = mine.child("w:num");
    if (!firstNum)
        firstNum = mine.child("w:numIdMacAtCleanup");
    for (pugi::xml_node a = theirs.child("w:abstractNum"); a; a = a.next_sibling("w:abstractNum")) {
        const QString old = attr(a, "w:abstractNumId");
        if (!abstractMap.contains(old))
            continue;
        // Abstract definitions must precede the instances, and w:numIdMacAtCleanup must come last,
        // so copies are inserted before those elements.
        pugi::xml_node copy = firstNum ? mine.insert_copy_before(a, firstNum) : mine.append_copy(a);
        const QString id = QString::number(ids_.nextAbstractNum++);
        setAttr(copy, "w:abstractNumId", id);
        abstractMap[old] = id;
    }
    const pugi::xml_node cleanup = mine.child("w:numIdMacAtCleanup");
    for (pugi::xml_node n = theirs.child("w:num"); n; n = n.next_sibling("w:num")) {
        const QString old = attr(n, "w:numId");
        if (!usedNums_.contains(old))
            continue;
        pugi::xml_node copy = cleanup ? mine.insert_copy_before(n, cleanup) : mine.append_copy(n);
        const QString id = QString::number(ids_.nextNum++);
        setAttr(copy, "w:numId", id);
        pugi::xml_node abstractRef = copy.child("w:abstractNumId");
        setAttr(abstractRef, "w:val", abstractMap.value(attr(abstractRef, "w:val")));
        numMap_.insert(old, id);
    }
    return true;
}

// When every source style id already exists in the base, nothing is copied and no styles part is
// created. Text in the source that uses such an id takes the base's look.
bool MergeContext::importStyles()
{
    const QString part = definitionPart(source_, QStringLiteral("styles"));
    if (part.isEmpty())
        return true;
    pugi::xml_document* doc = source_.xml(part, nullptr);
    if (!doc)
        return false;
    const pugi::xml_node theirs = doc->document_element();
    bool missing = false;
    for (pugi::xml_node s = theirs.child("w:style"); s && !missing; s = s.next_sibling("w:style"))
        missing = !ids_.styleIds.contains(attr(s, "w:styleId"));
    if (!missing)
        return true;
    pugi::xml_node mine = ensureDefinitionRoot(QStringLiteral("styles"), "w:styles",
                                               kWordMl + QStringLiteral("styles+xml"));
    if (!mine || !mergeNamespaces(mine, theirs))
        return false;
    for (pugi::xml_node s = theirs.child("w:style"); s; s = s.next_sibling("w:style")) {
        const QString id = attr(s, "w:styleId");
        if (ids_.styleIds.contains(id))
            continue;   // the base's style of that id wins
        pugi::xml_node copy = mine.append_copy(s);
        // A copied style may carry list numbering, so its numIds are rewritten with the map
        // importNumbering built.
        eachElement(copy, [&](pugi::xml_node n) {
            if (is(n, "w:numId") && numMap_.contains(attr(n, "w:val")))
                setAttr(n, "w:val", numMap_.value(attr(n, "w:val")));
        });
        // Recording the id keeps later documents from copying a style of that id again.
        ids_.styleIds.insert(id);
    }
    return true;
}

// Bookmark ids are mapped per call, while names and counters go through the shared ids_. A
// bookmark whose name is already in the result loses both its start and its end.
void MergeContext::remapStory(pugi::xml_node root)
{
    QHash<QString, QString> bookmarkIds;
    QList<pugi::xml_node> dropped;
    eachElement(root, [&](pugi::xml_node n) {
        if (is(n, "w:numId")) {
            if (numMap_.contains(attr(n, "w:val")))
                setAttr(n, "w:val", numMap_.value(attr(n, "w:val")));
        } else if (is(n, "w:bookmarkStart")) {
            const QString name = attr(n, "w:name");
            if (ids_.bookmarkNames.contains(name)) {
                dropped << n;   // the result has a bookmark of that name already
            } else {
                ids_.bookmarkNames.insert(name);
                const QString id = QString::number(ids_.nextBookmark++);
                bookmarkIds.insert(attr(n, "w:id"), id);
                setAttr(n, "w:id", id);
            }
        } else if (is(n, "wp:docPr")) {
            setAttr(n, "id", QString::number(ids_.nextDrawing++));
        }
        // Paragraph ids must be unique in the result; the word processor makes new ones.
        n.remove_attribute("w14:paraId");
        n.remove_attribute("w14:textId");
    });
    // Ends are handled in a second pass so that every start in the story is already renumbered. An
    // end with no kept start is dropped.
    eachElement(root, [&](pugi::xml_node n) {
        if (!is(n, "w:bookmarkEnd"))
            return;
        const QString id = bookmarkIds.value(attr(n, "w:id"));
        if (id.isEmpty())
            dropped << n;
        else
            setAttr(n, "w:id", id);
    });
    // Removal waits until both walks are done, because eachElement cannot survive nodes vanishing
    // under it.
    for (pugi::xml_node n : dropped)
        n.parent().remove_child(n);
}

// Every attribute with the r prefix is taken as a relationship id of sourcePart. The new
// relationships are added to the base's main part, because the blocks land in its body. A found id
// is reused for later attributes with the same old id.
void MergeContext::remapRelationships(pugi::xml_node root, const QString& sourcePart)
{
    const QList<opc::Relationship> rels = opc::relationships(source_, sourcePart);
    eachElement(root, [&](pugi::xml_node n) {
        // The next attribute is taken first, because removing the current one invalidates it.
        for (pugi::xml_attribute a = n.first_attribute(); a;) {
            pugi::xml_attribute next = a.next_attribute();
            if (std::string_view(a.name()).substr(0, 2) != "r:") {
                a = next;
                continue;
            }
            const QString old = QString::fromUtf8(a.value());
            QString id = relMap_.value(old);
            if (id.isEmpty()) {
                for (const opc::Relationship& rel : rels) {
                    if (rel.id != old)
                        continue;
                    if (rel.external) {
                        id = opc::addRelationship(base_, kMainPart, rel.type, rel.target, true);
                    } else {
                        const QString copied = copyPart(opc::resolveTarget(sourcePart, rel.target));
                        if (!copied.isEmpty())
                            id = opc::addRelationship(base_, kMainPart, rel.type,
                                                      opc::relativeTarget(kMainPart, copied));
                    }
                    break;
                }
                relMap_.insert(old, id);
            }
            // An id that resolves to nothing, or to a part the source lacks, is removed rather
            // than left pointing at an unrelated relationship of the base.
            if (id.isEmpty())
                n.remove_attribute(a);   // it named nothing the document holds
            else
                a.set_value(id.toUtf8().constData());
            a = next;
        }
    });
}

// Returns the base name the part was copied to, or an empty string when the source has no such
// part; either answer is remembered in partMap_.
QString MergeContext::copyPart(const QString& sourcePart)
{
    if (partMap_.contains(sourcePart))
        return partMap_.value(sourcePart);
    if (!source_.contains(sourcePart)) {
        partMap_.insert(sourcePart, QString());
        return {};
    }
    // The name is reserved in partMap_ before any recursion, so a part that its relationships lead
    // back to resolves to this copy instead of looping.
    const QString target = base_.freeName(stemOf(sourcePart), extensionOf(sourcePart));
    partMap_.insert(sourcePart, target);
    const QString type = opc::contentType(source_, sourcePart);
    // A copied header or footer gets new bookmark, drawing and numbering ids like the body does,
    // and this happens before its bytes are read for the copy.
    if (type.endsWith(QLatin1String("header+xml")) || type.endsWith(QLatin1String("footer+xml")))
        if (pugi::xml_document* story = source_.xml(sourcePart, nullptr))
            remapStory(story->document_element());
    base_.setBytes(target, source_.bytes(sourcePart));
    // An override is written only when the base would otherwise give the part another content
    // type, for example through its default for the extension.
    if (!type.isEmpty() && opc::contentType(base_, target) != type)
        opc::setOverride(base_, target, type);

    const QList<opc::Relationship> rels = opc::relationships(source_, sourcePart);
    if (rels.isEmpty())
        return target;
    // The copy keeps the source's relationship ids, because its own content refers to them. Only
    // internal targets are rewritten, relative to the copy's new location.
    pugi::xml_node root = base_.createXml(opc::relsPartName(target))->append_child("Relationships");
    root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    for (const opc::Relationship& rel : rels) {
        QString to = rel.target;
        if (!rel.external) {
            const QString copied = copyPart(opc::resolveTarget(sourcePart, rel.target));
            // A target missing from the source is left out of the copy's relationships.
            if (copied.isEmpty())
                continue;
            to = opc::relativeTarget(target, copied);
        }
        pugi::xml_node r = root.append_child("Relationship");
        r.append_attribute("Id") = rel.id.toUtf8().constData();
        r.append_attribute("Type") = rel.type.toUtf8().constData();
        r.append_attribute("Target") = to.toUtf8().constData();
        if (rel.external)
            r.append_attribute("TargetMode") = "External";
    }
    return target;
}

// One empty header and one empty footer serve every appended document. The relationship id is
// cached in ids_ so that later documents reuse it.
QString MergeContext::emptyStory(const QString& kind)
{
    if (ids_.emptyStories.contains(kind))
        return ids_.emptyStories.value(kind);
    const QString part = base_.freeName(QStringLiteral("word/") + kind, QStringLiteral(".xml"));
    pugi::xml_node root = base_.createXml(part)->append_child(kind == u"header" ? "w:hdr" : "w:ftr");
    root.append_attribute("xmlns:w") = kMainNs;
    // The story holds one empty paragraph.
    root.append_child("w:p");
    opc::setOverride(base_, part, kWordMl + kind + QStringLiteral("+xml"));
    const QString id = opc::addRelationship(base_, kMainPart, QString::fromLatin1(opc::kRelTypeBase) + kind,
                                            opc::relativeTarget(kMainPart, part));
    ids_.emptyStories.insert(kind, id);
    return id;
}

// A section without a header or footer reference of some type takes it from the section before it.
// After merging, that section would belong to the previous document, so each missing reference is
// written out. It takes this document's earlier value or, for its first section, an empty story.
// Example: section 1 has a default header and nothing else, section 2 has none. Section 1 gets
// empty first and even headers, and section 2 gets section 1's default header and the empty first
// and even headers.
void MergeContext::fillHeaderInheritance(const QList<pugi::xml_node>& sections)
{
    QHash<QString, QString> effective;
    for (pugi::xml_node section : sections)
        for (const QString& kind : {QStringLiteral("header"), QStringLiteral("footer")}) {
            const QByteArray element = (QStringLiteral("w:") + kind + QStringLiteral("Reference")).toUtf8();
            for (const char* type : {"default", "first", "even"}) {
                const QString key = kind + QLatin1String(type);
                pugi::xml_node found;
                for (pugi::xml_node r = firstChild(section, element.constData()); r;
                     r = nextSibling(r, element.constData())) {
                    const std::string_view t = r.attribute("w:type").value();
                    // A reference without w:type counts as the default one; when several match,
                    // the last one wins.
                    if (t == type || (t.empty() && std::string_view(type) == "default"))
                        found = r;
                }
                if (found) {
                    // These ids were already rewritten by remapRelationships, so they name
                    // relationships of the base's main part.
                    effective.insert(key, attr(found, "r:id"));
                    continue;
                }
                const QString id = effective.contains(key) ? effective.value(key) : emptyStory(kind);
                // Header and footer references come first in section properties, so new ones are
                // prepended.
                pugi::xml_node ref = section.prepend_child(element.constData());
                ref.append_attribute("w:type") = type;
                ref.append_attribute("r:id") = id.toUtf8().constData();
            }
        }
}

} // namespace pr::office
