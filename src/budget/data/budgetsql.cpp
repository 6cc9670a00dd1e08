/*
 * Holds the shared SQL helpers of the budget code: access to the connection and dialect, a select
 * runner with three ways to report a failure, node-code splitting, a check on the table name and a
 * few SQL text pieces. readSelect hands back the select only when it executed. Otherwise it
 * returns nullptr and, when asked, fills in the error.
 */
#include "budget/data/budgetsql.h"

#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/db/spojenie.h"
#include "core/messages/messages.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

namespace pr::budget {

using pr::core::aUserInfo;
using pr::sql::Dialect;

pr::sql::Connection* budgetConnection()
{
    return pr::core::VRATSPOJENIE();
}

const Dialect& budgetDialect()
{
    return pr::core::sharedDialect();
}

std::unique_ptr<pr::sql::SqlSelect> readSelect(const QString& sql, const pr::sql::SqlParams& params,
                                               ReadFailure failure, QWidget* owner, pr::sql::SqlError* error)
{
    pr::sql::Connection* conn = budgetConnection();
    // Without a connection no box is shown, whatever the failure mode; only the error is filled
    // in.
    if (!conn) {
        if (error)
            *error = pr::sql::SqlError::notConnected();
        return nullptr;
    }
    auto select = pr::core::SQLSEL(sql, conn, params);
    if (select->execute())
        return select;
    if (error)
        *error = select->status();
    switch (failure) {
    case ReadFailure::StatementBox:
        // Shows the statement with its values filled in next to the failure text.
        pr::core::OZT(select->statusDescription(), conn->dialect().renderWithValues(sql, params));
        break;
    case ReadFailure::ErrorBox:
        pr::ui::errorBox(QStringLiteral("Chyba"), select->statusDescription(), owner);
        break;
    case ReadFailure::Silent:
        break;
    }
    return nullptr;
}

int nodeCodePart(QStringView kodeu, int part)
{
    // Index 0 is unused so that part maps straight onto the arrays. For "0050201", part 2 reads
    // "02" and gives 2; a code too short for the part gives 0.
    static constexpr int start[] = {0, 0, 3, 5};
    static constexpr int length[] = {0, 3, 2, 2};
    if (part < 1 || part > 3 || kodeu.size() <= start[part])
        return 0;
    bool ok = false;
    const int value = kodeu.mid(start[part], length[part]).trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString checkedBudgetTable()
{
    const QString table = aUserInfo().DEF_ROZP2004.trimmed();
    // A name that fails the check is reported, and an empty string is returned for the caller to
    // test.
    if (Dialect::isSafeIdentifier(table))
        return table;
    pr::core::OZT(QStringLiteral("Neplatné meno tabuľky"), QStringLiteral("Tabuľka:") + table);
    return {};
}

bool isRegularBudgetTable(const QString& table)
{
    // The name is trimmed and compared without case, so " rozp2004" counts as regular.
    return table.trimmed().compare(QLatin1String("ROZP2004"), Qt::CaseInsensitive) == 0;
}

bool workingYearIsRegular()
{
    return isRegularBudgetTable(aUserInfo().DEF_ROZP2004);
}

QString expenditureTest(const QString& column)
{
    // The comparison is on text: a first character of '7' passes and '5' does not.
    return QStringLiteral("substring(%1,1,1) between '6' and '9'").arg(column);
}

QString exactGroupBy(const QStringList& columns)
{
    // On engines other than SQL Server every column gets "collate binary", so values that differ
    // only in case stay in separate groups. {"a","b"} gives "a collate binary,b collate binary".
    if (budgetDialect().engine() == pr::sql::Engine::SqlServer)
        return columns.join(u',');
    return columns.join(QStringLiteral(" collate binary,")) + QStringLiteral(" collate binary");
}

QString postingsTable(int year)
{
    // The table name is "trans_ro" followed by the year's digits.
    return QStringLiteral("trans_ro%1").arg(year);
}

} // namespace pr::budget
