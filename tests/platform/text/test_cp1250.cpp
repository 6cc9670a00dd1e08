/*
 * Checks the Windows-1250 conversion helpers and the file functions built on them. toCp1250 gives
 * one byte per character and reports, through an optional flag, whether every character was
 * representable. fromCp1250 converts back and turns undefined bytes into U+FFFD. The file tests
 * work in a temporary directory: they compare the raw bytes and the text read back, check that a
 * write overwrites, and check the Slovak error message for a path that cannot be opened.
 */
#include "platform/text/cp1250.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pr::text {
namespace {

// All Slovak letters with diacritics in each case; every one must exist in the code page.
const QString kSlovakLower = QStringLiteral("áäčďéíĺľňóôŕšťúýž");
const QString kSlovakUpper = QStringLiteral("ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ");

TEST(Cp1250, SlovakLettersAndEuroRoundTrip)
{
    for (const QString& text : {kSlovakLower, kSlovakUpper,
                                QStringLiteral("Rozpočet obce Žltá Ľubica: 1 250 € \r\n")}) {
        bool lossless = false;
        const QByteArray bytes = toCp1250(text, &lossless);
        EXPECT_TRUE(lossless) << text.toStdString();
        // Every test string is representable and has no surrogates, so the byte count equals the
        // QString length.
        EXPECT_EQ(bytes.size(), text.size()) << "one byte a letter";
        EXPECT_EQ(fromCp1250(bytes), text);
    }
}

TEST(Cp1250, KnownBytes)
{
    // Pins exact byte values for a few letters and the euro sign in both directions.
    EXPECT_EQ(toCp1250(u"šťžČľ€"), QByteArray("\x9A\x9D\x9E\xC8\xBE\x80"));
    EXPECT_EQ(fromCp1250("\x9A\x9D\x9E\xC8\xBE\x80"), QStringLiteral("šťžČľ€"));
    EXPECT_EQ(toCp1250(u"Ábc"), QByteArray("\xC1" "bc"));
}

TEST(Cp1250, CharactersOutsideBecomeQuestionMarks)
{
    bool lossless = true;
    // Cyrillic, a CJK letter, an emoji (surrogate pair) and a lone surrogate.
    const QString text = QStringLiteral("ž") + QChar(0x0416) + QChar(0x4E2D)
        + QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0xD800) + QStringLiteral("š");
    // The emoji's surrogate pair yields a single '?', so six characters give six bytes: two
    // letters around four question marks.
    EXPECT_EQ(toCp1250(text, &lossless), QByteArray("\x9E????\x9A"));
    EXPECT_FALSE(lossless);

    // The flag starts false from the previous call, so this lossless call must set it back to
    // true.
    toCp1250(u"čisté", &lossless);
    EXPECT_TRUE(lossless) << "the flag is set again on every call";
}

TEST(Cp1250, UndefinedBytesReadAsReplacementCharacter)
{
    // Each byte with no character in the code page reads as one U+FFFD, and an empty view reads as
    // an empty string.
    EXPECT_EQ(fromCp1250("a\x81" "b\x98"), QStringLiteral("a\uFFFDb\uFFFD"));
    EXPECT_EQ(fromCp1250(QByteArrayView()), QString());
}

// Each test gets its own temporary directory, which is removed when the fixture is destroyed.
class Cp1250File : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(Cp1250File, WritesBytesAndReadsThemBack)
{
    const QString text = QStringLiteral("Ťažký úľ\r\nčerešňa 5 €\r\n");
    QString error;
    ASSERT_TRUE(writeCp1250File(path("a.txt"), text, &error)) << error.toStdString();

    QFile raw(path("a.txt"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The file holds exactly the converted bytes, with the CR LF pairs kept as given.
    EXPECT_EQ(raw.readAll(), toCp1250(text));

    QString back;
    ASSERT_TRUE(readCp1250File(path("a.txt"), &back, &error));
    EXPECT_EQ(back, text);
}

TEST_F(Cp1250File, OverwritesAnExistingFile)
{
    // The shorter second write must leave nothing of the longer first content, so writing
    // truncates.
    ASSERT_TRUE(writeCp1250File(path("a.txt"), u"dlhý starý obsah súboru", nullptr));
    ASSERT_TRUE(writeCp1250File(path("a.txt"), u"nový", nullptr));
    QString back;
    ASSERT_TRUE(readCp1250File(path("a.txt"), &back, nullptr));
    EXPECT_EQ(back, QStringLiteral("nový"));
}

TEST_F(Cp1250File, ErrorsNameTheFileInSlovak)
{
    const QString missing = path("chýba/súbor.txt");
    QString text = QStringLiteral("nezmenený");
    QString error;
    // The subdirectory does not exist, so opening fails and the output text is left untouched.
    EXPECT_FALSE(readCp1250File(missing, &text, &error));
    EXPECT_EQ(error, QStringLiteral("Súbor sa nedá otvoriť: ") + missing);
    EXPECT_EQ(text, QStringLiteral("nezmenený"));

    error.clear();
    EXPECT_FALSE(writeCp1250File(missing, u"ľubovoľný", &error));
    EXPECT_EQ(error, QStringLiteral("Súbor sa nedá otvoriť: ") + missing);
    // A failed write leaves no file behind.
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
} // namespace pr::text
