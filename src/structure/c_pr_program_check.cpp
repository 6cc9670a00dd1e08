// The deletion check of C_PR_PROGRAM: before a node goes, nothing may still
// hang on it in the years its delete reaches (ROK, and in three-year work
// every later year), and nothing that the delete would leave pointing at a
// missing node: child nodes, the node's texts, goals, indicators,
// monitoring values and comments, its grants, and budget lines of its code.

#include "structure/c_pr_program.h"

#include "core/db/dbfunctions.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

#include <array>

using pr::core::aUserInfo;
using pr::sql::Dialect;
using pr::sql::SqlParams;

namespace pr::structure {

namespace {

struct DependentTable {
    const char* table;
    const char* found;    // shown when the node has rows there
    const char* prefix;   // error box prefix of a failed read
};

// In the order the user is told about them.
constexpr std::array kNodeTables{
    DependentTable{"PR_VIZIA", "Existujú záznamy v tabuľke vízia.", "KONTROLA_VYMAZANIA2 - "},
    DependentTable{"PR_POSLANIE", "Existujú záznamy v tabuľke poslanie.", "KONTROLA_VYMAZANIA3 - "},
    DependentTable{"PR_ZAMER", "Existujú záznamy v tabuľke zámer.", "KONTROLA_VYMAZANIA4 - "},
    DependentTable{"PR_CIEL", "Existujú záznamy v tabuľke cieľ.", "KONTROLA_VYMAZANIA5 - "},
    DependentTable{"PR_UKAZOVATEL", "Existujú záznamy v tabuľke ukazovateľ.", "KONTROLA_VYMAZANIA6 - "},
    DependentTable{"PR_KOMENTAR", "Existujú záznamy v tabuľke komentár.", "KONTROLA_VYMAZANIA7 - "},
    DependentTable{"PR_ZODPOVEDNY", "Existujú záznamy v tabuľke zodpovedny.", "KONTROLA_VYMAZANIA8 - "},
    DependentTable{"PR_KOMENTAR_ROZ", "Existujú záznamy v tabuľke komentár pre rozpočet.", "KONTROLA_VYMAZANIA7 - "},
    DependentTable{"PR_MONITOR", "Existujú záznamy v tabuľke monitoring.", "KONTROLA_VYMAZANIA - "},
    DependentTable{"PR_KOMENTAR_MONITOR", "Existujú záznamy v tabuľke komentár pre monitoring.",
                   "KONTROLA_VYMAZANIA - "},
    DependentTable{"PR_KOMENTAR_PLNENIE", "Existujú záznamy v tabuľke komentár pre plnenie rozpočtu.",
                   "KONTROLA_VYMAZANIA - "},
};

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
    for (const DependentTable& t : kNodeTables) {
        const auto found = anyRow(QString::fromLatin1(t.table), node, nodeParams, QString::fromUtf8(t.prefix));
        if (!found)
            return false;
        if (*found) {
            tell(QString::fromUtf8(t.found));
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
    for (const QString& t : {QStringLiteral("ROZP3R"), QStringLiteral("ROZP2004")})
        if (!budgetTables.contains(t, Qt::CaseInsensitive))
            budgetTables << t;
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
