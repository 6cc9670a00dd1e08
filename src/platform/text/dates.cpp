/*
 * Formats and reads the dd/mm/yyyy date form, the hh:mm:ss time form and month lengths. parseDate
 * finds the separator, reads each part with the digits-only helper, and lets QDate decide whether
 * the day exists.
 */
#include "platform/text/dates.h"

namespace pr::text {

namespace {

// Digits only, within the allowed count; no sign, no blanks.
std::optional<int> number(QStringView s, qsizetype minDigits, qsizetype maxDigits)
{
    // The count check also rejects an empty part, because every caller asks for at least one
    // digit.
    if (s.size() < minDigits || s.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool isLeapYear(int year)
{
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

QString formatDate(const QDate& date)
{
    // parseDate demands exactly four year digits, so years outside 1..9999 would not read back.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

std::optional<QDate> parseDate(QStringView text)
{
    const QStringView s = text.trimmed();
    // '/' wins whenever it appears anywhere. In "05.03/2024" the first '/' is found and no second
    // '/' follows, so the result is nullopt.
    const qsizetype first = s.indexOf(u'/') >= 0 ? s.indexOf(u'/') : s.indexOf(u'.');
    if (first < 0)
        return std::nullopt;
    const QChar separator = s[first];
    const qsizetype second = s.indexOf(separator, first + 1);
    if (second < 0)
        return std::nullopt;

    const auto day = number(s.left(first), 1, 2);
    const auto month = number(s.mid(first + 1, second - first - 1), 1, 2);
    // The year takes everything after the second separator, so "1/2/20/24" fails on "20/24".
    const auto year = number(s.mid(second + 1), 4, 4);
    if (!day || !month || !year)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString formatTime(const QTime& time)
{
    if (!time.isValid())
        return QString();
    return time.toString(QStringLiteral("hh:mm:ss"));
}

QString lastDayOfMonth(int month, int year)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return QString();
    // For example (2, 2024) gives "29" and (2, 1900) gives "28".
    if (month == 2 && isLeapYear(year))
        return QStringLiteral("29");
    return QString::number(days[month - 1]);
}

} // namespace pr::text
