#pragma once
// What the budget data share for talking to the database: the shared
// connection's dialect, a select that reports its own failure, the parts
// of a seven-character node code, and the checked name of the budget table.

#include "platform/sql/sqlerror.h"
#include "platform/sql/sqlselect.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

class QWidget;

namespace pr::sql { class Connection; class Dialect; }

namespace pr::budget {

// How a failed read is told.
enum class ReadFailure {
    StatementBox,   // a box titled with the database's message, the statement as its text
    ErrorBox,       // the error box with the database's message (owner: the given window)
    Silent,         // nothing shown; the caller decides
};

// The shared connection (reconnected when it was lost); nullptr when there
// is none (the user was told).
pr::sql::Connection* budgetConnection();
// The dialect of the shared connection (T-SQL without one).
const pr::sql::Dialect& budgetDialect();

// Runs a traced select on the shared connection. nullptr after a failure,
// which is shown as `failure` says; `error` receives it when given.
std::unique_ptr<pr::sql::SqlSelect> readSelect(const QString& sql, const pr::sql::SqlParams& params,
                                               ReadFailure failure, QWidget* owner = nullptr,
                                               pr::sql::SqlError* error = nullptr);

// The numeric value of a part of a node code ("  512  "): part 1 is
// characters 1-3, part 2 characters 4-5, part 3 characters 6-7; blanks
// and a missing part count as 0, as convert(int, ...) reads them.
int nodeCodePart(QStringView kodeu, int part);

// The working year's budget table DEF_ROZP2004 when it is a plain name
// (it becomes part of statements); empty otherwise, after telling the user.
QString checkedBudgetTable();
// True for the regular budget's table (ROZP2004 in any letter case).
bool isRegularBudgetTable(const QString& table);
bool workingYearIsRegular();

// The first character of a classification column is a digit from 6 to 9:
// an expenditure item. Compared as text, so no code breaks the statement.
QString expenditureTest(const QString& column);

// The columns of a GROUP BY whose keys the caller folds in memory as the
// server compares them: the embedded engine may then group them exactly,
// which spares it its Slovak collation for every row.
QString exactGroupBy(const QStringList& columns);

// The postings table trans_ro<year> of a year.
QString postingsTable(int year);

} // namespace pr::budget
