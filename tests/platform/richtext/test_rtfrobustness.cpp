// Damaged, truncated and hostile RTF: the reader must come back, with what
// it could read, and never crash or hang. Run under a sanitizer build to
// catch the quiet faults too.

#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include "richtextfixture.h"

#include <QDirIterator>
#include <QRandomGenerator>

#include <cctype>

namespace pr::richtext {
namespace {

// Parses into a throwaway document and keeps only its plain text; whether the read succeeded is
// not returned, so a failed read gives empty or partial text.
QString readText(QByteArrayView rtf)
{
    QTextDocument doc;
    readRtf(rtf, &doc);
    return plainText(doc);
}

// Builds the byte string of unit copied the given number of times, for the long runs of braces,
// letters, digits and control words the hostile cases need.
QByteArray repeated(const char* unit, int times)
{
    return QByteArray(unit).repeated(times);
}

// Cuts every input at each byte offset, from empty to whole, and reads each cut; one input is a
// freshly written document with colour, bold, italic, a tab and characters outside cp1250, and the
// rest are the shipped samples.
TEST(RtfRobustness, EveryPrefixOfEverySampleReads)
{
    QTextDocument written;
    build(written, {{Qt::AlignHCenter, {colored(bold(run(QStringLiteral("Žltý kôň Ж😀"))), 0x123456)}},
                    {Qt::AlignRight, {italic(run(QStringLiteral("úpäl\tďalej"), QStringLiteral("Arial"), 8))}}});
    QList<QByteArray> inputs{writeRtf(written)};
    for (const char* name : {"plain-tahoma.rtf", "formatted.rtf", "unicode-and-destinations.rtf"})
        inputs.append(readAll(samplePath(QString::fromLatin1(name))));

    for (const QByteArray& full : inputs) {
        // The text of the uncut input, which each cut's text is compared against.
        const QString whole = readText(full);
        for (qsizetype n = 0; n <= full.size(); ++n) {
            QTextDocument doc;
            const bool read = readRtf(QByteArrayView(full).first(n), &doc);
            // Fewer than five bytes cannot hold the "{\rtf" header and must fail; from five bytes
            // on, every cut must succeed, even one that ends inside a control word or an escape.
            ASSERT_EQ(read, n >= 5) << "prefix " << n;
            // A prefix gives a start of the whole text, unless the cut falls
            // inside a number, which then means another character or size.
            const bool inNumber = n < full.size() && (std::isdigit(static_cast<unsigned char>(full[n])) || full[n] == '-');
            // A cut between the halves of a surrogate pair leaves a
            // replacement character.
            QString text = plainText(doc);
            // Only the last character is dropped, and only when it is the replacement character;
            // any other mismatch still fails the prefix check.
            if (text.endsWith(QChar::ReplacementCharacter))
                text.chop(1);
            if (!inNumber) {
                ASSERT_TRUE(whole.startsWith(text)) << "prefix " << n << ": " << text.toStdString();
            }
        }
    }
}

// One hostile input with the text it must read to; when checkText is false, only a successful
// return and the absence of a fault are checked, and expected stays empty.
struct HostileCase {
    const char* name;
    QByteArray rtf;
    QString expected;   // the text, when the case pins it
    bool checkText;
};

QList<HostileCase> hostileCases()
{
    // The middle letter sits 100001 groups deep; alongside the 50-group case, which reads in full,
    // this pins that text beyond the reader's nesting limit is dropped while the letters on both
    // sides survive.
    const QByteArray deep = "{\\rtf1 a" + repeated("{", 100000) + "b" + repeated("}", 100000) + "c}";
    QByteArray junk = "{\\rtf1 ";
    // A fixed seed keeps both random inputs the same on every run, so a failure reproduces.
    QRandomGenerator random(1250);
    for (int i = 0; i < 200000; ++i)
        junk.append(char(random.bounded(256)));
    QByteArray junkControls = "{\\rtf1 ";
    // Characters an RTF parser reacts to, plus two high bytes, so the random stream keeps forming
    // groups, escapes and control words with parameters; sizeof minus one leaves out the
    // terminating null.
    const char alphabet[] = "\\{}'*0123456789-abuclfsinpr ;\x9a\xe8";
    for (int i = 0; i < 200000; ++i)
        junkControls.append(alphabet[random.bounded(int(sizeof alphabet - 1))]);
    return {
        {"unclosed groups", "{\\rtf1 a{\\b b{\\i c{{{{", QStringLiteral("abc"), true},
        {"extra closing braces end the document", "{\\rtf1 a}}}}}b", QStringLiteral("a"), true},
        {"only the header", "{\\rtf", QString(), true},
        {"empty document", "{\\rtf1}", QString(), true},
        {"huge unicode numbers", "{\\rtf1 \\u99999999999999999999999?x\\u-99999999999?y\\u1114112?z}",
         QStringLiteral("\uFFFDx\uFFFDy\uFFFDz"), true},
        {"huge sizes, colours and fonts", "{\\rtf1 \\fs99999999999 a\\cf99999999 b\\f-5 c\\f999999999 d\\deff-3 e}",
         QStringLiteral("abcde"), true},
        {"huge replacement counts", "{\\rtf1\\uc999999999 \\u268 abc}d", QStringLiteral("Č"), true},
        {"binary longer than the input", "{\\rtf1 a\\bin999999999999 bcd}", QStringLiteral("a"), true},
        {"negative binary length", "{\\rtf1 a\\bin-5 b}", QStringLiteral("ab"), true},
        {"cut escapes", "{\\rtf1 a\\'", QStringLiteral("a"), true},
        {"bad hex escape", "{\\rtf1 a\\'zz\\'4}", QStringLiteral("azz"), true},
        {"backslash at the end", "{\\rtf1 a\\", QStringLiteral("a"), true},
        {"control word of 100000 letters", "{\\rtf1 a\\" + repeated("x", 100000) + " b}", QStringLiteral("ab"), true},
        {"parameter of 100000 digits", "{\\rtf1 a\\fs" + repeated("9", 100000) + " b}", QStringLiteral("ab"), true},
        {"ignorable marker at the top level", "{\\rtf1 a\\*\\stylesheet b}", QStringLiteral("ab"), true},
        {"50 nested groups are read in full", "{\\rtf1 a" + repeated("{", 50) + "b" + repeated("}", 50) + "c}",
         QStringLiteral("abc"), true},
        {"100000 nested groups: the deep text is dropped", deep, QStringLiteral("ac"), true},
        {"100000 nested groups left open", "{\\rtf1 a" + repeated("{\\b ", 100000) + "b", QStringLiteral("a"), true},
        {"100000 nested ignorable groups", "{\\rtf1 a" + repeated("{\\*", 100000) + repeated("}", 100000) + "b}",
         QStringLiteral("ab"), true},
        {"100000 font table entries", "{\\rtf1{\\fonttbl" + repeated("{\\f1\\fcharset238 X;}", 100000) + "}\\f1 a}",
         QStringLiteral("a"), true},
        {"100000 paragraphs", "{\\rtf1 " + repeated("\\par", 100000) + "}", QStringLiteral("\r\n").repeated(99999), true},
        {"random bytes", junk, QString(), false},
        {"random control words", junkControls, QString(), false},
    };
}

// EXPECT lets the later cases run after a failing one; every case must report success, whether or
// not its text is pinned.
TEST(RtfRobustness, HostileInputFinishes)
{
    for (const HostileCase& c : hostileCases()) {
        QTextDocument doc;
        EXPECT_TRUE(readRtf(c.rtf, &doc)) << c.name;
        if (c.checkText) {
            EXPECT_EQ(plainText(doc), c.expected) << c.name;
        }
    }
}

// Inputs the fuzzer found interesting; each must read without a fault.
TEST(RtfRobustness, FuzzCorpusReads)
{
    // Each file is only read and the result is ignored, so this test fails only by a fault, a hang
    // or an empty corpus.
    QDirIterator it(dataPath(QStringLiteral("corpus")), QDir::Files);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QTextDocument doc;
        readRtf(readAll(path), &doc);
        ++files;
    }
    // Without this check, a missing or empty corpus folder would let the test pass having read
    // nothing.
    EXPECT_GT(files, 0) << "the corpus is missing";
}

} // namespace
} // namespace pr::richtext
