#include "platform/richtext/editorlimits.h"

#include "platform/richtext/richcontent.h"

#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace pr::richtext {

namespace {

// What ends a paragraph in a document (QTextCursor::insertText starts a new
// block at each) and a line break inside one.
bool endsLine(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case QChar::ParagraphSeparator:
    case QChar::LineSeparator:
    case 0xFDD0:   // the begin and end of a frame in QTextDocument
    case 0xFDD1:
        return true;
    default:
        return false;
    }
}

// The layout ends its look for the end of a word at every space but the
// no-break ones.
bool breakingSpace(QChar c)
{
    return c.isSpace() && c.decompositionTag() != QChar::NoBreak;
}

// The longest distance between two places the line may break at, by the
// Unicode line breaking rules the layout follows.
qsizetype longestBetweenBreaks(QStringView stretch)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, stretch);
    qsizetype longest = 0;
    qsizetype last = 0;
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        longest = std::max(longest, at - last);
        last = at;
    }
    return std::max(longest, stretch.size() - last);
}

void measureText(QStringView text, TextShape* shape)
{
    qsizetype stretchStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size()) {
            const QChar c = text[i];
            const bool line = endsLine(c);
            // CR LF is one line end.
            if (line && !(c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))
                ++shape->lines;
            else if (!line)
                ++shape->characters;
            if (!line && !breakingSpace(c))
                continue;
        }
        // Only a stretch without spaces longer than the limit needs the
        // rules; any shorter one is within the limit as it is.
        const qsizetype length = i - stretchStart;
        const qsizetype unbroken =
            length > kMaxUnbroken ? longestBetweenBreaks(text.sliced(stretchStart, length)) : length;
        shape->longestUnbroken = std::max(shape->longestUnbroken, unbroken);
        stretchStart = i + 1;
    }
}

QString passed(qsizetype count, const char* what, qsizetype limit)
{
    return QStringLiteral("má %1 %2, najviac môže mať %3").arg(count).arg(QString::fromUtf8(what)).arg(limit);
}

QString limitPassed(const TextShape& shape)
{
    if (shape.lines > kMaxLines)
        return passed(shape.lines, "riadkov", kMaxLines);
    if (shape.characters > kMaxCharacters)
        return passed(shape.characters, "znakov", kMaxCharacters);
    if (shape.formatChanges > kMaxFormatChanges)
        return passed(shape.formatChanges, "zmien formátu", kMaxFormatChanges);
    if (shape.fonts > kMaxFonts)
        return passed(shape.fonts, "rôznych písiem (druh, veľkosť, rez)", kMaxFonts);
    if (shape.longestUnbroken > kMaxUnbroken)
        return QStringLiteral("má slovo dlhé %1 znakov (bez miesta na zalomenie riadku), najviac môže mať %2")
            .arg(shape.longestUnbroken)
            .arg(kMaxUnbroken);
    return {};
}

} // namespace

TextShape measurePlainText(QStringView text)
{
    TextShape shape;
    measureText(text, &shape);
    return shape;
}

TextShape measureRichContent(const RichContent& content)
{
    TextShape shape;
    measureText(content.text(), &shape);
    const QList<int> runs = content.runFormats();
    QList<bool> used(content.formats().size(), false);
    for (qsizetype i = 0; i < runs.size(); ++i) {
        used[runs[i]] = true;
        if (i > 0 && runs[i] != runs[i - 1])
            ++shape.formatChanges;
    }
    // A font engine for each face, size, weight and slant.
    QSet<QString> fonts;
    for (qsizetype i = 0; i < used.size(); ++i) {
        if (!used[i])
            continue;
        const QTextCharFormat& f = content.formats().at(i);
        fonts.insert(f.fontFamilies().toStringList().join(u',') + u'|' + QString::number(f.fontPointSize())
                     + u'|' + QString::number(f.fontWeight()) + u'|' + QString::number(f.fontItalic()));
    }
    shape.fonts = std::max<qsizetype>(fonts.size(), 1);
    return shape;
}

bool withinLimits(const TextShape& shape, const QString& path, QString* error)
{
    const QString passed = limitPassed(shape);
    if (passed.isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("Súbor %1 %2.").arg(path, passed);
    return false;
}

} // namespace pr::richtext
