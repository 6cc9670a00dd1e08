/*
 * Returns the connection kept in the user info, but only while it reports itself connected.
 */
#include "core/spojenie.h"

#include "core/userinfo.h"
#include "platform/sql/connection.h"

namespace pr::core {

pr::sql::Connection* VRATSPOJENIE()
{
    pr::sql::Connection* c = aUserInfo().SPOJENIE;
    return c && c->isConnected() ? c : nullptr;
}

} // namespace pr::core
