/*
 * Builds columns either from a field, whose name also becomes the column's name, or from a value
 * function, which leaves the name empty. It also works out a column's alignment.
 */
#include "platform/grid/datacolumn.h"

#include <utility>

namespace pr::grid {

DataColumn DataColumn::ofField(QString field, QString caption, QChar valType, int width)
{
    DataColumn c;
    c.name = field;
    c.field = std::move(field);
    c.caption = std::move(caption);
    // Type letters are stored upper-case, so 'n' and 'N' both read as numbers.
    c.valType = valType.toUpper();
    c.width = width;
    return c;
}

DataColumn DataColumn::ofValue(ValueFunction value, QString caption, QChar valType, int width)
{
    DataColumn c;
    c.value = std::move(value);
    c.caption = std::move(caption);
    c.valType = valType.toUpper();
    c.width = width;
    return c;
}

Qt::Alignment DataColumn::effectiveAlignment() const
{
    if (alignment)
        return *alignment;
    // Numbers are right-aligned by default and everything else left-aligned, both vertically
    // centred.
    return (valType.toUpper() == u'N' ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace pr::grid
