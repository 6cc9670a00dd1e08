/*
 * Tests RichEditor, a text edit that adds search, CRLF plain text, RTF storage, selection
 * formatting through FontChoice, numeric alignment codes, margins in twips, the ODSTRANENTER
 * operation, its own context menu, the RTFCHANGEFONT dialog and a printing hook. The fixture loads
 * kText into a fresh editor for each test and resets the print hook afterwards, since
 * setPrintDialog is static and would carry into later tests. Positions below are character offsets
 * into kText, where each paragraph break counts as one character.
 */
#include "platform/richtext/plaintext.h"
#include "platform/ui/fontcolordialog.h"
#include "platform/ui/richeditor.h"
#include "support/dialogdriver.h"
#include "support/qtprinters.h"

#include <QAction>
#include <QFileInfo>
#include <QFontDialog>
#include <QMenu>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using pr::ui::FontChoice;
using pr::ui::FontColorDialog;
using pr::ui::RichEditor;

namespace {

// Offsets: first paragraph 0 to 19, break at 20, second 21 to 47, break at 48, third 49 to 56.
const QString kText = QStringLiteral("Rozpočet obce Žilina\nROZPOČET školstva a kultúry\nPodpočet");

class RichEditorTest : public ::testing::Test {
protected:
    void SetUp() override { editor.setPlainText(kText); }
    void TearDown() override { RichEditor::setPrintDialog({}); }

    // Anchor at start, position at end, so the selection runs start..end with end exclusive.
    void select(int start, int end)
    {
        QTextCursor cursor(editor.document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    }
    QTextCharFormat formatAt(int position) const
    {
        QTextCursor cursor(editor.document());
        // A cursor's charFormat is that of the character before it, so position + 1 yields the
        // format of the character at position.
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
    Qt::Alignment alignmentOf(int block) const
    {
        // Masked to the horizontal bits so any vertical flag cannot spoil comparisons with single
        // values.
        return editor.document()->findBlockByNumber(block).blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    }

    RichEditor editor;
};

TEST_F(RichEditorTest, FindIgnoresCaseMatchesInsideWordsAndNeverWraps)
{
    const struct {
        QString text;
        int from;
        // A match is start and end offsets with end exclusive; "rozpočet" from 0 gives 0 to 8.
        std::optional<std::pair<int, int>> found;
    } cases[] = {
        {QStringLiteral("rozpočet"), 0, std::make_pair(0, 8)},
        {QStringLiteral("rozpočet"), 1, std::make_pair(21, 29)},      // upper case in the second paragraph
        {QStringLiteral("POČET"), 30, std::make_pair(52, 57)},         // inside "Podpočet"
        {QStringLiteral("žilina"), 0, std::make_pair(14, 20)},
        {QStringLiteral("rozpočet"), 22, std::nullopt},                // nothing after it, no wrap
        {QStringLiteral("Košice"), 0, std::nullopt},
        {QString(), 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor.findForward(c.text, c.from), c.found) << c.text.toStdString() << " from " << c.from;
}

// A first search starts at the document start, a further one at searchStart, the end of the last
// match: "počet" is found at 3, at 24 as upper case, then at 52.
TEST_F(RichEditorTest, FindNextWalksThroughOccurrencesAndReportsTheEnd)
{
    QSignalSpy messages(&editor, &RichEditor::statusMessage);
    ASSERT_TRUE(editor.findNext(QStringLiteral("počet"), true));
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("počet"));
    EXPECT_EQ(editor.textCursor().selectionStart(), 3);
    ASSERT_TRUE(editor.findNext(QStringLiteral("počet"), false));
    EXPECT_EQ(editor.textCursor().selectedText(), QStringLiteral("POČET"));
    ASSERT_TRUE(editor.findNext(QStringLiteral("počet"), false));
    EXPECT_EQ(editor.textCursor().selectionStart(), 52);
    EXPECT_EQ(editor.searchStart(), 57);

    // The end: selection and search start stay, the status bar is told.
    EXPECT_FALSE(editor.findNext(QStringLiteral("počet"), false));
    EXPECT_EQ(editor.textCursor().selectionStart(), 52);
    EXPECT_EQ(editor.searchStart(), 57);
    // Only the failed search emits statusMessage; the three hits emitted nothing.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), QStringLiteral("Text not found"));

    // A first search starts over.
    ASSERT_TRUE(editor.findNext(QStringLiteral("počet"), true));
    EXPECT_EQ(editor.textCursor().selectionStart(), 3);
}

TEST_F(RichEditorTest, PlainTextUsesCrLfForParagraphsAndLineBreaks)
{
    QTextCursor cursor(editor.document());
    // Offset 8 is just after the first word, so the line break falls before its following space.
    cursor.setPosition(8);
    cursor.insertText(QString(QChar::LineSeparator));
    // Line separator and paragraph breaks both come out as CRLF; the space stays after the
    // inserted break.
    EXPECT_EQ(editor.plainTextCrLf(),
              QStringLiteral("Rozpočet\r\n obce Žilina\r\nROZPOČET školstva a kultúry\r\nPodpočet"));
}

TEST_F(RichEditorTest, RtfTextComesBackWithItsFormattingAndOtherTextIsShownPlain)
{
    select(0, 8);
    QFont bold = editor.font();
    bold.setBold(true);
    editor.setSelectionFont(bold);
    const QString stored = editor.rtf();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("{\\rtf1")));

