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

#include <memory>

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
        {Qt::AlignLeft, {run(QStringLiteral("Položka\t120 €") + QChar::LineSeparator + QStringLiteral("ďalší riadok"))}},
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

    // Converts the documents with Writer in one run, in a profile of its
    // own, so a running LibreOffice of the user neither interferes nor
    // notices.
    QList<QByteArray> convert(const QList<QByteArray>& rtfs, const QString& target, const QString& extension)
    {
        QStringList args{QStringLiteral("-env:UserInstallation=")
                             + QUrl::fromLocalFile(dir_.filePath(QStringLiteral("profil"))).toString(),
                         QStringLiteral("--headless"), QStringLiteral("--convert-to"), target,
                         QStringLiteral("--outdir"), dir_.filePath(QStringLiteral("von"))};
        for (qsizetype i = 0; i < rtfs.size(); ++i) {
            QFile in(dir_.filePath(QStringLiteral("dokument%1.rtf").arg(i)));
            EXPECT_TRUE(in.open(QIODevice::WriteOnly));
            in.write(rtfs[i]);
            args.append(in.fileName());
        }
        QProcess office;
        office.start(program_, args);
        EXPECT_TRUE(office.waitForFinished(300000)) << "LibreOffice did not finish";
        QList<QByteArray> out;
        for (qsizetype i = 0; i < rtfs.size(); ++i)
            out.append(readAll(dir_.filePath(QStringLiteral("von/dokument%1.").arg(i) + extension)));
        return out;
    }

    QString program_;
    QTemporaryDir dir_;
};

// Our document and each sample as read and written here.
TEST_F(LibreOfficeWriter, OpensOurRtfWithTheSameTextAndFormatting)
{
    QList<std::shared_ptr<QTextDocument>> docs;
    docs.append(std::make_shared<QTextDocument>());
    build(*docs[0], officeDocument());
    for (const char* name : {"plain-tahoma.rtf", "formatted.rtf", "unicode-and-destinations.rtf"}) {
        docs.append(std::make_shared<QTextDocument>());
        ASSERT_TRUE(readRtf(readAll(samplePath(QString::fromLatin1(name))), docs.last().get())) << name;
    }
    QList<QByteArray> rtfs;
    for (const auto& doc : docs)
        rtfs.append(writeRtf(*doc));

    const QList<QByteArray> texts = convert(rtfs, QStringLiteral("txt:Text (encoded):UTF8,CRLF"), QStringLiteral("txt"));
    const QList<QByteArray> writers = convert(rtfs, QStringLiteral("rtf"), QStringLiteral("rtf"));
    if (const QByteArray out = qgetenv("PR_WRITE_LIBREOFFICE_FIXTURE"); !out.isEmpty()) {
        QFile f(QString::fromLocal8Bit(out));
        if (f.open(QIODevice::WriteOnly))
            f.write(writers[0]);
    }
    for (qsizetype i = 0; i < docs.size(); ++i) {
        QByteArray text = texts[i];
        if (text.startsWith("\xEF\xBB\xBF"))
            text.remove(0, 3);
        // Writer ends every paragraph, the last one too, and a line break
        // inside one with a bare LF.
        QString expected;
        for (QTextBlock b = docs[i]->begin(); b.isValid(); b = b.next())
            expected += b.text().replace(QChar::LineSeparator, u'\n') + QStringLiteral("\r\n");
        EXPECT_EQ(QString::fromUtf8(text), expected) << "document " << i;

        QTextDocument back;
        ASSERT_TRUE(readRtf(writers[i], &back)) << "document " << i;
        EXPECT_EQ(paragraphs(back), paragraphs(*docs[i])) << "document " << i;
    }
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
