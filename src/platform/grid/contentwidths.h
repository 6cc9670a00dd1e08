#pragma once
// How wide each column of a grid would be to show its texts whole: the
// widest line of its cells in each cell's own font (a header row's bold
// included) with the cell's margins. When the widths are first asked for,
// the rows a screen holds are measured; the whole list follows a slice of
// rows at a time while the event loop is idle, so a refill shows at once
// and a long list never freezes the window.

#include <QFont>
#include <QFontMetricsF>
#include <QObject>
#include <QTimer>

#include <vector>

class QTableView;

namespace pr::grid {

class GridModel;

class ContentWidths : public QObject {
    Q_OBJECT
public:
    ContentWidths(const GridModel* model, const QTableView* view, QObject* parent = nullptr);

    // The rows, columns or fonts changed: what was measured holds no more.
    void invalidate();
    // A column whose width does not follow its texts (the auto-width
    // column, which takes what the others leave) is not measured; -1: none.
    void leaveOut(int column);
    // Per column the width its texts want so far (0: no text, or hidden).
    const std::vector<int>& wanted();

    // Rows measured in each idle slice.
    static constexpr int kIdleSlice = 1000;

signals:
    // The last slice is measured and a column wants more than it did.
    void grown();

private:
    int rowCount() const;
    void restart();
    int rowsInSight() const;
    // Measures the rows from `first` up to `end`.
    void measure(int first, int end);
    void measureIdleSlice();
    const QFontMetricsF& metricsOf(const QFont& font);
    qreal lineWidth(const QFontMetricsF& metrics, const QString& line, qsizetype length) const;

    const GridModel* model_;
    const QTableView* view_;
    std::vector<int> wanted_;
    std::vector<std::pair<QFont, QFontMetricsF>> metrics_;
    int next_ = 0;
    int margins_ = 0;
    int leftOut_ = -1;
    qreal widest_ = 0;   // no column gets wider than the screen
    bool valid_ = false;
    bool grewSinceAsked_ = false;
    QTimer idle_;
};

} // namespace pr::grid
