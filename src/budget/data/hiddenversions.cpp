/*
 * Keeps a temporary table with the ids of superseded budget line versions: for each line key,
 * every version except the newest by date of effect and then by id. The table is rebuilt only when
 * the rendered list condition differs from the one it was built for, or after resetHiddenVersions
 * clears the mark. The build drops, creates, indexes and fills the table in one transaction and
 * records the condition only after the commit.
 */
#include "budget/data/hiddenversions.h"

#include "budget/data/budgetsql.h"
#include "core/db/sql_micro.h"
#include "platform/sql/connection.h"

#include <QStringBuilder>

namespace pr::budget {

using pr::core::cHiddenVersionsMark;
using pr::core::cHiddenVersionsWhere;
using pr::sql::Dialect;
using pr::sql::Engine;

namespace {

// The columns that identify one budget line across its versions; rows equal in all of them are
// versions of the same line.
const QString kLineKey = QStringLiteral("kodeu,hs,pol,od,sk,tr,pt,ucet,zdroj,org");

QString dropSql(const Dialect& d, const QString& table)
{
    if (d.engine() == Engine::SqlServer)
        return QStringLiteral("if object_id('tempdb..%1') is not null drop table %1").arg(table);
    return QStringLiteral("drop table if exists %1").arg(table);
}

QString indexSql(const Dialect& d, const QString& table)
{
    if (d.engine() == Engine::SqlServer)
        return QStringLiteral("create index [id] on %1([id])").arg(table);
    // The embedded engine names the index in the table's schema.
    const QString bare = table.mid(table.indexOf(QLatin1Char('.')) + 1);
    return QStringLiteral("create index temp.%1_id on %1(id)").arg(bare);
}

// Every version but the first of its key, newest date of effect first and
// the highest ID first among versions of one date.
pr::core::SqlCondition fillSql(const Dialect& d, const QString& hidden, const QString& table,
                               const pr::core::SqlCondition& condition)
{
    pr::core::SqlCondition s;
    s.sql = QStringLiteral("insert into ") % hidden
        % QStringLiteral(" (id) select id from (select id,row_number() over (partition by ") % kLineKey
        % QStringLiteral(" order by ") % d.dateFrom103(QStringLiteral("dat_ucin"))
        % QStringLiteral(" desc,id desc) as poradie from ") % table % QStringLiteral(" where") % condition.sql
        % QStringLiteral(") v where poradie>1");
    s.params = condition.params;
    return s;
}

} // namespace

HiddenVersionsBuild NAPLNDOUBLEDAT_UCIN(const pr::core::SqlCondition& condition, const QString& table)
{
    pr::sql::Connection* conn = budgetConnection();
    if (!conn || !Dialect::isSafeIdentifier(table))
        return HiddenVersionsBuild::Failed;
    const Dialect& d = conn->dialect();
    const QString rendered = condition.rendered(d);
    // The table is rebuilt only when no build is recorded or the condition's rendered text
    // differs.
    if (!cHiddenVersionsMark().isEmpty() && rendered == cHiddenVersionsWhere())
        return HiddenVersionsBuild::UpToDate;
    const QString hidden = pr::core::hiddenVersionsTable(d);
    if (hidden.isEmpty())
        return HiddenVersionsBuild::Failed;

    pr::core::SQL_MICRO micro(conn);
    // The drop's outcome is not checked, so a table that does not exist yet does not stop the
    // build.
    micro.STMTEXEC(dropSql(d, hidden), {}, false);
    const pr::core::SqlCondition fill = fillSql(d, hidden, table, condition);
    // The && chain stops at the first failing statement, and the rollback below then undoes what
    // ran.
    const bool built = micro.STMTEXEC(QStringLiteral("create table %1 (id int)").arg(hidden))
        && micro.STMTEXEC(indexSql(d, hidden)) && micro.STMTEXEC(fill.sql, fill.params);
    if (!built || !micro.COMMIT()) {
        micro.ROLLBACK();
        return HiddenVersionsBuild::Failed;
    }
    // The condition is recorded only after a successful commit, so a failed build never counts as
    // up to date.
    cHiddenVersionsWhere() = rendered;
    cHiddenVersionsMark() = QStringLiteral("xxx");
    return HiddenVersionsBuild::Rebuilt;
}

void resetHiddenVersions()
{
    cHiddenVersionsMark().clear();
    cHiddenVersionsWhere().clear();
}

} // namespace pr::budget
