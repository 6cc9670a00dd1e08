/*
 * ZMENAPROGRAMU first checks the typed numbers. It then reads the old node's subtree rows from the
 * working year on and checks each year found for a free target whose parents exist. After that it
 * gives the collected keys to Change. Change runs every UPDATE through one SQL_MICRO on the shared
 * connection, in a set order: structure rows, then the tables from nodeTables(), then the budget
 * tables. ZMENAPROGRAMU commits only when all of them succeed and rolls back otherwise. Each
 * refusal goes through refuse, which shows the box and returns false, so callers return its result
 * directly.
 */
#include "structure/nodenumberchange.h"

#include "core/db/dbfunctions.h"
#include "core/db/sql_micro.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"
#include "structure/nodetables.h"

#include <QList>

#include <set>
#include <tuple>

using pr::core::aUserInfo;
using pr::sql::SqlParams;

namespace pr::structure {

namespace {

// Appended to refusal texts. Node-number problems first lose their closing full stop through
// chopped(1).
const QString kEnds = QStringLiteral(", prečíslovanie programu bude ukončené.");

bool refuse(const QString& text)
{
    pr::ui::informationBox(kNumberChangeCaption, text);
    return false;
}

int levelOfKey(const NodeKey& k)
{
    // The level is taken from the highest nonzero number: (5,0,0) is 1, (5,2,0) is 2 and (5,2,3)
    // is 3.
    return k.kod3 > 0 ? 3 : k.kod2 > 0 ? 2 : 1;
}

// " KOD1 = ?[ AND KOD2 = ?[ AND KOD3 = ?]]" down to `level`.
QString prefixCondition(const NodeKey& k, int level, SqlParams& params)
{
    // Pushes one parameter per condition in placeholder order, so any earlier placeholder's value
    // must already be in params; anyNode puts the year first for "ROK = ?".
    QString sql = QStringLiteral(" KOD1 = ?");
    params << k.kod1;
    if (level >= 2) {
        sql += QStringLiteral(" AND KOD2 = ?");
        params << k.kod2;
    }
    if (level >= 3) {
        sql += QStringLiteral(" AND KOD3 = ?");
        params << k.kod3;
    }
    return sql;
}

// Whether some structure row of `year` starts with the numbers of `k` down
// to `level`; nullopt after a failed read (shown).
std::optional<bool> anyNode(const NodeKey& k, int level, int year)
{
    SqlParams params{year};
    const QString sql = QStringLiteral("SELECT count(*) AS N FROM PR_PROGRAM WHERE ROK = ? AND")
                        + prefixCondition(k, level, params);
    auto s = pr::core::SQLSEL(sql, aUserInfo().SPOJENIE, params);
    if (!s->execute()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("ExistujePR - ") + s->statusDescription());
        return std::nullopt;
    }
    // Counts every row that shares the prefix, so for a program any of its subprograms or elements
    // also makes the number taken.
    return !s->eof() && s->integer(u"N") > 0;
}

QString inYear(int year, int firstYear)
{
    // The working year is not named in a message; any other year adds " v roku" and the year.
    return year == firstYear ? QString() : QStringLiteral(" v roku %1").arg(year);
}

// The refusals that depend on what is stored: in each year the change
// rewrites, the new numbers must be free and the new node's parents there.
// Empty when the change may go on; nullopt after a failed read.
std::optional<QString> storedRefusal(const NodeKey& to, int level, const QList<int>& years, int firstYear)
{
    // Stops at the first year with a problem; a failed read ends the whole check with nullopt.
    for (int year : years) {
        const auto taken = anyNode(to, level, year);
        if (!taken)
            return std::nullopt;
        if (*taken)
            return QStringLiteral("Zadaný program už existuje%1").arg(inYear(year, firstYear)) + kEnds;
        if (level == 3) {
            // The parents are checked at level 3, which needs all three numbers to match exactly,
            // so the row (p,s,0) itself must exist, not only some element below it.
            const auto subprogram = anyNode({to.kod1, to.kod2, 0}, 3, year);
            if (!subprogram)
                return std::nullopt;
            if (!*subprogram)
                return QStringLiteral("Zadaný program %1 a podprogram %2%3 neexistuje")
                           .arg(to.kod1)
                           .arg(to.kod2)
                           .arg(inYear(year, firstYear))
                       + kEnds;
        }
        if (level >= 2) {
            const auto program = anyNode({to.kod1, 0, 0}, 3, year);
            if (!program)
                return std::nullopt;
            if (!*program)
                return QStringLiteral("Zadaný program %1%2 neexistuje").arg(to.kod1).arg(inYear(year, firstYear))
                       + kEnds;
        }
    }
    return QString();
}

class Change {
public:
    Change(const NodeKey& from, const NodeKey& to, int level, int year)
        : from_(from), to_(to), level_(level), year_(year), micro_(aUserInfo().SPOJENIE)
    {
    }

