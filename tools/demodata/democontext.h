#pragma once
// What every part of the demo build shares: the connection, the seeded
// random source, the row-id clock, the reference date (how far the working
// year has run) and the first error. Plus the batched insert that keeps the
// large build fast.

#include "core/db/timestampid.h"
#include "platform/sql/connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <random>

namespace pr::demo {

// Seven-character node code: KOD1 right-justified in 3, KOD2 and KOD3 in 2,
// a zero part written as two blanks.
QString nodeCode(int kod1, int kod2, int kod3);

// A value of a char(n) column as the server holds it: cut or padded with
// blanks to the width.
QString fixed(QStringView value, int width);

// An amount in cents as a decimal text with two decimals ("1234.50").
QString amountText(qint64 cents);

// dd/mm/yyyy
QString dateText(const QDate& date);

class DemoContext {
public:
    // `scale` 0 builds the small town, 1 the large one, more the large one
    // multiplied.
    DemoContext(pr::sql::Connection& connection, int workingYear, int scale, const QDate& today);

    pr::sql::Connection& conn;
    const int year;
    const bool large;
    const int scale;   // 1 in the small town
    // The last day of the working year that has happened: today within the
    // working year, 31 December of a past year, 31 January of a future one.
    const QDate referenceDate;
    const int referenceMonth;

    std::mt19937 rng;

    int uniform(int lo, int hi);               // lo..hi inclusive
    double uniformReal(double lo, double hi);
    bool chance(int percent);

    // A fresh 24-character timestamp id, later than every earlier one.
    QString nextId();

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    // Keeps the first failure only.
    void fail(const QString& message);

    // One statement; false (and the error kept) when it fails.
    bool exec(const QString& sql, const pr::sql::SqlParams& params = {});

private:
    pr::core::TimestampIds ids_;
    QDateTime clock_;
    QString error_;
};

// Rows of one table sent as multi-row inserts. `head` is everything before
// VALUES ("INSERT INTO PR_PROGRAM" or "INSERT INTO ROZP3R (UCET,...)");
// every row must give `columns` values.
class BatchInsert {
public:
    BatchInsert(DemoContext& ctx, QString head, int columns);
    ~BatchInsert();
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    void add(const pr::sql::SqlParams& row);
    // Sends what is pending; false when anything failed.
    bool finish();
    qint64 rowCount() const { return rows_; }

private:
    QString statementFor(int rows) const;
    void flush();

    DemoContext& ctx_;
    QString head_;
    int columns_;
    int batchRows_;
    QString fullStatement_;
    pr::sql::SqlParams pending_;
    qint64 rows_ = 0;
};

} // namespace pr::demo
