// Joining .docx documents: order, sections, headers, styles, numbering and
// pictures of each document in the result, documents left out, and the
// result read back by an independent reader.

#include "docxfixture.h"
#include "support/docxreader.h"
#include "support/ordinaryuser.h"

#include "platform/office/docxmerge.h"
#include "platform/office/opc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using pr::office::DocxMerger;
using pr::office::DocxPackage;
using namespace docxtest;

namespace {

QString paragraph(const QString& text, const QString& style = {})
{
    const QString pPr = style.isEmpty() ? QString() : QStringLiteral("<w:pPr><w:pStyle w:val=\"%1\"/></w:pPr>").arg(style);
    return QStringLiteral("<w:p>%1<w:r><w:t>%2</w:t></w:r></w:p>").arg(pPr, text);
}

const QString kStyleNormal = QStringLiteral(
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
    "<w:rPr><w:sz w:val=\"%1\"/></w:rPr></w:style>");

// A tiny valid PNG (1 x 1, grey).
QByteArray png()
{
    return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGNoAAAAggCBd81ytgAAAABJRU5ErkJggg==");
}

QString picture(const QString& rid)
{
    return QStringLiteral(
               "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"9525\" cy=\"9525\"/><wp:docPr id=\"1\" name=\"p\"/>"
               "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
               "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"0\" name=\"p.png\"/><pic:cNvPicPr/></pic:nvPicPr>"
               "<pic:blipFill><a:blip r:embed=\"%1\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
               "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"9525\" cy=\"9525\"/></a:xfrm>"
               "<a:prstGeom prst=\"rect\"/></pic:spPr></pic:pic></a:graphicData></a:graphic></wp:inline>"
               "</w:drawing></w:r></w:p>")
        .arg(rid);
}

class Merge : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString base(const QString& body = QString())
    {
        Parts parts;
        parts.body = body.isEmpty() ? QStringLiteral("<w:p/>") : body;
        parts.styles = kStyleNormal.arg(24);
        return write(QStringLiteral("SpojenyDokument.docx"), makeDocx(parts));
    }
    QTemporaryDir dir;
};

TEST_F(Merge, ThreeDocumentsFollowInOrderEachWithItsOwnSectionHeaderStylesNumberingAndPicture)
{
    Parts first;
    first.body = paragraph(QStringLiteral("Prvý dokument"), QStringLiteral("Nadpis")) + paragraph(QStringLiteral("a"));
    first.header = paragraph(QStringLiteral("Hlavička 1"));
    first.sectPr = QStringLiteral("<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>");
    first.styles = kStyleNormal.arg(40)
                   + QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"Nadpis\"><w:name w:val=\"Nadpis\"/>"
                                    "<w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr></w:pPr></w:style>");
    first.numbering = QStringLiteral("<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
                                     "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
                                     "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>");
    Parts second;
    second.body = paragraph(QStringLiteral("Druhý dokument"))
                  + QStringLiteral("<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>"
                                   "<w:r><w:t>bod</w:t></w:r></w:p>");
    second.numbering = first.numbering;
    Parts third;
    third.body = paragraph(QStringLiteral("Tretí dokument")) + picture(QStringLiteral("rIdImg1"));
    third.header = paragraph(QStringLiteral("Hlavička 3"));
    third.media = {{QStringLiteral("word/media/image1.png"), png()}};

    const QString target = dir.filePath(QStringLiteral("SpojenyDokument_admin.docx"));
    const pr::office::MergeReport report = pr::office::mergeDocuments(
        base(),
        {write(QStringLiteral("PROGRAM_07_00_00.docx"), makeDocx(first)),
         write(QStringLiteral("PODPROGRAM_07_01_00.docx"), makeDocx(second)),
         write(QStringLiteral("PRVOK_07_01_01.docx"), makeDocx(third))},
        target);
    ASSERT_TRUE(report.saved) << report.error.text().toStdString();
    EXPECT_TRUE(report.leftOut.isEmpty());
    EXPECT_EQ(report.appended, 3);

    const DocxReading reading = readDocx(target);
    ASSERT_TRUE(reading.ok) << reading.error.toStdString();
    EXPECT_EQ(reading.paragraphs().mid(0, 5),
              (QStringList{QStringLiteral("Prvý dokument"), QStringLiteral("a"), QStringLiteral("Druhý dokument"),
                           QStringLiteral("bod"), QStringLiteral("Tretí dokument")}));
    EXPECT_EQ(reading.sections, 3);
    // The second document inherits no header from the first.
    EXPECT_EQ(reading.headers, (QStringList{QStringLiteral("Hlavička 1"), QString(), QStringLiteral("Hlavička 3")}));
    EXPECT_TRUE(reading.styles.contains(QStringLiteral("Nadpis")));

    DocxPackage result;
    ASSERT_TRUE(result.load(target, nullptr));
    const QString body = partXml(result, QStringLiteral("word/document.xml"));
    // The base's Normal style wins over the first document's.
    EXPECT_TRUE(partXml(result, QStringLiteral("word/styles.xml")).contains(QStringLiteral("<w:sz w:val=\"24\"")));
    EXPECT_FALSE(partXml(result, QStringLiteral("word/styles.xml")).contains(QStringLiteral("<w:sz w:val=\"40\"")));
    // The two lists that both documents numbered 1 are two lists in the result.
    const QString numbering = partXml(result, QStringLiteral("word/numbering.xml"));
    EXPECT_TRUE(numbering.contains(QStringLiteral("<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/>")));
    EXPECT_TRUE(numbering.contains(QStringLiteral("<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/>")));
    EXPECT_TRUE(body.contains(QStringLiteral("<w:numId w:val=\"2\"/>")));
    // Sections two and three start on a new page; the first keeps its landscape page.
    EXPECT_EQ(body.count(QStringLiteral("<w:type w:val=\"nextPage\"/>")), 2);
    EXPECT_TRUE(body.contains(QStringLiteral("w:orient=\"landscape\"")));
    // The picture came along under a relationship of the result.
    bool image = false;
    for (const pr::office::opc::Relationship& rel :
         pr::office::opc::relationships(result, QStringLiteral("word/document.xml")))
        if (rel.kind() == u"image") {
            image = true;
            EXPECT_EQ(result.bytes(pr::office::opc::resolveTarget(QStringLiteral("word/document.xml"), rel.target)),
                      png());
            EXPECT_TRUE(body.contains(QStringLiteral("r:embed=\"%1\"").arg(rel.id)));
        }
    EXPECT_TRUE(image);
    EXPECT_FALSE(body.contains(QStringLiteral("altChunk")));
}

