/*
 * Appends whole .docx documents to a base document, each as its own section, and keeps a
 * stop-on-failure error for the base only. A DocxMerger holds the base package, a node for its
 * body and the MergeIds counters shared by every append. open or openBytes must come first: it
 * resets the state, makes sure the body ends with w:sectPr, declares the r prefix and notes
 * whether the base body is empty. appendPackage checks that a source can be read and carried, lets
 * a MergeContext import numbering and styles and renumber a copy of the blocks, then splices those
 * blocks before the base's final section properties. A rejected document only returns its reason;
 * saveAs ends the body with a paragraph before writing.
 */
#include "platform/office/docxmerge.h"

#include "platform/office/docxmergecontext.h"
#include "platform/office/opc.h"
#include "platform/office/wordml.h"

#include <QSet>

#include <pugixml.hpp>

namespace pr::office {

using namespace wml;

namespace {

const QString kMainPart = QStringLiteral("word/document.xml");

// A paragraph whose w:pPr carries w:sectPr ends a section, so it carries page setup even when it
// has no text.
bool holdsSection(const pugi::xml_node& paragraph)
{
    return bool(firstChild(firstChild(paragraph, "w:pPr"), "w:sectPr"));
}

// Tables and content controls count as content, and so does a section-ending paragraph, because
// dropping it would lose a section. Other elements, such as bookmarks or the body's own w:sectPr,
// are ignored.
bool bodyIsEmpty(const pugi::xml_node& body)
{
    for (pugi::xml_node n = body.first_child(); n; n = n.next_sibling()) {
        if (is(n, "w:tbl") || is(n, "w:sdt"))
            return false;
        if (is(n, "w:p") && (!paragraphIsEmpty(n) || holdsSection(n)))
            return false;
    }
    return true;
}

// Element names mapped to the label reported for them. Several elements share a label, and the
// scan lists each label only once.
struct Unsupported {
    const char* element;
    const char* what;
};

const Unsupported kUnsupported[] = {
    {"w:footnoteReference", "poznámky pod čiarou"}, {"w:endnoteReference", "poznámky pod čiarou"},
    {"w:commentRangeStart", "komentáre"},           {"w:commentReference", "komentáre"},
    {"w:object", "vložené objekty"},                {"w:control", "vložené objekty"},
    {"o:OLEObject", "vložené objekty"},             {"w:altChunk", "vložené objekty"},
    {"w:subDoc", "vložené objekty"},                {"c:chart", "grafy"},
    {"w:ins", "sledované zmeny"},                   {"w:del", "sledované zmeny"},
    {"w:moveFrom", "sledované zmeny"},              {"w:moveTo", "sledované zmeny"},
    {"w:rPrChange", "sledované zmeny"},             {"w:pPrChange", "sledované zmeny"},
    {"w:sectPrChange", "sledované zmeny"},          {"w:tblPrChange", "sledované zmeny"},
    {"w:trPrChange", "sledované zmeny"},            {"w:tcPrChange", "sledované zmeny"},
    {"w:tblGridChange", "sledované zmeny"},         {"w:numberingChange", "sledované zmeny"},
    {"w:cellIns", "sledované zmeny"},               {"w:cellDel", "sledované zmeny"},
    {"w:cellMerge", "sledované zmeny"},
};

// Walks every element below root depth-first and appends each new label in the order it is first
// met.
void scanUnsupported(const pugi::xml_node& root, QStringList& found)
{
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element)
            continue;
        for (const Unsupported& u : kUnsupported)
            if (is(n, u.element) && !found.contains(QString::fromUtf8(u.what)))
                found << QString::fromUtf8(u.what);
        scanUnsupported(n, found);
    }
}

} // namespace

// body points into the base's main part, so it is valid only while base holds the package loaded
// by open. ids is shared by every append so that numbering, bookmark and drawing ids never repeat
// across documents. baseEmpty is computed once, at open.
struct DocxMerger::State {
    DocxPackage base;
    OfficeError error;
    pugi::xml_node body;
    MergeIds ids;
    bool baseEmpty = false;
    int appended = 0;
};

DocxMerger::DocxMerger() : d(std::make_unique<State>()) {}
DocxMerger::~DocxMerger() = default;

const OfficeError& DocxMerger::error() const
{
    return d->error;
}

DocxPackage& DocxMerger::package()
{
    return d->base;
}

int DocxMerger::appended() const
{
    return d->appended;
}

// Resetting first means nothing from an earlier base or earlier appends survives a second open.
bool DocxMerger::open(const QString& basePath)
{
    *d = State();
    if (!d->base.load(basePath, &d->error))
        return false;
    // An empty zip tells openBytes to use the package just loaded rather than reset again.
    return openBytes({}, basePath);
}

