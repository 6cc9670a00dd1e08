// The deletion check of C_PR_PROGRAM: before a node goes, nothing may still
// hang on it in the years its delete reaches (ROK, and in three-year work
// every later year), and nothing that the delete would leave pointing at a
// missing node: child nodes, the node's texts, goals, indicators,
// monitoring values and comments (nodetables.h), and budget lines of its
// code. Its limits and grants go with it.

#include "structure/c_pr_program.h"

#include "core/db/dbfunctions.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"
#include "structure/nodetables.h"

using pr::core::aUserInfo;
using pr::sql::Dialect;
using pr::sql::SqlParams;

namespace pr::structure {

namespace {

const QString kBudgetFound = QStringLiteral("Existujú záznamy v tabuľke pre rozpočet.");

void tell(const QString& text)
{
    pr::ui::informationBox(QStringLiteral("Kontrola"), text);
}

} // namespace

std::optional<bool> C_PR_PROGRAM::anyRow(const QString& table, const QString& condition, const SqlParams& params,
                                         const QString& prefix)
{
    const Dialect& dialect = connection() ? connection()->dialect() : Dialect::tsql();
    // One row is enough to know.
    const QString sql = dialect.selectTop(1, QStringLiteral("1 AS FOUND"),
                                          QStringLiteral("FROM ") + table + QStringLiteral(" WHERE ") + condition);
    auto s = read(sql, params, prefix);
    if (!s)
        return std::nullopt;
    return !s->eof();
}

bool C_PR_PROGRAM::KONTROLA_VYMAZANIA()
{
    bool free = true;
    const bool threeYears = aUserInfo().DEF_TRI_ROKY;
    const QString years = threeYears ? QStringLiteral("ROK >= ?") : QStringLiteral("ROK = ?");

    // Children in every year the delete reaches.
    if (kod3_ == 0) {
        const QString children = kod2_ == 0 ? QStringLiteral(" AND KOD1 = ? AND KOD2 > 0")
                                            : QStringLiteral(" AND KOD1 = ? AND KOD2 = ? AND KOD3 > 0");
        SqlParams params{rok_, kod1_};
        if (kod2_ != 0)
            params << kod2_;
        const auto found = anyRow(QStringLiteral("PR_PROGRAM"), years + children, params,
                                  QStringLiteral("KONTROLA_VYMAZANIA1 - "));
        if (!found)
            return false;
        if (*found) {
            tell(QStringLiteral("Existuje podprogram alebo prvok v tabuľke programov."));
            free = false;
        }
    }

    const QString node = years + QStringLiteral(" AND KOD1 = ? AND KOD2 = ? AND KOD3 = ?");
    const SqlParams nodeParams{rok_, kod1_, kod2_, kod3_};
    for (const NodeTable& t : nodeTables()) {
        if (!t.blocksDeletion)
            continue;   // the delete takes them along
        const auto found = anyRow(QString::fromLatin1(t.name), node, nodeParams, QString::fromUtf8(t.checkPrefix));
        if (!found)
            return false;
        if (*found) {
            tell(QString::fromUtf8(t.blocksDeletion));
            free = false;
        }
    }

    // Budget lines of the node's code in its year and every later one, in
    // the working year's budget table and in the other one, so that no line
    // of either keeps a code that no longer names a node.
    const QString working = aUserInfo().DEF_ROZP2004.trimmed();
    QStringList budgetTables;
    if (!working.isEmpty()) {
        if (!Dialect::isSafeIdentifier(working)) {
            pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("KONTROLA_VYMAZANIA - Neplatné meno tabuľky ")
                                                          + working);
            return false;
        }
        budgetTables << working;
    }
    for (const char* t : kBudgetTables)
        if (!budgetTables.contains(QLatin1String(t), Qt::CaseInsensitive))
            budgetTables << QLatin1String(t);
    const auto code = nodeCodeOf(kod1_, kod2_, kod3_);
    if (!code)
        return free;   // a code that cannot be stored names no budget line
    for (const QString& table : budgetTables) {
        const auto found = anyRow(table, QStringLiteral("ROK >= ? AND KODEU = ? AND coalesce(UZIV,'') = ''"),
                                  {QString::number(rok_), *code}, QStringLiteral("KONTROLA_VYMAZANIA - "));
        if (!found)
            return false;
        if (*found) {
            tell(table.compare(working, Qt::CaseInsensitive) == 0
                     ? kBudgetFound
                     : QStringLiteral("Existujú záznamy v tabuľke pre rozpočet %1.").arg(table));
            free = false;
        }
    }
    return free;
}

} // namespace pr::structure
