/*
 * Checks that writeRtf never emits a double-quote byte, so its RTF survives the stored form, in
 * which quotes are swapped, and reads back to the same text. toStoredForm and fromStoredForm model
 * that swap, and textOf reads RTF and returns its plainText.
 */
#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace pr::richtext {
namespace {

// The rich-text columns keep every single quote as a double quote and turn
// every double quote back when read.
QByteArray toStoredForm(QByteArray rtf)
{
    return rtf.replace('\'', '"');
}
QByteArray fromStoredForm(QByteArray stored)
{
    // Because the written RTF holds no '"', every '"' in the stored form started as '\'', so this
    // swap restores the bytes exactly.
    return stored.replace('"', '\'');
}

QString textOf(const QByteArray& rtf)
{
    QTextDocument doc;
    EXPECT_TRUE(readRtf(rtf, &doc));
    return plainText(doc);
}

TEST(RtfQuotes, DoubleQuoteIsEscapedSoTheStoredFormIsLossless)
{
    const QString cases[] = {
        QStringLiteral("Mesto \"Nové Zámky\" a 'Staré' mesto"),
        QStringLiteral("\"\"''\"'"),
        QStringLiteral("Žiadne úvodzovky, len ľščťžýáíé"),
        QStringLiteral("Koniec na úvodzovku\""),
    };
    for (const QString& text : cases) {
        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("Tahoma"), 10));
        QTextCursor cursor(&doc);
        cursor.insertText(text);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // The bold run makes the writer emit format changes around quoted text as well.
        cursor.insertText(QStringLiteral(" \"tučné\""), bold);

        const QByteArray rtf = writeRtf(doc);
        EXPECT_FALSE(rtf.contains('"')) << rtf.constData();
        EXPECT_EQ(textOf(rtf), text + QStringLiteral(" \"tučné\"")) << "read back as written";
        EXPECT_EQ(textOf(fromStoredForm(toStoredForm(rtf))), text + QStringLiteral(" \"tučné\""))
            << "read back from the stored form: " << rtf.constData();
    }
}

TEST(RtfQuotes, DoubleQuoteIsWrittenAsItsCodePageEscape)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("a\"b"));
    // The escape \'22 itself contains a single quote, which the stored form turns into '"' and
    // then back again.
    EXPECT_TRUE(writeRtf(doc).contains("a\\'22b"));
}

} // namespace
} // namespace pr::richtext
