/*
 * Formats field values for display and reads typed text back into values, choosing by the field
 * type: 'N' number, 'D' date, anything else text. Typed numbers go through readNumberText, which
 * drops blanks and a leading sign, decides which of '.' and ',' is the decimal point and which
 * groups thousands, and checks the digit counts against the field's picture or length. parseValue
 * turns only an acceptable reading into a plain decimal. formatValue goes the other way:
 * plainDecimal turns any numeric QVariant into a plain decimal, a picture or formatPlain lays it
 * out, and withLocalePoint swaps in the locale's point.
 */
#include "platform/ui/fieldspec.h"

#include "platform/text/dates.h"
#include "platform/text/picture.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace pr::ui {

namespace {

int digitsFromLength(const FieldSpec& spec)
{
    // The length counts the point: length 8 with 2 decimals leaves 8 - 2 - 1 = 5 digits. Length 2
    // with 2 decimals gives -1, which becomes 1.
    const int digits = spec.length - spec.decimals - (spec.decimals > 0 ? 1 : 0);
    return digits > 0 ? digits : 1;
}

// A field without a picture still needs one to read typed numbers and to
// fill a column's width: plain digit positions, no group blanks.
pr::text::Picture pictureOf(const FieldSpec& spec)
{
    if (!spec.picture.isEmpty())
        return pr::text::Picture(spec.picture);
    // Length 8 with 2 decimals builds the picture "99999.99".
    QString plain(digitsFromLength(spec), u'9');
    if (spec.decimals > 0)
        plain += u'.' + QString(spec.decimals, u'9');
    return pr::text::Picture(plain);
}

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Slovak counts: 1 číslica, 2-4 číslice, 5 číslic.
QString counted(int n, const char* one, const char* few, const char* many)
{
    // Only 1 takes the first form and only 2 to 4 the second; 0, 5 and any larger n take the
    // third.
    const char* word = n == 1 ? one : (n >= 2 && n <= 4 ? few : many);
    return QString::number(n) + u' ' + QString::fromUtf8(word);
}

NumberText refused(const QString& why)
{
    return {NumberText::State::Invalid, QString(), why};
}

QString tooManyDecimals(int decimals)
{
    if (decimals <= 0)
        return QStringLiteral("Do poľa sa zadáva celé číslo.");
    return QStringLiteral("Číslo môže mať najviac %1.")
        .arg(counted(decimals, "desatinné miesto", "desatinné miesta", "desatinných miest"));
}

QString tooManyDigits(int digits)
{
    return QStringLiteral("Číslo môže mať najviac %1 pred desatinnou čiarkou.")
        .arg(counted(digits, "číslicu", "číslice", "číslic"));
}

// Leading zeros never count against a field's digits: "0012" gives 2 and "000" gives 0.
int significantDigits(QStringView digits)
{
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    return int(digits.size() - first);
}

// The decimal point follows the user's locale ("2 800,00" in Slovak); the
// pictures group with blanks, which read the same everywhere.
QString withLocalePoint(QString number)
{
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        number.replace(u'.', point);
    return number;
}

QString formatNumber(const FieldSpec& spec, const QVariant& value, FormatWidth width)
{
    const QString plain = plainDecimal(value);
    if (plain.isEmpty())
        return QString();
    // Without a picture, an edit's value goes straight through formatPlain and no picture is
    // built. A grid column still takes its width from the plain picture.
    if (spec.picture.isEmpty() && width == FormatWidth::Trimmed)
        return withLocalePoint(pr::text::formatPlain(plain, spec.decimals));
    const QString full = pictureOf(spec).format(plain);
    return withLocalePoint(width == FormatWidth::Trimmed ? full.trimmed() : full);
}

QString formatDateValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return pr::text::formatDate(value.toDate());
    case QMetaType::QDateTime:
        return pr::text::formatDate(value.toDateTime().date());
    default:
        break;
    }
    // A value that is neither a QDate nor a QDateTime is shown reformatted when its text reads as
    // a date, and otherwise trimmed, as it stands.
    const QString text = value.toString();
    if (const auto date = pr::text::parseDate(text))
        return pr::text::formatDate(*date);
    return text.trimmed();
}

} // namespace

