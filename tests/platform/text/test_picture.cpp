/*
 * Checks Picture, a numeric edit mask in which each 9 is a digit position, a point marks the
 * decimals, and blanks or commas separate groups. format right-aligns a value in the mask's width
 * and rounds half away from zero. It shows a separator only between digits and places a minus just
 * left of the first digit, even in a separator slot. A value that does not fit, or that is not a
 * plain decimal, comes out as the mask with every 9 replaced by an asterisk. parse reads typed
 * text back into a plain decimal with the requested decimals.
 */
#include "platform/text/picture.h"

#include "platform/text/money.h"

#include <gtest/gtest.h>

#include <limits>

namespace pr::text {
namespace {

struct FormatCase {
    const char16_t* picture;
    const char16_t* value;
    const char16_t* expected;
};

TEST(PictureFormat, TableOfPicturesAndValues)
{
    // The first mask holds 11 integer digits, so 99999999999.99 fits exactly. 99999999999.995
    // rounds to twelve digits and -99999999999 leaves no slot for the minus, so both overflow.
    // 999.995 rounds to 1000.00 and gains a separator. Text with letters, inner blanks or nothing
    // at all also overflows.
    const FormatCase cases[] = {
        {u"99 999 999 999.99", u"1234567.5",     u"     1 234 567.50"},
        {u"99 999 999 999.99", u"-1234567.5",    u"    -1 234 567.50"},
        {u"99 999 999 999.99", u"0",             u"             0.00"},
        {u"99 999 999 999.99", u"0.5",           u"             0.50"},
        {u"99 999 999 999.99", u"-0.5",          u"            -0.50"},
        {u"99 999 999 999.99", u".005",          u"             0.01"},
        {u"99 999 999 999.99", u"-0.004",        u"             0.00"}, // no "-0.00"
        {u"99 999 999 999.99", u"999.995",       u"         1 000.00"}, // carry into a new group
        {u"99 999 999 999.99", u"99999999999.99", u"99 999 999 999.99"},
        {u"99 999 999 999.99", u"99999999999.995", u"** *** *** ***.**"},
        {u"99 999 999 999.99", u"-99999999999",  u"** *** *** ***.**"},  // no room for the minus
        {u"99 999 999 999.99", u"-9999999999",   u"-9 999 999 999.00"},
        {u"99 999 999 999.99", u"000123",        u"           123.00"},
        {u"9 999 999.99",      u"-123",          u"     -123.00"},     // minus in a blank separator
        {u"9 999 999.99",      u"-1234",         u"   -1 234.00"},
        {u"9 999 999.99",      u"12345678",      u"* *** ***.**"},
        {u"999 999 999.99",    u"1234.567",      u"      1 234.57"},
        {u"9 999 999 999",     u"1234.5",        u"        1 235"},
        {u"9 999 999 999",     u"-0.4",          u"            0"},
        {u"9,999,999,999.99",  u"1234567.5",     u"    1,234,567.50"},
        {u"9,999,999,999.99",  u"-12",           u"          -12.00"},
        {u"99 999 999 999.99", u"12abc",         u"** *** *** ***.**"},
        {u"99 999 999 999.99", u"",              u"** *** *** ***.**"},
        {u"9 999 999.99",      u"1 234",         u"* *** ***.**"},      // not a plain decimal
    };
    for (const auto& c : cases) {
        const Picture picture(c.picture);
        const QString out = picture.format(QStringView(c.value));
        EXPECT_EQ(out, QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.picture).toStdString() << " / "
            << QString::fromUtf16(c.value).toStdString();
        // Every output, overflow included, is exactly as wide as the mask.
        EXPECT_EQ(out.size(), picture.width());
    }
}

TEST(PictureFormat, MoneyAndDoubleGoThroughTheSameRules)
{
    const Picture picture(u"99 999 999 999.99");
    EXPECT_EQ(picture.format(Money::fromCents(-123456789)), QStringLiteral("    -1 234 567.89"));
    EXPECT_EQ(picture.format(1234567.5), QStringLiteral("     1 234 567.50"));
    // Money and double inputs share the same rounding: the double 1.005 gives 1.01, and negative
    // zero prints without a minus.
    EXPECT_EQ(picture.format(1.005), QStringLiteral("             1.01"));
    EXPECT_EQ(picture.format(-0.0), QStringLiteral("             0.00"));
    EXPECT_EQ(picture.format(1e30), QStringLiteral("** *** *** ***.**"));
    EXPECT_EQ(picture.format(std::numeric_limits<double>::quiet_NaN()),
              QStringLiteral("** *** *** ***.**"));
}

TEST(PictureShape, CountsPositions)
{
    const Picture picture(u"99 999 999 999.99");
    // Width counts every mask character, 17 here, while integer digits count only the 9s before
    // the point: 2+3+3+3 = 11.
    EXPECT_EQ(picture.width(), 17);
    EXPECT_EQ(picture.integerDigits(), 11);
    EXPECT_EQ(picture.decimals(), 2);
    EXPECT_EQ(Picture(u"9 999 999 999").decimals(), 0);
}

struct ParseCase {
    const char16_t* picture;
    const char16_t* typed;
    int decimals;
    std::optional<const char16_t*> expected;
};

TEST(PictureParse, TableOfTypedTexts)
{
    // In a blank-grouped mask, a comma can be the decimal mark, so ',5' reads as 0.50. In a
    // comma-grouped mask the comma groups thousands, so '1,234' reads as 1234.00 there. A blank
    // may follow the minus. The result is rounded to the requested decimals, with -1 meaning the
    // mask's own two. Parsing fails when the result needs more integer digits than the mask has,
    // as 99999999999.999 does after rounding.
    const ParseCase cases[] = {
        {u"99 999 999 999.99", u"1 234 567,5",     2, u"1234567.50"},
        {u"99 999 999 999.99", u"1234567.5",       2, u"1234567.50"},
        {u"99 999 999 999.99", u"  -12 ",          2, u"-12.00"},
        {u"99 999 999 999.99", u"- 12",            2, u"-12.00"},
        {u"99 999 999 999.99", u"1,234,567.5",     2, u"1234567.50"},
        {u"99 999 999 999.99", u",5",              2, u"0.50"},
        {u"99 999 999 999.99", u"0,125",           2, u"0.13"},
        {u"99 999 999 999.99", u"-0,001",          2, u"0.00"},
        {u"99 999 999 999.99", u"12",              0, u"12"},
        {u"99 999 999 999.99", u"12,5",            0, u"13"},
        {u"99 999 999 999.99", u"12,5",           -1, u"12.50"},   // the picture's decimals
        {u"99 999 999 999.99", u"99999999999",     2, u"99999999999.00"},
        {u"99 999 999 999.99", u"100000000000",    2, std::nullopt},
        {u"99 999 999 999.99", u"99999999999.999", 2, std::nullopt}, // rounds past the picture
        {u"99 999 999 999.99", u"00000000000012",  2, u"12.00"},
        {u"9,999,999,999.99",  u"1,234",           2, u"1234.00"},  // comma groups here
        {u"9,999,999,999.99",  u"1,234.5",         2, u"1234.50"},
        {u"9 999 999.99",      u"12345678",        2, std::nullopt},
        {u"99 999 999 999.99", u"",                2, std::nullopt},
        {u"99 999 999 999.99", u"-",               2, std::nullopt},
        {u"99 999 999 999.99", u"1.2.3",           2, std::nullopt},
        {u"99 999 999 999.99", u"12 €",            2, std::nullopt},
        {u"99 999 999 999.99", u"1-2",             2, std::nullopt},
        {u"99 999 999 999.99", u"dvanásť",         2, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = Picture(c.picture).parse(c.typed, c.decimals);
        SCOPED_TRACE(QString::fromUtf16(c.picture).toStdString() + " / "
                     + QString::fromUtf16(c.typed).toStdString());
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(*parsed, QString::fromUtf16(*c.expected));
        }
    }
}

TEST(PictureParse, WhatIsShownReadsBack)
{
    const Picture picture(u"9,999,999,999.99");
    for (const char16_t* value : {u"-1234567.89", u"0.05", u"9999999999.99", u"-1.00"}) {
        // Formatting and then parsing returns the original plain decimal, so a shown value can be
        // edited and read back unchanged.
        const auto back = picture.parse(picture.format(QStringView(value)), 2);
        ASSERT_TRUE(back.has_value()) << QString::fromUtf16(value).toStdString();
        EXPECT_EQ(*back, QString::fromUtf16(value));
    }
}

TEST(FormatPlain, DecimalsWithoutPicture)
{
    // formatPlain rounds to the given decimals without a mask. Surrounding blanks and leading
    // zeros drop, -12.5 rounds to -13, a zero result loses its minus, and non-numeric text gives
    // empty text.
    EXPECT_EQ(formatPlain(u"12", 0), QStringLiteral("12"));
    EXPECT_EQ(formatPlain(u"12", 2), QStringLiteral("12.00"));
    EXPECT_EQ(formatPlain(u"12.5", 2), QStringLiteral("12.50"));
    EXPECT_EQ(formatPlain(u"12.5", 0), QStringLiteral("13"));
    EXPECT_EQ(formatPlain(u"-12.5", 0), QStringLiteral("-13"));
    EXPECT_EQ(formatPlain(u"-0.001", 2), QStringLiteral("0.00"));
    EXPECT_EQ(formatPlain(u" 007.10 ", 1), QStringLiteral("7.1"));
    EXPECT_EQ(formatPlain(u"šesť", 2), QString());
}

} // namespace
} // namespace pr::text
