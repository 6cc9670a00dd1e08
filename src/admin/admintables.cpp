/*
 * Turns the configured accounting database name into qualified table names, checking it with the
 * shared dialect before it can reach a statement.
 */
#include "admin/admintables.h"

#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "platform/sql/dialect.h"
#include "platform/ui/promptservice.h"

namespace pr::admin {

std::optional<QString> accountingDatabase(QWidget* owner)
{
    const QString db = pr::core::aUserInfo().DEF_UCT_DATABASE.trimmed();
    // An empty name skips the identifier check and comes back as an empty value, not nullopt.
    if (db.isEmpty() || pr::sql::Dialect::isSafeIdentifier(db))
        return db;
    pr::ui::errorBox(QStringLiteral("Neplatné meno databázy"),
                     QStringLiteral("Meno účtovnej databázy \"%1\" nie je platné, operácia nebude vykonaná.").arg(db),
                     owner);
    return std::nullopt;
}

std::optional<QString> accountingTable(const QString& table, QWidget* owner)
{
    const auto db = accountingDatabase(owner);
    // The box was already shown by accountingDatabase.
    if (!db)
        return std::nullopt;
    const pr::sql::Dialect& dialect = pr::core::sharedDialect();
    return dialect.qualified(*db, table);
}

} // namespace pr::admin
