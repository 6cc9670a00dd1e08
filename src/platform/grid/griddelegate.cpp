#include "platform/grid/griddelegate.h"

#include "platform/grid/gridmodel.h"
#include "platform/ui/palette.h"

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
// At most this much of the cell's background under a selection, so a
// selected row always stands out from its neighbours.
constexpr int kMostUnderSelectionPercent = 70;
// Text on a selection at least this legible (the guidelines' ratio for text).
constexpr double kLegibleTextContrast = 4.5;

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
        const int underPercent = std::min(settings_->alphaBlendRatio, kMostUnderSelectionPercent);
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            const QColor shown = blend(option->palette.color(group, QPalette::Highlight), under, underPercent);
            option->palette.setColor(group, QPalette::Highlight, shown);
            // A light blend takes the cell's own dark text instead of the
            // highlight's white.
            const QColor text = option->palette.color(group, QPalette::HighlightedText);
            const QColor ownText = option->palette.color(group, QPalette::Text); // the cell's foreground
            if (pr::ui::contrastRatio(text, shown) < kLegibleTextContrast
                && pr::ui::contrastRatio(ownText, shown) > pr::ui::contrastRatio(text, shown))
                option->palette.setColor(group, QPalette::HighlightedText, ownText);
        }
    }
}

} // namespace pr::grid
