/*
 * Keeps the one process-wide UserInfo, created on first use and returned by reference to every
 * caller.
 */
#include "core/config/userinfo.h"

namespace pr::core {

UserInfo& aUserInfo()
{
    static UserInfo info;
    return info;
}

} // namespace pr::core
