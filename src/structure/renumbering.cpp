/*
 * Renumbers the program structure year by year: every node of PR_PROGRAM is read, each year gets a
 * map from old to new codes that closes the gaps, and the structure, every table of nodeTables()
 * and both budget tables are rewritten through that map. One Run does it all on one SQL_MICRO of
 * the shared connection: read, daily backups, the working year's map into PREC_PROGRAM, the
 * rewrite of each year, and only then the commit. Any failed step rolls everything back and the
 * run answers false.
 */
#include "structure/renumbering.h"

#include "core/db/dbfunctions.h"
#include "core/db/sql_micro.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"
#include "structure/nodecodes.h"
#include "structure/nodetables.h"

#include <QDate>

#include <map>
#include <set>
#include <tuple>

namespace pr::structure {
namespace {

using Key = std::tuple<int, int, int>;

// Old node → new node of one year: programs numbered 1, 2, 3 … in the order
// of their numbers, subprograms within their program, elements within their
// subprogram. A row whose parent row is missing is numbered among its siblings all the same.
std::map<Key, Key> numberYear(const std::set<Key>& nodes)
{
    // Each map gets every distinct number of its level, valued 0 until numbered; std::map keeps
    // its keys ascending, so the numbering below follows the old order.
    std::map<int, int> programs;
    std::map<std::pair<int, int>, int> subprograms;
    std::map<Key, int> elements;
    for (const auto& [p, s, e] : nodes) {
        programs.emplace(p, 0);
        // Only rows below a program count as subprograms, and only rows with both a subprogram and
        // an element count as elements.
        if (s > 0)
            subprograms.emplace(std::pair{p, s}, 0);
        if (s > 0 && e > 0)
            elements.emplace(Key{p, s, e}, 0);
    }
    int n = 0;
    for (auto& [p, number] : programs)
        number = ++n;
    // The counter restarts whenever the program changes; the pairs are sorted by program first, so
    // all subprograms of one program come one after another.
    int lastProgram = -1;
    for (auto& [ps, number] : subprograms) {
        if (ps.first != lastProgram) {
            n = 0;
            lastProgram = ps.first;
        }
        number = ++n;
    }
    std::pair<int, int> lastSubprogram{-1, -1};
    for (auto& [pse, number] : elements) {
        const std::pair<int, int> parent{std::get<0>(pse), std::get<1>(pse)};
        if (parent != lastSubprogram) {
            n = 0;
            lastSubprogram = parent;
        }
        number = ++n;
    }
    std::map<Key, Key> map;
    for (const Key& k : nodes) {
        const auto& [p, s, e] = k;
        // Every key was emplaced above, so operator[] only reads here. Example: a year whose only
        // program is 3, with nodes (3,0,0), (3,2,0), (3,5,0), (3,5,4), numbers program 3 as 1,
        // subprograms (3,2) and (3,5) as 1 and 2, element (3,5,4) as 1, so (3,5,4) maps to
        // (1,2,1).
        const Key to{programs[p], s > 0 ? subprograms[{p, s}] : 0, s > 0 && e > 0 ? elements[k] : 0};
        // Nodes whose numbers stay are left out of the map and cause no updates.
        if (to != k)
            map.emplace(k, to);
    }
    return map;
}

QString code(const Key& k)
{
    return nodeCodeOf(std::get<0>(k), std::get<1>(k), std::get<2>(k)).value_or(QString());
}

class Run {
public:
    Run() : info_(pr::core::aUserInfo()), micro_(info_.SPOJENIE) {}

    bool execute()
    {
        // Every backup is taken before rewriteYear moves any row, so the copies hold the old
        // numbering.
        if (!readStructure() || !backUp(QStringLiteral("PR_PROGRAM")) || !writeMap())
            return false;
        for (const NodeTable& table : nodeTables())
            if (!backUp(QLatin1String(table.name)))
                return false;
        for (const char* budget : kBudgetTables)
            if (!backUp(QLatin1String(budget)))
                return false;
        for (const auto& [year, map] : maps_)
            if (!rewriteYear(year, map))
                return false;
        return micro_.COMMIT();
    }

private:
    bool fail()
    {
        micro_.ROLLBACK();
        return false;
    }

    bool run(const QString& sql, const pr::sql::SqlParams& params = {})
    {
        // fail() always answers false, so a refused statement rolls the connection back and the
        // expression yields false.
        return micro_.STMTEXEC(sql, params) || fail();
    }

    bool readStructure()
    {
        auto rows = pr::core::SQLSEL(QStringLiteral("select ROK, KOD1, KOD2, KOD3 from PR_PROGRAM order by ROK, KOD1, KOD2, KOD3"),
                                     info_.SPOJENIE);
        if (!rows->execute()) {
            fail();
            pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("Prečislovanie  - ") + rows->statusDescription());
            return false;
        }
        std::map<int, std::set<Key>> years;
        for (; !rows->eof(); rows->skip())
            years[static_cast<int>(rows->integer(u"ROK"))].insert(
                Key{static_cast<int>(rows->integer(u"KOD1")), static_cast<int>(rows->integer(u"KOD2")),
                    static_cast<int>(rows->integer(u"KOD3"))});
        for (const auto& [year, nodes] : years)
            maps_[year] = numberYear(nodes);
        return true;
    }

