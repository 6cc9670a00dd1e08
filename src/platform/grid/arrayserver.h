#pragma once
// Rows held in memory under a declared field list, the grid's source for
// lists the windows build themselves (the budget rows with their header
// rows). Record number = position in the array counted from 1. Cells are
// kept in one flat vector so twenty thousand rows fill quickly.

#include "platform/grid/dataserver.h"

#include <initializer_list>
#include <vector>

namespace pr::grid {

class ArrayServer : public DataServer {
public:
    explicit ArrayServer(QStringList fields);

    int rowCount() const override { return rows_; }
    int fieldCount() const override { return int(fields_.size()); }
    QString fieldName(int field) const override;
    QVariant value(int row, int field) const override;
    // A fresh array stands on its first row, as a fresh select does.
    int recNo() const override { return positioned_ ? recNo_ : (rows_ > 0 ? 1 : 0); }
    void setRecNo(int recNo) override;

    void reserve(int rows);
    // A row of exactly fieldCount() values, in field order; a shorter row is
    // padded with invalid values, a longer one cut. Returns its record number.
    int appendRow(std::vector<QVariant> values);
    int appendRow(std::initializer_list<QVariant> values);
    // Inserts before the row (0-based; rowCount() appends).
    void insertRow(int row, std::vector<QVariant> values);
    void removeRow(int row);
    void clear();

    // False for a row out of range or an unknown field.
    bool setValue(int row, int field, QVariant value);
    bool setValue(int row, QStringView field, QVariant value);
    QVariant value(int row, QStringView field) const;

private:
    std::size_t cell(int row, int field) const { return std::size_t(row) * fields_.size() + std::size_t(field); }
    void fit(std::vector<QVariant>& values) const;

    QStringList fields_;
    std::vector<QVariant> cells_;
    int rows_ = 0;
    int recNo_ = 0;
    bool positioned_ = false;
};

} // namespace pr::grid
