#pragma once
// The hidden-versions table of the regular budget: a budget line may exist
// in several dated versions (rows of equal budget line key
// kodeu,hs,pol,od,sk,tr,pt,ucet,zdroj,org and different DAT_UCIN). A list
// as of a past budget date takes every version dated up to that date; the
// table holds the IDs of all of them but the one in force at that date
// (the latest date of effect; between versions of one date the highest
// ID), so the list can exclude them.
//
// One table per signed-on user, a session table of the shared connection
// (pr::core::hiddenVersionsTable). The budget page and the combined text's
// budget figures both build it through NAPLNDOUBLEDAT_UCIN with their own
// condition; pr::core::cHiddenVersionsWhere() remembers the condition of
// the last successful build, so whichever asks with another condition
// rebuilds it and the same condition twice builds nothing.

#include "structure/budgetcondition.h"

#include <QString>

namespace pr::budget {

enum class HiddenVersionsBuild {
    UpToDate,   // the table was built for this condition already
    Rebuilt,    // built and committed for this condition
    Failed,     // refused (shown) and rolled back; the marks keep the previous build
};

// Rebuilds the table from the lines of `table` under `condition` (a
// condition that keeps the hidden versions, without ORDER BY). Set-based:
// one statement finds every superseded version. On success
// cHiddenVersionsWhere() holds the rendered condition and
// cHiddenVersionsMark() is set.
HiddenVersionsBuild NAPLNDOUBLEDAT_UCIN(const pr::core::SqlCondition& condition, const QString& table);

// Forgets the last build (the budget page does so when it is created):
// until the next build no list excludes anything.
void resetHiddenVersions();

} // namespace pr::budget
