#pragma once
// The one place that decides which budget lines belong to the budget page's
// list: the condition (and optionally the order) of every query that reads
// budget lines for the page, the summary, the limits, the drawing, the
// hidden versions, the integrity report and the report work table. It
// reads the working year, the node selected in the tree, the user's
// visible nodes, the kind of budget and the budget date from the settings,
// and the page's options and search from BudgetListOptions. The caller puts
// " where " in front of it; the text starts with " rok=?".

#include "budget/data/searchcriteria.h"
#include "structure/budgetcondition.h"

#include <QDate>
#include <QString>

namespace pr::sql { class Dialect; }

namespace pr::budget {

// The page's check boxes and search that narrow or widen the list.
struct BudgetListOptions {
    bool bezne = true;         // CHKBEZNE: kind B
    bool kapitalove = true;    // CHKKAP: kind K
    bool financne = true;      // CHKFIN: kind F
    bool fku = false;          // CHKFKU: never set
    bool bezEk = false;        // CHKBEZEK: lines without a kind too
    bool bezProgramu = false;  // CHKBEZPROGRAMU: lines without a node code too
    bool bezOrg = false;       // CHKBEZORG: no organisation lines
    bool ibaOrg = false;       // CHKIBAORG: only organisation lines
    SearchCriteria filter;     // E_FILTER
};

struct ListConditionArgs {
    bool order = false;        // append the ORDER BY of the classification order
    bool keepHidden = false;   // never exclude the hidden versions (their builder asks so)
    QString year;              // empty: DEF_AKT_ROK
    QString owner;             // null: lines without owner; else uziv = owner
    QString table;             // empty: DEF_ROZP2004; any case
    QDate asOf;                // invalid: the budget date DEF_DATUM_ROZPOCTU
    QDate today;               // invalid: today
    // Every line of the year in the version that counts, whatever node,
    // access, options and search: what a whole program is budgeted.
    bool wholeYear = false;
};

// The page's own test whether the budget date reads the regular budget as
// it stands now: the date's month is not before today's month while the
// working year is today's year, or the date is 31 December.
bool isPageCurrentBudgetDate(const QDate& date, int workingYear, const QDate& today);

// True when the condition of `args` reads the regular budget as of a past
// budget date (superseded versions come in, the hidden ones must go).
bool takesAsOfBranch(const ListConditionArgs& args);

// The condition. The hidden-versions exclusion is added only when the
// hidden-versions table was last built for this very condition.
pr::core::SqlCondition budgetListCondition(const BudgetListOptions& options, const ListConditionArgs& args,
                                           const pr::sql::Dialect& dialect);

// The ORDER BY of the classification order DEF_TRIEDENIE ("HS", "FK",
// "EK"); empty for any other value.
QString classificationOrder();

} // namespace pr::budget
