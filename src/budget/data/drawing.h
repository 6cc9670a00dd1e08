#pragma once
// The drawing of budget lines: the accounting postings of trans_ro<year>
// with status N, V or U, an empty FKUro and a date up to the drawing
// cut-off date, booked on a line's classification and node code; a line of
// an organisation takes the drawing recorded on it (CERP_RS) instead.
// Postings with status P are never counted (the drawing items report lists
// them).
//
// Both loads read the postings of the selected node's subtree in one
// grouped query and join them to the rows in memory; they fix the cut-off
// date (cutoffdate.h) for the working year. Without a postings table for
// the year there is no drawing and the cut-off date is forgotten.

#include "budget/data/budgetrow.h"
#include "platform/text/money.h"
#include "structure/budgetcondition.h"

#include <QString>

class QWidget;

namespace pr::budget {

struct DrawingOutcome {
    enum class State {
        NoPostings,   // the year has no postings table: nothing drawn
        Loaded,       // every row and the total hold their drawing
        Failed,       // a read failed (shown): every row's drawing is 0 again
    };
    State state = State::NoPostings;
    pr::text::Money total;
};

// The detailed list: every item row's drawing, each header row the drawing
// of the item rows that follow it up to the next header of its own or a
// higher level, and the total of all item rows.
DrawingOutcome NAPLNCERPANIE(BudgetRows& rows, QWidget* owner = nullptr);

// The summary: each program, subprogram and element row gets its node's
// postings of expenditure items (EK from 6 up) plus the recorded drawing
// of the node's organisation lines under `condition` (the list condition
// without ORDER BY) dated up to the cut-off date; the total counts every
// such posting and organisation line once.
DrawingOutcome NAPLNSUMCERPANIE(BudgetRows& rows, const QString& table, const pr::core::SqlCondition& condition,
                                QWidget* owner = nullptr);

// The key a posting and a budget line are matched by: economic
// classification, cost centre, functional classification, source,
// analytics and node code, each without trailing blanks and with case
// folded, as the database compares them.
QString drawingKey(QStringView ek, QStringView hs, QStringView fk, QStringView source, QStringView analytics,
                   QStringView nodeCode);

} // namespace pr::budget
