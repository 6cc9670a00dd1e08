#pragma once
// The rich-text control of the text editors and the combined-text page: a
// QTextEdit working on its QTextDocument, with the operations the windows
// ask of it: the font-and-colour dialog (RTFCHANGEFONT), formatting of the
// selection, paragraph alignment, margins, forward search, printing,
// removal of line breaks and the plain text with CR LF.

#include "platform/ui/fontcolordialog.h"

#include <QMenu>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace pr::ui {

class RichEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit RichEditor(QWidget* parent = nullptr);
    ~RichEditor() override;

    // The plain text the control shows, paragraphs and line breaks as CR LF.
    QString plainTextCrLf() const;

    // The text as RTF, as the rich-text columns store it (the code page
    // 1250 bytes read as text).
    QString rtf() const;
    // Replaces the text with `rtf`; a text that is no RTF (rows written by
    // other programs) is shown as plain text.
    void setRtf(const QString& rtf);

    // Left and right margin of the text in twips (1/1440 inch); they stay
    // when the text is replaced later (setPlainText, a loaded file).
    void setMargins(int leftTwips, int rightTwips);
    int leftMarginTwips() const { return m_leftTwips; }
    int rightMarginTwips() const { return m_rightTwips; }

    // Font and colour of the selection, or at the caret when there is none.
    FontChoice selectionFontAndColor() const;
    // Gives the selection the face, size, weight, italic, underline and
    // strike-out of `font`; with no selection the whole text, and what is
    // typed next.
    void setSelectionFont(const QFont& font);
    void setSelectionColor(const QColor& color);
    void setSelectionFontAndColor(const FontChoice& choice);

    // Paragraph alignment of the paragraphs the selection touches, by the
    // numbers the windows use: 1 left, 2 right, 3 centred; others ignored.
    void setParagraphAlignment(int code);

    // Looks for `text` from `from` to the end, upper and lower case alike,
    // also inside words, never wrapping; the range found as {start, end}.
    std::optional<std::pair<int, int>> findForward(const QString& text, int from) const;
    // The next occurrence after the last one found (from the beginning when
    // `first`), selected and scrolled into view. Nothing found leaves
    // selection and search start as they were, emits statusMessage("Text
    // not found") and returns false.
    bool findNext(const QString& text, bool first);
    int searchStart() const { return m_searchStart; }

    // The context menu; nullptr gives the control's own MENUFONT menu.
    void setContextMenu(QMenu* menu);
    QMenu* contextMenu() const { return m_contextMenu; }

    // Asks for the printer (PrinterDialog unless replaced) and prints the
    // whole text. False when the user cancelled.
    bool print();
    // The printer used by print(); the editor keeps its own unless given one.
    void setPrinter(QPrinter* printer);
    // Replaces the printer dialog of every editor: given the printer and the
    // owner, true to print. An empty function restores PrinterDialog.
    using PrintDialogFunction = std::function<bool(QPrinter* printer, QWidget* owner)>;
    static void setPrintDialog(PrintDialogFunction dialog);

public slots:
    // The font-and-colour dialog preset from the selection; OK applies the
    // choice (see setSelectionFontAndColor), Cancel changes nothing. True
    // when a choice was applied.
    bool RTFCHANGEFONT();
    // Deletes every line break of the text: one unformatted paragraph remains.
    void ODSTRANENTER();

signals:
    // A message for the shell's status bar.
    void statusMessage(const QString& text);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void mergeIntoSelectionOrAll(const QTextCharFormat& format);
    void applyMargins();
    QMenu* ownMenu();

    int m_searchStart = 0;
    int m_leftTwips = 0;
    int m_rightTwips = 0;
    bool m_marginsSet = false;
    QPointer<QMenu> m_contextMenu;
    QMenu* m_ownMenu = nullptr;
    QPrinter* m_printerGiven = nullptr;
    std::unique_ptr<QPrinter> m_ownPrinter;
};

} // namespace pr::ui
