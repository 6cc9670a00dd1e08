#pragma once
// The SQL trace: while it is on, every traced read and write first shows its
// statement (values rendered in place) in a yes/no box titled "Monitor";
// any answer but Yes turns it off, and the statement runs either way.

#include "platform/sql/sqlerror.h"

#include <QString>

namespace pr::sql { class Dialect; }

namespace pr::core {

bool& lSqlMonitor();

void traceStatement(const pr::sql::Dialect& dialect, const QString& sql, const pr::sql::SqlParams& params);

// The budget page's "Monitor" command: switches the trace and tells its new
// state ("T" on, "F" off).
void switchSqlMonitor();

} // namespace pr::core
