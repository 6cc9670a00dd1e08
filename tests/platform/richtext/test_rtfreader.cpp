#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtfreader.h"

#include "richtextfixture.h"

#include <gmock/gmock.h>

namespace pr::richtext {
namespace {

using ::testing::ElementsAre;

// Given without alpha; colored() adds it before comparison.
constexpr QRgb kNavy = 0x000080;
constexpr QRgb kRed = 0xFF0000;

QList<Paragraph> readSample(const QString& name)
{
    QTextDocument doc;
    QString error;
    // Any read error is printed, and the paragraphs are returned whatever the result.
    EXPECT_TRUE(readRtf(readAll(samplePath(name)), &doc, &error)) << error.toStdString();
    return paragraphs(doc);
}

Paragraph para(Qt::Alignment align, QList<Run> runs) { return Paragraph{align, std::move(runs)}; }

TEST(RtfSamples, PlainTahoma)
{
    // run() defaults to Tahoma at 10 pt, so the sample's text must read in exactly that font and
    // size.
    EXPECT_THAT(readSample(QStringLiteral("plain-tahoma.rtf")),
                ElementsAre(para(Qt::AlignLeft, {run(QStringLiteral("Zlepšenie služieb občanom mesta."))})));
}

TEST(RtfSamples, FormattedRunsAndAlignment)
{
    const QString arial = QStringLiteral("Arial");
    EXPECT_THAT(readSample(QStringLiteral("formatted.rtf")),
                ElementsAre(para(Qt::AlignHCenter,
                                 {colored(bold(run(QStringLiteral("Program 5: Sobášna sieň"), arial, 14)), kNavy)}),
                            para(Qt::AlignLeft,
                                 {run(QStringLiteral("Cieľ: ")), underline(run(QStringLiteral("zvýšiť"))),
                                  run(QStringLiteral(" počet ")), italic(run(QStringLiteral("žiakov"))),
                                  run(QStringLiteral(" o ")), colored(run(QStringLiteral("5 %")), kRed),
                                  run(QStringLiteral("."))}),
                            para(Qt::AlignRight, {run(QStringLiteral("Koniec"))})));
}

TEST(RtfSamples, UnicodeDestinationsAndObjects)
{
    // "Times New Roman CE" is Times New Roman in charset 238.
    const QString times = QStringLiteral("Times New Roman");
    // The middle paragraph is expected to be empty.
    EXPECT_THAT(readSample(QStringLiteral("unicode-and-destinations.rtf")),
                ElementsAre(para(Qt::AlignLeft, {run(QStringLiteral("Text s ČľťŽý a šťž, € 100"), times, 12)}),
                            para(Qt::AlignLeft, {}),
                            para(Qt::AlignLeft, {run(QStringLiteral("Za objektom"), times, 12)})));
}

// Small documents and the text they must read as (paragraphs CR LF).
struct TextCase {
    const char* name;
    const char* rtf;
    // UTF-16 so expected texts can hold characters outside Latin-1.
    const char16_t* text;
};

const TextCase kTextCases[] = {
    {"cp1250 escapes by default", R"({\rtf1\ansi \'e8\'9a\'9d\'9e\'be\'f2\'e0\'e5\'f4\'e4\'80})", u"čšťžľňŕĺôä€"},
    {"raw high bytes are cp1250 too", "{\\rtf1 \xC8\xBC\x8A\x8D}", u"ČĽŠŤ"},
    {"ansicpg1252 without a font table", R"({\rtf1\ansi\ansicpg1252 \'e8\'9a})", u"èš"},
    {"charset 0 font reads Western, 238 East European",
     R"({\rtf1\ansi\ansicpg1250{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset238 Arial CE;}}\f0 \'e8\f1 \'e8})",
     u"èč"},
    {"charset 204 reads Cyrillic", R"({\rtf1{\fonttbl{\f0\fcharset204 Arial;}}\f0 \'c6})", u"Ж"},
    {"unicode with one replacement", R"({\rtf1\uc1 \u268?\u318?})", u"Čľ"},
    {"uc2 skips an escape and a letter", R"({\rtf1\uc2 \u268\'c8x y})", u"Č y"},
    {"uc0 skips nothing", R"({\rtf1\uc0 \u268 x})", u"Čx"},
    {"uc is restored after a group", R"({\rtf1{\uc2 \u268??}\u381?z})", u"ČŽz"},
    {"negative unicode is 16-bit", R"({\rtf1 \u-1279?})", u"\uFB01"},
    {"replacement skip ends at a brace", R"({\rtf1\uc3 {\u268?}x})", u"Čx"},
    {"escaped braces and backslash", R"({\rtf1 a\\b\{c\}})", u"a\\b{c}"},
    {"tab, line and named characters",
     R"({\rtf1 a\tab b\line c\~d\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
     u"a\tb\r\nc\u00A0d\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
    {"unknown words ignored", R"({\rtf1\foo123\barbaz-7 text\xyz})", u"text"},
    {"ignorable destinations skipped", R"({\rtf1{\*\generator Msftedit;}{\*\unknown {nested} x}a})", u"a"},
    {"header tables and info skipped",
     R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title N\'e1zov}{\author J\'e1n}}{\header hlavi\'e8ka}text})", u"text"},
    {"field keeps its result only",
     R"({\rtf1 pred {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt odkaz}} po})", u"pred odkaz po"},
    {"field instruction without star", R"({\rtf1{\field{\fldinst PAGE}{\fldrslt 7}}})", u"7"},
    {"pictures dropped, objects keep their shown result",
     R"({\rtf1 a{\pict\pngblip 89504e47}b{\object\objemb{\*\objdata 01}{\result c}}d})", u"abcd"},
    {"object class and data without star",
     R"({\rtf1 a{\object\objemb\objw20{\objclass Excel.Sheet.8}{\objdata 0105}{\result {\pict 89}tab}}z})",
     u"atabz"},
    {"binary data is skipped, braces and all", "{\\rtf1 a{\\pict\\bin3 }{}}b\\bin2 {}c}", u"abc"},
    {"bullet and number text stays visible", R"({\rtf1{\pntext\'b7\tab}polo\'9eka\par{\listtext 2.\tab}druh\'e1})",
     u"·\tpoložka\r\n2.\tdruhá"},
    {"word processor noise around the text",
     R"({\rtf1{\*\themedata 504b0304}\ltrpar\pard\plain \ltrpar\s0\ql \li0\ri0\widctlpar\rtlch\fcs1 \af0\afs22 )"
     R"(\ltrch\fcs0 \insrsid123 \hich\af31506\dbch\af31505\loch\f31506 Text \'9atyri{\*\bkmkend x}})",
     u"Text štyri"},
    {"source line ends mean nothing", "{\\rtf1 a\r\nb\r\n\\par\r\nc}", u"ab\r\nc"},
    {"backslash line end is a paragraph", "{\\rtf1 a\\\r\nb}", u"a\r\nb"},
    {"the final paragraph mark adds no paragraph", R"({\rtf1 a\par})", u"a"},
    {"an empty paragraph before the final mark stays", R"({\rtf1 a\par\par})", u"a\r\n"},
    {"text after the document is ignored", R"({\rtf1 a}b{c})", u"a"},
    {"control characters from escapes dropped", R"({\rtf1\uc0 a\'0a\'0d\u0 \u10 b})", u"ab"},
    {"lone surrogate replaced, pair kept", R"({\rtf1 \u-10179?\u-8704?\u-10179?x})", u"\U0001F600\uFFFDx"},
};

TEST(RtfReader, ReadsTextCases)
{
    for (const TextCase& c : kTextCases) {
        QTextDocument doc;
        // ASSERT stops at the first case that readRtf refuses, naming it.
        ASSERT_TRUE(readRtf(QByteArrayView(c.rtf), &doc)) << c.name;
        EXPECT_EQ(plainText(doc), QString::fromUtf16(c.text)) << c.name;
    }
}

TEST(RtfReader, GroupsRestoreCharacterFormatAndPlainResetsIt)
{
    QTextDocument doc;
    // \fs counts half points, so \fs20 is 10 pt, \fs32 is 16 pt and \fs28 is 14 pt. The group
    // around b undoes all of its formats at the closing brace. \plain undoes the \b set just
    // before f.
    ASSERT_TRUE(readRtf(R"({\rtf1{\fonttbl{\f0\fcharset238 Tahoma;}{\f1\fcharset238 Arial;}})"
                        R"({\colortbl ;\red0\green128\blue0;}\f0\fs20 a{\b\i\ul\cf1\f1\fs32 b}c)"
                        R"(\b\i\ul\fs28 d\b0\i0\ulnone e\b\plain f})",
                        &doc));
    const QString tahoma = QStringLiteral("Tahoma");
    EXPECT_THAT(paragraphs(doc),
                ElementsAre(para(Qt::AlignLeft,
                                 {run(QStringLiteral("a")),
                                  colored(underline(italic(bold(run(QStringLiteral("b"), QStringLiteral("Arial"), 16)))),
                                          0x008000),
                                  run(QStringLiteral("c")), underline(italic(bold(run(QStringLiteral("d"), tahoma, 14)))),
                                  run(QStringLiteral("e"), tahoma, 14),
                                  // \plain: the default font at RTF's own 12 pt
                                  run(QStringLiteral("f"), tahoma, 12)})));
}

TEST(RtfReader, CharsetVariantsOfAFontAreTheFontItself)
{
    QTextDocument doc;
    ASSERT_TRUE(readRtf(R"({\rtf1{\fonttbl{\f0\fcharset238 Arial CE;}{\f1\fcharset204 Courier New Cyr;}{\f2 CE;}})"
                        R"(\f0 a\f1 b\f2 c})",
                        &doc));
    const QList<Paragraph> p = paragraphs(doc);
    ASSERT_EQ(p.size(), 1);
    ASSERT_EQ(p[0].runs.size(), 3);
    EXPECT_EQ(p[0].runs[0].family, QStringLiteral("Arial"));
    EXPECT_EQ(p[0].runs[1].family, QStringLiteral("Courier New"));
    // The charset suffixes "CE" and "Cyr" are dropped from the names "Arial CE" and "Courier New
    // Cyr".
    EXPECT_EQ(p[0].runs[2].family, QStringLiteral("CE")) << "a name that is only the suffix stays";
}

TEST(RtfReader, ParagraphTakesTheAlignmentInForceAtItsMark)
{
    QTextDocument doc;
    // a is centred by \qc. b gets \qr, set before its \par. \pard takes c back to left. \qj gives
    // d justify. e has no mark and takes \pard\ql.
    ASSERT_TRUE(readRtf(R"({\rtf1\pard\qc a\par b\qr\par\pard c\par\qj d\par\pard\ql e})", &doc));
    const QList<Paragraph> p = paragraphs(doc);
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p[0].align, Qt::AlignHCenter);
    EXPECT_EQ(p[1].align, Qt::AlignRight) << "the alignment set before its mark counts";
    EXPECT_EQ(p[2].align, Qt::AlignLeft) << "\\pard resets";
    EXPECT_EQ(p[3].align, Qt::AlignJustify);
    EXPECT_EQ(p[4].align, Qt::AlignLeft) << "the last paragraph without a mark";
}

TEST(RtfReader, SizeAndColourEdgeCases)
{
    QTextDocument doc;
    // \cf beyond the table and \cf0 are automatic; \fs0 is the default.
    ASSERT_TRUE(readRtf(R"({\rtf1{\colortbl ;\red255\green0\blue0;}\cf7 a\cf1 b\cf0 c\fs0 d\fs7 e})", &doc));
    const QList<Paragraph> p = paragraphs(doc);
    ASSERT_EQ(p.size(), 1);
    ASSERT_EQ(p[0].runs.size(), 4);
    EXPECT_EQ(p[0].runs[0].text, QStringLiteral("a"));
    EXPECT_EQ(p[0].runs[0].color, 0u);
    EXPECT_EQ(p[0].runs[1].color, 0xFFFF0000u);
    EXPECT_EQ(p[0].runs[2].text, QStringLiteral("cd"));
    EXPECT_EQ(p[0].runs[2].points, 12);
    EXPECT_EQ(p[0].runs[3].points, 3.5);
}

TEST(RtfReader, NotRtfIsRefusedAndLeavesTheDocument)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("pôvodný text"));
    QString error;
    // Text before "{\rtf1" makes the input non-RTF, and the document is left untouched.
    EXPECT_FALSE(readRtf("Obyčajný text {\\rtf1}", &doc, &error));
    EXPECT_EQ(error, QStringLiteral("Text nie je vo formáte RTF."));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("pôvodný text"));
    EXPECT_FALSE(isRtf(""));
    // Leading spaces and line ends are allowed before the RTF header.
    EXPECT_TRUE(isRtf(" \r\n{\\rtf1"));
}

TEST(RtfReader, ReplacesContentAndClearsUndo)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("staré"));
    ASSERT_TRUE(doc.isUndoAvailable());
    ASSERT_TRUE(readRtf(R"({\rtf1 nov\'e9})", &doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("nové"));
    EXPECT_FALSE(doc.isUndoAvailable()) << "loading is not an edit the user can undo";
    // Loading clears the undo history but leaves undo enabled for later edits.
    EXPECT_TRUE(doc.isUndoRedoEnabled());
}

} // namespace
} // namespace pr::richtext
