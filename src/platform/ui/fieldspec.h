#pragma once
// What a data field holds and how it is shown: type, length, decimals and
// the picture that formats numbers. Edits and grid columns take their
// formatting from here so a value reads the same everywhere.

#include <QChar>
#include <QString>
#include <QStringView>
#include <QVariant>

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
QVariant parseValue(const FieldSpec& spec, QStringView typed, bool* ok = nullptr);

// Digits a number of this spec may have before its decimal point: as many
// as the picture holds, without one as the length leaves (the length counts
// the decimal point, as dBase did).
int integerDigits(const FieldSpec& spec);

// The value of a number field as a plain decimal text ("1234567.5", "-12"),
// from a text, an integer or a double (by its shortest exact digits); the
// empty text for an empty or non-numeric value.
QString plainDecimal(const QVariant& value);

} // namespace pr::ui
