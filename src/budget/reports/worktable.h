#pragma once
// The report work table TAB_PROGR1 that the expenditure tables and the
// recapitulations read: a session table of the shared connection, so two
// workstations printing at once never see each other's rows.

#include "structure/budgetcondition.h"
#include "platform/sql/dialect.h"
#include "platform/sql/tabledef.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace pr::budget {

// "#TAB_PROGR1" on the server, the session table "TAB_PROGR1" embedded
// (it stands before the database's own table of that name).
QString workTableName(const pr::sql::Dialect& dialect);
// The 28 report columns, then RID, the order the rows were written in.
const pr::sql::TableDef& workTableDef();
// Creates the session table and its index when this session has none yet.
QStringList createWorkTableSql(const pr::sql::Dialect& dialect);

struct WorkTableYear {
    QString year;      // four digits
    QString table;     // the year's budget table
    pr::core::SqlCondition condition;
};

struct WorkTableRequest {
    bool expenditure = false;   // expenditure-table fill, else the recapitulation fill
    bool threeYears = false;    // tab_progr2: also node and classification pairs of the next years
    WorkTableYear current;
    WorkTableYear next1;
    WorkTableYear next2;
    QDate cutOff;               // drawing cut-off date
};

struct WorkTableStatement {
    QString sql;
    pr::sql::SqlParams params;
    bool commitAfter = true;
};

// Every statement of one fill, in order.
QList<WorkTableStatement> workTableStatements(const WorkTableRequest& request, const pr::sql::Dialect& dialect);

// What the fill needs of the budget page.
struct WorkTablePage {
    QWidget* owner = nullptr;
    // The page's budget line condition for a year, its table and an as-of date.
    std::function<pr::core::SqlCondition(const QString& year, const QString& table, const QDate& asOf)> condition;
    // E_ZADAJDATUMCERPANIA.
    std::function<void(const QDate&)> setCutOffDate;
    // The hidden-versions table rebuilt as of a date.
    std::function<void(const QDate&)> rebuildHiddenVersions;
};

// The recapitulations with drawing ask for the drawing month first.
bool asksForMonth(const QString& location);

// The budget table of a following year from its PR_ROZP_MENO_ parameter;
// ROZP3R when the year has none.
QString budgetTableOfYear(int year);

// NAPLN_TAB_PROGR1: rebuilds the work table for the template at `location`.
// False at the first statement that failed (its error was shown).
bool NAPLN_TAB_PROGR1(bool expenditure, const QString& location, const WorkTablePage& page);

} // namespace pr::budget
