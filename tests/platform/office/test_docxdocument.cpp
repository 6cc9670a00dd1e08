// The fill operations of the .docx engine on small documents made here,
// each result compared with the expected body XML.

#include "docxfixture.h"

#include "platform/office/docxdocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using pr::office::DocxDocument;
using pr::office::OfficeError;
using namespace docxtest;

namespace {

// A paragraph with a bold run, the empty bookmark "suma" between runs, then a plain run, so the
// cursor at the bookmark sits between differently formatted runs. A later case takes mid(5) to
// drop the leading "<w:p>" and put paragraph properties in front.
const QString kMarked = QStringLiteral(
    "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Suma: </w:t></w:r>"
    "<w:bookmarkStart w:id=\"0\" w:name=\"suma\"/><w:bookmarkEnd w:id=\"0\"/>"
    "<w:r><w:t>koniec</w:t></w:r></w:p>");

// A 2 x 2 table whose first cell holds the bookmark "t".
const QString kTable = QStringLiteral(
    "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid>"
    "<w:tr><w:tc><w:p><w:bookmarkStart w:id=\"1\" w:name=\"t\"/><w:bookmarkEnd w:id=\"1\"/></w:p></w:tc>"
    "<w:tc><w:p/></w:tc></w:tr>"
    "<w:tr><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>");

// One parameter: a template body, the operations applied to it, and the body XML expected
// afterwards; name becomes the generated test's name.
struct Case {
    const char* name;
    QString body;
    std::function<void(DocxDocument&)> fill;
    QString expected;
};

class FillOperation : public testing::TestWithParam<Case> {};

// Each case opens its own body as a fresh package, runs its operations and compares the whole
// body; if an operation failed, its error text is printed.
TEST_P(FillOperation, GivesTheExpectedBody)
{
    const Case& c = GetParam();
    DocxDocument document;
    // The name given here is the one error texts mention, as the failure test checks.
    ASSERT_TRUE(document.openBytes(makeDocx(c.body), QStringLiteral("sablona.docx")));
    c.fill(document);
    EXPECT_FALSE(document.failed()) << document.error().text().toStdString();
    EXPECT_EQ(bodyXml(document).toStdString(), normalised(c.expected).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Engine, FillOperation,
    testing::Values(
        Case{"TypingTakesTheFormattingBeforeTheCursorAndKeepsBlanks", kMarked,
             [](DocxDocument& d) {
                 // "SUMA" finds the bookmark "suma", so the lookup here ignores case.
                 d.goTo(QStringLiteral("SUMA"));
                 // The new run copies the bold rPr of the run before the cursor and marks its text
                 // xml:space="preserve", so the three leading blanks survive.
                 d.typeText(QStringLiteral("   1,250.00"));
             },
             QStringLiteral("<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Suma: </w:t></w:r>"
                            "<w:bookmarkStart w:id=\"0\" w:name=\"suma\"/><w:bookmarkEnd w:id=\"0\"/>"
                            "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">   1,250.00</w:t></w:r>"
                            "<w:r><w:t>koniec</w:t></w:r></w:p>")},
        Case{"LineBreaksOfEveryKindStartParagraphsAndTheRestMovesOn",
             QStringLiteral("<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr>") + kMarked.mid(5),
             [](DocxDocument& d) {
                 d.goTo(QStringLiteral("suma"));
                 // "\r\n", "\r" and "\n" each end a paragraph, giving paragraphs a, b, c and d,
                 // each copying the right alignment and the bold run properties. "\t" becomes a
                 // w:tab inside the run, and the run "koniec" after the cursor moves to the last
                 // new paragraph.
                 d.typeText(QStringLiteral("a\r\nb\rc\nd\te"));
             },
             QStringLiteral(
                 "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr>"
                 "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Suma: </w:t></w:r>"
                 "<w:bookmarkStart w:id=\"0\" w:name=\"suma\"/><w:bookmarkEnd w:id=\"0\"/>"
                 "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">a</w:t></w:r></w:p>"
                 "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">b</w:t></w:r></w:p>"
                 "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">c</w:t></w:r></w:p>"
                 "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">d</w:t>"
                 "<w:tab/><w:t xml:space=\"preserve\">e</w:t></w:r><w:r><w:t>koniec</w:t></w:r></w:p>")},
        Case{"CharactersXmlCannotCarryAreDropped", kMarked,
             [](DocxDocument& d) {
                 d.goTo(QStringLiteral("suma"));
                 // U+0001 and U+000B cannot appear in XML 1.0 and are dropped; "ý" is kept, and
                 // "<" and "&" are kept and escaped.
                 d.typeText(QStringLiteral("x") + QChar(0x01) + QChar(0x0B) + QStringLiteral("ý<&"));
             },
             QStringLiteral("<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Suma: </w:t></w:r>"
                            "<w:bookmarkStart w:id=\"0\" w:name=\"suma\"/><w:bookmarkEnd w:id=\"0\"/>"
                            "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">xý&lt;&amp;</w:t></w:r>"
                            "<w:r><w:t>koniec</w:t></w:r></w:p>")},
        Case{"MoveRightGoesAlongTheRowThenToTheNextRow", kTable,
             [](DocxDocument& d) {
                 // Typing stays in the current cell. moveRight goes to the next cell in the row,
                 // and from a row's last cell to the first cell of the next row, so A and B fill
                 // row one and C and D row two. The final moveRight leaves the table without an
                 // error here.
                 d.goTo(QStringLiteral("t"));
                 for (const char* text : {"A", "B", "C", "D"}) {
                     d.typeText(QString::fromLatin1(text));
                     d.moveRight();
                 }
             },
             QStringLiteral(
                 "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid>"
                 "<w:tr><w:tc><w:p><w:bookmarkStart w:id=\"1\" w:name=\"t\"/><w:bookmarkEnd w:id=\"1\"/>"
                 "<w:r><w:t xml:space=\"preserve\">A</w:t></w:r></w:p></w:tc>"
                 "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">B</w:t></w:r></w:p></w:tc></w:tr>"
                 "<w:tr><w:tc><w:p><w:r><w:t xml:space=\"preserve\">C</w:t></w:r></w:p></w:tc>"
                 "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">D</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>")},
        Case{"InsertCellsAddsAnEmptiedCopyBelowAndTheCursorStays",
             QStringLiteral("<w:tbl><w:tr><w:trPr><w:tblHeader/></w:trPr>"
                            "<w:tc><w:tcPr><w:tcW w:w=\"100\"/></w:tcPr><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>"
                            "<w:bookmarkStart w:id=\"2\" w:name=\"s\"/><w:bookmarkEnd w:id=\"2\"/>"
                            "<w:r><w:rPr><w:i/></w:rPr><w:t>x</w:t></w:r></w:p><w:p/></w:tc></w:tr></w:tbl><w:p/>"),
             [](DocxDocument& d) {
                 d.goTo(QStringLiteral("s"));
                 // Adds a copy of the row below: its trPr is emptied, which drops tblHeader, and
                 // tcPr is kept. Only the first paragraph remains, with its pPr and the run's
                 // italics moved into pPr. The text and the second paragraph are gone. The cursor
                 // stays in the original cell, so "1" goes before "x" with the italics.
                 d.insertCells();
                 d.typeText(QStringLiteral("1"));
             },
             QStringLiteral("<w:tbl><w:tr><w:trPr><w:tblHeader/></w:trPr>"
                            "<w:tc><w:tcPr><w:tcW w:w=\"100\"/></w:tcPr><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>"
                            "<w:bookmarkStart w:id=\"2\" w:name=\"s\"/><w:bookmarkEnd w:id=\"2\"/>"
                            "<w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">1</w:t></w:r>"
                            "<w:r><w:rPr><w:i/></w:rPr><w:t>x</w:t></w:r></w:p><w:p/></w:tc></w:tr>"
                            "<w:tr><w:trPr/><w:tc><w:tcPr><w:tcW w:w=\"100\"/></w:tcPr>"
                            "<w:p><w:pPr><w:jc w:val=\"center\"/><w:rPr><w:i/></w:rPr></w:pPr></w:p></w:tc></w:tr>"
                            "</w:tbl><w:p/>")},
        Case{"AnIndicatorRowContinuesTheGoalCellAndAGoalRowStartsAfresh",
             QStringLiteral("<w:tbl><w:tr><w:tc><w:p><w:bookmarkStart w:id=\"3\" w:name=\"g\"/>"
                            "<w:bookmarkEnd w:id=\"3\"/></w:p></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>"),
             [](DocxDocument& d) {
                 d.goTo(QStringLiteral("g"));
                 d.typeText(QStringLiteral("G1"));
                 d.moveRight();
                 d.typeText(QStringLiteral("i1"));
                 // PridajUkazovatel adds a row whose first cell continues the goal cell by
                 // vertical merge (restart above, continue below) and puts the cursor in its
                 // second cell. PridajCiel then adds a row whose first cell has an empty tcPr and
                 // puts the cursor there for the next goal.
                 d.runMacro(QStringLiteral("PridajUkazovatel"));
                 d.typeText(QStringLiteral("i2"));
                 d.runMacro(QStringLiteral("PridajCiel"));
                 d.typeText(QStringLiteral("G2"));
             },
             QStringLiteral(
                 "<w:tbl><w:tr><w:tc><w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr><w:p>"
                 "<w:bookmarkStart w:id=\"3\" w:name=\"g\"/><w:bookmarkEnd w:id=\"3\"/>"
                 "<w:r><w:t xml:space=\"preserve\">G1</w:t></w:r></w:p></w:tc>"
                 "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">i1</w:t></w:r></w:p></w:tc></w:tr>"
                 "<w:tr><w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p/></w:tc>"
                 "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">i2</w:t></w:r></w:p></w:tc></w:tr>"
                 "<w:tr><w:tc><w:tcPr/><w:p><w:r><w:t xml:space=\"preserve\">G2</w:t></w:r></w:p></w:tc>"
                 "<w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>")},
        Case{"DeleteLineTakesTheRowAndTheTableWithItsLastRow", kTable + QStringLiteral("<w:p><w:r><w:t>po</w:t></w:r></w:p>"),
             [](DocxDocument& d) {
                 d.goTo(QStringLiteral("t"));
                 // VymazRiadok removes the row holding the cursor and moves it to the next row.
                 // deleteLine then removes that last row, and the emptied table goes with it. The
                 // cursor lands on the empty paragraph after the table, which deleteCharacter
                 // joins to "po", so ">" comes before "po" and neither typed text remains.
                 d.runMacro(QStringLiteral("VymazRiadok"));
                 d.typeText(QStringLiteral("2."));   // the cursor went to the next row
                 d.deleteLine();
                 d.deleteCharacter();                // the empty paragraph after the table
                 d.typeText(QStringLiteral(">"));
             },
             QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">&gt;</w:t></w:r><w:r><w:t>po</w:t></w:r></w:p>")},
        Case{"DeleteLineOutsideATableTakesTheParagraph",
             QStringLiteral("<w:p><w:r><w:t>a</w:t></w:r></w:p>") + kMarked + QStringLiteral("<w:p><w:r><w:t>b</w:t></w:r></w:p>"),
             [](DocxDocument& d) {
                 d.goTo(QStringLiteral("suma"));
                 // Outside a table the whole paragraph holding the cursor is removed, bookmark and
                 // all, and its neighbours stay.
                 d.deleteLine();
             },
             QStringLiteral("<w:p><w:r><w:t>a</w:t></w:r></w:p><w:p><w:r><w:t>b</w:t></w:r></w:p>")},
        Case{"DeleteCharacterTakesOneCharacterOrJoinsTheNextParagraph",
             QStringLiteral("<w:p><w:bookmarkStart w:id=\"4\" w:name=\"d\"/><w:bookmarkEnd w:id=\"4\"/>"
                            "<w:r><w:t>xyz</w:t></w:r></w:p><w:p><w:bookmarkStart w:id=\"5\" w:name=\"e\"/>"
                            "<w:bookmarkEnd w:id=\"5\"/></w:p><w:p><w:r><w:t>q</w:t></w:r></w:p>"),
             [](DocxDocument& d) {
                 d.goTo(QStringLiteral("d"));
                 // Removes the first character after the cursor: "xyz" becomes "yz", rewritten
                 // with xml:space="preserve".
                 d.deleteCharacter();
                 d.goTo(QStringLiteral("e"));
                 d.typeText(QStringLiteral("w"));
                 // After typing "w" the cursor is at the paragraph's end, so the paragraph holding
                 // "q" is joined on and its run keeps its own properties.
                 d.deleteCharacter();   // end of paragraph: joins "q"
             },
             QStringLiteral("<w:p><w:bookmarkStart w:id=\"4\" w:name=\"d\"/><w:bookmarkEnd w:id=\"4\"/>"
                            "<w:r><w:t xml:space=\"preserve\">yz</w:t></w:r></w:p>"
                            "<w:p><w:bookmarkStart w:id=\"5\" w:name=\"e\"/><w:bookmarkEnd w:id=\"5\"/>"
                            "<w:r><w:t xml:space=\"preserve\">w</w:t></w:r><w:r><w:t>q</w:t></w:r></w:p>")},
        Case{"ReplaceOnceWorksAcrossRunsFromTheCursorOnward",
             QStringLiteral("<w:p><w:r><w:t>Ciele a výstupy:</w:t></w:r></w:p>"
                            "<w:p><w:bookmarkStart w:id=\"6\" w:name=\"c\"/><w:bookmarkEnd w:id=\"6\"/></w:p>"
                            "<w:p><w:r><w:t>Ciele a </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>výstupy:!</w:t></w:r></w:p>"
                            "<w:p><w:r><w:t>Ciele a výstupy:</w:t></w:r></w:p>"),
             [](DocxDocument& d) {
                 d.goTo(QStringLiteral("c"));
                 // The search starts at the cursor, so the first paragraph is untouched. It
                 // ignores case and matches across the plain and bold runs, leaving the emptied
                 // plain run as an empty w:r. Only the first match is replaced, so the last
                 // paragraph keeps its text. The result is true when something was replaced and
                 // false when nothing was found.
                 EXPECT_TRUE(d.replaceOnce(QStringLiteral("CIELE A VÝSTUPY:"), QString()));
                 EXPECT_FALSE(d.replaceOnce(QStringLiteral("nič"), QStringLiteral("x")));
             },
             QStringLiteral("<w:p><w:r><w:t>Ciele a výstupy:</w:t></w:r></w:p>"
                            "<w:p><w:bookmarkStart w:id=\"6\" w:name=\"c\"/><w:bookmarkEnd w:id=\"6\"/></w:p>"
                            "<w:p><w:r/><w:r><w:rPr><w:b/></w:rPr>"
                            "<w:t xml:space=\"preserve\">!</w:t></w:r></w:p>"
                            "<w:p><w:r><w:t>Ciele a výstupy:</w:t></w:r></w:p>")},
        Case{"RemoveBlockTakesCaptionTableAndSpacer",
             QStringLiteral("<w:p><w:r><w:t>pred</w:t></w:r></w:p><w:p><w:r><w:t>Štruktúra výdavkov:</w:t></w:r></w:p>")
                 + kTable + QStringLiteral("<w:p><w:r><w:t>ďalej</w:t></w:r></w:p>"),
             [](DocxDocument& d) {
                 // Removes the caption paragraph before the table holding "t", the table itself
                 // and the empty paragraph after it; the cursor ends where the block stood, so "*"
                 // opens the paragraph "ďalej".
                 d.removeBlock(QStringLiteral("t"), true);
                 d.typeText(QStringLiteral("*"));
             },
             QStringLiteral("<w:p><w:r><w:t>pred</w:t></w:r></w:p><w:p><w:r><w:t xml:space=\"preserve\">*</w:t></w:r>"
                            "<w:r><w:t>ďalej</w:t></w:r></w:p>")}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(DocxDocument, TheOrganisationGoesIntoTheHeaderAndTheBodyFollows)
{
    DocxDocument document;
    ASSERT_TRUE(document.openBytes(
        makeDocx(kMarked, QStringLiteral("<w:p><w:bookmarkStart w:id=\"9\" w:name=\"nazov_organizacie\"/>"
                                         "<w:bookmarkEnd w:id=\"9\"/></w:p>")),
        QStringLiteral("s.docx")));
    // SkocHlavicka moves the cursor to the bookmark "nazov_organizacie" in the header part and
    // SkocDokument back to the start of the body, where the typed text opens the first paragraph
    // in bold.
    document.runMacro(QStringLiteral("SkocHlavicka"));
    document.typeText(QStringLiteral("Mesto Horná Lúka"));
    document.runMacro(QStringLiteral("SkocDokument"));
    document.typeText(QStringLiteral("Začiatok "));
    ASSERT_FALSE(document.failed());
    EXPECT_EQ(partXml(document.package(), QStringLiteral("word/header1.xml")).toStdString(),
              normalised(QStringLiteral("<w:p><w:bookmarkStart w:id=\"9\" w:name=\"nazov_organizacie\"/>"
                                        "<w:bookmarkEnd w:id=\"9\"/><w:r><w:t xml:space=\"preserve\">Mesto Horná Lúka"
                                        "</w:t></w:r></w:p>"))
                  .toStdString());
    EXPECT_TRUE(bodyXml(document).startsWith(QStringLiteral("<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Začiatok ")));
}

// Each failure runs on a fresh document. The first error is kept with its kind and bookmark, and
// its text names the file given to openBytes. After that, even a valid goTo returns false, and
// saveAs fails without creating the file.
TEST(DocxDocument, TheFirstFailureSticksNamesTheBookmarkAndNothingIsSaved)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.docx"));
    struct Failure {
        std::function<void(DocxDocument&)> fill;
        OfficeError::Kind kind;
        const char* bookmark;
    };
    // The package from makeDocx(kTable + kMarked) has no header, so SkocHlavicka misses its
    // bookmark. "suma" lies outside any table, which gives NotInTable. removeBlock finds the table
    // first in the body with no caption paragraph before it.
    const QList<Failure> failures{
        {[](DocxDocument& d) { d.goTo(QStringLiteral("chyba")); }, OfficeError::Kind::MissingBookmark, "chyba"},
        {[](DocxDocument& d) { d.runMacro(QStringLiteral("SkocHlavicka")); }, OfficeError::Kind::MissingBookmark,
         "nazov_organizacie"},
        {[](DocxDocument& d) {
             d.goTo(QStringLiteral("suma"));
             d.moveRight();
         },
         OfficeError::Kind::NotInTable, "suma"},
        {[](DocxDocument& d) {
             // Three moves reach the last of the four cells and the fourth goes past the end. An
             // empty text still raises no fault; only the first non-empty text gives PastTableEnd.
             d.goTo(QStringLiteral("t"));
             for (int i = 0; i < 4; ++i)
                 d.moveRight();   // beyond the last cell: no fault yet
             d.typeText(QString());
             EXPECT_FALSE(d.failed());
             d.typeText(QStringLiteral("x"));
         },
         OfficeError::Kind::PastTableEnd, "t"},
        {[](DocxDocument& d) { d.removeBlock(QStringLiteral("t"), true); }, OfficeError::Kind::MissingCaption, "t"},
    };
    for (const Failure& f : failures) {
        DocxDocument document;
        ASSERT_TRUE(document.openBytes(makeDocx(kTable + kMarked), QStringLiteral("PRVOK1.docx")));
        f.fill(document);
        EXPECT_EQ(document.error().kind, f.kind);
        EXPECT_EQ(document.error().bookmark, QString::fromLatin1(f.bookmark));
        EXPECT_TRUE(document.error().text().contains(QStringLiteral("PRVOK1.docx")));
        EXPECT_FALSE(document.goTo(QStringLiteral("suma")));   // nothing more happens
        EXPECT_FALSE(document.saveAs(target));
        EXPECT_FALSE(QFile::exists(target));
    }
}

// open reads the template again each time, dropping edits made since the previous open. A path
// that does not exist gives OpenFailed with a message naming that path.
TEST(DocxDocument, EveryOpenStartsFromTheTemplateAnew)
{
    QTemporaryDir dir;
    const QString templ = dir.filePath(QStringLiteral("t.docx"));
    QFile f(templ);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(makeDocx(kMarked));
    f.close();
    DocxDocument document;
    ASSERT_TRUE(document.open(templ));
    document.goTo(QStringLiteral("suma"));
    document.typeText(QStringLiteral("prvý"));
    // Same template path: the text typed after the first open must be gone.
    ASSERT_TRUE(document.open(templ));
    EXPECT_FALSE(bodyXml(document).contains(QStringLiteral("prvý")));
    EXPECT_FALSE(document.open(dir.filePath(QStringLiteral("nie.docx"))));
    EXPECT_EQ(document.error().kind, OfficeError::Kind::OpenFailed);
    EXPECT_EQ(document.error().text(),
              QStringLiteral("Súbor %1 nie je možné otvoriť (súbor neexistuje).").arg(dir.filePath(QStringLiteral("nie.docx"))));
}

} // namespace
