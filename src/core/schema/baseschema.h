#pragma once
// Builds the tables an embedded database needs before the application can
// start on it: those a customer's server already has (accounting system,
// older versions of the application), and – until the structure upgrade
// does it itself – the tables and columns the upgrade adds.

#include "platform/sql/connection.h"

#include <QList>
#include <QString>

namespace pr::core {

// Creates every base table (see baseTables()) that does not exist yet, with
// its indexes, then commits. Only for an embedded connection: a server
// database is never given tables of the accounting system. On failure
// rolls back and returns false with the database's message in *error.
bool createBaseSchema(pr::sql::Connection& conn, int calendarYear, const QList<int>& postingYears,
                      QString* error);

// Creates the missing upgrade tables (see upgradeTables()) with their
// indexes and grants, and adds par1 char(1) NOT NULL (one blank in the
// existing rows) to PR_ADRESY and PR_PRISTUP where it is missing. Commits;
// false with the database's message after a rollback on failure.
bool createUpgradeTablesDirectly(pr::sql::Connection& conn, QString* error);

} // namespace pr::core
