/*
 * Implements RichEditor on top of QTextEdit's document. It reads and writes RTF through code page
 * 1250, reapplies twip margins after every text change, merges character formats into the
 * selection or the whole text, searches forward, offers a fallback context menu and prints. The
 * print dialog is a process-wide replaceable function that falls back to PrinterDialog.
 * FontColorDialog supplies the font and colour that setSelectionFontAndColor merges.
 */
#include "platform/ui/richeditor.h"

#include "platform/ui/printerdialog.h"

#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/text/cp1250.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace pr::ui {

namespace {

RichEditor::PrintDialogFunction& installedPrintDialog()
{
    // One function shared by every editor; it stays empty until setPrintDialog installs one.
    static RichEditor::PrintDialogFunction dialog;
    return dialog;
}

bool runPrintDialog(QPrinter* printer, QWidget* owner)
{
    if (const auto& dialog = installedPrintDialog())
        return dialog(printer, owner);
    // A page count of 0 lets the page range run up to the dialog's largest page number.
    return PrinterDialog::choose(printer, 0, owner);
}

QString notFoundText()
{
    return QStringLiteral("Text not found");
}

} // namespace

RichEditor::RichEditor(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Replacing the text builds a new root frame and with it the default
    // margins; the margins the window set must hold for every text.
    connect(this, &QTextEdit::textChanged, this, &RichEditor::applyMargins);
}

RichEditor::~RichEditor() = default;

QString RichEditor::rtf() const
{
    return pr::text::fromCp1250(pr::richtext::writeRtf(*document()));
}

void RichEditor::setRtf(const QString& rtf)
{
    // The text is turned back into code page 1250 for the reader. When reading fails, the original
    // string goes in unchanged as plain text.
    if (!pr::richtext::readRtf(pr::text::toCp1250(rtf), document()))
        setPlainText(rtf);
}

QString RichEditor::plainTextCrLf() const
{
    QString text = document()->toPlainText();
    // toPlainText ends each paragraph with a single '\n', so "a\nb" becomes "a\r\nb".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void RichEditor::setMargins(int leftTwips, int rightTwips)
{
    m_leftTwips = std::max(leftTwips, 0);
    m_rightTwips = std::max(rightTwips, 0);
    // From now on applyMargins keeps these margins on every textChanged; before this call the
    // document's own margins stay.
    m_marginsSet = true;
    applyMargins();
}

void RichEditor::applyMargins()
{
    if (!m_marginsSet)
        return;
    const qreal dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    // 1440 twips make an inch: 720 twips at 96 dpi give 48 pixels.
    const qreal left = m_leftTwips * dpi / 1440.0;
    const qreal right = m_rightTwips * dpi / 1440.0;
    QTextFrame* root = document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    // qFuzzyCompare cannot compare with 0, so both sides are shifted by 1. Margins that already
    // match end the call without touching the document, since this runs on every textChanged.
    if (qFuzzyCompare(format.leftMargin() + 1, left + 1) && qFuzzyCompare(format.rightMargin() + 1, right + 1))
        return;
    format.setLeftMargin(left);
    format.setRightMargin(right);
    root->setFrameFormat(format);
}

FontChoice RichEditor::selectionFontAndColor() const
{
    QTextCursor cursor = textCursor();
    QTextCharFormat format;
    if (cursor.hasSelection()) {
        // The format of the first selected character, not the one before it.
        QTextCursor first(document());
        // charFormat reports the format of the character before the position, so one past the
        // start gives the first selected character.
        first.setPosition(cursor.selectionStart() + 1);
        format = first.charFormat();
    } else {
        format = currentCharFormat();
    }
    FontChoice choice;
    // Properties the format leaves unset are filled from the document's default font.
    choice.font = format.font().resolve(document()->defaultFont());
    choice.color = format.foreground().style() != Qt::NoBrush ? format.foreground().color()
                                                             : palette().color(QPalette::Text);
    return choice;
}

namespace {

QTextCharFormat fontFormat(const QFont& font)
{
    QTextCharFormat format;
    format.setFontFamilies(font.families().isEmpty() ? QStringList{font.family()} : font.families());
    // A font sized in pixels has no point size; the text's size is then left as it is.
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    format.setFontWeight(font.weight());
    format.setFontItalic(font.italic());
    format.setFontUnderline(font.underline());
    format.setFontStrikeOut(font.strikeOut());
    return format;
}

} // namespace

void RichEditor::setSelectionFontAndColor(const FontChoice& choice)
{
    QTextCharFormat format = fontFormat(choice.font);
    // An invalid colour, as setSelectionFont passes, leaves the text's colours untouched.
    if (choice.color.isValid())
        format.setForeground(choice.color);
    mergeIntoSelectionOrAll(format);
}

// With nothing selected a format change reaches the whole text and what is
// typed next.
void RichEditor::mergeIntoSelectionOrAll(const QTextCharFormat& format)
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(format);
        return;
    }
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    // Also sets the caret's format, so the text typed next takes it.
    mergeCurrentCharFormat(format);
}