    RichEditor other;
    other.setRtf(stored);
    EXPECT_EQ(other.toPlainText(), kText);
    QTextCursor cursor(other.document());
    // Position 1 reads the first character, which was made bold before storing.
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);

    // Text without an RTF header is shown as plain text rather than rejected.
    other.setRtf(QStringLiteral("Cieľ bez formátu"));
    EXPECT_EQ(other.toPlainText(), QStringLiteral("Cieľ bez formátu"));
}

TEST_F(RichEditorTest, SelectionFormattingTouchesOnlyTheSelection)
{
    select(14, 20);   // "Žilina"
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(14);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    editor.setSelectionFontAndColor({font, QColor(255, 0, 0)});

    // 14 and 19 are the first and last characters of the selection; 13 is the space before it and
    // 21 the first character of the next paragraph.
    for (int position : {14, 19}) {
        const QTextCharFormat f = formatAt(position);
        EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Serif")});
        EXPECT_EQ(f.fontPointSize(), 14);
        EXPECT_EQ(f.fontWeight(), QFont::Bold);
        EXPECT_TRUE(f.fontItalic());
        EXPECT_TRUE(f.fontUnderline());
        EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
    }
    for (int position : {13, 21}) {
        const QTextCharFormat f = formatAt(position);
        EXPECT_NE(f.fontWeight(), QFont::Bold) << position;
        EXPECT_FALSE(f.fontUnderline()) << position;
        // NoBrush means no colour was set on those characters at all.
        EXPECT_EQ(f.foreground().style(), Qt::NoBrush) << position;
    }
    // What the dialog would be preset with is what the selection carries.
    select(14, 20);
    // Reading back the selection's font and colour gives what was just applied.
    const FontChoice preset = editor.selectionFontAndColor();
    EXPECT_EQ(preset.font.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(preset.font.pointSize(), 14);
    EXPECT_TRUE(preset.font.bold());
    EXPECT_EQ(preset.color, QColor(255, 0, 0));
}

TEST_F(RichEditorTest, WithoutSelectionTheWholeTextAndWhatIsTypedNextChange)
{
    // Cursor at the end with nothing selected, so the changes below take the whole-text path.
    editor.moveCursor(QTextCursor::End);
    editor.setSelectionColor(QColor(0, 0, 128));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    font.setUnderline(true);
    editor.setSelectionFont(font);
    // First, a middle and the last character all carry the new format.
    for (int position : {0, 25, int(kText.size()) - 1}) {
        EXPECT_EQ(formatAt(position).foreground().color(), QColor(0, 0, 128)) << position;
        EXPECT_EQ(formatAt(position).fontPointSize(), 8) << position;
        EXPECT_TRUE(formatAt(position).fontUnderline()) << position;
    }
    editor.textCursor().insertText(QStringLiteral("ďalší"));
    // The typing format keeps the size, so typed text matches.
    EXPECT_EQ(editor.currentCharFormat().fontPointSize(), 8);
}

TEST_F(RichEditorTest, AlignmentCodesApplyToTheParagraphsOfTheSelection)
{
    const struct {
        int code;
        Qt::Alignment expected;
    } cases[] = {{2, Qt::AlignRight}, {3, Qt::AlignHCenter}, {1, Qt::AlignLeft}};
    for (const auto& c : cases) {
        // 5 to 25 spans from the first paragraph into the second, so both change and the third
        // stays.
        select(5, 25);   // first and second paragraph
        editor.setParagraphAlignment(c.code);
        EXPECT_EQ(alignmentOf(0), c.expected) << c.code;
        EXPECT_EQ(alignmentOf(1), c.expected) << c.code;
        // The third is only checked against right and centre, since left and unset both fit.
        EXPECT_NE(alignmentOf(2), Qt::AlignRight) << c.code;
        EXPECT_NE(alignmentOf(2), Qt::AlignHCenter) << c.code;
    }
    select(5, 25);
    editor.setParagraphAlignment(3);
    // An unknown code leaves the last alignment, centre, in place.
    editor.setParagraphAlignment(7);   // not an alignment code: nothing changes
    EXPECT_EQ(alignmentOf(0), Qt::AlignHCenter);
}

TEST_F(RichEditorTest, MarginsHoldWhenTheTextIsReplaced)
{
    // Twips: 1440 is one inch, converted with the editor's logical DPI, so 2880 gives two inches.
    editor.setMargins(1440, 2880);
    const qreal inch = editor.logicalDpiX();
    auto root = [this] { return editor.document()->rootFrame()->frameFormat(); };
    EXPECT_DOUBLE_EQ(root().leftMargin(), inch);
    EXPECT_DOUBLE_EQ(root().rightMargin(), 2 * inch);
    editor.setPlainText(QStringLiteral("Nový text vízie"));
    EXPECT_DOUBLE_EQ(root().leftMargin(), inch);
    EXPECT_DOUBLE_EQ(root().rightMargin(), 2 * inch);
    // Zero margins must also hold after clear().
    editor.setMargins(0, 0);
    editor.clear();
    EXPECT_DOUBLE_EQ(root().leftMargin(), 0);
    EXPECT_DOUBLE_EQ(root().rightMargin(), 0);
}

// A view lays a new text out as far as it shows it and the rest later (as
// after QTextEdit::setPlainText) only when it learns of the text as one new
// document: one change from the start that removes nothing and adds all of
// it. An emptied document filled in a second step, or margins set again
// afterwards, has it lay out the whole text at once instead, which holds
// the window for long with a large text.
TEST_F(RichEditorTest, ANewTextReachesTheViewAsOneNewDocumentAndKeepsTheMargins)
{
    QString lines;
    QByteArray rtf = "{\\rtf1 ";
    // 300 paragraphs: the RTF ends in "koniec" and the plain text in a trailing CRLF, so each
    // gives 301 blocks.
    for (int i = 0; i < 300; ++i) {
        lines += QStringLiteral("Odsek %1\r\n").arg(i);
        rtf += "Odsek " + QByteArray::number(i) + "\\par ";
    }
    rtf += "koniec}";
    const struct {
        const char* name;
        std::function<void()> replace;
    } cases[] = {
        {"RTF", [&] { editor.setRtf(QString::fromLatin1(rtf)); }},
        {"plain text", [&] { pr::richtext::setPlainText(editor.document(), lines); }},
    };
    editor.resize(400, 300);
    editor.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset each round so replacement starts from an empty document with a right margin of
        // 1440 twips.
        editor.setMargins(250, 1440);
        editor.clear();
        QList<QList<int>> changes;
        const QMetaObject::Connection recording = QObject::connect(
            editor.document(), &QTextDocument::contentsChange,
            [&changes](int from, int removed, int added) { changes.append({from, removed, added}); });
        c.replace();
        QObject::disconnect(recording);
        ASSERT_EQ(editor.document()->blockCount(), 301);
        ASSERT_FALSE(changes.isEmpty());
        // The last change must cover the whole document from 0 removing nothing; characterCount
        // includes the final paragraph separator.
        EXPECT_EQ(changes.last(), (QList<int>{0, 0, editor.document()->characterCount()}));
        // Exactly one change may add text, so the content must not arrive in pieces.
        EXPECT_EQ(std::count_if(changes.begin(), changes.end(), [](const QList<int>& c) { return c[2] > 0; }), 1);
        // Right margin of 1440 twips must still be one inch after the replacement.
        EXPECT_DOUBLE_EQ(editor.document()->rootFrame()->frameFormat().rightMargin(), editor.logicalDpiX());
    }
}

