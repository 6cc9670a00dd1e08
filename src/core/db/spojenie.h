#pragma once

#include <functional>

namespace pr::sql { class Connection; }

namespace pr::core {

// The shared connection (SPOJENIE) for a read or a write. A dropped
// connection is connected again in place; when that fails the user is told
// and the result is nullptr, and the caller runs nothing. When work was
// pending at the drop the user is told too: the connection comes back but
// refuses changes and commits until the caller rolls back. nullptr without a
// message before anyone has signed on.
pr::sql::Connection* VRATSPOJENIE();

// What belonged to the session of the shared connection before it was
// connected again (its temporary tables, and what remembers them) is
// forgotten by this handler, called right after a successful reconnect. Set
// by the application; none by default.
void setSessionRenewedHandler(std::function<void()> handler);

// Rolls back whatever is pending on `connection` (nothing without one or
// while it is disconnected): a failed operation lets the database go before
// its failure is told, since a box must not keep other workstations waiting
// while it waits for the user. Work lost at a drop stays refused until the
// operation's own rollback ends it.
void releasePendingWork(pr::sql::Connection* connection);

// The same on the shared connection; also the clean-up after a command that
// threw half way (pr::ui::setFailureCleanup).
void dropPendingWork();

} // namespace pr::core
