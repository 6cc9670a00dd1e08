#pragma once
// The demo town opened as the application opens it for its administrator:
// the shared connection on the demo database and the settings its start-up
// reads, the base folder that of the demo. For the builder's own work on a
// finished database and for the benchmarks.

#include "platform/sql/connection.h"

#include <QString>

#include <memory>

namespace pr::demo {

// Opens <folder>/SQL_PR.sqlite as the shared connection of the settings
// and fills them for the user "spravca" in `year`; null (with the reason)
// when the database cannot be opened. The caller keeps the connection for
// as long as the settings name it.
std::unique_ptr<pr::sql::Connection> openDemoSession(const QString& folder, int year, QString* error = nullptr);

} // namespace pr::demo
