#pragma once

namespace pr::sql { class Connection; }

namespace pr::core {

// The shared connection when it is usable, else nullptr.
pr::sql::Connection* VRATSPOJENIE();

} // namespace pr::core
