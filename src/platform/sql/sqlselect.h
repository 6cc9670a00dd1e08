#pragma once
// A scrollable select whose rows are fetched once and cached: execute it,
// test its status, walk it (EOF, skip, top, bottom, go to) and read columns
// by name without regard to case.

#include "platform/sql/rowcache.h"
#include "platform/sql/sqlerror.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace pr::text { class Money; }

namespace pr::sql {

class Connection;

class SqlSelect {
public:
    SqlSelect(Connection* connection, QString sql, SqlParams params = {});

    // Runs the select and caches every row; false when the database refused
    // it (the status then tells why).
    bool execute();

    bool hasStatus() const { return status_.isSet(); }
    const SqlError& status() const { return status_; }
    QString statusDescription() const { return status_.description(); }

    bool isOpen() const { return open_; }
    bool eof() const { return !open_ || recNo_ > rows_.rowCount() || rows_.rowCount() == 0; }
    bool bof() const { return !open_ || recNo_ < 1; }
    int rowCount() const { return open_ ? rows_.rowCount() : 0; }
    // Current row, counted from 1.
    int recNo() const { return recNo_; }

    void skip(int rows = 1);
    void goTop();
    void goBottom();
    bool goTo(int recNo);

    int columnCount() const { return static_cast<int>(columns_.size()); }
    const QStringList& columnNames() const { return columns_; }
    int columnIndex(QStringView name) const;

    // Values of the current row. A NULL reads as an invalid QVariant, an
    // empty text or 0; an unknown column likewise.
    QVariant value(QStringView column) const;
    QVariant value(int column) const;
    bool isNull(QStringView column) const;
    QString text(QStringView column) const;
    qint64 integer(QStringView column) const;
    double number(QStringView column) const;
    pr::text::Money money(QStringView column) const;

    // Two columns of every row as a key → value table (first key wins).
    QHash<QString, QString> lookup(QStringView keyColumn, QStringView valueColumn) const;

    void close();

    const QString& sql() const { return sql_; }
    const SqlParams& params() const { return params_; }
    Connection* connection() const { return connection_; }
    std::size_t cacheBytes() const { return rows_.memoryBytes(); }

private:
    RowCache::Cell cellOf(QStringView column) const;

    Connection* connection_;
    QString sql_;
    SqlParams params_;
    RowCache rows_;
    QStringList columns_;
    QStringList lowerColumns_;
    SqlError status_;
    bool open_ = false;
    int recNo_ = 0;
};

} // namespace pr::sql
