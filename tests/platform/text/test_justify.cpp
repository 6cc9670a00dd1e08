/*
 * Checks RIGHTJUSTIFY and LEFTJUSTIFY, which pad text to a width with a fill string or cut it to
 * its leftmost characters when it is too long.
 */
#include "platform/text/justify.h"

#include <gtest/gtest.h>

namespace pr::text {
namespace {

struct JustifyCase {
    const char16_t* text;
    int width;
    const char16_t* fill;
    const char16_t* right;
    const char16_t* left;
};

TEST(Justify, TableOfCases)
{
    // Padding adds one fill copy for each missing position, so a two-character fill doubles the
    // added length: 'ľ' at width 3 gets two copies of 'ab' and becomes five characters long. A
    // width of zero or less yields empty text.
    const JustifyCase cases[] = {
        {u"5", 3, u" ", u"  5", u"5  "},
        {u"12345", 3, u" ", u"123", u"123"},     // both keep the leftmost
        {u"", 2, u"0", u"00", u"00"},
        {u"ab", 4, u"*", u"**ab", u"ab**"},
        {u"čaj", 3, u"*", u"čaj", u"čaj"},       // exactly as wide: unchanged
        {u"ľ", 3, u"ab", u"ababľ", u"ľabab"},    // a longer fill is repeated whole
        {u"š", 3, u"", u"  š", u"š  "},          // empty fill counts as a blank
        {u"žaba", 0, u" ", u"", u""},
        {u"žaba", -2, u" ", u"", u""},
        {u"", 0, u" ", u"", u""},
        {u"01", 6, u"0", u"000001", u"010000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + " / " + std::to_string(c.width));
        EXPECT_EQ(RIGHTJUSTIFY(c.text, c.width, c.fill), QString::fromUtf16(c.right));
        EXPECT_EQ(LEFTJUSTIFY(c.text, c.width, c.fill), QString::fromUtf16(c.left));
    }
    // Without a fill argument a blank is used.
    EXPECT_EQ(RIGHTJUSTIFY(u"5", 3), QStringLiteral("  5"));
    EXPECT_EQ(LEFTJUSTIFY(u"ô", 2), QStringLiteral("ô "));
}

} // namespace
} // namespace pr::text
