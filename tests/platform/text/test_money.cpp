/*
 * Checks Money, an amount kept as a qint64 count of cents. Typed text goes through parse, which
 * accepts a comma or point decimal mark and blank or comma thousands groups. Database text goes
 * through the stricter fromDecimalText, and doubles go through fromDouble. Arithmetic, ordering,
 * conversion to crowns at the SK_PER_EUR rate and the text forms toPlain, toSqlText and str are
 * all checked on exact cent values, up to the qint64 limits.
 */
#include "platform/text/money.h"

#include <gtest/gtest.h>

#include <limits>

namespace pr::text {
namespace {

struct ParseCase {
    const char16_t* text;
    std::optional<qint64> cents;
};

TEST(MoneyParse, TableOfTypedAmounts)
{
    // Without a point, a single comma is the decimal mark and several commas group thousands. A
    // third decimal is accepted only when it is zero, so '12.500' gives 1250 cents and '12.505'
    // fails. The last four cases mark the qint64 bounds: the maximum reads back, and one cent more
    // fails.
    const ParseCase cases[] = {
        {u"1234.5", 123450},
        {u"1234,50", 123450},
        {u"-12", -1200},
        {u"+7", 700},
        {u"  1 234 567.89 ", 123456789},
        {u"1\u00A0234,5", 123450},          // no-break space from a copied cell
        {u"1,234,567.89", 123456789},
        {u"1,234,567", 123456700},        // several commas group thousands
        {u"0,05", 5},
        {u"-0.05", -5},
        {u".5", 50},
        {u"5.", 500},
        {u"-0", 0},
        {u"12.500", 1250},                  // extra zeros are harmless
        {u"12.505", std::nullopt},          // a third real decimal is not money
        {u"1,23.5", std::nullopt},          // broken thousands group
        {u"1.234,56", std::nullopt},
        {u"1.2.3", std::nullopt},
        {u"12,5,0", std::nullopt},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"-", std::nullopt},
        {u".", std::nullopt},
        {u"12a", std::nullopt},
        {u"€12", std::nullopt},
        {u"--5", std::nullopt},
        {u"5-", std::nullopt},
        {u"1e3", std::nullopt},
        {u"92233720368547758.07", std::numeric_limits<qint64>::max()},
        {u"-92233720368547758.08", std::numeric_limits<qint64>::min()},
        {u"92233720368547758.08", std::nullopt},
        {u"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto m = Money::parse(c.text);
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        ASSERT_EQ(m.has_value(), c.cents.has_value());
        if (m) {
            EXPECT_EQ(m->cents(), *c.cents);
        }
    }
}

TEST(MoneyFromDouble, RoundsHalfAwayFromZeroAsTheValueReads)
{
    // Rounding follows the decimal reading of the double rather than its binary value: 1.005 is
    // stored slightly below 1.005 yet gives 101 cents, and 2.675 gives 268. Values beyond the
    // range clamp to the qint64 limits, and NaN gives zero.
    const std::pair<double, qint64> cases[] = {
        {1.005, 101}, {-1.005, -101}, {0.125, 13}, {-0.125, -13}, {2.675, 268},
        {0.004, 0},   {-0.004, 0},    {1234.5, 123450}, {0.1 + 0.2, 30},
        {1e20, std::numeric_limits<qint64>::max()}, {-1e20, std::numeric_limits<qint64>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [value, cents] : cases)
        EXPECT_EQ(Money::fromDouble(value).cents(), cents) << value;
}

TEST(MoneyFromDecimalText, DatabaseTexts)
{
    // Database text takes only a point decimal mark with an optional sign and surrounding blanks.
    // Digits past the cents round half away from zero, so 12.3450 gives 1235 and -12.3449 gives
    // -1234. Exponents, commas and inner blanks fail.
    const ParseCase cases[] = {
        {u"12.50", 1250}, {u"-0.05", -5}, {u"0", 0}, {u" 7 ", 700},
        {u"12.3450", 1235}, {u"-12.3449", -1234}, {u"100", 10000},
        {u"1e3", std::nullopt}, {u"1,5", std::nullopt}, {u"1 000", std::nullopt},
        {u"", std::nullopt}, {u"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto m = Money::fromDecimalText(c.text);
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        ASSERT_EQ(m.has_value(), c.cents.has_value());
        if (m) {
            EXPECT_EQ(m->cents(), *c.cents);
        }
    }
}

TEST(MoneyArithmetic, ExactSumsAndOrdering)
{
    // Ten times 0.10 is exactly 1.00, the case doubles get wrong.
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += Money::fromCents(10);
    EXPECT_EQ(sum, Money::fromCents(100));

    const Money a = Money::fromCents(1250);
    const Money b = Money::fromCents(-75);
    EXPECT_EQ((a + b).cents(), 1175);
    EXPECT_EQ((a - b).cents(), 1325);
    EXPECT_EQ((-a).cents(), -1250);
    EXPECT_EQ((a * 3).cents(), 3750);
    EXPECT_EQ((3 * b).cents(), -225);
    Money c = a;
    c -= a;
    EXPECT_TRUE(c.isZero());
    // Ordering compares cent values, so -0.75 is less than 12.50.
    EXPECT_LT(b, a);
    EXPECT_GE(a, a);
    EXPECT_NE(a, b);
}

TEST(MoneyCrowns, ExactRateRoundedHalfAwayFromZero)
{
    struct Case {
        qint64 euroCents, crownCents, wholeCrownCents;
    };
    // Each row traces one euro amount. For 1.00 euro times 30.126, the result is 30.126 Sk: 3013
    // cents to the cent and 3000 in whole crowns. For 20.00 euro the result is 602.52 Sk, which
    // rounds up to 603 whole crowns.
    const Case cases[] = {
        {100, 3013, 3000},           // 30.126 Sk
        {-100, -3013, -3000},
        {1000, 30126, 30100},        // 301.26 Sk
        {1, 30, 0},                  // 0.30126 Sk
        {50, 1506, 1500},            // 15.063 Sk
        {166, 5001, 5000},           // 50.00916 Sk
        {2000, 60252, 60300},        // 602.52 Sk
        {16597, 500001, 500000},     // 5000.01222 Sk
        // 23.49828 Sk: whole crowns from the exact product (23), not from
        // the cent-rounded 23.50 (which would give 24).
        {78, 2350, 2300},
        {-78, -2350, -2300},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        const Money m = Money::fromCents(c.euroCents);
        EXPECT_EQ(m.toCrowns().cents(), c.crownCents) << c.euroCents;
        EXPECT_EQ(m.toWholeCrowns().cents(), c.wholeCrownCents) << c.euroCents;
    }
    // Pins the rate that the crown cases above depend on.
    EXPECT_EQ(SK_PER_EUR.numerator, 30126);
    EXPECT_EQ(SK_PER_EUR.denominator, 1000);
}

TEST(MoneyText, PlainSqlAndFixedWidth)
{
    EXPECT_EQ(Money::fromCents(123450).toPlain(), QStringLiteral("1234.50"));
    EXPECT_EQ(Money::fromCents(-5).toPlain(), QStringLiteral("-0.05"));
    EXPECT_EQ(Money::fromCents(0).toPlain(), QStringLiteral("0.00"));
    // The minimum cent count has no positive counterpart in qint64, yet it still prints its full
    // magnitude.
    EXPECT_EQ(Money::fromCents(std::numeric_limits<qint64>::min()).toPlain(),
              QStringLiteral("-92233720368547758.08"));

    // SQL text is right-aligned in 15 positions.
    EXPECT_EQ(Money::fromCents(123450).toSqlText(), QStringLiteral("        1234.50"));
    EXPECT_EQ(Money::fromCents(-5).toSqlText(), QStringLiteral("          -0.05"));

    const Money m = Money::fromCents(123455);
    // str(width, decimals) rounds half away from zero: 1234.55 becomes 1234.6 with one decimal and
    // 1235 with none, -1.49 becomes -1, and -0.49 becomes 0 without a minus.
    EXPECT_EQ(m.str(10, 2), QStringLiteral("   1234.55"));
    EXPECT_EQ(m.str(10, 1), QStringLiteral("    1234.6"));
    EXPECT_EQ(m.str(10, 0), QStringLiteral("      1235"));
    EXPECT_EQ(m.str(10, 4), QStringLiteral(" 1234.5500"));
    EXPECT_EQ(Money::fromCents(-149).str(5, 0), QStringLiteral("   -1"));
    EXPECT_EQ(Money::fromCents(-49).str(5, 0), QStringLiteral("    0"));
    // A result wider than the width becomes all asterisks, and a width of 0 means no padding.
    EXPECT_EQ(m.str(6, 2), QStringLiteral("******"));
    EXPECT_EQ(m.str(7, 2), QStringLiteral("1234.55"));
    EXPECT_EQ(m.str(0, 2), QStringLiteral("1234.55"));
}

} // namespace
} // namespace pr::text
