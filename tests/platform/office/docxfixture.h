/*
 * Builds small .docx packages in memory from body, header, styles, numbering and media fragments,
 * and turns parts of a loaded document back into compact XML for comparing with expected strings.
 * makeDocx wraps each given fragment in its part's root element with the shared namespace
 * declarations. For each optional part present, it also adds a content-type override and a
 * relationship from document.xml, then zips everything. childrenXml prints nodes in pugixml's raw
 * format, with no indentation or newlines. normalised parses an expected fragment under the same
 * declarations and prints it the same way, so a test can compare strings directly.
 */
#pragma once
// Small .docx packages made in the tests, and the body of a document as
// compact XML for golden comparisons.

#include "platform/office/docxdocument.h"
#include "platform/office/docxpackage.h"

#include <QString>

#include <pugixml.hpp>

namespace docxtest {

// Declares every prefix the fragments use. It is put on each generated part root and on the
// wrapper in normalised, so fragments in tests need no declarations of their own.
inline const QString kNs = QStringLiteral(
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"");

// One package to build; an empty optional part is left out together with its content type and
// relationship.
struct Parts {
    QString body;                 // inner XML of w:body, without the final sectPr
    QString header;               // inner XML of w:hdr; none when empty
    // Appended inside w:sectPr after any header reference; the default holds only a page size.
    QString sectPr = QStringLiteral("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>");
    QString styles;               // inner XML of w:styles; none when empty
    QString numbering;            // inner XML of w:numbering; none when empty
    // Each name must start with "word/" because the relationship target drops its first five
    // characters: "word/media/x.png" is targeted as "media/x.png", relative to document.xml. Ids
    // follow list order, so the first entry is rIdImg1.
    QList<QPair<QString, QByteArray>> media;   // "word/media/x.png", bytes; relationships rIdImg1..n
};

inline QByteArray makeDocx(const Parts& parts)
{
    // Collects parts by path; nothing is zipped until toZip at the end.
    pr::office::DocxPackage package;
    QString types = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>");
    QString rels = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    // Built apart from parts.sectPr so the header reference comes before the page settings inside
    // w:sectPr.
    QString sectPr;
    // The header part is written only when given; rIdH1 links it from document.xml.rels, and the
    // sectPr reference makes it the default header.
    if (!parts.header.isEmpty()) {
        types += QStringLiteral("<Override PartName=\"/word/header1.xml\" "
                                "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>");
        rels += QStringLiteral("<Relationship Id=\"rIdH1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                               "relationships/header\" Target=\"header1.xml\"/>");
        sectPr += QStringLiteral("<w:headerReference w:type=\"default\" r:id=\"rIdH1\"/>");
        package.setBytes(QStringLiteral("word/header1.xml"),
                         (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:hdr ") + kNs + u'>' + parts.header
                          + QStringLiteral("</w:hdr>"))
                             .toUtf8());
    }
    if (!parts.styles.isEmpty()) {
        types += QStringLiteral("<Override PartName=\"/word/styles.xml\" "
                                "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>");
        rels += QStringLiteral("<Relationship Id=\"rIdS\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                               "relationships/styles\" Target=\"styles.xml\"/>");
        package.setBytes(QStringLiteral("word/styles.xml"),
                         (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:styles ") + kNs + u'>'
                          + parts.styles + QStringLiteral("</w:styles>"))
                             .toUtf8());
    }
    if (!parts.numbering.isEmpty()) {
        types += QStringLiteral(
            "<Override PartName=\"/word/numbering.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml\"/>");
        rels += QStringLiteral("<Relationship Id=\"rIdN\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                               "relationships/numbering\" Target=\"numbering.xml\"/>");
        package.setBytes(QStringLiteral("word/numbering.xml"),
                         (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:numbering ") + kNs + u'>'
                          + parts.numbering + QStringLiteral("</w:numbering>"))
                             .toUtf8());
    }
    // Pre-incremented in the loop, so ids run rIdImg1, rIdImg2 and so on.
    int image = 0;
    for (const auto& [name, bytes] : parts.media) {
        rels += QStringLiteral("<Relationship Id=\"rIdImg%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                               "2006/relationships/image\" Target=\"%2\"/>")
                    .arg(++image)
                    .arg(name.mid(5));
        package.setBytes(name, bytes);
    }
    // The closing tags are added only after every optional part and image has appended its
    // entries.
    types += QStringLiteral("</Types>");
    rels += QStringLiteral("</Relationships>");
    sectPr += parts.sectPr;
    package.setBytes(QStringLiteral("[Content_Types].xml"), types.toUtf8());
    package.setBytes(QStringLiteral("_rels/.rels"),
                     QByteArrayLiteral(
                         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                         "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"));
    package.setBytes(QStringLiteral("word/document.xml"),
                     (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document ") + kNs
                      + QStringLiteral("><w:body>") + parts.body + QStringLiteral("<w:sectPr>") + sectPr
                      + QStringLiteral("</w:sectPr></w:body></w:document>"))
                         .toUtf8());
    package.setBytes(QStringLiteral("word/_rels/document.xml.rels"), rels.toUtf8());
    // Returns the zipped bytes; the package object ends with this call.
    return package.toZip(nullptr);
}

// Shorthand for a package with only a body and an optional header, using the default sectPr with
// no styles, numbering or media.
inline QByteArray makeDocx(const QString& body, const QString& header = {})
{
    Parts parts;
    parts.body = body;
    parts.header = header;
    return makeDocx(parts);
}

// Appends everything pugixml prints into one std::string, so printing several sibling nodes
// concatenates them.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// The children of `node` but `skip`, as compact XML.
inline QString childrenXml(const pugi::xml_node& node, const char* skip = "w:sectPr")
{
    StringWriter writer;
    // Each kept child is printed raw, so the result is a single line that can be compared as a
    // string.
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling())
        if (std::string_view(n.name()) != skip)
            n.print(writer, "", pugi::format_raw);
    return QString::fromStdString(writer.out);
}

// A fragment written in a test, parsed and printed the same way.
inline QString normalised(const QString& fragment)
{
    // Wrapping in a root lets a fragment hold several top-level elements, and gives its prefixes
    // the same declarations as the generated parts.
    pugi::xml_document doc;
    const QByteArray wrapped = (QStringLiteral("<root ") + kNs + u'>' + fragment + QStringLiteral("</root>")).toUtf8();
    // parse_ws_pcdata_single keeps a whitespace-only text when it is its element's only child,
    // such as a w:t holding just blanks; without it the expected string would lose those spaces.
    if (!doc.load_buffer(wrapped.constData(), std::size_t(wrapped.size()),
                         pugi::parse_default | pugi::parse_ws_pcdata_single))
        return QStringLiteral("<unparsable/>");
    return childrenXml(doc.child("root"));
}

inline QString bodyXml(pr::office::DocxDocument& document)
{
    // A null part gives an empty string, so a missing document shows as a mismatch; the default
    // skip leaves w:sectPr out of the result.
    pugi::xml_document* doc = document.package().xml(QStringLiteral("word/document.xml"), nullptr);
    return doc ? childrenXml(doc->child("w:document").child("w:body")) : QString();
}

inline QString partXml(pr::office::DocxPackage& package, const QString& part)
{
    pugi::xml_document* doc = package.xml(part, nullptr);
    // An empty skip name leaves out only nameless nodes, such as text directly under the root;
    // every element is printed.
    return doc ? childrenXml(doc->document_element(), "") : QString();
}

} // namespace docxtest
