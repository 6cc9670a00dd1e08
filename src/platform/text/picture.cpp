/*
 * Fills a number picture from plain decimal text: the constructor records where the integer and
 * decimal 9s sit, format rounds the value with DecimalText and writes its digits right-aligned
 * into those positions, and parse turns typed text back into a plain decimal limited to the
 * picture's integer digits. Money and double values are first turned into plain text, so all three
 * format overloads share one path.
 */
#include "platform/text/picture.h"

#include "platform/text/decimaltext.h"
#include "platform/text/money.h"

namespace pr::text {

using detail::DecimalText;

namespace {

QString overflow(const QString& picture)
{
    // Every 9 becomes '*' and everything else of the picture stays, so "9 999.99" gives "*
    // ***.**".
    QString out = picture;
    for (QChar& c : out) {
        if (c == u'9')
            c = u'*';
    }
    return out;
}

} // namespace

Picture::Picture(QStringView picture) : picture_(picture.toString())
{
    const qsizetype point = picture_.indexOf(u'.');
    for (qsizetype i = 0; i < picture_.size(); ++i) {
        if (picture_[i] != u'9')
            continue;
        if (point < 0 || i < point)
            integerSlots_.append(i);
        else
            fractionSlots_.append(i);
    }
    integerDigits_ = int(integerSlots_.size());
    decimals_ = int(fractionSlots_.size());
    // Comma grouping is looked for only before the last integer 9: "99,999.99" has integer slots
    // 0,1,3,4,5, and its first five characters contain a comma.
    if (!integerSlots_.isEmpty()) {
        const QStringView intPart = QStringView(picture_).left(integerSlots_.back());
        commaGroups_ = intPart.contains(u',');
    }
}

QString Picture::format(QStringView plainDecimal) const
{
    const auto parsed = DecimalText::parsePlain(plainDecimal);
    if (!parsed)
        return overflow(picture_);
    const DecimalText d = parsed->rounded(decimals_);

    // One zero stays in front of the point when there is a place for it.
    QString digits = d.integer;
    if (digits.isEmpty() && integerDigits_ > 0)
        digits = QStringLiteral("0");
    const bool minus = d.negative && !d.isZero();
    if (digits.size() > integerDigits_)
        return overflow(picture_);

    QString out(picture_.size(), u' ');
    // Everything right of the first filled integer position is kept as the
    // picture has it; only the digits are filled in.
    const qsizetype firstSlot = digits.isEmpty()
        ? (integerSlots_.isEmpty() ? 0 : integerSlots_.back() + 1)
        : integerSlots_[integerSlots_.size() - digits.size()];
    // With "9 999.99" and -12.5: the digits "12" take slots 3 and 4, so copying starts at 3,
    // giving "   12.50", and the minus lands at 2: "  -12.50".
    for (qsizetype i = firstSlot; i < picture_.size(); ++i)
        out[i] = picture_[i];
    for (qsizetype k = 0; k < digits.size(); ++k)
        out[integerSlots_[integerSlots_.size() - digits.size() + k]] = digits[k];
    for (qsizetype k = 0; k < fractionSlots_.size(); ++k)
        out[fractionSlots_[k]] = d.fraction[k];

    if (minus) {
        // No position left of the digits (all integer positions used, or no integer 9s at all)
        // leaves no place for the minus.
        if (firstSlot == 0)
            return overflow(picture_);
        out[firstSlot - 1] = u'-';
    }
    return out;
}

QString Picture::format(const Money& value) const
{
    return format(value.toPlain());
}

QString Picture::format(double value) const
{
    const auto d = DecimalText::fromDouble(value);
    if (!d)
        return overflow(picture_);
    return format(d->toPlain());
}

std::optional<QString> Picture::parse(QStringView typed, int decimals) const
{
    if (decimals < 0)
        decimals = decimals_;
    const auto parsed = DecimalText::parseTyped(typed, commaGroups_);
    if (!parsed)
        return std::nullopt;
    const DecimalText d = parsed->rounded(decimals);
    if (d.integer.size() > integerDigits_)
        return std::nullopt;
    return d.toPlain();
}

QString formatPlain(QStringView plainDecimal, int decimals)
{
    const auto d = DecimalText::parsePlain(plainDecimal);
    if (!d)
        return QString();
    return d->rounded(decimals).toPlain();
}

} // namespace pr::text
