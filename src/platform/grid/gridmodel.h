#pragma once
// The table model behind a grid: rows from a data server, columns as the
// window defined them. Presentation lives in the roles (formatted text,
// alignment, colours, fonts from the conditions); the unformatted value of
// a cell stays reachable through RawValueRole.

#include "platform/grid/datacolumn.h"
#include "platform/grid/dataserver.h"

#include <QAbstractTableModel>
#include <QFont>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pr::grid {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        RawValueRole = Qt::UserRole + 1, // the value as the row holds or computes it
        ValueTypeRole,                   // the column's value type letter as a QString
    };

    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Binds the source; with dropColumns the columns go too (the kit's USE).
    void setServer(std::shared_ptr<DataServer> server, bool dropColumns);
    const std::shared_ptr<DataServer>& server() const { return server_; }

    // Returns the new column's index.
    int addColumn(DataColumn column);
    void clearColumns();
    const DataColumn& column(int index) const { return columns_[std::size_t(index)]; }
    // The column whose name (or, without one, field) is `name`, case ignored; -1 if none.
    int columnIndex(QStringView name) const;

    void addColorCondition(ColorConditionPtr condition);
    void addFontCondition(FontConditionPtr condition);
    void clearConditions();

    // The source's rows changed: a changed row count resets the model (the
    // caller restores the current row), otherwise every cell is redrawn.
    // True when the model was reset.
    bool refresh();

    // The value a cell shows before formatting, and its text.
    QVariant rawValue(int row, int column) const;
    QString text(int row, int column) const;
    // A cell's text and the font a condition gives it (none: the view's).
    std::pair<QString, std::optional<QFont>> textAndFont(int row, int column) const;

private:
    struct Look;
    enum Need : unsigned { NeedRaw = 1, NeedText = 2, NeedColors = 4, NeedFont = 8 };
    Look look(int row, int column, unsigned need) const;
    QString format(const DataColumn& column, const QVariant& value) const;
    void resolveFields();

    std::shared_ptr<DataServer> server_;
    std::vector<DataColumn> columns_;
    std::vector<int> fieldIndex_; // per column: the field it reads, -1 for a value function or unknown
    std::vector<ColorConditionPtr> colorConditions_;
    std::vector<FontConditionPtr> fontConditions_;
    int rows_ = 0;
};

} // namespace pr::grid
