#pragma once
// The statements of the administration's windows and records on the shared
// connection: reads that show their failure, writes through the statement
// wrapper, and a transaction that commits only when all of its work went
// through and rolls everything back otherwise.

#include "core/db/sql_micro.h"
#include "platform/sql/sqlerror.h"
#include "platform/sql/sqlselect.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace pr::admin {

class AdminSql {
public:
    explicit AdminSql(QWidget* owner = nullptr) : owner_(owner) {}

    // An executed, traced select; nullptr after a box: the lost connection's
    // own, or `prefix` + the database's text (after a rollback: the change
    // it was read for has failed).
    std::unique_ptr<pr::sql::SqlSelect> read(const QString& sql, const pr::sql::SqlParams& params,
                                             const QString& prefix);
    // Runs one statement; false when the database refused it (shown).
    bool write(const QString& sql, const pr::sql::SqlParams& params);
    // The same, and a statement that changed no row is rolled back, told
    // with `missing` (the row went meanwhile) and is false.
    bool writeRow(const QString& sql, const pr::sql::SqlParams& params, const QString& missing);
    // Runs `work`, then commits. False, with everything rolled back, when the
    // work says so or the commit is refused; each failure has been shown.
    bool transaction(const std::function<bool()>& work);
    // Rolls the connection back and answers false.
    bool fail();

    QWidget* owner() const { return owner_; }

private:
    pr::core::SQL_MICRO& micro();

    QPointer<QWidget> owner_;
    pr::core::SQL_MICRO micro_;
};

} // namespace pr::admin
