#include "core/db/spojenie.h"

#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

namespace pr::core {
namespace {

void tellConnectionLost()
{
    pr::ui::informationBox(QStringLiteral("Spojenie"),
                           QStringLiteral(" Spojenie sa prerušilo, ukončite program a opakujte prihlásenie ..."));
}

std::function<void()>& sessionRenewed()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void setSessionRenewedHandler(std::function<void()> handler)
{
    sessionRenewed() = std::move(handler);
}

pr::sql::Connection* VRATSPOJENIE()
{
    pr::sql::Connection* c = aUserInfo().SPOJENIE;
    if (!c)
        return nullptr;
    if (c->isConnected())
        return c;
    // Same data source and service login as at sign-on; the connection
    // object keeps them.
    if (!c->reopen()) {
        tellConnectionLost();
        return nullptr;
    }
    // A new session: the temporary tables of the old one are gone.
    if (sessionRenewed())
        sessionRenewed()();
    // The operation that was running at the drop has failed: its statements
    // are refused from here on and the caller's rollback ends it.
    if (c->transactionLost())
        tellConnectionLost();
    return c;
}

void releasePendingWork(pr::sql::Connection* connection)
{
    if (connection && connection->isConnected() && connection->inTransaction())
        connection->rollback();
}

void dropPendingWork()
{
    releasePendingWork(aUserInfo().SPOJENIE);
}

} // namespace pr::core
