#pragma once
// The shared selection condition of budget lines: which rows of a budget
// table belong to the year, the node selected in the tree, the user's visible
// nodes, the current version or the budget date, and the organisation filter.
// Callers put " where " in front of it and append it to their own select,
// delete or insert on the budget table; its values travel in `params`.

#include "platform/sql/dialect.h"
#include "platform/sql/sqlerror.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace pr::core {

// SQL text with ? placeholders and the values bound to them, in order.
struct SqlCondition {
    QString sql;
    pr::sql::SqlParams params;

    // The text with every value written as a literal of `dialect`: what the
    // trace shows, and the form the hidden-versions builders compare.
    QString rendered(const pr::sql::Dialect& dialect) const { return dialect.renderWithValues(sql, params); }
};

// Seven-character codes of the subprograms and elements a user who is not an
// administrator may see in the working year (never programs); empty for
// administrators. Rebuilt whenever the tree is filled.
QStringList& cUserProgramList();

// The IN-list of cUserProgramList for " and <column> in " + list: "(?,?,…)"
// with the codes bound, or "(NULL)" when there is no code, which admits no
// row – a user without a granted node sees no budget line.
SqlCondition userProgramInList();

// Non-empty once the hidden-versions table of the signed-on user has been
// filled; emptied when the budget page opens.
QString& cHiddenVersionsMark();
// The budget-line condition (rendered with its values) for which the
// hidden-versions table was last built; emptied when the budget page opens.
QString& cHiddenVersionsWhere();

// The signed-on user's hidden-versions table in `dialect`: "##pom_ID_<user>"
// on the server, the session table "temp.pom_ID_<user>" embedded; a user
// name that cannot be part of a table name is replaced by "u" and a digest
// of it. Empty only when nobody is signed on; its builders then build
// nothing and leave cHiddenVersionsMark empty.
QString hiddenVersionsTable(const pr::sql::Dialect& dialect);

// " and convert(int,substring(<column>,1,3))=?" for the program selected in
// the tree, then the same for characters 4-5 and 6-7 when a subprogram or
// element is selected; empty at the root. `column` holds seven-character
// node codes (kodeu of the budget tables, PROGro of the postings).
SqlCondition selectedNodeCondition(const pr::sql::Dialect& dialect, const QString& column = QStringLiteral("kodeu"));

// Whether the regular budget is read as it stands now (current versions) or
// as of a past budget date: the budget date is current when it lies in
// today's month of today's year, or on 31 December.
bool isCurrentBudgetDate(const QDate& budgetDate, const QDate& today);

struct BudgetConditionOptions {
    // Superseded versions listed in the hidden-versions table stay in the
    // selection (the table's own builders ask so).
    bool keepHidden = false;
    // The year compared with rok; empty: DEF_AKT_ROK.
    QString year;
    // The budget table the caller queries (any case); empty: DEF_ROZP2004.
    QString table;
    // The day the budget date is compared with; null: today.
    QDate today;
};

// The condition without the word WHERE, for lines with an empty owner and
// without ORDER BY, in `dialect`.
SqlCondition NAPLNDATALISTWIEWPODMIENKA(const BudgetConditionOptions& options, const pr::sql::Dialect& dialect);
// The same in the dialect of the shared connection (T-SQL without one).
SqlCondition NAPLNDATALISTWIEWPODMIENKA(const BudgetConditionOptions& options = {});

} // namespace pr::core
