// .docx templates and documents: any bytes are read or refused with a
// message, and a document that is read is filled through its bookmarks as
// the budget documents are, written, and reads back. Input that is no zip
// is the main part of a small package.

#include "docxsamples.h"
#include "fuzzsupport.h"

#include "platform/office/docxdocument.h"

#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using pr::office::DocxDocument;
    const QByteArray zip = pr::fuzz::docxFromInput(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    DocxDocument doc;
    if (!doc.openBytes(zip, QStringLiteral("vstup.docx"))) {
        PR_FUZZ_CHECK(doc.failed() && !doc.error().text().isEmpty());
        return 0;
    }
    // Every bookmark of the body: go there, type, walk and grow the table.
    QStringList bookmarks;
    if (pugi::xml_document* main = doc.package().xml(QStringLiteral("word/document.xml"), nullptr))
        for (const pugi::xpath_node& n : main->select_nodes("//w:bookmarkStart"))
            bookmarks << QString::fromUtf8(n.node().attribute("w:name").value());
    bookmarks << QStringLiteral("nazov_organizacie") << QStringLiteral("nie_je");
    int step = 0;
    for (const QString& name : std::as_const(bookmarks).mid(0, 20)) {
        if (!doc.goTo(name))
            break;
        switch (step++ % 6) {
        case 0:
            doc.typeText(QStringLiteral("Mesto\r\nHorná Lúka\t1 234,50"));
            break;
        case 1:
            doc.moveRight() && doc.typeText(QStringLiteral("x")) && doc.insertCells();
            break;
        case 2:
            doc.runMacro(QStringLiteral("PridajUkazovatel")) && doc.typeText(QStringLiteral("ukazovateľ"));
            break;
        case 3:
            doc.deleteLine();
            break;
        case 4:
            doc.deleteCharacter();
            doc.replaceOnce(QStringLiteral("a"), QStringLiteral("á"));
            break;
        case 5:
            doc.removeBlock(name, step % 2 == 0);
            break;
        }
    }
    doc.runMacro(QStringLiteral("SkocHlavicka")) && doc.typeText(QStringLiteral("Hlavička"));
    if (doc.failed())
        return 0;
    pr::office::OfficeError error;
    const QByteArray written = doc.package().toZip(&error);
    PR_FUZZ_CHECK(!written.isEmpty());
    DocxDocument again;
    PR_FUZZ_CHECK(again.openBytes(written, QStringLiteral("vystup.docx")));
    return 0;
}