bool DocxMerger::openBytes(const QByteArray& zip, const QString& nameForErrors)
{
    // With bytes, the state is reset and the package replaced. Without them, the package already
    // in base is used as it is.
    if (!zip.isEmpty()) {
        *d = State();
        if (!d->base.loadBytes(zip, nameForErrors, &d->error))
            return false;
    }
    pugi::xml_document* main = d->base.xml(kMainPart, &d->error);
    if (!main)
        return false;
    d->body = main->child("w:document").child("w:body");
    if (!d->body) {
        d->error = {OfficeError::Kind::NotDocx, nameForErrors, {}, QStringLiteral("dokument nemá telo")};
        return false;
    }
    // Appends insert their blocks before this element, so it must exist even in a base that lacks
    // one.
    if (!firstChild(d->body, "w:sectPr"))
        d->body.append_child("w:sectPr");
    // Header references of appended sections are written with this prefix.
    pugi::xml_node root = main->document_element();
    if (!root.attribute("xmlns:r"))
        root.append_attribute("xmlns:r") = kRelNs;
    // Decides whether the first appended document replaces the base's content or follows it on a
    // new page.
    d->baseEmpty = bodyIsEmpty(d->body);
    d->ids.collect(d->base);
    return true;
}

// Element matching goes by the prefixed name, so a main part whose w prefix is bound to another
// namespace is refused outright. Relationships of kind chart, oleObject or package are reported
// even when no element refers to them. Internal headers and footers are scanned like the body;
// ones that do not parse are skipped here.
QString DocxMerger::unsupportedContent(DocxPackage& document)
{
    QStringList found;
    pugi::xml_document* main = document.xml(kMainPart, nullptr);
    const pugi::xml_node root = main ? main->document_element() : pugi::xml_node();
    if (!is(root, "w:document") || std::string_view(root.attribute("xmlns:w").value()) != kMainNs)
        return QStringLiteral("neznámy zápis dokumentu");
    scanUnsupported(root, found);
    for (const opc::Relationship& rel : opc::relationships(document, kMainPart)) {
        const QString kind = rel.kind();
        if (kind == u"chart" && !found.contains(QStringLiteral("grafy")))
            found << QStringLiteral("grafy");
        if ((kind == u"oleObject" || kind == u"package") && !found.contains(QStringLiteral("vložené objekty")))
            found << QStringLiteral("vložené objekty");
        if ((kind == u"header" || kind == u"footer") && !rel.external)
            if (pugi::xml_document* story = document.xml(opc::resolveTarget(kMainPart, rel.target), nullptr))
                scanUnsupported(story->document_element(), found);
    }
    return found.join(QStringLiteral(", "));
}

QString DocxMerger::append(const QString& path)
{
    DocxPackage source;
    OfficeError error;
    if (!source.load(path, &error))
        return error.text();
    return appendPackage(source) ;
}

QString DocxMerger::appendBytes(const QByteArray& zip, const QString& nameForErrors)
{
    DocxPackage source;
    OfficeError error;
    if (!source.loadBytes(zip, nameForErrors, &error))
        return error.text();
    return appendPackage(source);
}

