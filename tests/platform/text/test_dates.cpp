/*
 * Checks the date and time text helpers. parseDate accepts day, month and a four-digit year joined
 * by a single kind of separator, slash or dot, with optional surrounding blanks; it rejects every
 * other shape and every impossible date. formatDate writes the two-digit dd/MM/yyyy form that
 * parseDate reads back. formatTime drops milliseconds, and lastDayOfMonth returns the day count as
 * text.
 */
#include "platform/text/dates.h"

#include <gtest/gtest.h>

namespace pr::text {
namespace {

struct DateCase {
    const char16_t* text;
    QDate expected; // invalid: rejected
};

TEST(ParseDate, TableOfTexts)
{
    // Day and month take one or two ASCII digits and the year exactly four. 2000 is a leap year
    // but 2100 is not, and year 1 is accepted while year 0 is rejected.
    const DateCase cases[] = {
        {u"05/03/2024", QDate(2024, 3, 5)},
        {u"5/3/2024", QDate(2024, 3, 5)},
        {u"05.03.2024", QDate(2024, 3, 5)},
        {u"  31/12/2023 ", QDate(2023, 12, 31)},
        {u"29/02/2024", QDate(2024, 2, 29)},
        {u"29/02/2000", QDate(2000, 2, 29)},
        {u"01/01/0001", QDate(1, 1, 1)},
        {u"31/02/2024", QDate()},
        {u"29/02/2023", QDate()},
        {u"29/02/2100", QDate()},
        {u"31/04/2024", QDate()},
        {u"00/01/2024", QDate()},
        {u"01/13/2024", QDate()},
        {u"01/00/2024", QDate()},
        {u"01/01/0000", QDate()},
        {u"01/01/24", QDate()},
        {u"01/01/20244", QDate()},
        {u"001/01/2024", QDate()},
        {u"01/01.2024", QDate()},
        {u"01-01-2024", QDate()},
        {u"2024/01/01", QDate()},
        {u"1 /1/2024", QDate()},
        {u"+1/1/2024", QDate()},
        {u"01/01/2024/", QDate()},
        {u"//", QDate()},
        {u"/", QDate()},
        {u"", QDate()},
        {u"dnes", QDate()},
        {u"٠١/٠١/٢٠٢٤", QDate()}, // digits of another script are not ours
    };
    for (const auto& c : cases) {
        const auto date = parseDate(c.text);
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // Whether a result exists must match the expected date's validity before the values are
        // compared.
        ASSERT_EQ(date.has_value(), c.expected.isValid());
        if (date) {
            EXPECT_EQ(*date, c.expected);
        }
    }
}

TEST(FormatDate, TwoDigitDayAndMonthAndReadsBack)
{
    EXPECT_EQ(formatDate(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(formatDate(QDate(1, 1, 1)), QStringLiteral("01/01/0001"));
    EXPECT_EQ(formatDate(QDate()), QString());
    // Year 10000 would need five digits, so it formats as empty, like an invalid date.
    EXPECT_EQ(formatDate(QDate(10000, 1, 1)), QString());
    // Round trip: formatting and then parsing returns the same date.
    for (const QDate d : {QDate(2024, 2, 29), QDate(1999, 12, 31), QDate(2023, 10, 1)})
        EXPECT_EQ(parseDate(formatDate(d)), d);
}

TEST(FormatTime, HoursMinutesSeconds)
{
    EXPECT_EQ(formatTime(QTime(8, 5, 9)), QStringLiteral("08:05:09"));
    // Milliseconds are dropped, not rounded: 23:59:59.999 stays 23:59:59.
    EXPECT_EQ(formatTime(QTime(23, 59, 59, 999)), QStringLiteral("23:59:59"));
    EXPECT_EQ(formatTime(QTime()), QString());
}

TEST(LastDayOfMonth, GregorianLeapYears)
{
    // Months 0, 13 and -1 are out of range and give empty text.
    const struct {
        int month, year;
        const char16_t* expected;
    } cases[] = {
        {1, 2023, u"31"}, {2, 2023, u"28"}, {2, 2024, u"29"}, {2, 2000, u"29"},
        {2, 2100, u"28"}, {2, 1900, u"28"}, {4, 2024, u"30"}, {6, 2024, u"30"},
        {9, 2024, u"30"}, {11, 2024, u"30"}, {12, 2024, u"31"}, {7, 2024, u"31"},
        {0, 2024, u""},   {13, 2024, u""},   {-1, 2024, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lastDayOfMonth(c.month, c.year), QString::fromUtf16(c.expected))
            << c.month << "/" << c.year;
}

} // namespace
} // namespace pr::text
