#include "combined/figurequery.h"

#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/db/spojenie.h"
#include "core/messages/messages.h"
#include "platform/sql/connection.h"

namespace pr::combined {

std::unique_ptr<pr::sql::SqlSelect> readShared(const QString& sql, const pr::sql::SqlParams& params)
{
    // The shared connection comes back here when it was dropped; without one
    // the user has been told already.
    pr::sql::Connection* conn = pr::core::VRATSPOJENIE();
    if (!conn)
        return nullptr;
    auto select = pr::core::SQLSEL(sql, conn, params);
    if (!select->execute()) {
        pr::core::OZT(select->statusDescription(), conn->dialect().renderWithValues(sql, params));
        return nullptr;
    }
    return select;
}

bool checkTableName(const QString& table)
{
    if (pr::sql::Dialect::isSafeIdentifier(table))
        return true;
    pr::core::OZT(QStringLiteral("Neplatné meno tabuľky"), QStringLiteral("Tabuľka:") + table);
    return false;
}

} // namespace pr::combined
