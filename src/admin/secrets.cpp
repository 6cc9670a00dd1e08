/*
 * Keeps passwords short-lived and out of the SQL trace. wipe overwrites a text before emptying it,
 * and execMasked traces the masked values while the database gets the real ones.
 */
#include "admin/secrets.h"

#include "core/db/spojenie.h"
#include "core/db/sql_micro.h"
#include "core/db/sqltrace.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

namespace pr::admin {

void wipe(QString& secret)
{
    secret.fill(QChar(u' '));
    secret = QString();
}

bool execMasked(pr::sql::Connection* connection, const QString& sql, const pr::sql::SqlParams& params,
                const pr::sql::SqlParams& traced, qint64* rowsAffected)
{
    if (!connection || !connection->isConnected()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("Connected  NIE"));
        return false;
    }
    // The trace gets traced, never params, and it is written before execution, so statements that
    // fail are traced too.
    pr::core::traceStatement(connection->dialect(), sql, traced);
    const pr::sql::ExecResult result = connection->execute(sql, params);
    if (!result.ok) {
        pr::core::releasePendingWork(connection);
        pr::core::SHOWERROR(&result.error);
        return false;
    }
    if (rowsAffected)
        *rowsAffected = result.rowsAffected;
    return true;
}

} // namespace pr::admin
