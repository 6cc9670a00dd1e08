/*
 * Checks val, which reads the number at the start of a text, and the fixed-width writers
 * defaultNumberText and str. val skips leading blanks and tabs, takes an optional sign and digits
 * with one point or comma as the decimal mark, stops at the first other character and gives 0 when
 * no digit follows.
 */
#include "platform/text/numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace pr::text {
namespace {

TEST(Val, NumberAtTheStartOfTheText)
{
    // '1,234.5' reads as 1.234 because the comma is the decimal mark and the point after it ends
    // the number; '1e3' reads as 1 because no exponent is taken.
    const std::pair<const char16_t*, double> cases[] = {
        {u"12abc", 12},   {u"abc", 0},      {u" -3.5", -3.5}, {u"3,25 €", 3.25},
        {u"+7", 7},       {u"\t 42", 42},   {u".5", 0.5},     {u"-.5", -0.5},
        {u"5.", 5},       {u"5.x", 5},      {u"1,234.5", 1.234}, {u"1e3", 1},
        {u"- 3", 0},      {u"-", 0},        {u".", 0},        {u"", 0},
        {u"007", 7},      {u"12 34", 12},   {u"-0", 0},       {u"čísло 5", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(val(text), expected) << QString::fromUtf16(text).toStdString();
}

TEST(DefaultNumberText, TenPositions)
{
    // defaultNumberText right-aligns in ten positions and shows two decimals only for a fractional
    // value, so 3.125 becomes 3.13. Negative zero loses its sign, a longer number grows past ten
    // rather than being cut, and infinity fills all ten positions with asterisks.
    EXPECT_EQ(defaultNumberText(5), QStringLiteral("         5"));
    EXPECT_EQ(defaultNumberText(-5), QStringLiteral("        -5"));
    EXPECT_EQ(defaultNumberText(3.25), QStringLiteral("      3.25"));
    EXPECT_EQ(defaultNumberText(3.5), QStringLiteral("      3.50"));
    EXPECT_EQ(defaultNumberText(3.125), QStringLiteral("      3.13"));
    EXPECT_EQ(defaultNumberText(-0.0), QStringLiteral("         0"));
    EXPECT_EQ(defaultNumberText(12345678901.0), QStringLiteral("12345678901"));
    EXPECT_EQ(defaultNumberText(std::numeric_limits<double>::infinity()), QStringLiteral("**********"));
}

TEST(Str, FixedWidthAndDecimals)
{
    // str rounds half away from zero on the decimal reading, so 2.675 gives 2.68, and -0.001 gives
    // 0.00 without a minus. An overflow or NaN gives asterisks, and width 0 means no padding.
    EXPECT_EQ(str(1234.5, 10, 2), QStringLiteral("   1234.50"));
    EXPECT_EQ(str(-1234.5, 10, 0), QStringLiteral("     -1235"));
    EXPECT_EQ(str(2.675, 6, 2), QStringLiteral("  2.68"));
    EXPECT_EQ(str(0.5, 3, 0), QStringLiteral("  1"));
    EXPECT_EQ(str(12345.0, 4, 0), QStringLiteral("****"));
    EXPECT_EQ(str(-0.001, 5, 2), QStringLiteral(" 0.00"));
    EXPECT_EQ(str(7, 0, 1), QStringLiteral("7.0"));
    EXPECT_EQ(str(std::numeric_limits<double>::quiet_NaN(), 4, 0), QStringLiteral("****"));
}

} // namespace
} // namespace pr::text
