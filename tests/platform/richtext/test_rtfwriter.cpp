#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include "richtextfixture.h"

#include <QFont>

namespace pr::richtext {
namespace {

// The same letters in lower and upper case, in matching order, used both for their escapes and for
// their round trip.
const QString kLower = QStringLiteral("áäčďéíĺľňóôŕšťúýž");
const QString kUpper = QStringLiteral("ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ");

// EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function returning void.
QList<Paragraph> readBack(const QByteArray& rtf)
{
    QTextDocument doc;
    EXPECT_TRUE(readRtf(rtf, &doc));
    return paragraphs(doc);
}

// Fonts are numbered by first use (Arial f0, then the Tahoma of the plain runs f1). The colour
// table opens with an empty automatic entry, so \cf0 means no colour, and 14 pt is \fs28 in
// half-points.
TEST(RtfWriter, WritesTheFormOfTheOldControl)
{
    QTextDocument doc;
    const QString arial = QStringLiteral("Arial");
    build(doc, {{Qt::AlignHCenter, {colored(bold(run(QStringLiteral("Program 5: Sobášna sieň"), arial, 14)), 0x000080)}},
                {Qt::AlignLeft,
                 {run(QStringLiteral("Cieľ: ")), underline(run(QStringLiteral("zvýšiť"))), run(QStringLiteral(" počet ")),
                  italic(run(QStringLiteral("žiakov"))), run(QStringLiteral(" o ")),
                  colored(run(QStringLiteral("5 %")), 0xFF0000), run(QStringLiteral("."))}},
                {Qt::AlignRight, {run(QStringLiteral("Koniec"))}}});
    EXPECT_EQ(writeRtf(doc),
              QByteArray("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1051{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}"
                         "{\\f1\\fnil\\fcharset238 Tahoma;}}\r\n"
                         "{\\colortbl ;\\red0\\green0\\blue128;\\red255\\green0\\blue0;}\r\n"
                         "\\viewkind4\\uc1\\pard\\lang1051\\qc\\cf1\\b\\f0\\fs28 Program 5: Sob\\'e1\\'9ana sie\\'f2\\par\r\n"
                         "\\pard\\cf0\\b0\\f1\\fs20 Cie\\'be: \\ul zv\\'fd\\'9ai\\'9d\\ulnone  po\\'e8et \\i \\'9eiakov"
                         "\\i0  o \\cf2 5 %\\cf0 .\\par\r\n"
                         "\\pard\\qr Koniec\\par\r\n"
                         "}\r\n"));
}

// Plain inserted text takes the document's default font, so Tahoma is the only font-table entry
// and 10 pt becomes \fs20.
TEST(RtfWriter, UnformattedTextTakesTheDocumentFont)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Tahoma"), 10));
    QTextCursor(&doc).insertText(QStringLiteral("Rozpočet"));
    const QByteArray rtf = writeRtf(doc);
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset238 Tahoma;}}")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\pard\\lang1051\\f0\\fs20 Rozpo\\'e8et\\par\r\n")) << rtf.constData();
    EXPECT_FALSE(rtf.contains("colortbl")) << "no colour table without colours";

    QTextDocument empty;
    empty.setDefaultFont(QFont(QStringLiteral("Tahoma"), 10));
    // An empty document still writes one paragraph mark, and reading it back gives one empty
    // paragraph rather than none.
    EXPECT_TRUE(writeRtf(empty).endsWith("\\viewkind4\\uc1\\pard\\lang1051\\f0\\fs20\\par\r\n}\r\n"));
    EXPECT_THAT(readBack(writeRtf(empty)), ::testing::ElementsAre(Paragraph{}));
}

TEST(RtfWriter, SlovakLettersAsCp1250EscapesOthersAsUnicode)
{
    QTextDocument doc;
    build(doc, {{Qt::AlignLeft, {run(kLower + u' ' + kUpper + QStringLiteral(" € Ж😀"))}}});
    const QByteArray rtf = writeRtf(doc);
    // The cast to unsigned char makes bytes of 0x80 and above fail, since a signed char would show
    // them as negative.
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit";
    EXPECT_TRUE(rtf.contains("\\'e1\\'e4\\'e8\\'ef\\'e9\\'ed\\'e5\\'be\\'f2\\'f3\\'f4\\'e0\\'9a\\'9d\\'fa\\'fd\\'9e "
                             "\\'c1\\'c4\\'c8\\'cf\\'c9\\'cd\\'c5\\'bc\\'d2\\'d3\\'d4\\'c0\\'8a\\'8d\\'da\\'dd\\'8e "
                             "\\'80 \\u1046?\\u-10179?\\u-8704?"))
        << rtf.constData();
    QTextDocument back;
    ASSERT_TRUE(readRtf(rtf, &back));
    EXPECT_EQ(plainText(back), kLower + u' ' + kUpper + QStringLiteral(" € Ж😀"));
}