QString characterName(char32_t character)
{
    const QString text = QString::fromUcs4(&character, 1);
    // The code point in upper-case hex, padded to four digits: a tab gives "U+0009".
    const QString code = QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    // Blanks, control and unprintable characters are named by their code alone. Printable ASCII is
    // only quoted. Anything else is quoted and followed by its code, as "é" with U+00E9.
    const bool shows = character > 0x20 && QChar::isPrint(character) && !QChar::isSpace(character);
    if (!shows)
        return code;
    if (character < 0x80)
        return QStringLiteral("„%1“").arg(text);
    return QStringLiteral("„%1“ (%2)").arg(text, code);
}

NumberText readNumberText(QStringView text, int integerDigits, int decimals)
{
    // What stays of the text for the number: digits, '.' and ','.
    QString sign;
    QString kept;
    bool seenSign = false;
    // Blanks are skipped anywhere in the text, so "1 234" reads as "1234". A sign is taken once
    // and only before any digit or separator, so "1-" and "--1" are refused.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace())
            continue;
        if (c == u'-' || c == u'+') {
            if (seenSign || !kept.isEmpty())
                return refused(QStringLiteral("Znamienko %1 môže stáť len na začiatku čísla.")
                                   .arg(characterName(c.unicode())));
            seenSign = true;
            if (c == u'-')
                sign = QStringLiteral("-");
            continue;
        }
        if (isAsciiDigit(c) || c == u'.' || c == u',') {
            kept += c;
            continue;
        }
        // A surrogate pair is joined first, so the message names the whole character and not half
        // of it.
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[i + 1]);
        return refused(QStringLiteral("Znak %1 nie je možné zadať do čísla.").arg(characterName(code)));
    }
    // An empty or all-blank text is acceptable, with an empty plain. A lone sign is only
    // intermediate.
    if (kept.isEmpty())
        return {seenSign ? NumberText::State::Intermediate : NumberText::State::Acceptable, QString(), QString()};

    const qsizetype dots = kept.count(u'.');
    const qsizetype commas = kept.count(u',');
    QChar point; // the decimal point, when there is one
    QChar group; // the thousands separator, when there is one
    // With both separators, the later one is the point: "1.234,56" makes ',' the point and '.' the
    // group. "1,234.5.6" is refused because its point occurs twice.
    if (dots > 0 && commas > 0) {
        point = kept.lastIndexOf(u'.') > kept.lastIndexOf(u',') ? QChar(u'.') : QChar(u',');
        group = point == u'.' ? QChar(u',') : QChar(u'.');
        if (kept.count(point) > 1)
            return refused(QStringLiteral("Desatinná čiarka môže byť v čísle len raz."));
    } else if (dots + commas > 1 || (dots + commas == 1 && decimals <= 0)) {
        // A whole number has no point: its separators group.
        group = dots > 0 ? QChar(u'.') : QChar(u',');
    } else if (dots + commas == 1) {
        point = dots > 0 ? QChar(u'.') : QChar(u',');
    }
    // A lone separator in a whole number that cannot group was meant as a point.
    const QString groupRefusal = dots + commas == 1 && decimals <= 0 ? tooManyDecimals(decimals) : QString();

    const qsizetype pointAt = point.isNull() ? -1 : kept.lastIndexOf(point);
    const QStringView integerPart = pointAt < 0 ? QStringView(kept) : QStringView(kept).left(pointAt);
    const QStringView fraction = pointAt < 0 ? QStringView() : QStringView(kept).mid(pointAt + 1);
    // A point can remain in a whole-number field only when both separators were typed, as
    // "1.234,5" with decimals 0; it is refused.
    if (pointAt >= 0 && decimals <= 0)
        return refused(tooManyDecimals(decimals));

    bool unfinished = false;
    QString digits;
    if (group.isNull()) {
        digits = integerPart.toString();
    } else {
        // The first group takes 1 to 3 digits and each later one exactly 3. Only the last may be
        // shorter, as still being typed, and only when no point follows it: "1.234.5" is
        // intermediate, while "1.23,45" is refused.
        const QList<QStringView> groups = integerPart.split(group);
        const bool lastMayGrow = pointAt < 0;
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const qsizetype size = groups[g].size();
            const bool first = g == 0;
            const bool last = g == groups.size() - 1;
            const bool fits = first ? (size >= 1 && size <= 3) : size == 3;
            if (!fits && !(last && !first && lastMayGrow && size < 3))
                return refused(groupRefusal.isEmpty() ? QStringLiteral("Oddeľovač tisícov musí deliť číslice po troch.")
                                                      : groupRefusal);
            if (!fits)
                unfinished = true;
            digits += groups[g];
        }
        // A short last group is counted as if completed to three: "12.345.6" becomes 6 digits plus
        // 2 more, which fits 8 integer digits and is refused with 7.
        if (unfinished && significantDigits(digits) + 3 - int(groups.last().size()) > integerDigits)
            return refused(groupRefusal.isEmpty() ? tooManyDigits(integerDigits) : groupRefusal);
    }
    if (significantDigits(digits) > integerDigits)
        return refused(tooManyDigits(integerDigits));

    // In a field with 5 integer digits and 2 decimals, "1.234" is intermediate: '.' is taken as
    // the point, but "1" plus three digits would still fit as a thousands group. "12.3456" is
    // refused outright.
    if (fraction.size() > decimals) {
        // "1.234" may yet be a thousand and more: a lone separator before
        // three digits at most is a point or a group, not known which.
        const bool mayGroup = group.isNull() && integerPart.size() >= 1 && integerPart.size() <= 3
            && fraction.size() <= 3 && significantDigits(digits) + 3 <= integerDigits;
        if (!mayGroup)
            return refused(tooManyDecimals(decimals));
        unfinished = true;
    }
    // A text of separators alone, such as "." or "-,", is not yet a number. ",5" has a fraction
    // and becomes "0.5".
    if (digits.isEmpty() && fraction.isEmpty())
        unfinished = true;
    if (unfinished)
        return {NumberText::State::Intermediate, QString(), QString()};

    // Only '-' is kept as a sign, so "+5" gives "5". Leading zeros stay in plain: "007" gives
    // "007".
    QString plain = sign + (digits.isEmpty() ? QStringLiteral("0") : digits);
    if (!fraction.isEmpty())
        plain += u'.' + fraction.toString();
    return {NumberText::State::Acceptable, plain, QString()};
}

