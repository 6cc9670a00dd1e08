#pragma once
// A decimal number kept as its digits. Money, pictures and the runtime-style
// conversions all round and print through this, so no amount ever takes a
// detour through binary floating point once it is in text form.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace pr::text::detail {

struct DecimalText {
    bool negative = false;
    QString integer;  // digits without leading zeros; empty means zero
    QString fraction; // digits after the point, as many as given

    // "[-+]digits[.digits]" with surrounding blanks; at least one digit.
    static std::optional<DecimalText> parsePlain(QStringView text);

    // What a user types: blanks anywhere are ignored, a leading sign, ',' or
    // '.' as the decimal point, commas as thousands separators when a point
    // follows or when there are several of them (groups of three then).
    // With commaGroups every comma is a thousands separator.
    static std::optional<DecimalText> parseTyped(QStringView text, bool commaGroups);

    // The shortest text that reads back as the same double; nullopt for
    // infinities and NaN.
    static std::optional<DecimalText> fromDouble(double value);

    static DecimalText fromCents(qint64 cents);

    bool isZero() const;

    // Exactly `decimals` fraction digits, rounded half away from zero.
    DecimalText rounded(int decimals) const;

    // "-1234.50"; "0" for an empty integer part; never "-0".
    QString toPlain() const;

    // Rounded to cents; nullopt when the amount does not fit in qint64.
    std::optional<qint64> toCents() const;
};

// Right-aligns text in width characters; a text that does not fit becomes
// width asterisks; width <= 0 leaves the text as it is.
QString fitRight(const QString& text, int width);

} // namespace pr::text::detail
