/*
 * Builds the row predicates and the shared colour and font conditions that the grid tests against
 * each row. A predicate is a closure that owns its field name and wanted values, and it is called
 * with a row view and a record number. fieldEquals and fieldIn compare through sameValue, so they
 * treat numbers and text alike. fieldStartsWith compares the field's text as it stands.
 */
#include "platform/grid/rowcondition.h"

#include <utility>

namespace pr::grid {

ColorConditionPtr makeColorCondition(RowPredicate when, QColor foreground, QColor background)
{
    return std::make_shared<const ColorCondition>(ColorCondition{std::move(when), foreground, background});
}

FontConditionPtr makeFontCondition(RowPredicate when, QFont font)
{
    return std::make_shared<const FontCondition>(FontCondition{std::move(when), std::move(font)});
}

RowPredicate oddRows()
{
    // A negative record number gives a remainder of -1 or 0, so it never counts as odd.
    return [](const RowView&, int recNo) { return recNo % 2 > 0; };
}

namespace {

bool isNumber(const QVariant& v)
{
    // Bool and character types are not in this list, so they compare as text.
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QStringView trimmedRight(QStringView text)
{
    // Only trailing whitespace is removed. " a" and "a" stay different, while "a  " and "a" match.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

bool sameValue(const QVariant& a, const QVariant& b)
{
    // If either side is a number, both sides become doubles, and a text side is trimmed at both
    // ends first. For example, 1 and " 1" both give 1.0 and match. Text that does not parse, such
    // as "abc" against 0, never matches.
    if (isNumber(a) || isNumber(b)) {
        bool okA = false, okB = false;
        const double x = isNumber(a) ? a.toDouble(&okA) : a.toString().trimmed().toDouble(&okA);
        const double y = isNumber(b) ? b.toDouble(&okB) : b.toString().trimmed().toDouble(&okB);
        return okA && okB && x == y;
    }
    const QString x = a.toString(), y = b.toString();
    return trimmedRight(x) == trimmedRight(y);
}

RowPredicate fieldIn(QString field, QList<QVariant> values)
{
    return [field = std::move(field), values = std::move(values)](const RowView& row, int) {
        const QVariant v = row.value(field);
        for (const QVariant& wanted : values)
            if (sameValue(v, wanted))
                return true;
        return false;
    };
}

RowPredicate fieldEquals(QString field, QVariant value)
{
    // A one-element list, so the comparison is the same one fieldIn uses.
    return fieldIn(std::move(field), {std::move(value)});
}

RowPredicate fieldStartsWith(QString field, QString prefix, Qt::CaseSensitivity cs)
{
    return [field = std::move(field), prefix = std::move(prefix), cs](const RowView& row, int) {
        return row.text(field).startsWith(prefix, cs);
    };
}

} // namespace pr::grid
