/*
 * Keeps rows in one flat vector, row after row. A cell's slot is its row times the field count
 * plus its field, so each appended, inserted or removed row moves exactly fieldCount() values.
 * Every reader and writer checks the row and field against rows_ and the field list before
 * touching a slot. The record number is kept apart from the rows: removing a row pulls it back to
 * at most rowCount() + 1, and clear() returns to the unpositioned state, where recNo() reports 1
 * for a filled array and 0 for an empty one.
 */
#include "platform/grid/arrayserver.h"

#include <algorithm>
#include <iterator>

namespace pr::grid {

ArrayServer::ArrayServer(QStringList fields) : fields_(std::move(fields)) {}

QString ArrayServer::fieldName(int field) const
{
    return field >= 0 && field < fields_.size() ? fields_[field] : QString();
}

QVariant ArrayServer::value(int row, int field) const
{
    if (row < 0 || row >= rows_ || field < 0 || field >= fields_.size())
        return {};
    return cells_[cell(row, field)];
}

QVariant ArrayServer::value(int row, QStringView field) const
{
    return value(row, fieldIndex(field));
}

void ArrayServer::setRecNo(int recNo)
{
    // Allows 0 (before the first row) and rowCount() + 1 (past the last); with 3 rows, setRecNo(9)
    // stands at 4 and setRecNo(-2) at 0.
    recNo_ = std::clamp(recNo, 0, rows_ + 1);
    positioned_ = true;
}

void ArrayServer::reserve(int rows)
{
    // A negative count reserves nothing.
    cells_.reserve(std::size_t(std::max(rows, 0)) * fields_.size());
}

void ArrayServer::fit(std::vector<QVariant>& values) const
{
    values.resize(fields_.size());
}

int ArrayServer::appendRow(std::vector<QVariant> values)
{
    // Padding or cutting first keeps every row at exactly fieldCount() cells, which the cell()
    // arithmetic depends on.
    fit(values);
    cells_.insert(cells_.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    return ++rows_;
}

int ArrayServer::appendRow(std::initializer_list<QVariant> values)
{
    return appendRow(std::vector<QVariant>(values));
}

void ArrayServer::insertRow(int row, std::vector<QVariant> values)
{
    // A row past the end becomes an append: with 3 rows, insertRow(7, ...) inserts at cell(3, 0),
    // the end of the vector.
    row = std::clamp(row, 0, rows_);
    fit(values);
    cells_.insert(cells_.begin() + std::ptrdiff_t(cell(row, 0)), std::make_move_iterator(values.begin()),
                  std::make_move_iterator(values.end()));
    ++rows_;
}

void ArrayServer::removeRow(int row)
{
    if (row < 0 || row >= rows_)
        return;
    const auto first = cells_.begin() + std::ptrdiff_t(cell(row, 0));
    cells_.erase(first, first + std::ptrdiff_t(fields_.size()));
    --rows_;
    // Keeps the record number no further than the past-the-end position of the shorter array.
    recNo_ = std::min(recNo_, rows_ + 1);
}

void ArrayServer::clear()
{
    cells_.clear();
    rows_ = 0;
    recNo_ = 0;
    positioned_ = false;
}

bool ArrayServer::setValue(int row, int field, QVariant value)
{
    if (row < 0 || row >= rows_ || field < 0 || field >= fields_.size())
        return false;
    cells_[cell(row, field)] = std::move(value);
    return true;
}

bool ArrayServer::setValue(int row, QStringView field, QVariant value)
{
    return setValue(row, fieldIndex(field), std::move(value));
}

} // namespace pr::grid
