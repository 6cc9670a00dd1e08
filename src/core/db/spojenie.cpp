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

} // namespace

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
    // The operation that was running at the drop has failed: its statements
    // are refused from here on and the caller's rollback ends it.
    if (c->transactionLost())
        tellConnectionLost();
    return c;
}

} // namespace pr::core
