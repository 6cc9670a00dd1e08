#pragma once
// One grid column: what it shows (a field of the row or a value computed
// from the row whenever the cell is drawn), its caption, value type, width,
// number format, colours and the conditions that restyle some rows.

#include "platform/grid/rowcondition.h"
#include "platform/ui/fieldspec.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace pr::grid {

using ValueFunction = std::function<QVariant(const RowView& row)>;

struct DataColumn {
    QString name;               // the column's own name (hyper-label)
    QString caption;            // "\r\n" or "\n" breaks it into two lines
    QChar valType = u'C';       // 'C' text, 'N' number, 'M' multi-line text, 'D' date
    int width = 80;             // in the grid's width units (pixels at 96 dpi); 0 hides the column
    std::optional<pr::ui::FieldSpec> fieldSpec; // numbers through its picture
    QColor background;          // invalid: the grid's background
    QColor foreground;          // invalid: the grid's text colour
    std::optional<Qt::Alignment> alignment; // default: numbers right, the rest left

    QString field;              // read when there is no value function
    ValueFunction value;

    std::vector<ColorConditionPtr> colorConditions;
    std::vector<FontConditionPtr> fontConditions;

    static DataColumn ofField(QString field, QString caption, QChar valType = u'C', int width = 80);
    static DataColumn ofValue(ValueFunction value, QString caption, QChar valType = u'C', int width = 80);

    bool isHidden() const { return width <= 0; }
    Qt::Alignment effectiveAlignment() const;
};

} // namespace pr::grid
