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

} // namespace pr::combined
