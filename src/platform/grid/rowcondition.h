#pragma once
// Colour and font conditions over a row: a row for which the condition
// holds is drawn with that colour or font in every column whose list holds
// the condition (or in every column, for a condition of the whole grid).
// The first condition that holds wins; column conditions come before the
// grid's own.

#include "platform/grid/dataserver.h"

#include <QColor>
#include <QFont>
#include <QList>

#include <functional>
#include <memory>

namespace pr::grid {

using RowPredicate = std::function<bool(const RowView& row, int recNo)>;

struct ColorCondition {
    RowPredicate when;
    QColor foreground; // invalid: the column's text colour stays
    QColor background; // invalid: the column's background stays
};

struct FontCondition {
    RowPredicate when;
    QFont font;
};

// One condition object may sit in the lists of many columns.
using ColorConditionPtr = std::shared_ptr<const ColorCondition>;
using FontConditionPtr = std::shared_ptr<const FontCondition>;

ColorConditionPtr makeColorCondition(RowPredicate when, QColor foreground, QColor background);
FontConditionPtr makeFontCondition(RowPredicate when, QFont font);

// Rows at odd record numbers: 1, 3, 5 … ("RecNo % 2 > 0").
RowPredicate oddRows();
// The field holds one of the values. Numbers compare by value (1, 1.0 and
// " 1" are one), texts exactly after trimming trailing blanks.
RowPredicate fieldIn(QString field, QList<QVariant> values);
RowPredicate fieldEquals(QString field, QVariant value);
// The field's text begins with the prefix (blanks count).
RowPredicate fieldStartsWith(QString field, QString prefix, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The comparison fieldIn uses, for value functions that need the same.
bool sameValue(const QVariant& a, const QVariant& b);

} // namespace pr::grid
