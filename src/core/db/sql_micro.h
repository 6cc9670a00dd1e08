#pragma once
// The statement wrapper through which every INSERT, UPDATE, DELETE and DDL
// statement of the application runs. One per owner; each call works on the
// connection the wrapper was made with.

#include "platform/sql/rowcache.h"
#include "platform/sql/sqlerror.h"

#include <QString>

#include <optional>

namespace pr::sql { class Connection; }

namespace pr::core {

class SQL_MICRO {
public:
    explicit SQL_MICRO(pr::sql::Connection* connection = nullptr) : oconn_(connection) {}

    pr::sql::Connection* OCONN() const { return oconn_; }
    void setOCONN(pr::sql::Connection* connection) { oconn_ = connection; }

    // Runs one statement with its values bound. A refused statement rolls
    // back everything pending on the connection, so the database is free
    // while the error is shown, shows it and returns false. With showErrors
    // false nothing is shown nor rolled back: the caller decides, and rolls
    // back before it shows anything.
    bool STMTEXEC(const QString& sql, const pr::sql::SqlParams& params = {}, bool showErrors = true);
    // A change of rows that must still be there: STMTEXEC, and a change
    // that touched no row is no success either: it is rolled back and the
    // user is told under `caption` that another user deleted the row meanwhile.
    bool changeRows(const QString& sql, const pr::sql::SqlParams& params, const QString& caption);
    // Runs an insert written with Dialect::insertReturningIdentity and gives
    // the identity of the new row; nullopt when it was refused (shown like
    // STMTEXEC) or the database handed back no identity.
    std::optional<qint64> STMTEXECIDENTITY(const QString& sql, const pr::sql::SqlParams& params,
                                           bool showErrors = true);
    // Commit / roll back everything pending on the connection; a refusal is
    // shown and reported.
    bool COMMIT();
    bool ROLLBACK();

    // Rows the last executed statement changed (-1 when the engine cannot tell).
    qint64 rowsAffected() const { return rowsAffected_; }
    const pr::sql::SqlError& lastError() const { return lastError_; }
    // Rolls back what is pending on the connection, before a failure is told.
    void releaseConnection();

private:
    bool settle(bool commit);
    bool run(const QString& sql, const pr::sql::SqlParams& params, pr::sql::RowCache* rows, bool showErrors);

    pr::sql::Connection* oconn_;
    qint64 rowsAffected_ = -1;
    pr::sql::SqlError lastError_;
};

// Shows a database error: its message in a box captioned with its SQL state.
// Nothing is shown without an error.
void SHOWERROR(const pr::sql::SqlError* error);

} // namespace pr::core
