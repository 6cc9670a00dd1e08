#include "platform/grid/contentwidths.h"

#include "platform/grid/gridmodel.h"

#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace pr::grid {

ContentWidths::ContentWidths(const GridModel* model, const QTableView* view, QObject* parent)
    : QObject(parent), model_(model), view_(view)
{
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

void ContentWidths::restart()
{
    wanted_.assign(std::size_t(model_->columnCount()), 0);
    metrics_.clear();
    next_ = 0;
    // The item delegate keeps this margin on either side of a cell's text;
    // the grid line takes the cell's last pixel.
    const int textMargin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
    margins_ = 2 * textMargin + (view_->showGrid() ? 1 : 0);
    valid_ = true;
}

const std::vector<int>& ContentWidths::wanted()
{
    if (!valid_) {
        restart();
        measure(kFirstSlice);
        if (next_ < rowCount())
            idle_.start();
    }
    grewSinceAsked_ = false;
    return wanted_;
}

void ContentWidths::measureIdleSlice()
{
    if (!valid_)
        return;
    measure(kIdleSlice);
    if (next_ < rowCount())
        idle_.start();
    else if (grewSinceAsked_)
        emit grown();
}

const QFontMetricsF& ContentWidths::metricsOf(const QFont& font)
{
    for (const auto& [known, metrics] : metrics_)
        if (known == font)
            return metrics;
    metrics_.emplace_back(font, QFontMetricsF(font));
    return metrics_.back().second;
}

void ContentWidths::measure(int rows)
{
    const int end = std::min(rowCount(), next_ + std::max(rows, 0));
    const int columns = std::min(model_->columnCount(), int(wanted_.size()));
    const QFont base = view_->font();
    for (int c = 0; c < columns; ++c) {
        if (view_->isColumnHidden(c))
            continue;
        int widest = wanted_[std::size_t(c)];
        for (int r = next_; r < end; ++r) {
            const auto [text, font] = model_->textAndFont(r, c);
            if (text.isEmpty())
                continue;
            const QFontMetricsF& metrics = metricsOf(font ? font->resolve(base) : base);
            for (const QString& line : text.split(u'\n')) {
                // Blanks at a line's end take no room in the cell; those at
                // its start (an amount's unfilled places) do.
                qsizetype length = line.size();
                while (length > 0 && line.at(length - 1).isSpace())
                    --length;
                if (length == 0)
                    continue;
                const int width = int(std::ceil(metrics.horizontalAdvance(line, int(length)))) + margins_;
                widest = std::max(widest, width);
            }
        }
        if (widest > wanted_[std::size_t(c)]) {
            wanted_[std::size_t(c)] = widest;
            grewSinceAsked_ = true;
        }
    }
    next_ = end;
}

} // namespace pr::grid
