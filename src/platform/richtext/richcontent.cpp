/*
 * Records rich text as steps, namely text runs pointing into one shared string with a format
 * index, paragraph ends and alignment changes. It can thus be measured first and replayed into a
 * QTextDocument later. build replays the steps on a cursor in order. replaceContent wraps any
 * builder so that the document is cleared, keeps its root frame format and gets no undo history.
 */
#include "platform/richtext/richcontent.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace pr::richtext {

int RichContent::addFormat(const QTextCharFormat& format)
{
    formats_.append(format);
    // The returned index is what appendText takes as format; build looks it up with at(), so it
    // must come from this object.
    return int(formats_.size() - 1);
}

void RichContent::appendText(QStringView text, int format)
{
    // An empty run adds no step, so it counts neither as a run nor as a format change when
    // measured.
    if (text.isEmpty())
        return;
    // Keeps an offset and length into text_ rather than a copy; text_ also gets each paragraph
    // separator, so offsets match the measured text.
    steps_.push_back({Kind::Text, format, text_.size(), text.size()});
    text_.append(text);
}

void RichContent::endParagraph()
{
    steps_.push_back({Kind::Paragraph, 0});
    text_.append(QChar::ParagraphSeparator);
    // Each paragraph starts left-aligned, so a later setAlignment(Qt::AlignLeft) records nothing.
    alignment_ = Qt::AlignLeft;
}

void RichContent::setAlignment(Qt::Alignment alignment)
{
    if (alignment == alignment_)
        return;
    steps_.push_back({Kind::Align, int(alignment)});
    alignment_ = alignment;
}

QList<int> RichContent::runFormats() const
{
    QList<int> used;
    for (const Step& step : steps_)
        if (step.kind == Kind::Text)
            used.append(step.value);
    return used;
}

void RichContent::build(QTextCursor& cursor) const
{
    for (const Step& step : steps_) {
        switch (step.kind) {
        case Kind::Text:
            cursor.insertText(text_.mid(step.start, step.length), formats_.at(step.value));
            break;
        case Kind::Paragraph:
            // A fresh block format: the previous paragraph's alignment is not carried over; a
            // following Align step merges its own.
            cursor.insertBlock(QTextBlockFormat());
            break;
        case Kind::Align: {
            QTextBlockFormat format;
            format.setAlignment(Qt::Alignment(step.value));
            cursor.mergeBlockFormat(format);
            break;
        }
        }
    }
}

void replaceContent(QTextDocument* document, const std::function<void(QTextCursor&)>& build)
{
    if (!document)
        return;
    const bool undo = document->isUndoRedoEnabled();
    // With undo off, clearing and inserting leave no history; the earlier setting is restored
    // afterwards.
    document->setUndoRedoEnabled(false);
    {
        // Saved before clear(), which resets the root frame and with it the margins.
        const QTextFrameFormat frame = document->rootFrame()->frameFormat();
        QTextCursor cursor(document);
        // Emptied inside the edit block: the layout then sees one new
        // document instead of a change to an old one and lays it out lazily.
        cursor.beginEditBlock();
        document->clear();
        document->rootFrame()->setFrameFormat(frame);
        // After clear() the document is one empty block; position 0 puts insertion at its start.
        cursor.setPosition(0);
        build(cursor);
        cursor.endEditBlock();
    }
    document->setUndoRedoEnabled(undo);
}

void setContent(QTextDocument* document, const RichContent& content)
{
    replaceContent(document, [&content](QTextCursor& cursor) { content.build(cursor); });
}

} // namespace pr::richtext
