/*
 * Builds the SQL condition text and its parameter list that pick the budget lines for the budget
 * page and its related reads. budgetListCondition starts with year and owner and, for the regular
 * table on a current date, adds the version test on akt. It then adds either the whole-year
 * expenditure test or the node, access and option tests, then the as-of date with the
 * hidden-version exclusion, the search filter and the optional order. Each placeholder is appended
 * together with its value, so the params stay in the order of the "?" marks. appendHiddenVersions
 * calls budgetListCondition once more with keepHidden set, and that flag is what stops the
 * recursion.
 */
#include "budget/data/budgetlistcondition.h"

#include "budget/data/budgetsql.h"
#include "core/config/userinfo.h"
#include "platform/sql/dialect.h"

#include <QStringBuilder>

namespace pr::budget {

using pr::core::aUserInfo;
using pr::core::SqlCondition;

namespace {

// An invalid date in the arguments falls back to the system date, which lets a caller pin "today".
QDate todayOf(const ListConditionArgs& args)
{
    return args.today.isValid() ? args.today : QDate::currentDate();
}

// An invalid as-of date falls back to the user's budget date setting.
QDate asOfOf(const ListConditionArgs& args)
{
    return args.asOf.isValid() ? args.asOf : aUserInfo().DEF_DATUM_ROZPOCTU;
}

QString tableOf(const ListConditionArgs& args)
{
    return args.table.isEmpty() ? aUserInfo().DEF_ROZP2004 : args.table;
}

void appendUserList(SqlCondition& c)
{
    // An empty list gives "(NULL)": the user sees no line.
    const SqlCondition list = pr::core::userProgramInList();
    // The list's own params are appended after those already in c, matching the order of its "?"
    // marks in the text.
    c.sql += QStringLiteral(" and kodeu in ") + list.sql;
    c.params += list.params;
}

void appendNode(SqlCondition& c, const pr::sql::Dialect& dialect)
{
    const auto& info = aUserInfo();
    // All three node codes zero means no node is selected: a privileged user then sees every
    // expenditure line plus pol '000000', and any other user only the lines of their program list.
    if (info.DEF_KOD1 == 0 && info.DEF_KOD2 == 0 && info.DEF_KOD3 == 0) {
        if (info.DEF_PRIVILEG)
            c.sql += QStringLiteral(" and (") % expenditureTest(QStringLiteral("pol"))
                % QStringLiteral(" or pol='000000')");
        else
            appendUserList(c);
        return;
    }
    // With a node selected, a non-privileged user gets both the node test and their program list,
    // so a line must pass both.
    const SqlCondition node = pr::core::selectedNodeCondition(dialect);
    c.sql += node.sql;
    c.params += node.params;
    if (!info.DEF_PRIVILEG)
        appendUserList(c);
}

// Each unchecked kind box removes that kind: bezne false with the other two true adds only " and
// druh <>'B'". The rozbor test applies only to the regular table.
void appendOptions(SqlCondition& c, const BudgetListOptions& o, bool regular)
{
    if (!o.bezne)
        c.sql += QStringLiteral(" and druh <>'B'");
    if (!o.kapitalove)
        c.sql += QStringLiteral(" and druh <>'K'");
    if (!o.financne)
        c.sql += QStringLiteral(" and druh <>'F'");
    if (!o.fku && regular)
        c.sql += QStringLiteral(" and len(rozbor)=0");
    if (!o.bezEk)
        c.sql += QStringLiteral(" and len(druh)>0");
    if (!o.bezProgramu)
        c.sql += QStringLiteral(" and len(kodeu)>0");
    if (o.bezOrg)
        c.sql += QStringLiteral(" and len(org)=0");
    if (o.ibaOrg)
        c.sql += QStringLiteral(" and len(org)>0");
}

// The superseded versions go only when the hidden-versions table was last
// built for this very list: one built for another node or date would hide
// the wrong lines.
void appendHiddenVersions(SqlCondition& c, const BudgetListOptions& options, const ListConditionArgs& args,
                          const pr::sql::Dialect& dialect)
{
    // An empty table name means the table cannot be used here, and the branch adds a condition
    // that matches no line.
    const QString table = pr::core::hiddenVersionsTable(dialect);
    if (table.isEmpty()) {
        // Without a usable table the superseded versions cannot be told
        // apart; showing none beats counting a line several times.
        c.sql += QStringLiteral(" and 1=0");
        return;
    }
    // With no stored mark nothing is excluded, so the superseded versions stay in the list.
    if (pr::core::cHiddenVersionsMark().isEmpty())
        return;
    // keepHidden keeps the inner call from returning here; order is switched off so the ORDER BY
    // does not enter the comparison with the stored condition text.
    ListConditionArgs built = args;
    built.keepHidden = true;
    built.order = false;
    // The comparison uses the text rendered with its values, so a different year, owner or date
    // also counts as a different list.
    if (budgetListCondition(options, built, dialect).rendered(dialect) == pr::core::cHiddenVersionsWhere())
        c.sql += QStringLiteral(" and id not in (select id from ") % table % QLatin1Char(')');
}

} // namespace

// Only the month of the date is compared with today's month, and its year is not checked. For
// example, with today in May of the working year, a June date counts as current and a March date
// does not. In another year, only 31 December counts as current.
bool isPageCurrentBudgetDate(const QDate& date, int workingYear, const QDate& today)
{
    if (!date.isValid())
        return true;
    if (date.month() == 12 && date.day() == 31)
        return true;
    return date.month() >= today.month() && workingYear == today.year();
}

bool takesAsOfBranch(const ListConditionArgs& args)
{
    // The as-of branch applies only to the regular budget table, and only when the budget date is
    // not current.
    return isRegularBudgetTable(tableOf(args))
        && !isPageCurrentBudgetDate(asOfOf(args), aUserInfo().DEF_AKT_ROK, todayOf(args));
}

SqlCondition budgetListCondition(const BudgetListOptions& options, const ListConditionArgs& args,
                                 const pr::sql::Dialect& dialect)
{
    const auto& info = aUserInfo();
    const bool regular = isRegularBudgetTable(tableOf(args));
    const bool asOf = takesAsOfBranch(args);

    SqlCondition c;
    c.sql = QStringLiteral(" rok=?");
    // The first "?" is always the year: args.year as given, or the working year turned into text.
    c.params << (args.year.isEmpty() ? QString::number(info.DEF_AKT_ROK) : args.year);
    // A null owner and an empty one differ: null selects lines without an owner, while an empty
    // non-null string is bound to uziv=?.
    if (args.owner.isNull()) {
        c.sql += QStringLiteral(" and len(uziv)=0 ");
    } else {
        c.sql += QStringLiteral(" and uziv=?");
        c.params << args.owner;
    }
    // Read as it stands now, the regular table shows the provisional version ('P') when
    // DEF_PROVIZORIUM is "ANO", and otherwise the accepted one ('A').
    if (regular && !asOf)
        c.sql += info.DEF_PROVIZORIUM == QLatin1String("ANO") ? QStringLiteral(" and akt='P'")
                                                              : QStringLiteral(" and akt='A'");

    // The whole-year branch skips node, access and options; the search filter is also skipped
    // below.
    if (args.wholeYear) {
        c.sql += QStringLiteral(" and (") % expenditureTest(QStringLiteral("pol")) % QStringLiteral(" or pol='000000')");
        if (regular)
            c.sql += QStringLiteral(" and len(rozbor)=0");
    } else {
        appendNode(c, dialect);
        appendOptions(c, options, regular);
    }

    if (asOf) {
        // Both the column and the parameter go through the dialect's style-103 conversion, so the
        // value must be formatted as dd/MM/yyyy. Lines dated after the budget date, and
        // provisional lines, drop out.
        c.sql += QStringLiteral(" and ") % dialect.dateFrom103(QStringLiteral("dat_ucin")) % QStringLiteral("<=")
            % dialect.dateFrom103(QStringLiteral("?")) % QStringLiteral(" and akt<>'P'");
        c.params << asOfOf(args).toString(QStringLiteral("dd/MM/yyyy"));
        if (!args.keepHidden)
            appendHiddenVersions(c, options, args, dialect);
    }

    if (!args.wholeYear && !options.filter.isEmpty()) {
        const SqlCondition filter = options.filter.condition(dialect);
        c.sql += filter.sql;
        c.params += filter.params;
    }
    // The ORDER BY comes last, so a caller must not append further tests after a condition built
    // with order set.
    if (args.order)
        c.sql += classificationOrder();
    return c;
}

QString classificationOrder()
{
    // The setting is trimmed and upper-cased, so " hs" selects the HS order.
    const QString order = aUserInfo().DEF_TRIEDENIE.trimmed().toUpper();
    if (order == QLatin1String("HS"))
        return QStringLiteral(" order by kodeu,hs,pol,od,sk,tr,pt,ucet,zdroj");
    if (order == QLatin1String("FK"))
        return QStringLiteral(" order by kodeu,od,sk,tr,pt,pol,ucet,zdroj,hs");
    if (order == QLatin1String("EK"))
        return QStringLiteral(" order by kodeu,pol,od,sk,tr,pt,ucet,zdroj,hs");
    return {};
}

} // namespace pr::budget