TEST_F(RichEditorTest, EnterRemovalLeavesOneUnformattedParagraph)
{
    editor.setMargins(250, 0);
    select(0, 8);
    QFont bold(QStringLiteral("Liberation Sans"));
    bold.setBold(true);
    editor.setSelectionFont(bold);
    editor.ODSTRANENTER();
    EXPECT_EQ(editor.document()->blockCount(), 1);
    // Paragraphs are joined with nothing between them.
    EXPECT_EQ(editor.plainTextCrLf(), QStringLiteral("Rozpočet obce ŽilinaROZPOČET školstva a kultúryPodpočet"));
    // The bold set on the first word is gone after ODSTRANENTER.
    EXPECT_NE(formatAt(0).fontWeight(), QFont::Bold);
    // The left margin of 250 twips survives, so the root frame format is kept.
    EXPECT_GT(editor.document()->rootFrame()->frameFormat().leftMargin(), 0);
}

TEST_F(RichEditorTest, OwnContextMenuOffersFontAndEnterRemoval)
{
    QMenu* menu = editor.contextMenu();
    // contextMenu() returns only a menu given via setContextMenu; with none, a right click on the
    // viewport builds the editor's own menu named MENUFONT.
    EXPECT_EQ(menu, nullptr);   // none given: the control's own is used
    editor.setContextMenu(nullptr);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), editor.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(editor.viewport(), &event);
    QMenu* own = editor.findChild<QMenu*>(QStringLiteral("MENUFONT"));
    ASSERT_NE(own, nullptr);
    QStringList texts;
    for (QAction* a : own->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("F&ont"), QStringLiteral("-"), QStringLiteral("Enter - odstránenie")}));
    own->hide();
    // Index 2, after the separator, is the enter removal; triggering it joins the three
    // paragraphs.
    own->actions().at(2)->trigger();
    EXPECT_EQ(editor.document()->blockCount(), 1);

    QMenu given;
    editor.setContextMenu(&given);
    EXPECT_EQ(editor.contextMenu(), &given);
}

