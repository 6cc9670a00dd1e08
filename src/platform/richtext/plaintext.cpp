/*
 * Converts between QTextDocument and plain text with CR LF line ends. plainText walks the blocks,
 * while setPlainText and loadTextFile normalize line ends to LF and insert through replaceContent,
 * where insertText opens a block at each LF. loadTextFile reads cp1250 and measures the text
 * against the editor limits before the document is touched.
 */
#include "platform/richtext/plaintext.h"

#include "platform/richtext/editorlimits.h"
#include "platform/richtext/richcontent.h"
#include "platform/text/cp1250.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace pr::richtext {

QString plainText(const QTextDocument& document)
{
    QString out;
    // A rough bound: characterCount already counts one character per block end, blockCount adds
    // the second of each CR LF.
    out.reserve(document.characterCount() + document.blockCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The separator goes between blocks only: paragraphs "a" and "b" give "a\r\nb".
        if (block != document.begin())
            out += QLatin1StringView("\r\n");
        for (const QChar c : block.text()) {
            if (c == QChar::LineSeparator)
                out += QLatin1StringView("\r\n");
            else if (c != QChar::ObjectReplacementCharacter)
                out += c;
        }
    }
    return out;
}

namespace {

QString withLineFeeds(const QString& text)
{
    QString normal = text;
    // CR LF must go first: replacing a lone CR first would turn "a\r\nb" into two line ends,
    // "a\n\nb".
    normal.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    normal.replace(u'\r', u'\n');
    return normal;
}

void setNormalText(QTextDocument* document, const QString& normal)
{
    replaceContent(document, [&normal](QTextCursor& cursor) { cursor.insertText(normal); });
}

} // namespace

void setPlainText(QTextDocument* document, const QString& text)
{
    if (document)
        setNormalText(document, withLineFeeds(text));
}

bool loadTextFile(const QString& path, QTextDocument* document, QString* error)
{
    QString text;
    if (!pr::text::readCp1250File(path, &text, error, kMaxImportBytes))
        return false;
    // Normalized before measuring, so the counts match the blocks insertText will build.
    text = withLineFeeds(text);
    if (!withinLimits(measurePlainText(text), path, error))
        return false;
    setNormalText(document, text);
    return true;
}

bool saveTextFile(const QString& path, const QTextDocument& document, QString* error)
{
    return pr::text::writeCp1250File(path, plainText(document), error);
}

} // namespace pr::richtext
