// A save that fails half way leaves the file that was there as it was, and
// is told as a failure. The write is made to fail by a limit on the size of
// the files this process may write, which binds the superuser too; the
// buffered writer takes the whole text and only its flush runs short.

#include "platform/office/docxdocument.h"
#include "platform/report/reportpainter.h"
#include "platform/richtext/rtffile.h"
#include "platform/text/cp1250.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// Runs `write` while no file may grow past `bytes`.
bool withFileSizeLimit(rlim_t bytes, const std::function<bool()>& write)
{
    struct rlimit was {};
    if (::getrlimit(RLIMIT_FSIZE, &was) != 0)
        return true;
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = was;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool written = write();
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldSignal);
    return written;
}

TEST(ShortWrites, AFailedSaveKeepsTheOldFileAndIsAFailure)
{
    QTemporaryDir dir;
    pr::report::ReportDocument report;
    for (int p = 0; p < 3; ++p) {
        pr::report::LayoutPage page;
        page.items << pr::report::LayoutItem{pr::report::LayoutItem::Kind::Text, QRect(100, 100, 2000, 50), 0,
                                             pr::report::Align::Left, QStringLiteral("Strana %1").arg(p + 1)};
        report.pages << page;
    }
    report.fonts << pr::report::FontDef{QStringLiteral("normal")};
    QTextDocument text;
    text.setPlainText(QString(8000, u'ž'));
    struct Writer {
        const char* what;
        std::function<bool(const QString& path, QString* error)> write;
    };
    const Writer writers[] = {
        {"PDF", [&](const QString& path, QString* error) { return pr::report::writePdf(report, path, QString(), error); }},
        {"RTF", [&](const QString& path, QString* error) { return pr::richtext::saveRtfFile(path, text, error); }},
        {"TXT",
         [&](const QString& path, QString* error) {
             return pr::text::writeCp1250File(path, QString(8000, u'ž'), error);
         }},
        {"DOCX",
         [&](const QString& path, QString* error) {
             pr::office::DocxDocument doc;
             EXPECT_TRUE(doc.open(QStringLiteral(":/doctemplates/PROGRAM1.docx")));
             const bool saved = doc.saveAs(path);
             *error = doc.error().text();
             return saved;
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        const QString path = dir.filePath(QStringLiteral("stary_%1").arg(QLatin1String(w.what)));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("starý obsah");
        }
        QString error;
        EXPECT_FALSE(withFileSizeLimit(1024, [&] { return w.write(path, &error); }));
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("starý obsah"));
    }
}

} // namespace