    // Every write of the change; false at the first refused statement.
    bool write(const std::set<std::tuple<int, int, int>>& keys)
    {
        // Each distinct key of the subtree is updated once for all its years from year_ on; the
        // set drops the repeats a node has across years.
        for (const auto& [k1, k2, k3] : keys)
            if (!structureRow({k1, k2, k3}))
                return false;
        for (const NodeTable& table : nodeTables())
            if (!followers(QString::fromLatin1(table.name)))
                return false;
        for (const char* table : kBudgetTables)
            if (!budgetLines(QString::fromLatin1(table)))
                return false;
        return true;
    }

    pr::core::SQL_MICRO& micro() { return micro_; }

private:
    NodeKey moved(const NodeKey& row) const
    {
        // Only the numbers down to the changed level are replaced. Moving subprogram (5,2,0) to
        // (7,4,0) turns its element (5,2,3) into (7,4,3).
        return {to_.kod1, level_ >= 2 ? to_.kod2 : row.kod2, level_ >= 3 ? to_.kod3 : row.kod3};
    }

    bool structureRow(const NodeKey& row)
    {
        const NodeKey n = moved(row);
        const auto code = nodeCodeOf(n.kod1, n.kod2, n.kod3);
        const QString level = levelOf(n.kod1, n.kod2, n.kod3);
        // KOD and TYP are recomputed from the moved numbers. A key that yields no code or no level
        // is refused and ends the write, and the caller then rolls back.
        if (!code || level.isEmpty()) {
            micro_.releaseConnection();
            return refuse(nodeNumbersProblem(n.kod1, n.kod2, n.kod3).chopped(1) + kEnds);
        }
        // Only rows with exactly the old key and ROK from year_ on are rewritten; earlier years
        // keep the old numbers.
        return micro_.changeRows(QStringLiteral("UPDATE PR_PROGRAM SET KOD1 = ?, KOD2 = ?, KOD3 = ?, TYP = ?, KOD = ? "
                                                "WHERE KOD1 = ? AND KOD2 = ? AND KOD3 = ? AND ROK >= ?"),
                                 {n.kod1, n.kod2, n.kod3, level, *code, row.kod1, row.kod2, row.kod3, year_},
                                 kNumberChangeCaption);
    }

    bool followers(const QString& table)
    {
        if (!aUserInfo().SPOJENIE->tableExists(table))
            return true;   // an installation that never had the table
        QString set = QStringLiteral("KOD1 = ?");
        SqlParams params{to_.kod1};
        if (level_ >= 2) {
            set += QStringLiteral(", KOD2 = ?");
            params << to_.kod2;
        }
        if (level_ >= 3) {
            set += QStringLiteral(", KOD3 = ?");
            params << to_.kod3;
        }
        // Rewrites the whole subtree of the table in one statement, with the new numbers in SET
        // and the old prefix in WHERE. Params follow placeholder order: SET values, then the
        // prefix, then the year.
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE").arg(table, set)
                            + prefixCondition(from_, level_, params) + QStringLiteral(" AND ROK >= ?");
        params << year_;
        return micro_.STMTEXEC(sql, params);
    }

    bool budgetLines(const QString& table)
    {
        auto* conn = aUserInfo().SPOJENIE;
        if (!conn->tableExists(table))
            return true;
        const pr::sql::Dialect& d = conn->dialect();
        // Both codes exist at this point. ZMENAPROGRAMU returns before Change when `from` has no
        // code, and nodeNumbersProblem has kept `to` within the code's room.
        const QString oldCode = *nodeCodeOf(from_.kod1, from_.kod2, from_.kod3);
        const QString newCode = *nodeCodeOf(to_.kod1, level_ >= 2 ? to_.kod2 : 0, level_ >= 3 ? to_.kod3 : 0);
        const QString year = QString::number(year_);
        // The node's part of the code changes, the rest of the code stays.
        const int width = level_ == 1 ? 3 : level_ == 2 ? 5 : 7;
        const QString rest = width < 7 ? QStringLiteral("substring(KODEU,%1,%2)").arg(width + 1).arg(7 - width)
                                       : QString();
        const QStringList newKodeu = rest.isEmpty() ? QStringList{QStringLiteral("?")}
                                                    : QStringList{QStringLiteral("?"), rest};
        QString set = QStringLiteral("KODEU = ") + (newKodeu.size() == 1 ? newKodeu.first() : d.concat(newKodeu));
        SqlParams params{newCode.left(width)};
        if (table.compare(QLatin1String("ROZP3R"), Qt::CaseInsensitive) == 0) {
            // The concept budget's sort key carries the code after its first
            // 21 characters; where it does, the key follows the code.
            set += QStringLiteral(", TRIED = CASE WHEN substring(TRIED,22,7) = KODEU THEN %1 ELSE TRIED END")
                       .arg(d.concat(QStringList{QStringLiteral("substring(TRIED,1,21)")} + newKodeu
                                     + QStringList{QStringLiteral("substring(TRIED,29,200)")}));
            // The CASE has its own placeholder for the new part, so the same value is pushed a
            // second time, in SET order.
            params << newCode.left(width);
        }
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE substring(KODEU,1,%3) = ? AND ROK >= ?")
                                .arg(table, set)
                                .arg(width);
        // The WHERE values come last: the old part of the code, then the year as text.
        params << oldCode.left(width) << year;
        return micro_.STMTEXEC(sql, params);
    }

