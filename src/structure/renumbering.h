#pragma once
// Renumbering of the program structure: closes the gaps in the numbers of
// programs, subprograms and elements. Each year is numbered by its own
// structure, and every table keyed by node codes follows, in one
// transaction with a daily backup of each table it rewrites.

#include <QDate>
#include <QString>

namespace pr::structure {

// True when the run was committed. Administrators only; the caller ends the
// program afterwards (nothing in memory is brought up to date).
bool PRECISLOVANIE();

// Name of the day's backup of `table` for `user`; empty when the user name
// cannot be part of a table name.
QString dailyBackupName(const QString& table, const QString& user, const QDate& day);

} // namespace pr::structure
