#pragma once
// An amount of money in whole cents. Sums stay exact; text forms and the
// conversion to crowns round half away from zero, as the system does.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace pr::text {

// Slovak crowns per euro, the fixed conversion rate, kept as an exact ratio.
struct ExactRatio {
    qint64 numerator;
    qint64 denominator;
};
inline constexpr ExactRatio SK_PER_EUR{30126, 1000};

class Money {
public:
    constexpr Money() = default;

    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    constexpr qint64 cents() const { return cents_; }

    // What a user types: "1234.5", "1234,50", "-12", " 1 234 567.89 ",
    // "1,234,567.89" (commas group thousands when a point follows, or when
    // there are several). More than two decimals only when the extra ones
    // are zeros. Garbage or an amount beyond qint64 cents gives nullopt.
    static std::optional<Money> parse(QStringView text);

    // Rounded half away from zero to cents, from the value as it reads
    // (1.005 gives 1.01). NaN gives zero; beyond the range saturates.
    static Money fromDouble(double value);

    // A database decimal text: "12.50", "-0.05", " 7 ", "12.3450" (extra
    // decimals rounded half away from zero). No exponents, no separators.
    static std::optional<Money> fromDecimalText(QStringView text);

    constexpr bool isZero() const { return cents_ == 0; }

    // Euros times 30.126, to the cent / to whole crowns, both rounded half
    // away from zero from the exact product.
    Money toCrowns() const;
    Money toWholeCrowns() const;

    QString toPlain() const;   // "1234.50", "-0.05"
    QString toSqlText() const; // str(15, 2): "        1234.50"
    // Right-aligned in width characters with the given decimals (rounded
    // half away from zero); too long gives width asterisks; width <= 0
    // gives the number without padding.
    QString str(int width, int decimals) const;

    constexpr Money operator-() const { return Money(-cents_); }
    constexpr Money& operator+=(Money other)
    {
        cents_ += other.cents_;
        return *this;
    }
    constexpr Money& operator-=(Money other)
    {
        cents_ -= other.cents_;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    friend constexpr Money operator*(Money a, qint64 factor) { return Money(a.cents_ * factor); }
    friend constexpr Money operator*(qint64 factor, Money a) { return Money(a.cents_ * factor); }

    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr std::strong_ordering operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(qint64 cents) : cents_(cents) {}
    qint64 cents_ = 0;
};

} // namespace pr::text
