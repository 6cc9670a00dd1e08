/*
 * Gives every data server name lookup and the field list on top of its index-based readers. It
 * also lets a RowView read one row's fields by name, as text, integers, doubles or exact cents.
 */
#include "platform/grid/dataserver.h"

#include "platform/text/money.h"
#include "platform/ui/fieldspec.h"

namespace pr::grid {

int DataServer::fieldIndex(QStringView name) const
{
    const int n = fieldCount();
    // Blanks around the asked name are ignored, and the first field matching in any letter case
    // wins.
    const QStringView wanted = name.trimmed();
    for (int i = 0; i < n; ++i)
        if (wanted.compare(fieldName(i), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList DataServer::fieldNames() const
{
    QStringList names;
    const int n = fieldCount();
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << fieldName(i);
    return names;
}

QVariant RowView::value(QStringView field) const
{
    // An unknown field reads as an invalid QVariant rather than passing -1 on to the server.
    const int index = server_->fieldIndex(field);
    return index < 0 ? QVariant() : server_->value(row_, index);
}

QString RowView::text(QStringView field) const
{
    return value(field).toString();
}

qint64 RowView::integer(QStringView field) const
{
    const QVariant v = value(field);
    // Text is trimmed and parsed; any other type converts through QVariant, so an invalid value
    // gives 0.
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().trimmed().toLongLong();
    return v.toLongLong();
}

double RowView::number(QStringView field) const
{
    const QVariant v = value(field);
    if (v.metaType().id() == QMetaType::QString)
        return v.toString().trimmed().toDouble();
    return v.toDouble();
}

qint64 RowView::cents(QStringView field) const
{
    // A field that gives no plain decimal reads as 0 cents, and so does text Money cannot parse.
    const QString plain = pr::ui::plainDecimal(value(field));
    if (plain.isEmpty())
        return 0;
    return pr::text::Money::fromDecimalText(plain).value_or(pr::text::Money()).cents();
}

} // namespace pr::grid
