// Packages from outside: a file that is no .docx, is damaged, lies about its
// sizes, unpacks to far more than a document holds or nests its XML without
// end is refused with a Slovak message before it costs memory or stack, and
// the merge leaves it out and goes on.

#include "docxfixture.h"

#include "platform/office/docxmerge.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using pr::office::DocxDocument;
using pr::office::DocxPackage;
using pr::office::OfficeError;
using namespace docxtest;

namespace {

// Which size of a part a test declares falsely, and where: the unpacked
// size as a zip64 extra field of the central directory (what a 1 TB claim
// needs) or in the 32-bit fields of the central directory and the local
// header, or the packed size in those 32-bit fields.
enum class Declared { Unpacked64, Unpacked, Packed };

// `zip` with the `declared` size of `part` declared as `size`.
QByteArray declareSize(const QByteArray& zip, const QByteArray& part, quint64 size, Declared declared)
{
    QByteArray data = zip;
    const qsizetype eocd = data.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    const quint32 cdSize = qFromLittleEndian<quint32>(data.constData() + eocd + 12);
    const quint32 cdOffset = qFromLittleEndian<quint32>(data.constData() + eocd + 16);
    QByteArray directory;
    for (qsizetype p = cdOffset; p < qsizetype(cdOffset + cdSize);) {
        QByteArray fixed = data.mid(p, 46);
        const quint16 nameLength = qFromLittleEndian<quint16>(fixed.constData() + 28);
        const quint16 extraLength = qFromLittleEndian<quint16>(fixed.constData() + 30);
        const quint16 commentLength = qFromLittleEndian<quint16>(fixed.constData() + 32);
        const QByteArray name = data.mid(p + 46, nameLength);
        QByteArray extra = data.mid(p + 46 + nameLength, extraLength);
        const QByteArray comment = data.mid(p + 46 + nameLength + extraLength, commentLength);
        if (name == part) {
            if (declared == Declared::Unpacked64) {
                qToLittleEndian<quint32>(0xFFFFFFFF, fixed.data() + 24);
                char field[12];
                qToLittleEndian<quint16>(1, field);
                qToLittleEndian<quint16>(8, field + 2);
                qToLittleEndian<quint64>(size, field + 4);
                extra.append(field, sizeof field);
                qToLittleEndian<quint16>(quint16(extra.size()), fixed.data() + 30);
                qToLittleEndian<quint16>(45, fixed.data() + 6);
            } else {
                // The central directory's field and the local header's.
                const int at = declared == Declared::Packed ? 20 : 24;
                qToLittleEndian<quint32>(quint32(size), fixed.data() + at);
                const quint32 local = qFromLittleEndian<quint32>(fixed.constData() + 42);
                qToLittleEndian<quint32>(quint32(size), data.data() + local + at - 2);
            }
        }
        directory += fixed + name + extra + comment;
        p += 46 + nameLength + extraLength + commentLength;
    }
    QByteArray out = data.left(cdOffset) + directory + data.mid(cdOffset + cdSize);
    qToLittleEndian<quint32>(quint32(directory.size()), out.data() + out.lastIndexOf(QByteArrayLiteral("PK\x05\x06")) + 12);
    return out;
}

// A valid document with further parts of zeros of the given sizes: honest
// sizes that deflate to a thousandth.
QByteArray withZeroParts(const QList<quint64>& sizes)
{
    DocxPackage package;
    EXPECT_TRUE(package.loadBytes(makeDocx(QStringLiteral("<w:p/>")), QStringLiteral("x"), nullptr));
    const quint64 largest = *std::max_element(sizes.begin(), sizes.end());
    const QByteArray zeros(qsizetype(largest), '\0');
    for (qsizetype i = 0; i < sizes.size(); ++i)
        package.setBytes(QStringLiteral("word/media/nuly%1.bin").arg(i),
                         sizes[i] == largest ? zeros : zeros.left(qsizetype(sizes[i])));
    return package.toZip(nullptr);
}

// `zip` with one byte of the packed data of `part` changed: its checksum no
// longer agrees.
QByteArray damaged(const QByteArray& zip, const QByteArray& part)
{
    QByteArray out = zip;
    const qsizetype name = out.indexOf(part);   // the local header's copy comes first
    const qsizetype header = name - 30;
    const quint16 extraLength = qFromLittleEndian<quint16>(out.constData() + header + 28);
    const quint32 packed = qFromLittleEndian<quint32>(out.constData() + header + 18);
    out[name + part.size() + extraLength + packed / 2] ^= 0x20;
    return out;
}

QByteArray nested(int depth)
{
    QByteArray xml;
    xml.reserve(depth * 14 + 64);
    xml += "<?xml version=\"1.0\"?><w:document " + kNs.toUtf8() + "><w:body><w:p>";
    for (int i = 0; i < depth; ++i)
        xml += "<w:r>";
    for (int i = 0; i < depth; ++i)
        xml += "</w:r>";
    xml += "</w:p></w:body></w:document>";
    return xml;
}

QByteArray withDocumentXml(const QByteArray& xml)
{
    DocxPackage package;
    EXPECT_TRUE(package.loadBytes(makeDocx(QStringLiteral("<w:p/>")), QStringLiteral("x"), nullptr));
    package.setBytes(QStringLiteral("word/document.xml"), xml);
    return package.toZip(nullptr);
}

// Words of libzip's and pugixml's own messages, which must not reach the user.
bool soundsEnglish(const QString& text)
{
    for (const char* word : {"zip archive", "Not a", "error", "Error", "mismatch", "Premature", "inconsistent"})
        if (text.contains(QLatin1String(word)))
            return true;
    return false;
}

TEST(DocxLimits, FilesThatAreNoUsableDocumentAreRefusedInSlovak)
{
    const QByteArray plain = makeDocx(QStringLiteral("<w:p><w:r><w:t>Program</w:t></w:r></w:p>"));
    struct Case {
        const char* what;
        QByteArray bytes;
        OfficeError::Kind kind;
        const char* cause;
    };
    const QList<Case> cases{
        {"text", QByteArray("Toto nie je dokument."), OfficeError::Kind::NotDocx, "nie je to archív ZIP"},
        {"cut after half", plain.left(plain.size() / 2), OfficeError::Kind::NotDocx, "ZIP"},
        {"1 TB declared in zip64", declareSize(plain, "word/document.xml", quint64(1) << 40, Declared::Unpacked64),
         OfficeError::Kind::NotDocx,
         "(položka word/document.xml po rozbalení má 1048576.0 MB, najviac môže mať 128.0 MB)"},
        {"a packed byte changed", damaged(plain, "word/document.xml"), OfficeError::Kind::NotDocx,
         "poškodená položka word/document.xml"},
        {"4 GB declared", declareSize(plain, "word/document.xml", 0xFFFFFF00u, Declared::Unpacked),
         OfficeError::Kind::NotDocx, "(položka word/document.xml po rozbalení má 4096.0 MB, najviac môže mať 128.0 MB)"},
        {"100 MB declared in 310 bytes", declareSize(plain, "word/document.xml", 100u << 20, Declared::Unpacked),
         OfficeError::Kind::NotDocx, "(poškodená položka word/document.xml)"},
        // Far below the limit of a part, but more packed data than the whole archive holds.
        {"1 MB packed declared", declareSize(plain, "word/document.xml", 1024 * 1024, Declared::Packed),
         OfficeError::Kind::NotDocx, "poškodená položka word/document.xml"},
        {"a part unpacking past the limit", withZeroParts({DocxPackage::kMaxPartBytes + 1024 * 1024}),
         OfficeError::Kind::NotDocx, "položka word/media/nuly0.bin po rozbalení má 129.0 MB, najviac môže mať 128.0 MB"},
        {"parts unpacking past the limit together",
         withZeroParts({DocxPackage::kMaxPartBytes, DocxPackage::kMaxPartBytes}),
         OfficeError::Kind::NotDocx, "dokument má po rozbalení viac ako 256.0 MB"},
        {"XML nested a million deep", withDocumentXml(nested(1000000)), OfficeError::Kind::BadXml,
         "word/document.xml: prvky sú vnorené hlbšie ako 256 úrovní"},
        {"XML that does not parse", withDocumentXml("<w:document><w:body></w:document>"), OfficeError::Kind::BadXml,
         "koncová značka nezodpovedá počiatočnej na pozícii"},
    };
    for (const Case& c : cases) {
        DocxDocument doc;
        EXPECT_FALSE(doc.openBytes(c.bytes, QStringLiteral("PROGRAM1.docx"))) << c.what;
        EXPECT_EQ(doc.error().kind, c.kind) << c.what;
        const QString text = doc.error().text();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Súbor PROGRAM1.docx "))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.cause))) << c.what << ": " << text.toStdString();
        EXPECT_FALSE(soundsEnglish(text)) << text.toStdString();
    }
    // Nesting as deep as the limit is a document.
    DocxDocument deepEnough;
    EXPECT_TRUE(deepEnough.openBytes(withDocumentXml(nested(DocxPackage::kMaxXmlDepth - 4)), QStringLiteral("x")))
        << deepEnough.error().text().toStdString();
}

TEST(DocxLimits, AFileLargerThanAnyDocumentIsRefusedBeforeItIsRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velky.docx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(DocxPackage::kMaxFileBytes + 1024 * 1024));   // sparse: nothing is written
    file.close();
    DocxDocument doc;
    EXPECT_FALSE(doc.open(path));
    EXPECT_EQ(doc.error().text(),
              QStringLiteral("Súbor %1 nie je dokument vo formáte .DOCX (súbor má 257.0 MB, najviac môže mať 256.0 MB).")
                  .arg(path));
}

