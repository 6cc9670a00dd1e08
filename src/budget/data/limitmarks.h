#pragma once
// Budgeted sums against the limits of PR_LIMIT: whether limit control is on
// for the selected node (never in the regular budget), the budgeted sum of
// the node and of every header row, the limits of the node and of every
// header row, and the over-limit mark of the header rows whose sum exceeds
// their limit.
//
// The budget record dialog reads the two per-program lists to refuse a
// line that would take a program over its limit: it looks an entry up by
// the program number and takes its amount, 0 when there is none.

#include "budget/data/budgetrow.h"
#include "platform/text/money.h"
#include "structure/budgetcondition.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class QWidget;

namespace pr::budget {

// {program number, amount} per program, in the order the database grouped them.
using ProgramAmounts = QList<QPair<int, pr::text::Money>>;
// The amount of a program; 0 when the list has no entry for it.
pr::text::Money amountOf(const ProgramAmounts& list, int program);

// The page's limit state: read by the summary grid and the record dialog.
struct LimitMarks {
    bool E_KONTROLALIMITU = false;
    // Sum of the program limit rows (TYP 1) of every program of the year.
    ProgramAmounts E_APROGRAMLIMIT;
};

// The limit rows of one year, read once per page fill.
class LimitTable {
public:
    // False after a failed read (shown in the error box owned by `owner`);
    // the table is then empty.
    bool load(int year, QWidget* owner = nullptr);
    bool loaded() const { return loaded_; }

    // LIMIT of the first row of that node; 0 when there is none.
    pr::text::Money limitOf(int kod1, int kod2, int kod3) const;
    // Sum of the rows of the program kod1 (and, when not 0, the subprogram
    // kod2 and the element kod3): a node's own limit with those below it.
    pr::text::Money subtreeSum(int kod1, int kod2, int kod3) const;
    // Program limit rows (TYP 1) summed per program, and over the year.
    ProgramAmounts programLimits() const;
    pr::text::Money programLimitTotal() const;

private:
    struct Row {
        int kod1, kod2, kod3, typ;
        pr::text::Money limit;
    };
    QList<Row> rows_;
    bool loaded_ = false;
};

// E_KONTROLALIMITU for the selected node: off in the regular budget, else
// on when the node's limits with those below it sum above 0.
void NASTAVKONTROLULIMITU(LimitMarks& marks, const LimitTable& limits);

struct BudgetedSums {
    bool ok = false;           // the sums were read; else every header sum is 0
    pr::text::Money node;      // the selected node's sum under the list condition
};

// Sums of the lines under `condition` (without ORDER BY) into RU of the
// header rows (and, with limit control on, their limits into LIMIT) and
// the node's sum. One grouped query; item rows are never changed.
BudgetedSums NAPLNROZPOCTOVANE(BudgetRows& rows, const LimitMarks& marks, const LimitTable& limits,
                               const QString& table, const pr::core::SqlCondition& condition,
                               QWidget* owner = nullptr);

// The budgeted sum of every program with lines under `wholeYear` (the
// whole year, whatever the list shows), in program order: what the record
// dialog checks a program's limit against (E_APROGRAMROZPOCTOVANE).
// nullopt after a failed read (shown).
std::optional<ProgramAmounts> programBudgets(const QString& table, const pr::core::SqlCondition& wholeYear,
                                             QWidget* owner = nullptr);

// The caption of the group box: the node's codes and the kind of budget
// ("5.1.0   Riadny rozpočet  k dátumu 31/03/2024", "5.1.0 Koncept rozpočtu").
QString groupProgramCaption();

// E_APROGRAMLIMIT and the node's limit, unless the drawing is shown: then
// nothing changes and the result is empty.
std::optional<pr::text::Money> NASTAVLIMIT(LimitMarks& marks, const LimitTable& limits, bool drawingShown);

// "Prekročený limit " and the limit as the picture "9,999,999,999.99" shows
// it, without leading blanks, into FKPOPIS of every header row whose
// budgeted sum exceeds its limit.
void KONTROLALIMITUPREPODPROGRAM(BudgetRows& rows);
// The mark of one limit.
QString overLimitText(pr::text::Money limit);

} // namespace pr::budget
