#pragma once
// The shared database readers every window uses, all on the one shared
// connection. Fragments (column expressions, conditions) are program text
// with ? placeholders; every value goes in `params`, never into the text.

#include "platform/sql/dialect.h"
#include "platform/sql/sqlerror.h"
#include "platform/sql/sqlselect.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace pr::sql { class Connection; }

namespace pr::core {

// The dialect of the shared connection; T-SQL while there is none.
const pr::sql::Dialect& sharedDialect();

// A new, not yet executed select on `connection`; shows the SQL trace first.
std::unique_ptr<pr::sql::SqlSelect> SQLSEL(const QString& sql, pr::sql::Connection* connection,
                                           const pr::sql::SqlParams& params = {});

// The column's value in the first row; the number 0 when there is none or
// the read failed (the failure is shown).
QVariant SELECTVALUE(const QString& table, const QString& column, const QString& condition,
                     const pr::sql::SqlParams& params = {});

// The column's text in the first row; empty when the table does not exist,
// there is no row or the read failed. No trace.
QString SELECTVALUESTRING(const QString& table, const QString& column, const QString& condition = QString(),
                          const pr::sql::SqlParams& params = {});

// Number of matching rows: -1 when the read failed, 0 when none matches.
int SELECTPOCET(const QString& table, const QString& condition, const pr::sql::SqlParams& params = {});

// HODNOTA of the parameter row with that key in the accounting database's
// PARAMVEX (this program's row when there are several), trimmed; empty
// when missing or unreadable.
QString SELECTPARAMVEX(const QString& key);

// A lock flag of the parameter table (BLOKUJ_STROM, BLOKUJ_KOMPLET_<year>,
// BLOKUJ_MONITOR_<year>) and where it goes.
struct LockParameter {
    QString key;
    bool* flag;
};
// Reads each lock: "A" (trimmed, any case) locks, another value opens, a
// missing row or an empty value leaves the flag. A lock whose read fails is
// set: an unreadable lock never opens. All failures of the call are told in
// one box; false when any read failed.
bool readLockParameters(const QList<LockParameter>& locks);

// The signed-on user's PAR1 in PR_ADRESY (trimmed) when asked for "PAR1";
// empty for any other column, no row or a failed read.
QString SELECTPR_ADRESY(const QString& column);

// Organisation name, address and type from VLASQL into the settings.
void SELECTVLASQL();

// A new row id: the server's clock as 24 characters ("20 Jul 2009
// 15:36:05:320"); two ids of one run never repeat. Empty after a failure.
// It commits nothing: the caller's pending work stays pending.
QString PRIDEL_SQL_TIMESTAMP();

// Whether a read of <database>.<owner>.<table> succeeds. Shows nothing.
bool EXTAB(const QString& database, const QString& owner, const QString& table);

// Writes one row of the run log and commits it; false when it was refused
// (then rolled back) or the commit failed. Shows nothing: a failure goes to
// the standard error output.
bool NAPLNTABULKUPROTOKOL(const QString& program, const QString& workstation, const QString& user,
                          const QString& date, const QString& time, const QString& text);

// "update <table> set <column>=? where <condition>" with `value` bound
// first and `params` after it, committed; false (after a rollback) when
// refused. The condition is program text with ? placeholders.
bool UPDATEVALUE(const QString& table, const QString& column, const QString& value, const QString& condition,
                 const pr::sql::SqlParams& params = {});

// The column a column expression delivers: the alias after "as" when it has one.
QString resultColumnOf(const QString& expression);

// Run-log table of the given calendar year, qualified for the accounting database.
QString protokolTable(int calendarYear);

} // namespace pr::core
