/*
 * Builds and reads report values. The constructors set the kind and its payload, and fromVariant
 * maps database types to whole numbers, amounts or text. amount, display, truthy and operator==
 * read a value back for sums, printing, conditions and comparisons. Numbers are always held as
 * Money in hundredths; integral_ only marks a number that has no cents.
 */
#include "platform/report/reportvalue.h"

namespace pr::report {

using pr::text::Money;

ReportValue ReportValue::number(Money amount, bool integral)
{
    ReportValue v;
    v.kind_ = Kind::Number;
    v.amount_ = amount;
    // The whole-number flag holds only without cents: number(12.50, true) is not integral, so
    // display prints the amount with decimals rather than 12.
    v.integral_ = integral && amount.cents() % 100 == 0;
    return v;
}

ReportValue ReportValue::integer(qint64 value)
{
    // Money counts hundredths, so 7 becomes 700 cents, is integral and displays as 7.
    return number(Money::fromCents(value * 100), true);
}

ReportValue ReportValue::text(QString value)
{
    ReportValue v;
    v.kind_ = Kind::Text;
    v.text_ = std::move(value);
    return v;
}

ReportValue ReportValue::fromVariant(const QVariant& value)
{
    // An invalid variant or an SQL NULL gives the Null kind, which displays empty, counts as whole
    // and is false as a condition.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Bools become 1 and 0, so they sum and test like integers.
        return integer(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return integer(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return number(Money::fromDouble(value.toDouble()));
    default:
        return text(value.toString());
    }
}

Money ReportValue::amount() const
{
    if (kind_ == Kind::Number)
        return amount_;
    if (kind_ == Kind::Text)
        return Money::fromDecimalText(text_.trimmed()).value_or(Money());
    return {};
}

QString ReportValue::display() const
{
    switch (kind_) {
    case Kind::Null:
        return {};
    case Kind::Number:
        // integral_ is set only when the cents divide by 100, so this division is exact.
        return integral_ ? QString::number(amount_.cents() / 100) : amount_.toPlain();
    case Kind::Text:
        return text_;
    }
    return {};
}

bool ReportValue::truthy() const
{
    if (kind_ == Kind::Number)
        return !amount_.isZero();
    if (kind_ == Kind::Text)
        return !text_.trimmed().isEmpty();
    return false;
}

bool operator==(const ReportValue& a, const ReportValue& b)
{
    // Numbers compare by amount alone, so integer(5) equals a non-integral 5.00.
    if (a.kind_ == ReportValue::Kind::Number && b.kind_ == ReportValue::Kind::Number)
        return a.amount_ == b.amount_;
    if (a.kind_ != b.kind_)
        return false;
    // Texts compare as the server compares them: trailing blanks do not count.
    if (a.kind_ == ReportValue::Kind::Text) {
        QStringView x(a.text_), y(b.text_);
        while (x.endsWith(QLatin1Char(' ')))
            x.chop(1);
        while (y.endsWith(QLatin1Char(' ')))
            y.chop(1);
        return x == y;
    }
    // Two Nulls are equal.
    return true;
}

} // namespace pr::report
