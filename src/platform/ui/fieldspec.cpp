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
    const int digits = spec.length - spec.decimals - (spec.decimals > 0 ? 1 : 0);
    return digits > 0 ? digits : 1;
}

// A field without a picture still needs one to read typed numbers and to
// fill a column's width: plain digit positions, no group blanks.
pr::text::Picture pictureOf(const FieldSpec& spec)
{
    if (!spec.picture.isEmpty())
        return pr::text::Picture(spec.picture);
    QString plain(digitsFromLength(spec), u'9');
    if (spec.decimals > 0)
        plain += u'.' + QString(spec.decimals, u'9');
    return pr::text::Picture(plain);
}

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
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
    const QString text = value.toString();
    if (const auto date = pr::text::parseDate(text))
        return pr::text::formatDate(*date);
    return text.trimmed();
}

} // namespace

int integerDigits(const FieldSpec& spec)
{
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
        return QString::number(number, 'f', QLocale::FloatingPointShortest);
    }
    default:
        break;
    }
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
        if (!isBlank(typed)) {
            const auto plain = pictureOf(spec).parse(typed, spec.decimals);
            good = plain.has_value();
            if (plain)
                result = *plain;
        }
        break;
    case u'D':
        result = QDate();
        if (!isBlank(typed)) {
            const auto date = pr::text::parseDate(typed);
            good = date.has_value();
            if (date)
                result = *date;
        }
        break;
    default:
        good = spec.length <= 0 || typed.size() <= spec.length;
        result = typed.toString();
        break;
    }
    if (ok)
        *ok = good;
    return result;
}

} // namespace pr::ui
