#pragma once
// Number pictures such as "99 999 999 999.99": each 9 is a digit position,
// the first point is the decimal point, anything else between the digit
// positions (blank, comma) separates groups. The grids, edits and reports
// show every amount through one of these.

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace pr::text {

class Money;

class Picture {
public:
    explicit Picture(QStringView picture);

    const QString& text() const { return picture_; }
    int width() const { return int(picture_.size()); }
    int integerDigits() const { return integerDigits_; }
    int decimals() const { return decimals_; }

    // Exactly width() characters, right-aligned; leading unused digit
    // positions and their separators are blank; one integer zero is kept
    // ("0.50"); the decimals are always shown, rounded half away from zero.
    // A minus sits directly before the first digit. When the number or its
    // minus does not fit, every digit position shows '*' (separators and
    // point stay); the same for input that is not a plain decimal.
    QString format(QStringView plainDecimal) const; // "-1234567.5", "12"
    QString format(const Money& value) const;
    QString format(double value) const;

    // What a user typed back to a plain decimal with the given decimals
    // ("1234567.50"; decimals < 0 means the picture's own). Blanks and group
    // separators are ignored, ',' or '.' is the decimal point (only '.' when
    // the picture groups with commas), a leading '-' is allowed; extra
    // decimals are rounded half away from zero. More integer digits than
    // the picture holds, an empty text or garbage give nullopt.
    std::optional<QString> parse(QStringView typed, int decimals) const;

private:
    QString picture_;
    QList<qsizetype> integerSlots_;  // indexes of the integer 9s, left to right
    QList<qsizetype> fractionSlots_; // indexes of the decimal 9s
    int integerDigits_ = 0;
    int decimals_ = 0;
    bool commaGroups_ = false;
};

// A member without a picture: the plain decimal with exactly `decimals`
// decimals ("12" for 0, "12.50" for 2), rounded half away from zero; the
// empty text when the input is not a plain decimal.
QString formatPlain(QStringView plainDecimal, int decimals);

} // namespace pr::text
