/*
 * Keeps one process-wide switch for the SQL trace; tracing asks the user about each statement and
 * drops the switch on a No, while the menu command flips it and reports the new state.
 */
#include "core/db/sqltrace.h"

#include "core/messages/messages.h"
#include "platform/sql/dialect.h"

namespace pr::core {

bool& lSqlMonitor()
{
    // Starts off, so nothing is traced until switchSqlMonitor turns it on.
    static bool on = false;
    return on;
}

void traceStatement(const pr::sql::Dialect& dialect, const QString& sql, const pr::sql::SqlParams& params)
{
    if (!lSqlMonitor())
        return;
    if (!OZNAMOTAZKA(QStringLiteral("Monitor"), dialect.renderWithValues(sql, params)))
        lSqlMonitor() = false;
}

void switchSqlMonitor()
{
    lSqlMonitor() = !lSqlMonitor();
    OZT(QStringLiteral("Monitor"), lSqlMonitor() ? QStringLiteral("T") : QStringLiteral("F"));
}

} // namespace pr::core
