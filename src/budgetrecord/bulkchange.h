#pragma once
// The bulk change: the fields the user filled in the record dialog are
// written into every budget line the budget page lists now, in one
// statement and one transaction. Only lines with an empty owner, of nodes
// the user may write numbers on, of the working year; at the root of the
// tree only for an administrator. A filled node part replaces that part of
// each line's node code; a new EK brings its expenditure kind; the sort key
// follows the new values; the amount is written only when the user edited
// it. The user confirms the statement with its values, the programs that
// receive lines or amounts are held to their limits, and the number of
// lines changed is told.

#include "budgetrecord/budgetline.h"
#include "budgetrecord/recordsql.h"
#include "structure/budgetcondition.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

namespace pr::budgetrecord {

class RecordOwner;

class BulkChange {
public:
    BulkChange(QWidget* dialog, const RecordOwner& page);

    // True when lines were changed and committed; false when nothing was
    // written (refused, nothing filled, declined, failed).
    bool run(const BudgetLine& fields, bool amountEdited);

    // The statement for these fields over `condition` (without WHERE);
    // empty when no field is filled. Exposed for the question and tests.
    pr::core::SqlCondition statement(const BudgetLine& fields, bool amountEdited,
                                     const pr::core::SqlCondition& condition) const;

private:
    bool rightsAllow();
    // The page's selection narrowed to what this user may change; nullopt
    // after a failed read.
    std::optional<pr::core::SqlCondition> selection();
    // The node codes the changed lines will have; nullopt after a failed read.
    std::optional<QSet<QString>> targetCodes(const BudgetLine& fields, const pr::core::SqlCondition& condition);
    bool targetsAllowed(const QSet<QString>& codes);
    bool limitsHold(const QSet<int>& programs);

    QWidget* dialog_;
    const RecordOwner& page_;
    QString table_;
    RecordSql sql_;
};

} // namespace pr::budgetrecord