TEST(DocxLimits, TheMergeLeavesOutARefusedFileNamesItAndGoesOn)
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QByteArray plain = makeDocx(QStringLiteral("<w:p><w:r><w:t>Program 1</w:t></w:r></w:p>"));
    const QString base = write(QStringLiteral("SpojenyDokument.docx"), makeDocx(QStringLiteral("<w:p/>")));
    const QStringList documents{
        write(QStringLiteral("PROGRAM1.docx"),
              declareSize(plain, "word/document.xml", quint64(1) << 40, Declared::Unpacked64)),
        write(QStringLiteral("PROGRAM2.docx"), QByteArray("nie je zip")),
        write(QStringLiteral("PROGRAM3.docx"), withDocumentXml(nested(100000))),
        write(QStringLiteral("PROGRAM4.docx"), makeDocx(QStringLiteral("<w:p/>"), QStringLiteral("<w:p><w:r></w:p>"))),
        write(QStringLiteral("PROGRAM5.docx"), plain),
    };
    const pr::office::MergeReport report =
        pr::office::mergeDocuments(base, documents, dir.filePath(QStringLiteral("spojeny.docx")));
    ASSERT_TRUE(report.saved) << report.error.text().toStdString();
    EXPECT_EQ(report.appended, 1);
    ASSERT_EQ(report.leftOut.size(), 4);
    for (qsizetype i = 0; i < 4; ++i) {
        EXPECT_EQ(report.leftOut[i].first, documents[i]);
        EXPECT_TRUE(report.leftOut[i].second.contains(documents[i])) << report.leftOut[i].second.toStdString();
        EXPECT_FALSE(soundsEnglish(report.leftOut[i].second)) << report.leftOut[i].second.toStdString();
    }
    // The size it claims is the cause.
    EXPECT_EQ(report.leftOut[0].second,
              QStringLiteral("Súbor %1 nie je dokument vo formáte .DOCX (položka word/document.xml po rozbalení má "
                             "1048576.0 MB, najviac môže mať 128.0 MB).")
                  .arg(documents[0]));
    EXPECT_TRUE(report.leftOut[1].second.contains(QStringLiteral("(nie je to archív ZIP)")));
    EXPECT_TRUE(report.leftOut[2].second.contains(QStringLiteral("je poškodený")));
    // A header that does not parse would damage the result.
    EXPECT_TRUE(report.leftOut[3].second.contains(QStringLiteral("je poškodený (word/header1.xml: ")))
        << report.leftOut[3].second.toStdString();
}

} // namespace