QString DocxMerger::appendPackage(DocxPackage& source)
{
    // A base that failed to open makes every append report that error.
    if (d->error.failed())
        return d->error.text();
    // A story that does not parse is told with its cause: copied as it is,
    // it would damage the result.
    OfficeError unreadable;
    if (!source.xml(kMainPart, &unreadable))
        return unreadable.text();
    // Only internal header and footer parts that exist are parsed; a missing one is not a reason
    // to reject the document.
    for (const opc::Relationship& rel : opc::relationships(source, kMainPart))
        if (!rel.external && (rel.kind() == u"header" || rel.kind() == u"footer")
            && source.contains(opc::resolveTarget(kMainPart, rel.target))
            && !source.xml(opc::resolveTarget(kMainPart, rel.target), &unreadable))
            return unreadable.text();
    const QString unsupported = unsupportedContent(source);
    if (!unsupported.isEmpty())
        return QStringLiteral("obsahuje %1").arg(unsupported);
    pugi::xml_document* main = source.xml(kMainPart, nullptr);
    const pugi::xml_node sourceBody = main->document_element().child("w:body");
    // Refused when the source binds a prefix the base already uses to another namespace, since the
    // copied markup would then mean something else.
    if (!mergeNamespaces(d->base.xml(kMainPart, nullptr)->document_element(), main->document_element()))
        return QStringLiteral("neznámy zápis dokumentu");

    MergeContext context(d->base, source, d->ids);
    if (!context.importDefinitions())
        return QStringLiteral("neznámy zápis štýlov alebo číslovania");

    // The document's blocks and its last section, copied and renumbered.
    pugi::xml_document holder;
    pugi::xml_node blocks = holder.append_child("blocks");
    pugi::xml_node finalSection;
    for (pugi::xml_node n = sourceBody.first_child(); n; n = n.next_sibling()) {
        if (is(n, "w:sectPr"))
            finalSection = blocks.append_copy(n);
        else if (n.type() == pugi::node_element)
            blocks.append_copy(n);
    }
    // A body without its own section properties still gets an empty final section, so header
    // inheritance and the page break have a node to write to.
    if (!finalSection)
        finalSection = blocks.append_child("w:sectPr");
    context.remapStory(blocks);
    context.remapRelationships(blocks, kMainPart);

    // Section-ending paragraphs come first in document order, with the final section last;
    // fillHeaderInheritance relies on that order.
    QList<pugi::xml_node> sections;
    for (pugi::xpath_node s : blocks.select_nodes(".//w:pPr/w:sectPr"))
        sections << s.node();
    sections << finalSection;
    context.fillHeaderInheritance(sections);
    // Only the very first document appended to an empty base keeps its own section start type. Any
    // other document's first section is forced to start on a new page.
    const bool first = d->appended == 0 && d->baseEmpty;
    if (!first) {
        pugi::xml_node type = childInOrder(sections.first(), "w:type", kSectPrOrder);
        type.remove_attribute("w:val");
        type.append_attribute("w:val") = "nextPage";
    }

    pugi::xml_node body = d->body;
    pugi::xml_node baseSection = firstChild(body, "w:sectPr");
    // The base's empty content is dropped, keeping only its final section properties, which the
    // appended document's last section then overwrites.
    if (first) {
        for (pugi::xml_node n = body.first_child(); n;) {
            pugi::xml_node next = n.next_sibling();
            if (n != baseSection)
                body.remove_child(n);
            n = next;
        }
    } else {
        // The base's last section now ends with its last paragraph.
        pugi::xml_node last;
        // Example: base body [p, tbl, sectPr A], source [q1, q2 holding sectPr B, q3, sectPr C].
        // The last block is a table, so an empty paragraph is inserted before A and given a copy
        // of A in its w:pPr. Then q1, q2 and q3 go before A, and A takes C's properties.
        for (pugi::xml_node n = baseSection.previous_sibling(); n; n = n.previous_sibling())
            if (is(n, "w:p") || is(n, "w:tbl")) {
                last = n;
                break;
            }
        // A paragraph that already holds a section cannot take a second one, so a new empty
        // paragraph is used then too.
        if (!is(last, "w:p") || holdsSection(last))
            last = body.insert_child_before("w:p", baseSection);
        pugi::xml_node pPr = firstChild(last, "w:pPr");
        if (!pPr)
            pPr = last.prepend_child("w:pPr");
        copyInto(childInOrder(pPr, "w:sectPr", kPPrOrder), baseSection);
    }
    for (pugi::xml_node n = blocks.first_child(); n; n = n.next_sibling())
        if (n != finalSection)
            body.insert_copy_before(n, baseSection);
    copyInto(baseSection, finalSection);
    ++d->appended;
    return {};
}

bool DocxMerger::saveAs(const QString& path)
{
    if (d->error.failed())
        return false;
    // The body ends with a paragraph before its section properties.
    pugi::xml_node sectPr = firstChild(d->body, "w:sectPr");
    pugi::xml_node last;
    // Bookmark markers are skipped, so a table followed only by bookmark markers still counts as
    // the last block.
    for (pugi::xml_node n = sectPr.previous_sibling(); n; n = n.previous_sibling())
        if (n.type() == pugi::node_element && !is(n, "w:bookmarkEnd") && !is(n, "w:bookmarkStart")) {
            last = n;
            break;
        }
    if (!is(last, "w:p"))
        d->body.insert_child_before("w:p", sectPr);
    return d->base.saveAs(path, &d->error);
}

// A document that cannot be appended is only listed in leftOut with its reason, and the rest are
// still merged. The result is saved even when every document was left out; error is set only when
// the base cannot be opened or the save fails.
MergeReport mergeDocuments(const QString& basePath, const QStringList& documents, const QString& target)
{
    MergeReport report;
    DocxMerger merger;
    if (!merger.open(basePath)) {
        report.error = merger.error();
        return report;
    }
    for (const QString& document : documents) {
        const QString reason = merger.append(document);
        if (!reason.isEmpty())
            report.leftOut.append({document, reason});
    }
    report.appended = merger.appended();
    report.saved = merger.saveAs(target);
    if (!report.saved)
        report.error = merger.error();
    return report;
}

} // namespace pr::office
