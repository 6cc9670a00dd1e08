#pragma once
// A rich text as a reader made it, before it reaches a document: the text
// and the steps that build it (runs of one format, paragraph ends,
// alignments). Reading and building apart, a file can be measured against
// what an editor holds before the editor's document is touched, and the
// document is built in one pass.
//
// replaceContent gives a document a new content the way a view lays it out
// best: emptied and filled in one edit block, the view learns of one new
// document and lays it out as far as it shows it, the rest later; and the
// root frame keeps its format (the margins the window set), so no layout
// of the whole text follows for margins set again.

#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <functional>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace pr::richtext {

class RichContent {
public:
    // A format for the runs; the index is what appendText takes.
    int addFormat(const QTextCharFormat& format);
    // Text in one format at the end of the current paragraph.
    void appendText(QStringView text, int format);
    // Ends the current paragraph; the next one starts left aligned.
    void endParagraph();
    // The alignment of the current paragraph.
    void setAlignment(Qt::Alignment alignment);

    // Builds the content at the cursor, which stands in an empty document.
    void build(QTextCursor& cursor) const;

    // Every character, paragraph ends as QChar::ParagraphSeparator.
    const QString& text() const { return text_; }
    const QList<QTextCharFormat>& formats() const { return formats_; }
    // The formats the runs use, one entry a run.
    QList<int> runFormats() const;

private:
    enum class Kind : quint8 { Text, Paragraph, Align };
    struct Step {
        Kind kind;
        int value;   // format index or alignment
        qsizetype start = 0;
        qsizetype length = 0;
    };

    QString text_;
    QList<QTextCharFormat> formats_;
    std::vector<Step> steps_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

// Replaces the document's content with what `build` writes at the cursor
// given (at the start of the emptied document). The undo history is
// cleared; the root frame's format stays.
void replaceContent(QTextDocument* document, const std::function<void(QTextCursor&)>& build);
// Replaces the document's content with `content`.
void setContent(QTextDocument* document, const RichContent& content);

} // namespace pr::richtext
