#pragma once
// Building the row array: the detailed list (one item row per budget line,
// preceded by a header row wherever a program, subprogram or element
// begins) and the summary (one header row per node with lines), each from
// one query, with every name taken from the code lists in memory.

#include "budget/data/budgetrow.h"
#include "structure/budgetcondition.h"

#include <QString>

#include <functional>

class QWidget;

namespace pr::budget {

class CodeLists;

struct LoadOutcome {
    bool ok = false;            // the query ran; the rows describe its result
    bool empty = true;          // the query returned no line
    bool elementLines = false;  // a line (a node) of an element was read
};

// Progress texts for the wait notice ("Program:5", "Nenaplnený program").
using LoadProgress = std::function<void(const QString& text)>;

// The lines of `table` under `condition` (with its ORDER BY, kodeu first)
// whose node code belongs to the structure, as item rows under header
// rows. The selected node (DEF_KOD2, DEF_KOD3) decides which header levels
// appear. A failed query (shown in the error box owned by `owner`) leaves
// `rows` empty.
LoadOutcome loadBudgetRows(BudgetRows& rows, const QString& table, const pr::core::SqlCondition& condition,
                           const CodeLists& lists, const LoadProgress& progress = {}, QWidget* owner = nullptr);

// One header row per program, subprogram and element that has lines under
// `condition` (without ORDER BY), in node-code order, each with the sum of
// its own node code's lines in RU. Codes are digit texts ("0" for a blank
// part); a failed query leaves `rows` empty.
LoadOutcome loadSummaryRows(BudgetRows& rows, const QString& table, const pr::core::SqlCondition& condition,
                            const CodeLists& lists, QWidget* owner = nullptr);

// What the detailed list shows of each row kind: header rows keep their
// own level's code and name, item rows lose the node columns.
void displayPass(BudgetRows& rows);
// The same for the summary rows.
void summaryDisplayPass(BudgetRows& rows);

} // namespace pr::budget
