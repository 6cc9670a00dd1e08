// Files past what an editor holds are refused before the document is
// touched, each with a message naming the limit it passes; files at the
// limits load.

#include "platform/richtext/editorlimits.h"
#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtffile.h"

#include "richtextfixture.h"

#include <QTemporaryDir>

namespace pr::richtext {
namespace {

QByteArray times(const QByteArray& piece, qsizetype count)
{
    return piece.repeated(count);
}

// A font table of `count` faces and a word in each.
QByteArray rtfWithFonts(int count)
{
    QByteArray rtf = "{\\rtf1{\\fonttbl";
    for (int f = 0; f < count; ++f)
        rtf += "{\\f" + QByteArray::number(f) + "\\fcharset238 Font" + QByteArray::number(f) + ";}";
    rtf += "}";
    for (int f = 0; f < count; ++f)
        rtf += "\\f" + QByteArray::number(f) + " slovo ";
    return rtf + "}";
}

class EditorLimits : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
    static bool load(const QString& path, QTextDocument* doc, QString* error)
    {
        return path.endsWith(u".txt") ? loadTextFile(path, doc, error) : loadRtfFile(path, doc, error);
    }

    QTemporaryDir dir;
};

TEST_F(EditorLimits, AFilePastALimitIsRefusedNamingItAndTheTextStays)
{
    static_assert(kMaxLines == 100000 && kMaxCharacters == 500000 && kMaxFormatChanges == 100000
                      && kMaxFonts == 200 && kMaxUnbroken == 1000,
                  "the expected messages below name these limits");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* passed;
    } cases[] = {
        {"riadky.txt", times("\r\n", 100000), "má 100001 riadkov, najviac môže mať 100000"},
        {"odseky.rtf", "{\\rtf1 " + times("\\par a", 100000) + "}", "má 100001 riadkov, najviac môže mať 100000"},
        // Line breaks inside a paragraph are lines as well.
        {"zlomy.rtf", "{\\rtf1 " + times("a\\line ", 100000) + "}", "má 100001 riadkov, najviac môže mať 100000"},
        {"znaky.txt", times("ab ", 166667), "má 500001 znakov, najviac môže mať 500000"},
        {"znaky.rtf", "{\\rtf1 " + times("ab\\tab ", 166667) + "}", "má 500001 znakov, najviac môže mať 500000"},
        {"formaty.rtf", "{\\rtf1 " + times("\\b a\\b0 b", 50001) + "}",
         "má 100001 zmien formátu, najviac môže mať 100000"},
        {"pisma.rtf", rtfWithFonts(201), "má 201 rôznych písiem (druh, veľkosť, rez), najviac môže mať 200"},
        {"slovo.txt", "Na zaciatku " + QByteArray(1001, 'w') + " a na konci",
         "má slovo dlhé 1001 znakov (bez miesta na zalomenie riadku), najviac môže mať 1000"},
        // A word goes on across changes of format, and a no-break space
        // (0xA0 in code page 1250) does not end it.
        {"slovo.rtf", "{\\rtf1 " + times("\\b wwwww\\b0 wwwww", 100) + "w}",
         "má slovo dlhé 1001 znakov (bez miesta na zalomenie riadku), najviac môže mať 1000"},
        {"spojene.txt", times("ww\xa0", 333) + "ww",
         "má slovo dlhé 1001 znakov (bez miesta na zalomenie riadku), najviac môže mať 1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("nezmenený"));
        const QString path = write(QString::fromLatin1(c.name), c.bytes);
        QString error;
        EXPECT_FALSE(load(path, &doc, &error));
        EXPECT_EQ(error, QStringLiteral("Súbor %1 %2.").arg(path, QString::fromUtf8(c.passed)));
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("nezmenený"));
    }
}

TEST_F(EditorLimits, AFileAtTheLimitsLoads)
{
    const struct {
        const char* name;
        QByteArray bytes;
        int blocks;
    } cases[] = {
        {"riadky.txt", times("\r\n", 99999), 100000},
        {"pisma.rtf", rtfWithFonts(200), 1},
        {"slovo.txt", "Na zaciatku " + QByteArray(1000, 'w') + " a na konci", 1},
        {"slovo.rtf", "{\\rtf1 " + times("\\b wwwww\\b0 wwwww", 100) + "}", 1},
        // A stretch without spaces that the line may break in (after each
        // hyphen) is no word as long as the stretch.
        {"pomlcky.txt", times("ab-", 1000), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        QString error;
        EXPECT_TRUE(load(write(QString::fromLatin1(c.name), c.bytes), &doc, &error)) << error.toStdString();
        EXPECT_EQ(doc.blockCount(), c.blocks);
    }
}

} // namespace
} // namespace pr::richtext