    // The working year's pairs, for whoever wants to see what moved.
    bool writeMap()
    {
        if (!run(QStringLiteral("Delete from PREC_PROGRAM")))
            return false;
        // operator[] adds an empty map when the working year has no nodes; PREC_PROGRAM then stays
        // empty and rewriteYear walks that year without a change.
        for (const auto& [from, to] : maps_[info_.DEF_AKT_ROK])
            if (!run(QStringLiteral("Insert into PREC_PROGRAM values (?,?)"), {code(from), code(to)}))
                return false;
        return true;
    }

    // One copy per table, user and day, kept in the database's own schema.
    bool backUp(const QString& table)
    {
        if (!exists(table))
            return true;
        // The name is the table, "_Z", the day as yyyyMMdd, "_" and the trimmed user name.
        const QString backup = dailyBackupName(table, info_.DEF_UZIVATEL, QDate::currentDate());
        if (backup.isEmpty()) {
            fail();
            pr::ui::errorBox(QStringLiteral("Prečíslovanie programovej štruktúty"),
                             QStringLiteral("Meno používateľa %1 sa nedá použiť v mene záložnej tabuľky.")
                                 .arg(info_.DEF_UZIVATEL));
            return false;
        }
        // A backup this user already made today is kept as it is, so a second run on the same day
        // leaves the day's first copy.
        if (info_.SPOJENIE->tableExists(backup))
            return true;
        return run(info_.SPOJENIE->dialect().selectInto(backup, table));
    }

    // Rows of one year follow that year's map. Old codes are taken in
    // ascending order and numbers only ever go down, so a node's new numbers
    // are free by the time it moves.
    bool rewriteYear(int year, const std::map<Key, Key>& map)
    {
        const auto& d = info_.SPOJENIE->dialect();
        const QString yearText = QString::number(year);
        for (const auto& [from, to] : map) {
            const auto& [op, os, oe] = from;
            const auto& [np, ns, ne] = to;
            if (!run(QStringLiteral("Update PR_PROGRAM set KOD=?,KOD1=?,KOD2=?,KOD3=? where ROK=? and KOD1=? and KOD2=? "
                                    "and KOD3=?"),
                     {code(to), np, ns, ne, year, op, os, oe}))
                return false;
            for (const NodeTable& table : nodeTables()) {
                if (!exists(QLatin1String(table.name)))
                    continue;
                if (!run(QStringLiteral("Update %1 set KOD1=?,KOD2=?,KOD3=? where ROK=? and KOD1=? and KOD2=? and KOD3=?")
                             .arg(QLatin1String(table.name)),
                         {np, ns, ne, year, op, os, oe}))
                    return false;
            }
            // The regular budget keeps its sort keys; the concept budget's
            // key carries the node code at a fixed place and is mended there.
            if (exists(QStringLiteral("ROZP2004"))
                && !run(QStringLiteral("Update ROZP2004 set KODEU=? where KODEU=? and ROK=?"), {code(to), code(from), yearText}))
                return false;
            // TRIED keeps characters 1 to 21 and those from 29 on, and the seven between are
            // replaced by the new code; the parameters follow the placeholders: the new code
            // twice, the old code, then the year as text.
            if (exists(QStringLiteral("ROZP3R"))
                && !run(QStringLiteral("Update ROZP3R set KODEU=?, TRIED=%1 where KODEU=? and ROK=?")
                            .arg(d.concat({QStringLiteral("substring(TRIED,1,21)"), QStringLiteral("?"),
                                           QStringLiteral("substring(TRIED,29,200)")})),
                        {code(to), code(to), code(from), yearText}))
                return false;
        }
        return true;
    }

    // The run creates only backups, so which tables exist is read once each.
    bool exists(const QString& table)
    {
        const auto known = present_.find(table);
        if (known != present_.end())
            return known->second;
        return present_[table] = info_.SPOJENIE->tableExists(table);
    }

    pr::core::UserInfo& info_;
    pr::core::SQL_MICRO micro_;
    std::map<QString, bool> present_;
    std::map<int, std::map<Key, Key>> maps_;
};

} // namespace

QString dailyBackupName(const QString& table, const QString& user, const QDate& day)
{
    // Both the trimmed user name alone and the whole name must pass the dialect's identifier
    // check; failing either gives an empty string, which backUp refuses with a box.
    const QString name = QStringLiteral("%1_Z%2_%3").arg(table, day.toString(QStringLiteral("yyyyMMdd")), user.trimmed());
    return pr::sql::Dialect::isSafeIdentifier(user.trimmed()) && pr::sql::Dialect::isSafeIdentifier(name) ? name : QString();
}

bool PRECISLOVANIE()
{
    if (!pr::core::aUserInfo().DEF_PRIVILEG) {
        pr::ui::informationBox(QStringLiteral("Prečíslovanie programovej štruktúty"),
                               QStringLiteral("Prečíslovanie programovej štruktúry môže vykonať len správca."));
        return false;
    }
    // A fresh Run per call, so the table presence cache and the maps never carry over from an
    // earlier run.
    return Run().execute();
}

} // namespace pr::structure
