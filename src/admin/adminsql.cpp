#include "admin/adminsql.h"

#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/db/spojenie.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

namespace pr::admin {

using pr::sql::SqlParams;
using pr::sql::SqlSelect;

pr::core::SQL_MICRO& AdminSql::micro()
{
    // The connection of the moment: a privileged login may have replaced it.
    micro_.setOCONN(pr::core::VRATSPOJENIE());
    return micro_;
}

std::unique_ptr<SqlSelect> AdminSql::read(const QString& sql, const SqlParams& params, const QString& prefix)
{
    pr::sql::Connection* conn = pr::core::VRATSPOJENIE();
    if (!conn)
        return nullptr;
    auto select = pr::core::SQLSEL(sql, conn, params);
    if (!select->execute()) {
        fail();   // a read inside a change ends the change before the box waits
        pr::ui::errorBox(QStringLiteral("Chyba"), prefix + select->statusDescription(), owner_);
        return nullptr;
    }
    return select;
}

bool AdminSql::write(const QString& sql, const SqlParams& params)
{
    return micro().STMTEXEC(sql, params);
}

bool AdminSql::writeRow(const QString& sql, const SqlParams& params, const QString& missing)
{
    auto& m = micro();
    if (!m.STMTEXEC(sql, params))
        return false;
    // -1: the engine could not tell; only a known zero is a miss.
    if (m.rowsAffected() != 0)
        return true;
    fail();
    pr::ui::informationBox(QStringLiteral("Zmena nebola zapísaná"), missing, owner_);
    return false;
}

bool AdminSql::transaction(const std::function<bool()>& work)
{
    if (!work())
        return fail();
    if (!micro().COMMIT())
        return fail();
    return true;
}

bool AdminSql::fail()
{
    // Without a connection there is nothing to roll back, and its loss has
    // been told already.
    pr::sql::Connection* conn = pr::core::aUserInfo().SPOJENIE;
    if (conn && conn->isConnected()) {
        micro_.setOCONN(conn);
        micro_.ROLLBACK();
    }
    return false;
}

} // namespace pr::admin
