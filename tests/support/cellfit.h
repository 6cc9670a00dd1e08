#pragma once
// Whether a grid cell shows its text whole: each line as the item delegate
// lays it out in the cell's font, beside the delegate's margins and the
// grid line, not cut to "…".

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QStyle>
#include <QTableView>

inline bool showsWhole(const QTableView* view, const QModelIndex& index)
{
    QFont font = view->font();
    if (const QVariant f = index.data(Qt::FontRole); f.isValid())
        font = qvariant_cast<QFont>(f).resolve(view->font());
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int room = view->columnWidth(index.column()) - (view->showGrid() ? 1 : 0) - 2 * margin;
    const QFontMetrics metrics(font);
    for (const QString& line : index.data().toString().split(u'\n'))
        if (metrics.elidedText(line, Qt::ElideRight, room) != line)
            return false;
    return true;
}
