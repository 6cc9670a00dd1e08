/*
 * Keeps decimal numbers as text, so rounding and conversion to cents work digit by digit without
 * binary error. A number is a sign flag, integer digits without leading zeros (empty means zero)
 * and fraction digits. Values come in through parsePlain (the machine form), parseTyped (typed
 * input with blanks, thousands commas or a decimal comma), fromDouble and fromCents. They go out
 * through rounded(), toPlain() and toCents(), which share the increment and zero-stripping
 * helpers.
 */
#include "platform/text/decimaltext.h"

#include <QList>

#include <charconv>
#include <cmath>
#include <limits>

namespace pr::text::detail {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView s)
{
    for (QChar c : s) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

QString stripLeadingZeros(QStringView digits)
{
    qsizetype i = 0;
    // "007" gives "7" and "000" gives the empty text.
    while (i < digits.size() && digits[i] == u'0')
        ++i;
    return digits.mid(i).toString();
}

// Adds one to the last digit of a digit string, carrying to the left.
// Returns true when the carry runs out of the string ("99" -> "00").
bool incrementDigits(QString& digits)
{
    // "199" becomes "200" and returns false; "99" becomes "00" and returns true.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<DecimalText> DecimalText::parsePlain(QStringView text)
{
    QStringView s = text.trimmed();
    DecimalText d;
    // Only one sign is taken; "--5" then fails the digits check.
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        d.negative = s.front() == u'-';
        s = s.mid(1);
    }
    const qsizetype point = s.indexOf(u'.');
    const QStringView intPart = point < 0 ? s : s.left(point);
    const QStringView fracPart = point < 0 ? QStringView() : s.mid(point + 1);
    // "" and "." are rejected, while "5." and ".5" are accepted.
    if (intPart.isEmpty() && fracPart.isEmpty())
        return std::nullopt;
    // A second point ends up in fracPart and fails here, as in "1.2.3".
    if (!allDigits(intPart) || !allDigits(fracPart))
        return std::nullopt;
    d.integer = stripLeadingZeros(intPart);
    d.fraction = fracPart.toString();
    return d;
}

std::optional<DecimalText> DecimalText::parseTyped(QStringView text, bool commaGroups)
{
    // Every blank is dropped, including inner ones, so "1 234,5" is read as "1234,5".
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (!c.isSpace())
            s.append(c);
    }

    DecimalText d;
    QStringView v(s);
    if (!v.isEmpty() && (v.front() == u'-' || v.front() == u'+')) {
        d.negative = v.front() == u'-';
        v = v.mid(1);
    }

    const qsizetype dots = v.count(u'.');
    const qsizetype commas = v.count(u',');
    qsizetype point = -1;
    if (dots > 1)
        return std::nullopt;
    // With a dot, the dot is the decimal point and any comma before it is a group separator; a
    // comma after it is rejected.
    if (dots == 1) {
        point = v.indexOf(u'.');
        if (v.mid(point + 1).contains(u','))
            return std::nullopt;
    } else if (commas == 1 && !commaGroups) {
        point = v.indexOf(u',');
    }

    const QStringView intPart = point < 0 ? v : v.left(point);
    const QStringView fracPart = point < 0 ? QStringView() : v.mid(point + 1);
    if (intPart.isEmpty() && fracPart.isEmpty())
        return std::nullopt;
    if (!allDigits(fracPart))
        return std::nullopt;

    // Thousands groups: the first one of one to three digits, then threes;
    // "1,2.5" is a typing error rather than twelve and a half.
    QString digits;
    const auto groups = intPart.split(u',');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView g = groups[i];
        if (!allDigits(g))
            return std::nullopt;
        // Without a comma there is one group, which may have any length.
        if (groups.size() > 1) {
            // "1,234,567" passes; "1,2.5" fails on the second group and ",123" fails on the empty
            // first group.
            if (i == 0 ? (g.isEmpty() || g.size() > 3) : g.size() != 3)
                return std::nullopt;
        }
        digits += g;
    }
    d.integer = stripLeadingZeros(digits);
    d.fraction = fracPart.toString();
    return d;
}

