#pragma once
// The budget lines of a program summed by subprogram, element and
// expenditure kind under the budget list condition: what every budget
// figure of the texts is made of. Outside a batch each figure reads the
// lines of its own node; inside a BudgetBatch the figures of many nodes
// share one read of the lines of the node the batch reads (see BatchReach).

#include "combined/outermostbatch.h"
#include "platform/text/money.h"
#include "structure/budgetcondition.h"

#include <QList>
#include <QString>

#include <optional>

namespace pr::combined {

// The budget of the lines whose code holds these subprogram and element
// numbers (a blank part is 0) and this kind (DRUH as stored: "B", "K", "F").
struct LineSum {
    int subprogram = 0;
    int element = 0;
    QString kind;
    pr::text::Money sum;
};

// The lines of a program a figure takes: one subprogram or element number,
// or any (kAny).
struct LineParts {
    static constexpr int kAny = -1;
    int subprogram = kAny;
    int element = kAny;

    bool matches(const LineSum& line) const
    {
        return (subprogram == kAny || line.subprogram == subprogram) && (element == kAny || line.element == element);
    }
};

// The lines of program `kod1` of the kinds B, K and F in `options.table`
// (a plain name, checked by the caller) for `options.year`, under the
// budget list condition of the moment (selected node, the user's nodes,
// budget date with the hidden versions brought up to date, organisation
// filters), taken by `parts`. nullopt after a failure, which has been shown.
std::optional<QList<LineSum>> budgetLineSums(const pr::core::BudgetConditionOptions& options, int kod1,
                                             LineParts parts);

// The parameter PR_ROZP_MENO_<year> (trimmed, upper case) that names the
// year's budget table; empty without one.
QString budgetNameOfYear(const QString& year);

// While one lives, budgetLineSums reads the lines of the node selected when
// it opened – of its program, its subprogram or itself, as deep as that
// node – once per table, year and condition, summed by subprogram, element
// and kind, and takes every node's lines from that sum in memory; the
// year's parameters are read once too. The figures are the same as call by
// call. The node selected in the tree may change between calls (a branch of
// documents selects each node in turn): the read covers the selected node's
// ancestor at that depth and the selected node's lines are picked from it.
// Other settings the condition depends on are part of what a read is kept
// for. A failed read is told once and fails every later call that needs it.
class BudgetBatch {
public:
    BudgetBatch();
    ~BudgetBatch();

    struct Sums;

private:
    OutermostBatch<Sums> scope_;
};

} // namespace pr::combined
