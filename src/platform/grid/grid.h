#pragma once
// The browse grid of the windows: a table over a row array or a cached
// select with columns the window defines, colour and font conditions over
// the rows, frozen left columns, and one current, selected row that moves
// with GOTOP / GOBOTTOM / SKIP / GOTO. Clicks reach the owner window with
// the grid's name (its objectName), so a window with several grids tells
// them apart.
//
// Owner calls: when the owner (set with setOwner, else the nearest parent
// that has such a method) has a method CELLCLICK or CELLDOUBLECLICK taking
// (), (QString gridName) or (QString gridName, int recNo, int column), the
// grid calls it after the clicked row became the current row.

#include "platform/grid/datacolumn.h"
#include "platform/grid/dataserver.h"
#include "platform/grid/gridmodel.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class QTableView;

namespace pr::grid {

class ContentWidths;
class GridView;
struct DelegateSettings;

// Which row a refill comes back to.
struct KeepRow {
    enum class Mode { Source, Position, Key };
    Mode mode = Mode::Source;
    QString keyField;

    // The data source's own current row (a fresh select stands on its first).
    static KeepRow source() { return {}; }
    // The same record number, or the last row when the list got shorter.
    static KeepRow position() { return {Mode::Position, {}}; }
    // The first row whose key field holds the remembered value; the same
    // position when the key is gone.
    static KeepRow key(QString field) { return {Mode::Key, std::move(field)}; }
};

class Grid : public QWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr, const QString& name = {});
    ~Grid() override;

    // --- Data and columns ---------------------------------------------------
    // Binds the source and drops the columns and conditions (the kit's USE
    // with an empty column list); the grid stands on the source's current
    // row (the first row of a fresh array or select).
    void use(std::shared_ptr<DataServer> server);
    // A refill: the new source under the same columns and conditions,
    // back on the row `keep` names.
    void rebind(std::shared_ptr<DataServer> server, KeepRow keep = KeepRow::source());
    const std::shared_ptr<DataServer>& server() const { return model_->server(); }

    // Adds the column and opens it as the next one on the right; returns
    // its index (0-based).
    int addColumn(DataColumn column);
    int columnCount() const { return model_->columnCount(); }
    const DataColumn& column(int index) const { return model_->column(index); }
    int columnIndex(QStringView name) const { return model_->columnIndex(name); }

    // Conditions for every column (the grid's own lists).
    void addColorCondition(ColorConditionPtr condition);
    void addFontCondition(FontConditionPtr condition);

    // --- Look ----------------------------------------------------------------
    void setFreeze(int columns);
    int freeze() const;
    void setRowHeight(int pixels);
    int rowHeight() const { return rowHeight_; }
    // Rows grow to fit their wrapped memo cells.
    void setRowHeightVariable(bool on);
    void setRowResize(bool on);
    void setCaptionHeight(int pixels);
    void setSelector(bool on);
    bool selector() const;
    void setWordBreakInMemo(bool on);
    // This column takes the width the others leave (by column name or field).
    void setAutoWidthColumn(const QString& name);
    void setAlphaBlendRatio(int percent);
    void setInactiveSelection(bool on);
    void setMultiSelection(bool on);
    bool multiSelection() const { return multiSelection_; }
    void setBackground(const QColor& color);

    // Re-applies widths, hidden columns and frozen columns after the columns
    // were defined (RECALCULATE); refresh() redraws. A column is never
    // narrower than its defined width or its caption; where the view has
    // room to spare, a column whose texts are wider grows towards them, the
    // smallest need first, so a short code shows whole before a long name
    // takes the rest. A width the user dragged stays as it is.
    void recalculate();
    // Re-reads the source (its rows may have changed in place) and comes
    // back to the row `keep` names.
    void refresh(KeepRow keep = KeepRow::position());
    // Selects the row the source now stands on (after the window moved the
    // select itself).
    void followSource();

    // --- Rows ----------------------------------------------------------------
    int rowCount() const { return model_->rowCount(); }
    // The current row, 1-based; 0 with no rows or none chosen yet,
    // rowCount() + 1 after a SKIP past the last row.
    int RECNO() const { return recNo_; }
    bool eof() const { return recNo_ > rowCount() || rowCount() == 0; }

    void GOTOP();
    void GOBOTTOM();
    // Moves `rows` down (negative: up). Before the first row it stays on the
    // first; past the last no row is selected any more, so a loop of
    // SKIP and SELECTIONFIRSTROW ends.
    void SKIP(int rows = 1);
    // False for a row out of range (nothing moves then).
    bool GOTO(int recNo);

    // Record number of the first selected row in row order, 0 when none;
    // then each following one, 0 after the last.
    int SELECTIONFIRSTROW();
    int SELECTIONNEXTROW();
    // Adds a row to the selection (multi-selection only); the current row stays.
    void selectAlso(int recNo);

    // --- Owner and parts -------------------------------------------------------
    void setOwner(QObject* owner);
    QObject* owner() const { return owner_; }
    GridModel* model() const { return model_; }
    QTableView* view() const;
    QTableView* frozenView() const;

signals:
    void cellClicked(const QString& gridName, int recNo, int column);
    void cellDoubleClicked(const QString& gridName, int recNo, int column);
    void currentRowChanged(int recNo);

private:
    struct Remembered {
        int recNo = 0;
        QVariant key;
    };
    Remembered remember(const KeepRow& keep) const;
    void restore(const KeepRow& keep, const Remembered& was);
    void select(int recNo);
    void clearSelection(int recNo);
    void applyColumn(int index);
    int captionWidth(int index) const;
    int baseWidth(int index) const;
    void setWidth(int index, int width);
    void fitColumns();
    void contentChanged();
    void applyAutoWidth();
    void onCurrentChanged(const QModelIndex& current);
    void deliver(const QModelIndex& index, bool twice);
    int firstVisibleColumn() const;

    GridModel* model_;
    GridView* view_;
    std::shared_ptr<DelegateSettings> delegateSettings_;
    ContentWidths* content_;
    QTimer fitLater_;
    QPointer<QObject> owner_;
    QString autoWidthColumn_;
    std::vector<int> userWidths_;   // per column, 0 where the user dragged none
    bool laying_ = false;           // the grid itself sets widths
    std::vector<int> selectedRows_;
    std::size_t nextSelected_ = 0;
    int recNo_ = 0;
    int rowHeight_ = 0;
    bool multiSelection_ = false;
    bool moving_ = false;
};

} // namespace pr::grid
