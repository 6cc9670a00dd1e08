#pragma once
// The statements of the budget record dialog and the limits on the shared
// connection: reads that show their failure, writes that report a change
// that touched no row, and the one transaction a save is.

#include "core/db/sql_micro.h"
#include "platform/sql/sqlerror.h"
#include "platform/sql/sqlselect.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace pr::sql {
class Connection;
class Dialect;
} // namespace pr::sql

namespace pr::budgetrecord {

class RecordSql {
public:
    explicit RecordSql(QWidget* owner = nullptr) : owner_(owner) { }

    // The shared connection, connected again when it dropped; nullptr (told)
    // when it cannot be had.
    pr::sql::Connection* connection();
    // The dialect of the shared connection (the server's without one).
    static const pr::sql::Dialect& dialect();

    // An executed select; nullptr after the failure was shown in an error
    // box with `prefix` before the database's text.
    std::unique_ptr<pr::sql::SqlSelect> read(const QString& sql, const pr::sql::SqlParams& params,
                                             const QString& prefix = QString());
    // The first column of the first row; an invalid value without a row,
    // nullopt after a failed read (shown).
    std::optional<QVariant> value(const QString& sql, const pr::sql::SqlParams& params,
                                  const QString& prefix = QString());

    // One statement; false when the database refused it (shown).
    bool write(const QString& sql, const pr::sql::SqlParams& params);
    // The same, and a statement that changed no row is told in a box
    // captioned `caption` and is false.
    bool writeRow(const QString& sql, const pr::sql::SqlParams& params, const QString& caption);
    // An insert written with Dialect::insertReturningIdentity; the new
    // row's identity, nullopt when refused (shown) or none came back (told).
    std::optional<qint64> insert(const QString& sql, const pr::sql::SqlParams& params, const QString& caption);

    // Rows the last write changed (-1 when the engine cannot tell).
    qint64 rowsAffected() const { return micro_.rowsAffected(); }

    // Commits; a refused commit is shown and rolled back, and is false.
    bool commit();
    // Rolls everything pending back (when there is a live connection) and
    // answers false: how every failed save ends.
    bool fail();

private:
    pr::core::SQL_MICRO& micro();

    QWidget* owner_;
    pr::core::SQL_MICRO micro_;
};

} // namespace pr::budgetrecord