void RichEditor::setSelectionFont(const QFont& font)
{
    setSelectionFontAndColor({font, QColor()});
}

void RichEditor::setSelectionColor(const QColor& color)
{
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(color);
    mergeIntoSelectionOrAll(format);
}

void RichEditor::setParagraphAlignment(int code)
{
    switch (code) {
    case 1: setAlignment(Qt::AlignLeft); break;
    case 2: setAlignment(Qt::AlignRight); break;
    case 3: setAlignment(Qt::AlignHCenter); break;
    default: break;
    }
}

std::optional<std::pair<int, int>> RichEditor::findForward(const QString& text, int from) const
{
    if (text.isEmpty())
        return std::nullopt;
    // No match-case and no whole-word flag: the search of the old control.
    const QTextCursor found = document()->find(text, std::max(from, 0));
    if (found.isNull())
        return std::nullopt;
    return std::make_pair(found.selectionStart(), found.selectionEnd());
}

bool RichEditor::findNext(const QString& text, bool first)
{
    // Only a first search restarts at 0; otherwise it goes on from the end of the previous match.
    if (first)
        m_searchStart = 0;
    setFocus();
    const auto found = findForward(text, m_searchStart);
    if (!found) {
        emit statusMessage(notFoundText());
        return false;
    }
    QTextCursor cursor(document());
    cursor.setPosition(found->first);
    cursor.setPosition(found->second, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    // The next search begins at the match's end: "ab" found at 4 to 6 continues from 6, so
    // overlapping matches are skipped.
    m_searchStart = found->second;
    return true;
}

bool RichEditor::RTFCHANGEFONT()
{
    const std::optional<FontChoice> chosen = FontColorDialog::getFontAndColor(selectionFontAndColor(), window());
    if (!chosen)
        return false;
    setSelectionFontAndColor(*chosen);
    return true;
}

void RichEditor::ODSTRANENTER()
{
    QString text = plainTextCrLf();
    // "a\r\nb\r\nc" becomes "abc"; paragraph and line breaks both go, since plainTextCrLf wrote
    // both as CR LF.
    text.remove(QStringLiteral("\r\n"));
    // A fresh document text, not one typed in the format at the caret.
    setCurrentCharFormat(QTextCharFormat());
    document()->setPlainText(text);
    moveCursor(QTextCursor::Start);
}

void RichEditor::setContextMenu(QMenu* menu)
{
    m_contextMenu = menu;
}

QMenu* RichEditor::ownMenu()
{
    // Built on first need and kept; the editor owns it as its Qt child.
    if (!m_ownMenu) {
        // MENUFONT of a control no window has given a menu of its own.
        m_ownMenu = new QMenu(QStringLiteral("Edit"), this);
        m_ownMenu->setObjectName(QStringLiteral("MENUFONT"));
        QAction* font = m_ownMenu->addAction(QStringLiteral("F&ont"));
        font->setData(30197);
        connect(font, &QAction::triggered, this, [this] { RTFCHANGEFONT(); });
        m_ownMenu->addSeparator();
        QAction* enter = m_ownMenu->addAction(QStringLiteral("Enter - odstránenie"));
        enter->setData(30199);
        connect(enter, &QAction::triggered, this, &RichEditor::ODSTRANENTER);
    }
    return m_ownMenu;
}

void RichEditor::contextMenuEvent(QContextMenuEvent* event)
{
    // A given menu that was deleted since reads as null through the QPointer, and the own menu is
    // used instead.
    QMenu* menu = m_contextMenu ? m_contextMenu.data() : ownMenu();
    menu->popup(event->globalPos());
    event->accept();
}

void RichEditor::setPrinter(QPrinter* printer)
{
    // Not owned; it must outlive every later call to print.
    m_printerGiven = printer;
}

bool RichEditor::print()
{
    QPrinter* printer = m_printerGiven;
    if (!printer) {
        // Created once and kept, so a later print starts from the printer name and copies chosen
        // the last time.
        if (!m_ownPrinter)
            m_ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = m_ownPrinter.get();
    }
    if (!runPrintDialog(printer, window()))
        return false;
    document()->print(printer);
    return true;
}

void RichEditor::setPrintDialog(PrintDialogFunction dialog)
{
    // Affects every editor, also those already made, since all of them read the same static.
    installedPrintDialog() = std::move(dialog);
}

} // namespace pr::ui