// Documents whose round trip through RTF must change nothing.
struct RoundTripCase {
    const char* name;
    QList<Paragraph> paras;
};

// Each case targets a way writing could lose something: characters needing escapes, a delimiter
// swallowing a next run's leading digit, space or hyphen, a 9.5 pt size, colours reused or set
// back to automatic, black as a real colour, and cp1250 letters in a font name.
QList<RoundTripCase> roundTripCases()
{
    const QString arial = QStringLiteral("Arial");
    const QString times = QStringLiteral("Times New Roman");
    return {
        {"Slovak letters in every format",
         {{Qt::AlignLeft, {run(kLower), bold(run(kUpper)), italic(run(kLower, arial, 12)),
                           underline(run(kUpper, times, 9.5)), colored(run(QStringLiteral("€ 100"), arial, 72), 0x336699)}}}},
        {"alignments and empty paragraphs",
         {{Qt::AlignHCenter, {run(QStringLiteral("Názov"))}},
          {Qt::AlignLeft, {}},
          {Qt::AlignRight, {run(QStringLiteral("Dátum: 1. 1. 2025"))}},
          {Qt::AlignJustify, {run(QStringLiteral("Odôvodnenie, ktoré sa zarovná do bloku."))}},
          {Qt::AlignRight, {}},
          {Qt::AlignLeft, {}}}},
        {"characters RTF escapes",
         {{Qt::AlignLeft, {run(QStringLiteral("a\\b {c} \\par \\'e8 ;"))}}}},
        {"tabs and line breaks",
         {{Qt::AlignLeft, {run(QStringLiteral("stĺpec\tstĺpec") + QChar::LineSeparator + QStringLiteral("ďalší riadok"))}}}},
        {"text after control words starting with digits, spaces and hyphens",
         {{Qt::AlignLeft, {run(QStringLiteral("Bod ")), bold(run(QStringLiteral("5"))), run(QStringLiteral(" 6")),
                           italic(run(QStringLiteral("-7"))), underline(run(QStringLiteral("  medzery  ")))}}}},
        {"characters outside cp1250",
         {{Qt::AlignLeft, {run(QStringLiteral("Ж Ω ﬁ ✓ 😀 ő ű"))}}}},
        {"colours: several, reused, back to automatic",
         {{Qt::AlignLeft, {colored(run(QStringLiteral("červená")), 0xFF0000), run(QStringLiteral(" a ")),
                           colored(run(QStringLiteral("zelená")), 0x00FF00), colored(run(QStringLiteral(" a ")), 0xFF0000)}},
          {Qt::AlignLeft, {colored(run(QStringLiteral("čierna")), 0x000000)}}}},
        {"font names with cp1250 letters",
         {{Qt::AlignLeft, {run(QStringLiteral("písmo"), QStringLiteral("Písmo Žltý"))}}}},
    };
}

// Compares against the paragraphs of the built document rather than c.paras, so only what writing
// and reading change counts.
TEST(RtfRoundTrip, DocumentsSurviveUnchanged)
{
    for (const RoundTripCase& c : roundTripCases()) {
        QTextDocument doc;
        build(doc, c.paras);
        const QByteArray rtf = writeRtf(doc);
        EXPECT_EQ(readBack(rtf), paragraphs(doc)) << c.name << "\n" << rtf.constData();
    }
}

// Reading the written form again must give the same paragraphs, and a second write must match the
// first byte for byte.
TEST(RtfRoundTrip, SamplesReadWriteReadTheSame)
{
    for (const char* name : {"plain-tahoma.rtf", "formatted.rtf", "unicode-and-destinations.rtf"}) {
        QTextDocument first;
        ASSERT_TRUE(readRtf(readAll(samplePath(QString::fromLatin1(name))), &first));
        const QByteArray written = writeRtf(first);
        QTextDocument second;
        ASSERT_TRUE(readRtf(written, &second));
        EXPECT_EQ(paragraphs(second), paragraphs(first)) << name << "\n" << written.constData();
        EXPECT_EQ(writeRtf(second), written) << name << ": writing is stable";
    }
}

TEST(RtfRoundTrip, PlainTahomaIsWrittenAsTheControlWroteIt)
{
    QTextDocument doc;
    ASSERT_TRUE(readRtf(readAll(samplePath(QStringLiteral("plain-tahoma.rtf"))), &doc));
    // The control's own form, apart from the \lang word it put later.
    QByteArray expected = readAll(samplePath(QStringLiteral("plain-tahoma.rtf")));
    // Apart from that \lang1051, the writer must reproduce the sample's own bytes.
    expected.replace("\\pard\\f0", "\\pard\\lang1051\\f0");
    EXPECT_EQ(writeRtf(doc), expected);
}

} // namespace
} // namespace pr::richtext
