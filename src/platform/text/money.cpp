/*
 * Turns typed, double and database-decimal amounts into whole cents through DecimalText, and
 * converts euros to crowns with 128-bit integer arithmetic so the product with 30126/1000 neither
 * overflows nor loses a digit. Text output goes back through DecimalText, so a cent value is
 * printed without floating point.
 */
#include "platform/text/money.h"

#include "platform/text/decimaltext.h"

#include <limits>

namespace pr::text {

using detail::DecimalText;

namespace {

// value * num / den rounded half away from zero, saturated to qint64.
qint64 scaleRounded(qint64 value, qint64 num, qint64 den)
{
    // The 128-bit product holds any qint64 times the ratio's numerator; rounding is done on the
    // magnitude, so -1.5 rounds to -2 just as 1.5 rounds to 2.
    const __int128 product = __int128(value) * num;
    const __int128 magnitude = product < 0 ? -product : product;
    __int128 q = (magnitude + den / 2) / den;
    if (product < 0)
        q = -q;
    if (q > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (q < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return qint64(q);
}

} // namespace

std::optional<Money> Money::parse(QStringView text)
{
    const auto d = DecimalText::parseTyped(text, false);
    if (!d)
        return std::nullopt;
    // Digits past the second decimal must all be zero: "1.250" passes, "1.255" gives nullopt
    // rather than being rounded.
    for (qsizetype i = 2; i < d->fraction.size(); ++i) {
        if (d->fraction[i] != u'0')
            return std::nullopt;
    }
    const auto cents = d->toCents();
    if (!cents)
        return std::nullopt;
    return Money(*cents);
}

Money Money::fromDouble(double value)
{
    const auto d = DecimalText::fromDouble(value);
    if (!d)
        return Money();
    if (const auto cents = d->toCents())
        return Money(*cents);
    return Money(d->negative ? std::numeric_limits<qint64>::min()
                             : std::numeric_limits<qint64>::max());
}

std::optional<Money> Money::fromDecimalText(QStringView text)
{
    const auto d = DecimalText::parsePlain(text);
    if (!d)
        return std::nullopt;
    const auto cents = d->toCents();
    if (!cents)
        return std::nullopt;
    return Money(*cents);
}

Money Money::toCrowns() const
{
    // 100 cents: (100*30126 + 500)/1000 = 3013 cents, that is 30.13 crowns.
    return Money(scaleRounded(cents_, SK_PER_EUR.numerator, SK_PER_EUR.denominator));
}

Money Money::toWholeCrowns() const
{
    // Rounded once to whole crowns, then back to cents: 100 cents is 3012600/100000 = 30.126,
    // giving 30 crowns, 3000 cents.
    const qint64 crowns = scaleRounded(cents_, SK_PER_EUR.numerator, SK_PER_EUR.denominator * 100);
    return Money(scaleRounded(crowns, 100, 1));
}

QString Money::toPlain() const
{
    return DecimalText::fromCents(cents_).toPlain();
}

QString Money::toSqlText() const
{
    return str(15, 2);
}

QString Money::str(int width, int decimals) const
{
    return detail::fitRight(DecimalText::fromCents(cents_).rounded(decimals).toPlain(), width);
}

} // namespace pr::text
