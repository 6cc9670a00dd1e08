// RTF written here must open in LibreOffice Writer with the same text and
// formatting. Where LibreOffice is installed it converts our RTF to text
// (compared with our own plain text) and back to RTF (read back and
// compared run by run). Writer's RTF of the same document is also kept as
// a fixture, so reading a word processor's RTF is tested everywhere.

#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include "richtextfixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace pr::richtext {
namespace {

QList<Paragraph> officeDocument()
{
    const QString arial = QStringLiteral("Arial");
    return {
        {Qt::AlignHCenter, {colored(bold(run(QStringLiteral("Program 5: Sobášna sieň"), arial, 14)), 0x000080)}},
        {Qt::AlignLeft,
         {run(QStringLiteral("Cieľ: ")), underline(run(QStringLiteral("zvýšiť"))), run(QStringLiteral(" počet ")),
          italic(run(QStringLiteral("žiakov"))), run(QStringLiteral(" o ")), colored(run(QStringLiteral("5 %")), 0xFF0000),
          run(QStringLiteral(". Ж"))}},
        {Qt::AlignLeft, {}},
        {Qt::AlignJustify,
         {run(QStringLiteral("áäčďéíĺľňóôŕšťúýž ")), bold(italic(run(QStringLiteral("ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ €"), arial, 12)))}},
        {Qt::AlignRight, {underline(run(QStringLiteral("Koniec"), QStringLiteral("Times New Roman"), 9))}},
    };
}

class LibreOfficeWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"soffice", "libreoffice"}) {
            program_ = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!program_.isEmpty())
                break;
        }
        if (program_.isEmpty())
            GTEST_SKIP() << "LibreOffice is not installed";
        ASSERT_TRUE(dir_.isValid());
    }

    // Converts the RTF with Writer in a profile of its own, so a running
    // LibreOffice of the user neither interferes nor notices.
    QByteArray convert(const QByteArray& rtf, const QString& target, const QString& extension)
    {
        QFile in(dir_.filePath(QStringLiteral("dokument.rtf")));
        EXPECT_TRUE(in.open(QIODevice::WriteOnly));
        in.write(rtf);
        in.close();
        QProcess office;
        office.start(program_, {QStringLiteral("-env:UserInstallation=")
                                    + QUrl::fromLocalFile(dir_.filePath(QStringLiteral("profil"))).toString(),
                                QStringLiteral("--headless"), QStringLiteral("--convert-to"), target,
                                QStringLiteral("--outdir"), dir_.filePath(QStringLiteral("von")), in.fileName()});
        EXPECT_TRUE(office.waitForFinished(300000)) << "LibreOffice did not finish";
        return readAll(dir_.filePath(QStringLiteral("von/dokument.") + extension));
    }

    QString program_;
    QTemporaryDir dir_;
};

TEST_F(LibreOfficeWriter, OpensOurRtfWithTheSameTextAndFormatting)
{
    QTextDocument doc;
    build(doc, officeDocument());
    const QByteArray rtf = writeRtf(doc);

    QByteArray text = convert(rtf, QStringLiteral("txt:Text (encoded):UTF8,CRLF"), QStringLiteral("txt"));
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // Writer ends every paragraph, the last one too.
    EXPECT_EQ(QString::fromUtf8(text), plainText(doc) + QStringLiteral("\r\n"));

    const QByteArray writers = convert(rtf, QStringLiteral("rtf"), QStringLiteral("rtf"));
    if (const QByteArray out = qgetenv("PR_WRITE_LIBREOFFICE_FIXTURE"); !out.isEmpty()) {
        QFile f(QString::fromLocal8Bit(out));
        if (f.open(QIODevice::WriteOnly))
            f.write(writers);
    }
    QTextDocument back;
    ASSERT_TRUE(readRtf(writers, &back));
    EXPECT_EQ(paragraphs(back), paragraphs(doc));
}

TEST(LibreOfficeFixture, WritersRtfOfOurDocumentReadsTheSame)
{
    QTextDocument expected;
    build(expected, officeDocument());
    QTextDocument doc;
    ASSERT_TRUE(readRtf(readAll(dataPath(QStringLiteral("libreoffice-writer.rtf"))), &doc));
    EXPECT_EQ(paragraphs(doc), paragraphs(expected));
}

} // namespace
} // namespace pr::richtext
