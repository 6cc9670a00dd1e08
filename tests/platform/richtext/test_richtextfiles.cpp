/*
 * Exercises the conversions and the file layer of the rich-text editor. plainText and setPlainText
 * handle line ends; loadTextFile, saveTextFile, loadRtfFile and saveRtfFile handle files,
 * including how their failures are reported. Each file test works in a fresh temporary directory
 * from the fixture. Failed loads and saves are checked to leave the document as it was, and
 * oversized files to be refused from their size alone.
 */
#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtffile.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include "richtextfixture.h"

#include <QTemporaryDir>

namespace pr::richtext {
namespace {

TEST(PlainText, ParagraphsAndLineBreaksEndWithCrLf)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    // A line separator inside a block is written as CR LF just like a paragraph end. The object
    // replacement character is dropped, so "odsek " + U+FFFC + "ďalej" becomes "odsek ďalej".
    c.insertText(QStringLiteral("Prvý odsek") + QChar::LineSeparator + QStringLiteral("zalomený"));
    c.insertBlock();
    // Two blocks in a row leave an empty middle paragraph, which appears as "\r\n\r\n".
    c.insertBlock();
    c.insertText(QStringLiteral("Tretí\todsek ") + QChar::ObjectReplacementCharacter + QStringLiteral("ďalej"));
    // No CR LF follows the last paragraph, and an empty document gives an empty string.
    EXPECT_EQ(plainText(doc), QStringLiteral("Prvý odsek\r\nzalomený\r\n\r\nTretí\todsek ďalej"));
    EXPECT_EQ(plainText(QTextDocument()), QString());
}

TEST(PlainText, EveryLineEndStartsAParagraph)
{
    QTextDocument doc;
    // CR LF, LF and CR each end a paragraph. "a\r\nb\nc\rd\r\n" gives a, b, c, d and an empty
    // fifth block, and writing it back turns every end into CR LF.
    setPlainText(&doc, QStringLiteral("a\r\nb\nc\rd\r\n"));
    EXPECT_EQ(doc.blockCount(), 5);
    EXPECT_EQ(plainText(doc), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
}

class RichTextFiles : public ::testing::Test {
protected:
    // Removed with its files when each test ends.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(RichTextFiles, SampleTextFileReadsAndWritesBackByteForByte)
{
    QTextDocument doc;
    QString error;
    ASSERT_TRUE(loadTextFile(samplePath(QStringLiteral("plain-cp1250.txt")), &doc, &error)) << error.toStdString();
    EXPECT_EQ(doc.begin().text(), QStringLiteral("Riadok jeden s čľšťž"));
    EXPECT_EQ(doc.begin().next().text(), QStringLiteral("Riadok dva"));

    ASSERT_TRUE(saveTextFile(path("kopia.txt"), doc, &error)) << error.toStdString();
    // Saving must reproduce the sample's bytes exactly, so its encoding and line ends survive a
    // round trip.
    EXPECT_EQ(readAll(path("kopia.txt")), readAll(samplePath(QStringLiteral("plain-cp1250.txt"))));
}

TEST_F(RichTextFiles, RtfSavedAndLoaded)
{
    QTextDocument doc;
    build(doc, {{Qt::AlignHCenter, {bold(run(QStringLiteral("Ťažké ľúbostné čítanie €")))}},
                {Qt::AlignLeft, {colored(run(QStringLiteral("ďalší")), 0x800000)}}});
    QString error;
    ASSERT_TRUE(saveRtfFile(path("text.rtf"), doc, &error)) << error.toStdString();
    // saveRtfFile writes exactly the bytes that writeRtf produces.
    EXPECT_EQ(readAll(path("text.rtf")), writeRtf(doc));

    QTextDocument back;
    ASSERT_TRUE(loadRtfFile(path("text.rtf"), &back, &error)) << error.toStdString();
    EXPECT_EQ(paragraphs(back), paragraphs(doc));
}

TEST_F(RichTextFiles, FailuresNameTheFileInSlovakAndKeepTheDocument)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("nezmenený"));
    QString error;

    EXPECT_FALSE(loadRtfFile(path("chyba.rtf"), &doc, &error));
    // A file that does not exist gives the open error naming the full path.
    EXPECT_EQ(error, QStringLiteral("Súbor sa nedá otvoriť: %1").arg(path("chyba.rtf")));

    EXPECT_FALSE(loadTextFile(path("chyba.txt"), &doc, &error));
    EXPECT_EQ(error, QStringLiteral("Súbor sa nedá otvoriť: %1").arg(path("chyba.txt")));

    QFile plain(path("obycajny.rtf"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("obyčajný text");
    plain.close();
    EXPECT_FALSE(loadRtfFile(path("obycajny.rtf"), &doc, &error));
    // A file that exists but is not RTF gets a message of its own, distinct from the open error.
    EXPECT_EQ(error, QStringLiteral("Súbor nie je vo formáte RTF: %1").arg(path("obycajny.rtf")));

    const QString missingFolder = dir.filePath(QStringLiteral("niet/text.rtf"));
    // Saving does not create missing folders, so the open error names the whole target path.
    EXPECT_FALSE(saveRtfFile(missingFolder, doc, &error));
    EXPECT_EQ(error, QStringLiteral("Súbor sa nedá otvoriť: %1").arg(missingFolder));
    // Only the failure is checked here, not the text of the message.
    EXPECT_FALSE(saveTextFile(missingFolder, doc, &error));

    EXPECT_EQ(doc.toPlainText(), QStringLiteral("nezmenený"));
}

TEST_F(RichTextFiles, AFileLargerThanAnyTextIsRefusedBeforeItIsRead)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("nezmenený"));
    for (const char* name : {"velky.txt", "velky.rtf"}) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One MiB past kMaxImportBytes, and the expected message reads 17.0 MB against 16.0 MB.
        ASSERT_TRUE(file.resize(kMaxImportBytes + 1024 * 1024));   // sparse: nothing is written
        file.close();
        QString error;
        // Picks the loader by the name's extension, so both paths share one loop and one expected
        // message.
        const bool loaded = QByteArrayView(name).endsWith("txt") ? loadTextFile(path(name), &doc, &error)
                                                                  : loadRtfFile(path(name), &doc, &error);
        EXPECT_FALSE(loaded) << name;
        EXPECT_EQ(error, QStringLiteral("Súbor %1 má 17.0 MB, najviac môže mať 16.0 MB.").arg(path(name)));
    }
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("nezmenený"));
}

} // namespace
} // namespace pr::richtext
