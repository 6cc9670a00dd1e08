#pragma once
// What a data field holds and how it is shown: type, length, decimals and
// the picture that formats numbers. Edits and grid columns take their
// formatting from here so a value reads the same everywhere.

#include <QChar>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace pr::ui {

struct HyperLabel {
    QString name;
    QString caption;
    QString description;
    QString helpContext;
};

struct FieldSpec {
    HyperLabel label;
    QChar type = u'C'; // 'C' text, 'N' number, 'D' date
    int length = 0;
    int decimals = 0;
    QString picture; // empty: numbers with their decimals, no group blanks
};

enum class FormatWidth {
    Trimmed,      // an edit shows the value without the picture's leading blanks
    PictureWidth, // a grid column may keep the picture's full width
};

// The value as the user reads it. Numbers come as a plain decimal text
// ("1234567.50") or any numeric QVariant and read with the decimal point of
// the default locale ("1 234 567,50" in Slovak); dates as dd/mm/yyyy. An
// invalid or empty value reads as an empty text.
QString formatValue(const FieldSpec& spec, const QVariant& value,
                    FormatWidth width = FormatWidth::Trimmed);

// A typed text back to a value: 'N' a plain decimal QString with the field format's
// decimals, 'D' a QDate, 'C' the text. Empty input gives an invalid QVariant
// ('N'), an invalid QDate ('D') or an empty text ('C') and counts as valid.
// A number is read as readNumberText reads it: what it cannot take whole,
// or can only guess at, is no value.
QVariant parseValue(const FieldSpec& spec, QStringView typed, bool* ok = nullptr);

// A number as a user types or pastes it into a field of `integerDigits`
// digits before the point and `decimals` after it. Blanks group digits and
// are ignored; a single '.' or ',' is the decimal point; '.' and ','
// together group thousands with the one that comes first ("1.234,56",
// "1,234.56"), and so does one of them that occurs more than once
// ("1.234.567"). Grouped digits go by threes. A leading sign is allowed.
struct NumberText {
    enum class State {
        Invalid,      // no number of the field can start like this
        Intermediate, // not yet a number: "-", "1.234" (a point or a group?), "1.234.5"
        Acceptable,   // a number, or nothing at all
    };
    State state = State::Acceptable;
    QString plain;   // when acceptable: "-1234.56"; empty for an empty text
    QString refusal; // when invalid: why, in the user's words
};
NumberText readNumberText(QStringView text, int integerDigits, int decimals);

// How a message names one character: in quotes, with its code point when it
// does not show by itself ("„e“", "„✓“", "U+0009").
QString characterName(char32_t character);

// Digits a number of this spec may have before its decimal point: as many
// as the picture holds, without one as the length leaves (the length counts
// the decimal point, as dBase did).
int integerDigits(const FieldSpec& spec);

// The value of a number field as a plain decimal text ("1234567.5", "-12"),
// from a text, an integer or a double (by its shortest exact digits); the
// empty text for an empty or non-numeric value.
QString plainDecimal(const QVariant& value);

} // namespace pr::ui