TEST_F(Merge, DocumentsItCannotCarryAreLeftOutAndNamed)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const QList<Case> cases{
        {"komentar.docx",
         makeDocx(QStringLiteral("<w:p><w:commentRangeStart w:id=\"0\"/><w:r><w:t>x</w:t></w:r></w:p>")), "komentáre"},
        {"zmeny.docx",
         makeDocx(QStringLiteral("<w:p><w:ins w:id=\"1\" w:author=\"a\"><w:r><w:t>x</w:t></w:r></w:ins></w:p>")),
         "sledované zmeny"},
        {"poznamka.docx",
         makeDocx(QStringLiteral("<w:p><w:r><w:footnoteReference w:id=\"2\"/></w:r></w:p>")), "poznámky pod čiarou"},
        {"stary.doc", QByteArray("\xD0\xCF\x11\xE0 not a zip"), ".DOCX"},
    };
    QStringList paths;
    for (const Case& c : cases)
        paths << write(QString::fromLatin1(c.name), c.bytes);
    paths << write(QStringLiteral("dobry.docx"), makeDocx(paragraph(QStringLiteral("dobrý"))));
    const QString target = dir.filePath(QStringLiteral("out.docx"));
    const pr::office::MergeReport report = pr::office::mergeDocuments(base(), paths, target);
    ASSERT_TRUE(report.saved);
    ASSERT_EQ(report.leftOut.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(report.leftOut[i].first, paths[i]);
        EXPECT_TRUE(report.leftOut[i].second.contains(QString::fromUtf8(cases[i].reason)))
            << report.leftOut[i].second.toStdString();
    }
    EXPECT_EQ(report.appended, 1);
    const DocxReading reading = readDocx(target);
    ASSERT_TRUE(reading.ok) << reading.error.toStdString();
    EXPECT_EQ(reading.paragraphs().value(0), QStringLiteral("dobrý"));
}

TEST_F(Merge, ABaseWithContentKeepsItAndTheDocumentStartsANewSection)
{
    const QString target = dir.filePath(QStringLiteral("out.docx"));
    const auto report = pr::office::mergeDocuments(
        base(paragraph(QStringLiteral("Titul")) + QStringLiteral("<w:tbl><w:tblPr/><w:tblGrid><w:gridCol/></w:tblGrid><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>")),
        {write(QStringLiteral("a.docx"), makeDocx(paragraph(QStringLiteral("obsah"))))}, target);
    ASSERT_TRUE(report.saved);
    const DocxReading reading = readDocx(target);
    ASSERT_TRUE(reading.ok) << reading.error.toStdString();
    EXPECT_EQ(reading.sections, 2);
    EXPECT_EQ(reading.paragraphs().first(), QStringLiteral("Titul"));
    EXPECT_TRUE(reading.paragraphs().contains(QStringLiteral("obsah")));
}

TEST_F(Merge, AFailedWriteSavesNothingAndKeepsTheOldResult)
{
    const QString folder = dir.filePath(QStringLiteral("fin"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/out.docx");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString part = write(QStringLiteral("a.docx"), makeDocx(paragraph(QStringLiteral("x"))));
    pr::office::MergeReport report;
    asOrdinaryUser([&] { report = pr::office::mergeDocuments(base(), {part}, target); });
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(report.saved);
    EXPECT_EQ(report.error.kind, pr::office::OfficeError::Kind::SaveFailed);
    EXPECT_TRUE(report.error.text().endsWith(QStringLiteral("(súbor alebo jeho priečinok nie je možné zapisovať).")))
        << report.error.text().toStdString();
    QFile check(target);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("old"));
}

TEST_F(Merge, AnUnwritableTargetIsAFailure)
{
    const auto report = pr::office::mergeDocuments(
        base(), {write(QStringLiteral("a.docx"), makeDocx(paragraph(QStringLiteral("x"))))},
        dir.filePath(QStringLiteral("chyba/out.docx")));
    EXPECT_FALSE(report.saved);
    EXPECT_EQ(report.error.kind, pr::office::OfficeError::Kind::SaveFailed);
    // The cause in Slovak, not the system's English.
    EXPECT_EQ(report.error.text(), QStringLiteral("Dokument %1 nie je možné uložiť (priečinok %2 neexistuje).")
                                       .arg(dir.filePath(QStringLiteral("chyba/out.docx")), dir.filePath(QStringLiteral("chyba"))));
}

TEST_F(Merge, AMissingBaseIsAFailureAndNothingIsWritten)
{
    const QString target = dir.filePath(QStringLiteral("out.docx"));
    const auto report = pr::office::mergeDocuments(dir.filePath(QStringLiteral("nie.docx")), {}, target);
    EXPECT_FALSE(report.saved);
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
