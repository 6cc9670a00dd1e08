/*
 * Runs data-changing statements on one connection and keeps the row count and error of the last
 * call. STMTEXEC and STMTEXECIDENTITY both go through run, which traces, checks the connection,
 * executes and records the outcome; COMMIT and ROLLBACK go through settle. When errors are to be
 * shown, pending work is rolled back before the box, so a waiting box never holds the database.
 */
#include "core/db/sql_micro.h"

#include "core/db/spojenie.h"
#include "core/db/sqltrace.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

namespace pr::core {

bool SQL_MICRO::STMTEXEC(const QString& sql, const pr::sql::SqlParams& params, bool showErrors)
{
    return run(sql, params, nullptr, showErrors);
}

std::optional<qint64> SQL_MICRO::STMTEXECIDENTITY(const QString& sql, const pr::sql::SqlParams& params,
                                                  bool showErrors)
{
    pr::sql::RowCache rows;
    // The statement's own result set carries the identity, so its rows are captured in a RowCache.
    if (!run(sql, params, &rows, showErrors))
        return std::nullopt;
    // No row or no column means the database handed back no identity, even though the statement
    // ran.
    if (rows.rowCount() < 1 || rows.columnCount() < 1)
        return std::nullopt;
    const QVariant id = rows.variant(0, 0);
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // The statement inserted its row: the identity stands for it.
    rowsAffected_ = 1;
    return value;
}

bool SQL_MICRO::run(const QString& sql, const pr::sql::SqlParams& params, pr::sql::RowCache* rows, bool showErrors)
{
    // Both are reset first, so after a failure rowsAffected() is -1 and lastError() describes only
    // this call.
    rowsAffected_ = -1;
    lastError_ = {};
    traceStatement(oconn_ ? oconn_->dialect() : pr::sql::Dialect::tsql(), sql, params);
    // A missing or disconnected connection shows its box even when showErrors is false.
    if (!oconn_ || !oconn_->isConnected()) {
        lastError_.message = QStringLiteral("Connected  NIE");
        pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("Connected  NIE"));
        return false;
    }
    QStringList columns;
    const pr::sql::ExecResult result =
        rows ? oconn_->execute(sql, params, *rows, columns) : oconn_->execute(sql, params);
    if (!result.ok) {
        lastError_ = result.error;
        if (showErrors) {
            // The rollback comes before SHOWERROR so the locks are released while the box waits
            // for the user.
            releaseConnection();
            SHOWERROR(&lastError_);
        }
        return false;
    }
    rowsAffected_ = result.rowsAffected;
    return true;
}

bool SQL_MICRO::changeRows(const QString& sql, const pr::sql::SqlParams& params, const QString& caption)
{
    if (!STMTEXEC(sql, params))
        return false;
    // -1: the engine could not tell; only a known zero is a miss.
    if (rowsAffected_ != 0)
        return true;
    releaseConnection();
    pr::ui::informationBox(caption, QStringLiteral("Záznam medzitým vymazal iný používateľ, zmena nebola zapísaná."));
    return false;
}

void SQL_MICRO::releaseConnection()
{
    releasePendingWork(oconn_);
}

bool SQL_MICRO::COMMIT()
{
    return settle(true);
}

bool SQL_MICRO::ROLLBACK()
{
    return settle(false);
}

bool SQL_MICRO::settle(bool commit)
{
    lastError_ = {};
    // Without a connection an error is made up so the same box path reports it.
    if (!oconn_) {
        lastError_.message = QStringLiteral("Connected  NIE");
    } else if (commit ? oconn_->commit(&lastError_) : oconn_->rollback(&lastError_)) {
        return true;
    }
    SHOWERROR(&lastError_);
    return false;
}

void SHOWERROR(const pr::sql::SqlError* error)
{
    if (!error || !error->isSet())
        return;
    pr::ui::informationBox(error->sqlState, error->message);
}

} // namespace pr::core
