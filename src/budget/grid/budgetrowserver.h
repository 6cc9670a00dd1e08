#pragma once
// The grid's source over the row array: rows in array order, record number
// = index + 1, the 24 fields by name without regard to case. Values are
// read from the array when a cell is drawn, so what the page writes into
// the rows shows at the next redraw.

#include "budget/data/budgetrow.h"
#include "platform/grid/dataserver.h"

namespace pr::budget {

class BudgetRowServer final : public pr::grid::DataServer {
public:
    // The array must outlive the server (the page's array does).
    explicit BudgetRowServer(const BudgetRows& rows) : rows_(rows) {}

    int rowCount() const override { return int(rows_.size()); }
    int fieldCount() const override { return kBudgetFieldCount; }
    QString fieldName(int field) const override;
    int fieldIndex(QStringView name) const override { return budgetFieldIndex(name); }
    QVariant value(int row, int field) const override;
    int recNo() const override;
    void setRecNo(int recNo) override;

    // The row at `row` (0-based); nullptr out of range (the array may have
    // been rebuilt since the grid was bound).
    const BudgetRow* row(int row) const;

private:
    const BudgetRows& rows_;
    int recNo_ = 0;
    bool positioned_ = false;
};

// The budget row a grid row view stands on; nullptr for another source or
// a row out of range.
const BudgetRow* budgetRowOf(const pr::grid::RowView& view);

} // namespace pr::budget