TEST_F(RichEditorTest, FontDialogOkAppliesAndCancelLeavesTheSelection)
{
    select(14, 20);
    QFont start(QStringLiteral("Liberation Sans"));
    start.setPointSize(10);
    // Known start values let Cancel be checked for leaving them and OK for presetting from them.
    editor.setSelectionFontAndColor({start, QColor(0, 0, 0)});
    {
        WhenDialogShows<FontColorDialog> cancel([](FontColorDialog& dialog) {
            QFont other(QStringLiteral("Liberation Mono"));
            other.setPointSize(20);
            dialog.findChild<QFontDialog*>(QStringLiteral("FONT"))->setCurrentFont(other);
            dialog.setColor(QColor(255, 0, 0));
            dialog.reject();
        });
        // Cancel makes RTFCHANGEFONT return false and keeps the selection's format, though the
        // dialog's font and colour were changed first.
        EXPECT_FALSE(editor.RTFCHANGEFONT());
        EXPECT_TRUE(cancel.acted());
    }
    EXPECT_EQ(formatAt(14).fontPointSize(), 10);
    EXPECT_EQ(formatAt(14).foreground().color(), QColor(0, 0, 0));
    {
        WhenDialogShows<FontColorDialog> ok([](FontColorDialog& dialog) {
            auto* fonts = dialog.findChild<QFontDialog*>(QStringLiteral("FONT"));
            // The dialog opens preset from the selection's face and colour.
            EXPECT_EQ(fonts->currentFont().family(), QStringLiteral("Liberation Sans"));
            EXPECT_EQ(dialog.color(), QColor(0, 0, 0));
            fonts->setCurrentFont(QFont(QStringLiteral("Liberation Sans"), 16, QFont::Bold));
            dialog.setColor(QColor(0, 128, 0));
            dialog.accept();
        });
        EXPECT_TRUE(editor.RTFCHANGEFONT());
    }
    for (int position : {14, 19}) {
        EXPECT_EQ(formatAt(position).fontPointSize(), 16);
        EXPECT_EQ(formatAt(position).fontWeight(), QFont::Bold);
        EXPECT_EQ(formatAt(position).foreground().color(), QColor(0, 128, 0));
    }
    // The character before the selection keeps its old size.
    EXPECT_NE(formatAt(13).fontPointSize(), 16);
}

TEST_F(RichEditorTest, PrintGoesThroughThePrinterDialog)
{
    QTemporaryDir dir;
    // PDF output into a temporary directory shows whether printing happened without a real
    // printer.
    const QString pdf = dir.filePath(QStringLiteral("tlač.pdf"));
    QWidget* askedOwner = nullptr;
    bool answer = false;
    // The hook gets the printer and the owner before printing; its return value decides whether
    // printing goes on.
    RichEditor::setPrintDialog([&](QPrinter* printer, QWidget* owner) {
        askedOwner = owner;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return answer;
    });
    EXPECT_FALSE(editor.print());
    // The owner passed is the editor's top-level window.
    EXPECT_EQ(askedOwner, editor.window());
    // A false answer prints nothing, so no file is written.
    EXPECT_FALSE(QFileInfo::exists(pdf));
    answer = true;
    EXPECT_TRUE(editor.print());
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

} // namespace
