/*
 * Measures, per column, the widest text line its cells show in each cell's resolved font, plus the
 * delegate margins. After invalidate(), wanted() restarts, measures the rows in sight at once and
 * starts a zero-interval timer. Each timeout measures up to kIdleSlice further rows from next_ and
 * rearms until the list is done, then emits grown() if a column widened since wanted() was last
 * called. Widths only grow within a pass; invalidate() stops the timer so a stale pass never adds
 * to a fresh one, and font metrics are cached for the pass.
 */
#include "platform/grid/contentwidths.h"

#include "platform/grid/gridmodel.h"

#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace pr::grid {

ContentWidths::ContentWidths(const GridModel* model, const QTableView* view, QObject* parent)
    : QObject(parent), model_(model), view_(view)
{
    // A single-shot zero-interval timer fires once control is back in the event loop, so each
    // slice runs between pending events.
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    connect(&idle_, &QTimer::timeout, this, &ContentWidths::measureIdleSlice);
}

int ContentWidths::rowCount() const
{
    return model_->rowCount();
}

void ContentWidths::invalidate()
{
    valid_ = false;
    idle_.stop();
}

void ContentWidths::leaveOut(int column)
{
    if (column == leftOut_)
        return;
    leftOut_ = column;
    invalidate();
}

void ContentWidths::restart()
{
    // A restart zeroes every column's width and drops cached metrics, since the fonts may have
    // changed with the content.
    wanted_.assign(std::size_t(model_->columnCount()), 0);
    metrics_.clear();
    next_ = 0;
    // The item delegate keeps this margin on either side of a cell's text;
    // the grid line takes the cell's last pixel.
    const int textMargin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
    margins_ = 2 * textMargin + (view_->showGrid() ? 1 : 0);
    const QScreen* screen = view_->screen();
    // When the view has no screen, 4096 pixels serves as the cap.
    widest_ = screen ? screen->availableGeometry().width() : 4096;
    valid_ = true;
}

int ContentWidths::rowsInSight() const
{
    // The rows a viewport of this height shows, plus one for a partly visible last row: 400 pixels
    // at 30 per row gives 14.
    return view_->viewport()->height() / std::max(view_->verticalHeader()->defaultSectionSize(), 1) + 1;
}

const std::vector<int>& ContentWidths::wanted()
{
    if (!valid_) {
        restart();
        // next_ is set to the rows measured here, so the idle slices carry on right after them.
        next_ = std::min(rowsInSight(), rowCount());
        measure(0, next_);
        if (next_ < rowCount())
            idle_.start();
    }
    // Clearing here means grown() reports only growth the caller has not yet seen through
    // wanted().
    grewSinceAsked_ = false;
    return wanted_;
}

void ContentWidths::measureIdleSlice()
{
    if (!valid_)
        return;
    const int end = std::min(rowCount(), next_ + kIdleSlice);
    measure(next_, end);
    next_ = end;
    // Growth found in the slices is announced once, after the last slice, not after each.
    if (next_ < rowCount())
        idle_.start();
    else if (grewSinceAsked_)
        emit grown();
}

// A long line is measured by a start twice as long as the screen holds on
// average: when that is wider than the screen already, the rest does not matter.
qreal ContentWidths::lineWidth(const QFontMetricsF& metrics, const QString& line, qsizetype length) const
{
    // Worked: a 1920-pixel screen and an 8-pixel average character give a probe of 481 characters.
    // A 2000-character line whose first 481 already reach 1920 pixels reads as 1920 without the
    // rest being measured.
    const qsizetype probe = qsizetype(2 * widest_ / std::max(metrics.averageCharWidth(), qreal(1))) + 1;
    if (length > probe) {
        const qreal start = metrics.horizontalAdvance(line, int(probe));
        if (start >= widest_)
            return widest_;
    }
    return metrics.horizontalAdvance(line, int(length));
}

const QFontMetricsF& ContentWidths::metricsOf(const QFont& font)
{
    // Fonts are compared by value; each distinct font gets its metrics built once per pass, until
    // restart() clears them.
    for (const auto& [known, metrics] : metrics_)
        if (known == font)
            return metrics;
    metrics_.emplace_back(font, QFontMetricsF(font));
    return metrics_.back().second;
}

void ContentWidths::measure(int first, int end)
{
    // Guards against a model that has gained columns since restart() sized wanted_.
    const int columns = std::min(model_->columnCount(), int(wanted_.size()));
    const QFont base = view_->font();
    for (int c = 0; c < columns; ++c) {
        if (c == leftOut_ || view_->isColumnHidden(c))
            continue;
        // Starts from what earlier rows gave, so a slice can only widen the column.
        int widest = wanted_[std::size_t(c)];
        for (int r = first; r < end; ++r) {
            const auto [text, font] = model_->textAndFont(r, c);
            if (text.isEmpty())
                continue;
            // A cell's own font is resolved against the view's font, so attributes it leaves unset
            // come from the view.
            const QFontMetricsF& metrics = metricsOf(font ? font->resolve(base) : base);
            for (const QString& line : text.split(u'\n')) {
                // Blanks at a line's end take no room in the cell; those at
                // its start (an amount's unfilled places) do.
                qsizetype length = line.size();
                while (length > 0 && line.at(length - 1).isSpace())
                    --length;
                if (length == 0)
                    continue;
                widest = std::max(widest, int(std::ceil(lineWidth(metrics, line, length))) + margins_);
            }
        }
        if (widest > wanted_[std::size_t(c)]) {
            wanted_[std::size_t(c)] = widest;
            grewSinceAsked_ = true;
        }
    }
}

} // namespace pr::grid