int integerDigits(const FieldSpec& spec)
{
    // A picture decides the digits over the length.
    if (!spec.picture.isEmpty())
        return pr::text::Picture(spec.picture).integerDigits();
    return digitsFromLength(spec);
}

QString plainDecimal(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // A text is kept, trimmed but otherwise as given, only if formatPlain makes something of
        // it at 0 decimals.
        const QString text = value.toString().trimmed();
        return pr::text::formatPlain(text, 0).isEmpty() ? QString() : text;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return QString();
        // Shortest round-trip digits: 0.1 gives "0.1", not a long binary expansion. NaN and
        // infinities give the empty text.
        return QString::number(number, 'f', QLocale::FloatingPointShortest);
    }
    default:
        break;
    }
    // Any other type counts as a number only when QVariant converts it to a finite double.
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return QString();
    return QString::number(number, 'f', QLocale::FloatingPointShortest);
}

QString formatValue(const FieldSpec& spec, const QVariant& value, FormatWidth width)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Only numbers use the width. A text field, or a type letter not handled here, shows toString
    // unchanged.
    switch (spec.type.unicode()) {
    case u'N':
        return formatNumber(spec, value, width);
    case u'D':
        return formatDateValue(value);
    default:
        return value.toString();
    }
}

QVariant parseValue(const FieldSpec& spec, QStringView typed, bool* ok)
{
    bool good = true;
    QVariant result;
    switch (spec.type.unicode()) {
    case u'N':
        // A blank number leaves result invalid and ok true.
        if (!isBlank(typed)) {
            const NumberText number = readNumberText(typed, integerDigits(spec), spec.decimals);
            // An intermediate reading such as "1.234" is not a value, so parseValue never settles
            // what the user left open.
            good = number.state == NumberText::State::Acceptable && !number.plain.isEmpty();
            if (good)
                result = pr::text::formatPlain(number.plain, spec.decimals);
        }
        break;
    case u'D':
        // A date field always returns a QDate, an invalid one for blank or unreadable input.
        result = QDate();
        if (!isBlank(typed)) {
            const auto date = pr::text::parseDate(typed);
            good = date.has_value();
            if (date)
                result = *date;
        }
        break;
    default:
        // A length of 0 or less puts no limit on the text. A longer text is still returned, with
        // ok false.
        good = spec.length <= 0 || typed.size() <= spec.length;
        result = typed.toString();
        break;
    }
    if (ok)
        *ok = good;
    return result;
}

} // namespace pr::ui