std::optional<DecimalText> DecimalText::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Shortest round-trip form: 1.005 stays "1.005" and rounds as the user
    // sees it, not as its binary neighbour 1.00499999...
    char buf[64];
    // 1.005 gives "1.005e+00", 0.0012 gives "1.2e-03" and 1500 gives "1.5e+03".
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (res.ec != std::errc())
        return std::nullopt;
    const QString text = QString::fromLatin1(buf, res.ptr - buf);

    DecimalText d;
    QStringView s(text);
    if (s.startsWith(u'-')) {
        d.negative = true;
        s = s.mid(1);
    }
    const qsizetype e = s.indexOf(u'e');
    if (e < 0)
        return std::nullopt;
    bool ok = false;
    const int exponent = s.mid(e + 1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    QString mantissa = s.left(e).toString();
    mantissa.remove(u'.');

    // The point sits after the first mantissa digit, moved by the exponent.
    const qsizetype pointAt = 1 + exponent;
    // For 0.0012 the mantissa is "12" and pointAt is -2, so the fraction becomes "0012".
    if (pointAt <= 0) {
        d.fraction = QString(-pointAt, u'0') + mantissa;
    } else if (pointAt >= mantissa.size()) {
        d.integer = mantissa + QString(pointAt - mantissa.size(), u'0');
    } else {
        // For 1.005 the mantissa is "1005" and pointAt is 1, giving "1" and "005".
        d.integer = mantissa.left(pointAt);
        d.fraction = mantissa.mid(pointAt);
    }
    d.integer = stripLeadingZeros(d.integer);
    // 0.0 comes out with both parts empty; toPlain() then drops the sign of -0.0.
    while (d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    return d;
}

DecimalText DecimalText::fromCents(qint64 cents)
{
    DecimalText d;
    d.negative = cents < 0;
    // Through the unsigned magnitude so the smallest qint64 has one too.
    const quint64 magnitude = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    // -1234 gives magnitude 1234, so integer "12" and fraction "34"; 5 gives "" and "05".
    d.integer = stripLeadingZeros(QString::number(magnitude / 100));
    d.fraction = QString::number(magnitude % 100).rightJustified(2, u'0');
    return d;
}

bool DecimalText::isZero() const
{
    if (!integer.isEmpty())
        return false;
    for (QChar c : fraction) {
        if (c != u'0')
            return false;
    }
    return true;
}

DecimalText DecimalText::rounded(int decimals) const
{
    decimals = qMax(0, decimals);
    DecimalText r = *this;
    // A short fraction is padded: "1.5" at two places becomes "1.50".
    if (r.fraction.size() <= decimals) {
        r.fraction = r.fraction.leftJustified(decimals, u'0');
        return r;
    }
    // Rounds half up on the magnitude, so 2.345 gives 2.35 and -2.345 gives -2.35.
    const bool up = r.fraction[decimals] >= u'5';
    r.fraction.truncate(decimals);
    if (up) {
        QString all = r.integer + r.fraction;
        // 9.995 at two places: "999" carries to "000", a "1" is prepended giving "1000", and the
        // split gives 10.00.
        if (incrementDigits(all))
            all.prepend(u'1');
        r.integer = stripLeadingZeros(QStringView(all).left(all.size() - decimals));
        r.fraction = all.right(decimals);
    }
    return r;
}

QString DecimalText::toPlain() const
{
    QString out;
    // Zero never prints a minus, so -0.00 prints "0.00".
    if (negative && !isZero())
        out += u'-';
    out += integer.isEmpty() ? QStringLiteral("0") : integer;
    if (!fraction.isEmpty()) {
        out += u'.';
        out += fraction;
    }
    return out;
}

std::optional<qint64> DecimalText::toCents() const
{
    const DecimalText r = rounded(2);
    const QString digits = r.integer + r.fraction;
    // The magnitude may reach 2^63 only for the negative limit.
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max()) + 1;
    quint64 magnitude = 0;
    for (QChar c : digits) {
        const quint64 digit = quint64(c.unicode() - u'0');
        // Ensures magnitude*10+digit stays within limit before multiplying.
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (magnitude == 0)
        return qint64(0);
    // The unsigned negation turns a magnitude of 2^63 into the smallest qint64.
    if (r.negative)
        return qint64(quint64(0) - magnitude);
    // A positive 2^63 has no qint64 form.
    if (magnitude == limit)
        return std::nullopt;
    return qint64(magnitude);
}

QString fitRight(const QString& text, int width)
{
    // fitRight("12345", 3) gives "***", and fitRight("12", 4) gives "  12". A width of zero or
    // less returns the text unchanged.
    if (width <= 0)
        return text;
    if (text.size() > width)
        return QString(width, u'*');
    return text.rightJustified(width, u' ');
}

} // namespace pr::text::detail
