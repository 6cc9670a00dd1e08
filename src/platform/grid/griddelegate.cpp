#include "platform/grid/griddelegate.h"

#include "platform/grid/gridmodel.h"

#include <algorithm>

namespace pr::grid {

GridDelegate::GridDelegate(std::shared_ptr<const DelegateSettings> settings, QObject* parent)
    : QStyledItemDelegate(parent), settings_(std::move(settings))
{
}

namespace {

// How much of the cell's own background shows through the current row's
// tint while the grid lacks the focus.
constexpr int kCurrentRowUnderPercent = 75;

QColor blend(const QColor& top, const QColor& under, int underPercent)
{
    const int p = std::clamp(underPercent, 0, 100);
    auto mix = [p](int a, int b) { return (a * (100 - p) + b * p) / 100; };
    return QColor(mix(top.red(), under.red()), mix(top.green(), under.green()), mix(top.blue(), under.blue()));
}

} // namespace

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto* model = qobject_cast<const GridModel*>(index.model());
    const bool memo = model && index.column() < model->columnCount() && model->column(index.column()).valType == u'M';
    if (memo && settings_->wordBreakInMemo)
        option->features |= QStyleOptionViewItem::WrapText;
    else
        option->features &= ~QStyleOptionViewItem::WrapText;

    if (!(option->state & QStyle::State_Selected))
        return;
    const QColor under = option->backgroundBrush.style() != Qt::NoBrush ? option->backgroundBrush.color()
                                                                        : option->palette.color(QPalette::Base);
    if (!settings_->inactiveSelection && !(option->state & QStyle::State_Active)) {
        // Without the focus the grid shows no selection, but the user must
        // still see which row is current: a light tint of the highlight.
        option->state &= ~QStyle::State_Selected;
        option->backgroundBrush = blend(option->palette.color(QPalette::Active, QPalette::Highlight), under,
                                        kCurrentRowUnderPercent);
        return;
    }
    if (settings_->alphaBlendRatio > 0) {
        for (auto group : {QPalette::Active, QPalette::Inactive})
            option->palette.setColor(group, QPalette::Highlight,
                                     blend(option->palette.color(group, QPalette::Highlight), under,
                                           settings_->alphaBlendRatio));
    }
}

} // namespace pr::grid
