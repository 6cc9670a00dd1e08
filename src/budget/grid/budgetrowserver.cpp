/*
 * Serves grid cells straight from the borrowed row array, so each call reads the rows as they are
 * now. The cursor reports the first row (or 0 when the array is empty) until setRecNo is first
 * called. After that it keeps the clamped number it was given.
 */
#include "budget/grid/budgetrowserver.h"

#include <algorithm>

namespace pr::budget {

QString BudgetRowServer::fieldName(int field) const
{
    // Field indices follow the order of aBudgetRowStruct(); an index outside it has no name.
    if (field < 0 || field >= kBudgetFieldCount)
        return {};
    return QLatin1String(aBudgetRowStruct()[std::size_t(field)].name);
}

QVariant BudgetRowServer::value(int row, int field) const
{
    const BudgetRow* r = this->row(row);
    return r ? r->value(field) : QVariant();
}

int BudgetRowServer::recNo() const
{
    // A fresh array stands on its first row, as a fresh select does.
    return positioned_ ? recNo_ : (rows_.empty() ? 0 : 1);
}

void BudgetRowServer::setRecNo(int recNo)
{
    // Clamped to 0..rowCount()+1. With 5 rows, setRecNo(9) stores 6 and setRecNo(-3) stores 0.
    recNo_ = std::clamp(recNo, 0, rowCount() + 1);
    positioned_ = true;
}

const BudgetRow* BudgetRowServer::row(int row) const
{
    return row >= 0 && row < rowCount() ? &rows_[std::size_t(row)] : nullptr;
}

const BudgetRow* budgetRowOf(const pr::grid::RowView& view)
{
    const auto* server = dynamic_cast<const BudgetRowServer*>(&view.server());
    return server ? server->row(view.row()) : nullptr;
}

} // namespace pr::budget
