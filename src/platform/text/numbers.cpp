/*
 * Implements the runtime's number parsing and printing: val scans the leading number by hand into
 * an ASCII buffer for std::from_chars, while the printers go through DecimalText's shortest
 * reading of the double and round in decimal rather than in binary.
 */
#include "platform/text/numbers.h"

#include "platform/text/decimaltext.h"

#include <charconv>
#include <string>

namespace pr::text {

using detail::DecimalText;

double val(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;

    // Collected as ASCII for from_chars, which ignores the C locale that a
    // Qt application switches to the user's.
    std::string number;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    bool anyDigit = false;
    auto takeDigits = [&] {
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            number += char(text[i].unicode());
            anyDigit = true;
            ++i;
        }
    };
    takeDigits();
    // A point or comma counts only when a digit follows, so "12." and "12,x" both give 12.
    if (i + 1 < text.size() && (text[i] == u'.' || text[i] == u',')
        && text[i + 1] >= u'0' && text[i + 1] <= u'9') {
        number += '.';
        ++i;
        takeDigits();
    }
    // A bare sign or a blank text stops here with 0.
    if (!anyDigit)
        return 0.0;

    double value = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec != std::errc())
        return 0.0;
    return value;
}

QString defaultNumberText(double value)
{
    const auto d = DecimalText::fromDouble(value);
    if (!d)
        return QString(10, u'*');
    // A double with no fractional digits prints none; any other gets exactly two, so 3.1 shows as
    // "3.10".
    const QString text = d->rounded(d->fraction.isEmpty() ? 0 : 2).toPlain();
    return text.rightJustified(10, u' ');
}

QString str(double value, int width, int decimals)
{
    const auto d = DecimalText::fromDouble(value);
    // With no number to print, at least one asterisk comes back even when width is zero or
    // negative.
    if (!d)
        return QString(qMax(width, 1), u'*');
    return detail::fitRight(d->rounded(decimals).toPlain(), width);
}

} // namespace pr::text