    NodeKey from_;
    NodeKey to_;
    int level_;
    int year_;
    pr::core::SQL_MICRO micro_;
};

} // namespace

bool ZMENAPROGRAMU(C_PR_PROGRAM& model, const NodeKey& from, const NodeKey& typed)
{
    const int year = model.ROK();
    const int level = levelOfKey(from);
    // Lower numbers of `typed` are zeroed before any check, so a subprogram typed while
    // renumbering a program is ignored.
    const NodeKey to{typed.kod1, level >= 2 ? typed.kod2 : 0, level >= 3 ? typed.kod3 : 0};

    if (year <= kLastYearWithoutNumberChange)
        return refuse(QStringLiteral("Pre rok %1 a skoršie roky prečíslovanie programu nie je povolené.")
                          .arg(kLastYearWithoutNumberChange));
    if (to.kod1 == 0)
        return refuse(QStringLiteral("Nie je zadané nové číslo programu") + kEnds);
    if (level >= 2 && to.kod2 == 0)
        return refuse(QStringLiteral("Nie je zadané nové číslo podprogramu") + kEnds);
    if (level >= 3 && to.kod3 == 0)
        return refuse(QStringLiteral("Nie je zadané číslo prvku") + kEnds);
    // chopped(1) drops the message's closing full stop so that kEnds can follow.
    if (const QString problem = nodeNumbersProblem(to.kod1, to.kod2, to.kod3); !problem.isEmpty())
        return refuse(problem.chopped(1) + kEnds);
    // No box: a key with no code means no node is selected.
    if (from.kod1 <= 0 || !nodeCodeOf(from.kod1, from.kod2, from.kod3))
        return false;   // no node selected

    // The subtree in every year the change reaches: those years are
    // rewritten, so each of them is checked.
    SqlParams params;
    // Reads the old subtree from the working year on, ordered by year, so `years` starts with the
    // working year.
    const QString sql = QStringLiteral("SELECT KOD1, KOD2, KOD3, ROK FROM PR_PROGRAM WHERE")
                        + prefixCondition(from, level, params) + QStringLiteral(" AND ROK >= ? ORDER BY ROK");
    params << year;
    auto s = pr::core::SQLSEL(sql, aUserInfo().SPOJENIE, params);
    if (!s->execute()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("ExistujePR - ") + s->statusDescription());
        return false;
    }
    std::set<std::tuple<int, int, int>> keys;
    QList<int> years;
    bool nodeInYear = false;
    for (; !s->eof(); s->skip()) {
        const NodeKey k{int(s->integer(u"KOD1")), int(s->integer(u"KOD2")), int(s->integer(u"KOD3"))};
        const int rowYear = int(s->integer(u"ROK"));
        keys.emplace(k.kod1, k.kod2, k.kod3);
        if (!years.contains(rowYear))
            years << rowYear;
        // The old node itself must have a row in the working year; rows only in later years do not
        // start a change.
        nodeInYear = nodeInYear || (k == from && rowYear == year);
    }
    if (!nodeInYear)
        return false;

    const auto refusal = storedRefusal(to, level, years, year);
    if (!refusal)
        return false;
    if (!refusal->isEmpty())
        return refuse(*refusal);

    Change change(from, to, level, year);
    // COMMIT runs only after every write succeeded. A failed write and a refused commit both end
    // in ROLLBACK.
    if (!change.write(keys) || !change.micro().COMMIT()) {
        change.micro().ROLLBACK();
        return false;
    }
    return true;
}

} // namespace pr::structure
