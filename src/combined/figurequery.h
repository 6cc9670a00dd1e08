#pragma once
// The reads of the figure and description functions: one executed select
// on the shared connection, its failure shown once.

#include "platform/sql/sqlerror.h"
#include "platform/sql/sqlselect.h"

#include <QString>

#include <memory>

namespace pr::combined {

// Runs the select on the shared connection (with the SQL trace). A refused
// select is shown in a box titled with the database's description and
// holding the statement, and gives nullptr; so does a missing connection.
std::unique_ptr<pr::sql::SqlSelect> readShared(const QString& sql, const pr::sql::SqlParams& params);

// A table name from the settings or the parameters reaches the statement
// text: anything but a plain name is refused with a box, and false.
bool checkTableName(const QString& table);

} // namespace pr::combined
