/*
 * Reads and edits the relationship parts and the content-type table through the XML documents
 * DocxPackage parses and keeps, so each change is written back when the package is saved. Pure
 * string helpers convert between targets relative to a source part and package part names. A
 * part's .rels part is made on demand only when a relationship is added. The content-type part is
 * never created here: when it is missing or does not parse, the root is null and pugixml finds and
 * adds nothing on it.
 */
#include "platform/office/opc.h"

#include <QSet>

#include <pugixml.hpp>

namespace pr::office::opc {

namespace {

const char* const kRelsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
const char* const kTypesNs = "http://schemas.openxmlformats.org/package/2006/content-types";
const QString kTypesPart = QStringLiteral("[Content_Types].xml");

// The folder of a part name; empty for a name at the package root ("a.xml" -> "").
QString folderOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

// Drops empty and "." segments and lets ".." remove the previous one, so "word/../media//a.png"
// becomes "media/a.png"; a ".." above the root is dropped, and a leading slash does not survive.
QString normalise(const QString& path)
{
    QStringList out;
    for (const QString& seg : path.split(u'/', Qt::SkipEmptyParts)) {
        if (seg == u"..") {
            if (!out.isEmpty())
                out.removeLast();
        } else if (seg != u".") {
            out << seg;
        }
    }
    return out.join(u'/');
}

// Null when the .rels part is absent and not to be made, or when it does not parse, with its error
// discarded.
pugi::xml_node relsRoot(DocxPackage& package, const QString& part, bool create)
{
    const QString rels = relsPartName(part);
    if (!package.contains(rels)) {
        if (!create)
            return {};
        pugi::xml_document* doc = package.createXml(rels);
        pugi::xml_node root = doc->append_child("Relationships");
        root.append_attribute("xmlns") = kRelsNs;
        return root;
    }
    pugi::xml_document* doc = package.xml(rels, nullptr);
    return doc ? doc->child("Relationships") : pugi::xml_node();
}

pugi::xml_node typesRoot(DocxPackage& package)
{
    pugi::xml_document* doc = package.xml(kTypesPart, nullptr);
    if (!doc)
        return {};
    pugi::xml_node root = doc->child("Types");
    if (!root) {
        root = doc->append_child("Types");
        root.append_attribute("xmlns") = kTypesNs;
    }
    return root;
}

} // namespace

QString Relationship::kind() const
{
    // With no slash in the type, lastIndexOf gives -1 and the whole type is returned.
    return type.mid(type.lastIndexOf(u'/') + 1);
}

QString relsPartName(const QString& part)
{
    const QString folder = folderOf(part);
    const QString name = part.mid(part.lastIndexOf(u'/') + 1);
    // An empty part name yields "_rels/.rels", the package-level relationships.
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + name + QStringLiteral(".rels");
}

QString resolveTarget(const QString& sourcePart, const QString& target)
{
    // An absolute target is rooted at the package, so the source folder is ignored: "/word/x.xml"
    // -> "word/x.xml".
    if (target.startsWith(u'/'))
        return normalise(target);
    const QString folder = folderOf(sourcePart);
    return normalise(folder.isEmpty() ? target : folder + u'/' + target);
}

QString relativeTarget(const QString& sourcePart, const QString& targetPart)
{
    const QStringList from = folderOf(sourcePart).split(u'/', Qt::SkipEmptyParts);
    const QStringList to = targetPart.split(u'/', Qt::SkipEmptyParts);
    qsizetype common = 0;
    // Matching stops before the target's last segment, its file name. From "word/document.xml" to
    // "word/media/a.png": common is 1, giving "media/a.png"; to "customXml/item1.xml" it gives
    // "../customXml/item1.xml".
    while (common < from.size() && common + 1 < to.size() && from[common] == to[common])
        ++common;
    QStringList out;
    for (qsizetype i = common; i < from.size(); ++i)
        out << QStringLiteral("..");
    for (qsizetype i = common; i < to.size(); ++i)
        out << to[i];
    return out.join(u'/');
}

QList<Relationship> relationships(DocxPackage& package, const QString& part)
{
    QList<Relationship> out;
    const pugi::xml_node root = relsRoot(package, part, false);
    // A null root has no children, so a missing or unparsable .rels part gives an empty list.
    for (pugi::xml_node r = root.child("Relationship"); r; r = r.next_sibling("Relationship"))
        out.append({QString::fromUtf8(r.attribute("Id").value()), QString::fromUtf8(r.attribute("Type").value()),
                    QString::fromUtf8(r.attribute("Target").value()),
                    QString::fromUtf8(r.attribute("TargetMode").value()) == QLatin1String("External")});
    return out;
}

QString addRelationship(DocxPackage& package, const QString& part, const QString& type, const QString& target,
                        bool external)
{
    pugi::xml_node root = relsRoot(package, part, true);
    if (!root)
        return {};
    QSet<QString> used;
    for (pugi::xml_node r = root.child("Relationship"); r; r = r.next_sibling("Relationship"))
        used.insert(QString::fromUtf8(r.attribute("Id").value()));
    QString id;
    // The search starts at count+1 and skips taken ids: with rId1, rId2 and rId5 it tries rId4
    // first and takes it.
    for (int n = int(used.size()) + 1;; ++n) {
        id = QStringLiteral("rId") + QString::number(n);
        if (!used.contains(id))
            break;
    }
    pugi::xml_node r = root.append_child("Relationship");
    r.append_attribute("Id") = id.toUtf8().constData();
    r.append_attribute("Type") = type.toUtf8().constData();
    r.append_attribute("Target") = target.toUtf8().constData();
    if (external)
        r.append_attribute("TargetMode") = "External";
    return id;
}

QString relationshipTarget(DocxPackage& package, const QString& part, const QString& id)
{
    for (const Relationship& r : relationships(package, part))
        if (r.id == id)
            return r.external ? QString() : resolveTarget(part, r.target);
    return {};
}

QString contentType(DocxPackage& package, const QString& part)
{
    const pugi::xml_node root = typesRoot(package);
    // Content-type part names carry a leading slash, so "/" + part is compared, ignoring case.
    const QString name = u'/' + part;
    for (pugi::xml_node o = root.child("Override"); o; o = o.next_sibling("Override"))
        if (QString::fromUtf8(o.attribute("PartName").value()).compare(name, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(o.attribute("ContentType").value());
    const QString ext = part.mid(part.lastIndexOf(u'.') + 1);
    for (pugi::xml_node d = root.child("Default"); d; d = d.next_sibling("Default"))
        if (QString::fromUtf8(d.attribute("Extension").value()).compare(ext, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(d.attribute("ContentType").value());
    return {};
}

void setOverride(DocxPackage& package, const QString& part, const QString& type)
{
    pugi::xml_node root = typesRoot(package);
    const QString name = u'/' + part;
    for (pugi::xml_node o = root.child("Override"); o; o = o.next_sibling("Override"))
        if (QString::fromUtf8(o.attribute("PartName").value()).compare(name, Qt::CaseInsensitive) == 0) {
            // An existing override keeps its place; only its content type changes.
            o.attribute("ContentType").set_value(type.toUtf8().constData());
            return;
        }
    pugi::xml_node o = root.append_child("Override");
    o.append_attribute("PartName") = name.toUtf8().constData();
    o.append_attribute("ContentType") = type.toUtf8().constData();
}

} // namespace pr::office::opc
