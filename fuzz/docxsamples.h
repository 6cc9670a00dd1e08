#pragma once
// What the .docx targets build around their input: a small document with a
// header, styles, a table and bookmarks, whose main part can be replaced by
// the input. Zip mutations mostly break a checksum; input that is the main
// part's XML reaches the bookmark look-up, the fill and the merge.

#include "platform/office/docxpackage.h"

#include <QByteArray>

namespace pr::fuzz {

inline const char* const kWordNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

// The package with `documentXml` as word/document.xml (the plain body when empty).
inline QByteArray docxAround(const QByteArray& documentXml = {})
{
    const QByteArray w(kWordNamespaces);
    pr::office::DocxPackage p;
    p.setBytes(QStringLiteral("[Content_Types].xml"),
               "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
               "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
               "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
               "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
               "<Override PartName=\"/word/header1.xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>"
               "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/></Types>");
    p.setBytes(QStringLiteral("_rels/.rels"),
               "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
               "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
               "2006/relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
    p.setBytes(QStringLiteral("word/_rels/document.xml.rels"),
               "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
               "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
               "2006/relationships/header\" Target=\"header1.xml\"/><Relationship Id=\"rId2\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
               "Target=\"styles.xml\"/></Relationships>");
    p.setBytes(QStringLiteral("word/styles.xml"),
               "<?xml version=\"1.0\"?><w:styles " + w
                   + "><w:style w:type=\"paragraph\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
                     "</w:styles>");
    p.setBytes(QStringLiteral("word/header1.xml"),
               "<?xml version=\"1.0\"?><w:hdr " + w
                   + "><w:p><w:bookmarkStart w:id=\"0\" w:name=\"nazov_organizacie\"/><w:bookmarkEnd w:id=\"0\"/>"
                     "</w:p></w:hdr>");
    p.setBytes(QStringLiteral("word/document.xml"),
               !documentXml.isEmpty()
                   ? documentXml
                   : "<?xml version=\"1.0\"?><w:document " + w
                         + "><w:body><w:p><w:bookmarkStart w:id=\"1\" w:name=\"nadpis\"/><w:r><w:t>Program</w:t>"
                           "</w:r><w:bookmarkEnd w:id=\"1\"/></w:p><w:tbl><w:tr><w:tc><w:p/></w:tc><w:tc><w:p/>"
                           "</w:tc></w:tr></w:tbl><w:p/><w:sectPr><w:headerReference w:type=\"default\" "
                           "r:id=\"rId1\"/></w:sectPr></w:body></w:document>");
    return p.toZip(nullptr);
}

// The input as a package: a zip as it is, anything else as the main part.
inline QByteArray docxFromInput(const QByteArray& input)
{
    return input.startsWith("PK") ? input : docxAround(input);
}

} // namespace pr::fuzz
