/*
 * Builds a plain text together with a list of styled ranges, recording each range's start as the
 * part is appended, then writes the whole text into a QTextDocument and gives each range its font
 * by selecting it and merging a character format. appendAnchor also keeps the range the view
 * should stand at afterwards.
 */
#include "combined/composedtext.h"

#include "platform/richtext/richcontent.h"

#include <QTextCursor>
#include <QTextDocument>

namespace pr::combined {

void ComposedText::appendStyled(const QString& part, TextStyle style)
{
    // The start is the text length before the append, so this must come before the text grows;
    // start and length count QChar units, as QTextCursor positions do.
    styles.append({int(text.size()), int(part.size()), style});
    text += part;
}

void ComposedText::appendAnchor(const QString& part, TextStyle style)
{
    anchorStart = int(text.size());
    anchorLength = int(part.size());
    appendStyled(part, style);
}

TextStyle fontRule(int size, bool bold, bool underline)
{
    switch (size) {
    case 16:
    case 14:
    case 12:
    case 10:
    case 8:
        return {size, bold, underline};
    default:
        // Any unlisted size, for example 11, gives 10 points and also drops bold and underline.
        return {kTextSize, false, false};
    }
}

void renderInto(const ComposedText& composed, QTextDocument* document)
{
    QFont base(QString::fromLatin1(kTextFace), kTextSize);
    document->setDefaultFont(base);
    QTextCharFormat plain;
    plain.setFont(base);
    pr::richtext::replaceContent(document, [&](QTextCursor& cursor) {
        // One insert for the whole text: far faster than a fragment at a time.
        cursor.insertText(composed.text, plain);
        for (const StyledRange& range : composed.styles) {
            QTextCharFormat format;
            format.setFontFamilies({QString::fromLatin1(kTextFace)});
            format.setFontPointSize(range.style.size);
            format.setFontWeight(range.style.bold ? QFont::Bold : QFont::Normal);
            format.setFontUnderline(range.style.underline);
            cursor.setPosition(range.start);
            cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
            // Merging changes only family, size, weight and underline of the selection; the plain
            // format set by the insert stays for everything else.
            cursor.mergeCharFormat(format);
        }
    });
}

} // namespace pr::combined
