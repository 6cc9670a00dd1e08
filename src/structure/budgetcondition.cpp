/*
 * Builds the budget-line selection as SQL text with ? placeholders and a parallel list of bound
 * values, adapting functions and the first-character expression to the engine. It draws on the
 * signed-on user's settings (year, selected node, privilege, budget date, organisation flags) and
 * on the process-wide program list and hidden-versions strings. Each builder appends " and …"
 * fragments in the same order it pushes params, so text and values stay aligned.
 */
#include "structure/budgetcondition.h"

#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "platform/sql/connection.h"

#include <QCryptographicHash>
#include <QStringBuilder>

namespace pr::core {

using pr::sql::Dialect;
using pr::sql::Engine;

namespace {

const QString kRegularBudget = QStringLiteral("ROZP2004");

bool isRegularBudget(const QString& table)
{
    // Blanks around the name and letter case do not matter, so " rozp2004" still counts as the
    // regular budget.
    return table.trimmed().compare(kRegularBudget, Qt::CaseInsensitive) == 0;
}

// The first character of a text column; the embedded engine has no left().
QString firstCharacter(const Dialect& dialect, const QString& column)
{
    return dialect.engine() == Engine::SqlServer ? QStringLiteral("left(%1,1)").arg(column)
                                                 : QStringLiteral("substring(%1,1,1)").arg(column);
}

void appendUserProgramList(SqlCondition& condition)
{
    const SqlCondition list = userProgramInList();
    condition.sql += QStringLiteral(" and kodeu in ") + list.sql;
    condition.params += list.params;
}

} // namespace

QStringList& cUserProgramList()
{
    // One list for the whole process, filled by whoever fills the tree and read by every later
    // condition.
    static QStringList list;
    return list;
}

SqlCondition userProgramInList()
{
    const QStringList& codes = cUserProgramList();
    // "(NULL)" matches no kodeu, so a user with no granted codes gets no rows rather than all of
    // them.
    if (codes.isEmpty())
        return {QStringLiteral("(NULL)"), {}};
    SqlCondition list;
    QStringList marks;
    for (const QString& code : codes) {
        marks << QStringLiteral("?");
        list.params << code;
    }
    // Two codes give "(?,?)" with both codes bound in list order.
    list.sql = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    return list;
}

QString& cHiddenVersionsMark()
{
    static QString mark;
    return mark;
}

QString& cHiddenVersionsWhere()
{
    static QString where;
    return where;
}

QString hiddenVersionsTable(const Dialect& dialect)
{
    // The user name becomes part of a table name: a plain one as it is, any
    // other (Slovak letters, blanks) by a digest that is plain.
    const QString& user = aUserInfo().DEF_UZIVATEL;
    if (user.isEmpty())
        return {};
    QString name = QStringLiteral("pom_ID_") + user;
    if (!Dialect::isSafeIdentifier(name))
        name = QStringLiteral("pom_ID_u")
            + QString::fromLatin1(QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    // "##" makes a global temporary table on SQL Server; "temp." names the session schema
    // elsewhere.
    return dialect.engine() == Engine::SqlServer ? QStringLiteral("##") + name : QStringLiteral("temp.") + name;
}

SqlCondition selectedNodeCondition(const Dialect& dialect, const QString& column)
{
    const UserInfo& info = aUserInfo();
    SqlCondition c;
    // At the root (no program selected) the condition is empty.
    if (info.DEF_KOD1 == 0)
        return c;
    // A zero subprogram or element means the whole program or subprogram.
    const int numbers[] = {info.DEF_KOD1, info.DEF_KOD2, info.DEF_KOD3};
    // Code "0120304" splits into 012, 03 and 04. With DEF_KOD1=12 and DEF_KOD2=0, only the first
    // part is compared, so the whole program matches.
    const char* parts[] = {"substring(%1,1,3)", "substring(%1,4,2)", "substring(%1,6,2)"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && numbers[i] == 0)
            continue;
        c.sql += QStringLiteral(" and ") % dialect.toInt(QString::fromLatin1(parts[i]).arg(column)) % QStringLiteral("=?");
        c.params << numbers[i];
    }
    return c;
}

bool isCurrentBudgetDate(const QDate& budgetDate, const QDate& today)
{
    if (!budgetDate.isValid())
        return true;
    // A budget date of 31 December is always read as current.
    if (budgetDate.month() == 12 && budgetDate.day() == 31)
        return true;
    // The same month of another year is a past date: its versions differ.
    return budgetDate.month() == today.month() && budgetDate.year() == today.year();
}

SqlCondition NAPLNDATALISTWIEWPODMIENKA(const BudgetConditionOptions& options, const Dialect& dialect)
{
    const UserInfo& info = aUserInfo();
    const QString year = options.year.isEmpty() ? QString::number(info.DEF_AKT_ROK) : options.year;
    const QString table = options.table.isEmpty() ? info.DEF_ROZP2004 : options.table;
    const bool regular = isRegularBudget(table);
    const QDate today = options.today.isValid() ? options.today : QDate::currentDate();
    const bool current = isCurrentBudgetDate(info.DEF_DATUM_ROZPOCTU, today);

    SqlCondition c;
    c.sql = QStringLiteral(" rok=?");
    c.params << year;
    // Only lines with an empty owner (uziv) are selected.
    c.sql += QStringLiteral(" and len(uziv)=0 ");

    // The current regular budget shows the provisional versions ('P') when DEF_PROVIZORIUM is
    // "ANO", otherwise the active ones ('A').
    if (regular && current)
        c.sql += info.DEF_PROVIZORIUM == QLatin1String("ANO") ? QStringLiteral(" and akt='P'")
                                                              : QStringLiteral(" and akt='A'");

    // At the root, an administrator sees lines whose pol starts with 6 or more, or pol '000000';
    // anyone else is limited to the granted codes.
    if (info.DEF_KOD1 == 0) {
        if (info.DEF_PRIVILEG)
            c.sql += QStringLiteral(" and (") % dialect.toInt(firstCharacter(dialect, QStringLiteral("pol")))
                % QStringLiteral(">=6 or pol='000000')");
        else
            appendUserProgramList(c);
    } else {
        const SqlCondition node = selectedNodeCondition(dialect);
        c.sql += node.sql;
        c.params += node.params;
        if (!info.DEF_PRIVILEG)
            appendUserProgramList(c);
    }

    // For a past budget date, versions effective on or before that date are taken, provisional
    // ones excluded. The date is bound as dd/MM/yyyy to match dateFrom103.
    if (regular && !current) {
        c.sql += QStringLiteral(" and ") % dialect.dateFrom103(QStringLiteral("dat_ucin")) % QStringLiteral("<=")
            % dialect.dateFrom103(QStringLiteral("?")) % QStringLiteral(" and akt<>'P'");
        c.params << info.DEF_DATUM_ROZPOCTU.toString(QStringLiteral("dd/MM/yyyy"));
        // Superseded versions are dropped only after the hidden-versions table has been filled and
        // the caller did not ask to keep them.
        if (!options.keepHidden && !cHiddenVersionsMark().isEmpty()) {
            const QString hidden = hiddenVersionsTable(dialect);
            // Without a usable table the superseded versions cannot be told
            // apart; showing none beats counting a line several times.
            c.sql += hidden.isEmpty() ? QStringLiteral(" and 1=0")
                                      : QStringLiteral(" and id not in (select id from ") % hidden % QLatin1Char(')');
        }
    }

    // Lines with a rozbor entry are excluded only when both the queried table and the user's
    // budget table are the regular budget.
    if (regular && isRegularBudget(info.DEF_ROZP2004))
        c.sql += QStringLiteral(" and len(rozbor)=0");
    if (info.DEF_BEZ_ORG)
        c.sql += QStringLiteral(" and len(org)=0 ");
    if (info.DEF_IBA_ORG)
        c.sql += QStringLiteral(" and len(org)>0 ");
    return c;
}

SqlCondition NAPLNDATALISTWIEWPODMIENKA(const BudgetConditionOptions& options)
{
    // Uses the dialect of the shared connection.
    return NAPLNDATALISTWIEWPODMIENKA(options, sharedDialect());
}

} // namespace pr::core
