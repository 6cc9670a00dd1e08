// A rendered report written as PDF and opened again by poppler's tools:
// the page count and the Slovak texts must be there.

#include "platform/report/reportpainter.h"
#include "support/externaltools.h"

#include "reportfixture.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace pr::report {
namespace {

// One A4 landscape document of two pages. Font 0 is normal with the default family and size, and
// font 1 is Liberation Mono at 8. Each page has a left text, a right-aligned mono text, a line and
// a rectangle, whose trailing numbers are 3 and 2.
ReportDocument twoPages()
{
    ReportDocument doc;
    doc.page.landscape = true;
    doc.page.width = 297;
    doc.page.height = 210;
    doc.fonts << FontDef{QStringLiteral("normal")} << FontDef{QStringLiteral("mono"), QStringLiteral("Liberation Mono"), 8};
    for (int p = 0; p < 2; ++p) {
        LayoutPage page;
        page.items << LayoutItem{LayoutItem::Kind::Text, QRect(100, 100, 2000, 50), 0, Align::Left,
                                 QStringLiteral("Položky čerpania rozpočtu – strana %1").arg(p + 1)};
        page.items << LayoutItem{LayoutItem::Kind::Text, QRect(100, 200, 2000, 40), 1, Align::Right,
                                 QStringLiteral("Žiadne ťažké ľadové úseky")};
        page.items << LayoutItem{LayoutItem::Kind::Line, QRect(100, 260, 2000, 0), 0, Align::Left, QString(), 3};
        page.items << LayoutItem{LayoutItem::Kind::Rect, QRect(100, 300, 500, 100), 0, Align::Left, QString(), 2};
        doc.pages << page;
    }
    return doc;
}

TEST(ReportPdf, PopplerReadsPagesAndTexts)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("zostava.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(twoPages(), pdf, QStringLiteral("Zostava"), &error)) << error.toStdString();
    // runTool yields nothing when the tool cannot be run, and the test is then skipped rather than
    // failed.
    const auto info = runTool(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info->toStdString();
    // 297 × 210 mm at 72 points per inch rounds to 842 × 595 points.
    EXPECT_TRUE(info->contains(QStringLiteral("842 x 595"))) << "A4 landscape";
    const auto text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains(QStringLiteral("Položky čerpania rozpočtu – strana 1"))) << text->toStdString();
    EXPECT_TRUE(text->contains(QStringLiteral("Položky čerpania rozpočtu – strana 2")));
    // The mono text appears once on each of the two pages.
    EXPECT_EQ(text->count(QStringLiteral("Žiadne ťažké ľadové úseky")), 2);
}

TEST(ReportPdf, AWrappedTextShowsEachLineUnderTheOther)
{
    ReportDocument doc = twoPages();
    // Keeps only the first page and adds a two-line text 80 high, 40 per line.
    doc.pages.resize(1);
    doc.pages[0].items << LayoutItem{LayoutItem::Kind::Text, QRect(100, 500, 400, 80), 0, Align::Left,
                                     QStringLiteral("Všeobecné verejné služby\ninde neklasifikované")};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("zalomene.pdf"));
    ASSERT_TRUE(writePdf(doc, pdf, QStringLiteral("Zostava")));
    const auto text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text)
        GTEST_SKIP() << "poppler-utils is not installed";
    // The pattern allows the spaces that -layout puts around the line break.
    EXPECT_TRUE(text->contains(QRegularExpression(QStringLiteral("Všeobecné verejné služby\\s*\\n\\s*inde neklasifikované"))))
        << text->toStdString();
}

TEST(ReportPdf, UnwritableTargetIsAFailure)
{
    QString error;
    // A folder that does not exist cannot be written, and the error must name the file.
    EXPECT_FALSE(writePdf(twoPages(), QStringLiteral("/nonexistent/dir/x.pdf"), QString(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("x.pdf")));
}

TEST(ReportPdf, PainterDrawsOnAnImage)
{
    QImage image(827, 585, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Draws only page 0 of the document.
    paintPage(painter, twoPages(), 0, 72);
    painter.end();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    // More than 100 pixels darker than mid grey show that texts and lines reached the image.
    EXPECT_GT(dark, 100);
}

} // namespace
} // namespace pr::report
