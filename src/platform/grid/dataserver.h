#pragma once
// What a grid reads its rows from: a row array with a declared field list
// or a cached select. Rows are counted from 0 here; the record number the
// windows see is the row + 1. Every value is read at drawing time, so a
// change the owner makes to the rows shows at the next refresh.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

namespace pr::grid {

class DataServer {
public:
    virtual ~DataServer() = default;

    virtual int rowCount() const = 0;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    // The field of that name without regard to case; -1 when unknown.
    virtual int fieldIndex(QStringView name) const;
    // An invalid QVariant for a row or field out of range.
    virtual QVariant value(int row, int field) const = 0;

    // The source's own current record (1-based; 0 before the first row,
    // rowCount() + 1 past the last). The grid keeps it in step with its
    // selected row, so a window may read the row straight from the source.
    virtual int recNo() const = 0;
    virtual void setRecNo(int recNo) = 0;

    QStringList fieldNames() const;
};

// One row of a data server as the value functions and conditions see it.
class RowView {
public:
    RowView(const DataServer& server, int row) : server_(&server), row_(row) {}

    int row() const { return row_; }
    int recNo() const { return row_ + 1; }
    const DataServer& server() const { return *server_; }

    // By field name without regard to case; an unknown name reads as an
    // invalid QVariant (and as "" or 0 through the typed readers).
    QVariant value(QStringView field) const;
    QVariant value(int field) const { return server_->value(row_, field); }
    QString text(QStringView field) const;
    qint64 integer(QStringView field) const;
    double number(QStringView field) const;
    // Exact cents from whatever the field holds: a decimal text, an
    // integer or a double.
    qint64 cents(QStringView field) const;

private:
    const DataServer* server_;
    int row_;
};

} // namespace pr::grid
