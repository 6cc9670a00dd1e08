/*
 * Sums a program's budget lines by subprogram, element and kind for the budget figures, either
 * with one query per call or, while a BudgetBatch is open, from results kept by the outermost open
 * batch. budgetLineSums looks for that batch. Without one, it fills the condition and reads only
 * the lines the parts name. With one, Sums::reachLines reads the whole program once for each
 * table, program and rendered condition, and the caller then picks lines by parts and by the
 * current selection. budgetNameOfYear keeps the year's budget name in the same batch.
 */
#include "combined/budgetsums.h"

#include "combined/batchreach.h"
#include "combined/coderange.h"
#include "combined/figurequery.h"
#include "combined/hiddenversions.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "platform/sql/connection.h"

#include <QHash>
#include <QStringBuilder>

namespace pr::combined {

using pr::core::BudgetConditionOptions;
using pr::core::SqlCondition;
using pr::core::sharedDialect;

namespace {

// The node numbers of a seven-character code as the server reads them.
QString numberOf(const char* part)
{
    // The result is an SQL expression, not a value; it is spliced into the select list, the where
    // tests and the group by alike.
    return sharedDialect().toInt(QString::fromLatin1(part));
}

// The narrowest node known to hold every line a read takes: the selected
// node (the condition holds its lines only) or the node the parts name.
CodeRange rangeOf(int kod1, LineParts parts)
{
    const auto& info = pr::core::aUserInfo();
    // A subprogram of kAny (-1) or 0 means the whole program. An element counts only under a named
    // subprogram.
    int kod2 = parts.subprogram > 0 ? parts.subprogram : 0;
    int kod3 = kod2 > 0 && parts.element > 0 ? parts.element : 0;
    // When no element is named and the read stays inside the selected subprogram, the range
    // narrows to the selected node. Example: DEF_KOD1=5, DEF_KOD2=2, DEF_KOD3=0, reading program 5
    // with parts {} gives CodeRange::of(5,2,0).
    if (info.DEF_KOD1 == kod1 && kod3 == 0 && info.DEF_KOD2 > 0 && (kod2 == 0 || kod2 == info.DEF_KOD2)) {
        kod2 = info.DEF_KOD2;
        kod3 = info.DEF_KOD3;
    }
    return CodeRange::of(kod1, kod2, kod3);
}

std::optional<QList<LineSum>> readLineSums(const QString& table, const SqlCondition& condition, int kod1,
                                           LineParts parts)
{
    // Positions 4–5 and 6–7 of the seven-character code match the 3+2+2 layout that CodeRange
    // builds.
    const QString subprogram = numberOf("substring(kodeu,4,2)");
    const QString element = numberOf("substring(kodeu,6,2)");
    QString sql = QStringLiteral("select ") % subprogram % QStringLiteral(" as PODPROGRAM,") % element
        % QStringLiteral(" as PRVOK,druh as DRUH,sum(ru) as SUMA_RU from ") % table % QStringLiteral(" where")
        % condition.sql;
    pr::sql::SqlParams params = condition.params;
    // The range only narrows the index search. The exact test of the program number below still
    // decides which rows count.
    rangeOf(kod1, parts).appendTo(sql, params, QStringLiteral("kodeu"));
    sql += QStringLiteral(" and ") % numberOf("substring(kodeu,1,3)") % QStringLiteral("=?");
    params << kod1;
    if (parts.subprogram != LineParts::kAny) {
        sql += QStringLiteral(" and ") % subprogram % QStringLiteral("=?");
        params << parts.subprogram;
    }
    if (parts.element != LineParts::kAny) {
        sql += QStringLiteral(" and ") % element % QStringLiteral("=?");
        params << parts.element;
    }
    // Groups by the same expressions as the select list, so each LineSum is one subprogram,
    // element and kind. Kinds other than B, K and F are dropped.
    sql += QStringLiteral(" and druh in ('B','K','F') group by ") % subprogram % u',' % element
        % QStringLiteral(",druh");

    const auto rows = readShared(sql, params);
    if (!rows)
        return std::nullopt;
    QList<LineSum> sums;
    for (rows->goTop(); !rows->eof(); rows->skip())
        sums.append({int(rows->integer(u"PODPROGRAM")), int(rows->integer(u"PRVOK")), rows->text(u"DRUH"),
                     rows->money(u"SUMA_RU")});
    return sums;
}

QString readBudgetName(const QString& year)
{
    // Trimmed and upper-cased, so callers can compare the name against upper-case names without
    // caring how the parameter was typed.
    return pr::core::SELECTVALUESTRING(QStringLiteral("PARAMVEX"), QStringLiteral("HODNOTA"), QStringLiteral("KOD=?"),
                                       {QStringLiteral("PR_ROZP_MENO_") + year})
        .trimmed()
        .toUpper();
}

} // namespace

// What a batch has read: the lines of a table, year and program under a
// condition (nullopt: the read failed), and the year's budget names.
struct BudgetBatch::Sums {
    // Every read kept in this batch is made for this reach, whatever node is selected when a call
    // comes.
    const BatchReach reach;
    // Keyed by table, program and rendered condition. A failed read is stored as nullopt, so it is
    // shown once and fails every later call with the same key.
    QHash<QString, std::optional<QList<LineSum>>> lines;
    QHash<QString, QString> names;

    // The lines of the batch's node of the selection, whatever node below it is selected.
    const std::optional<QList<LineSum>>& reachLines(const BudgetConditionOptions& options, int kod1)
    {
        // Kept alive to the end of the method, so the condition is filled and the read is made
        // while it exists.
        const ReachSelection selection(reach);
        NAPLNDOUBLEDAT_UCIN();
        const SqlCondition condition = pr::core::NAPLNDATALISTWIEWPODMIENKA(options);
        // Example: table T and program 5 give "T|5|<condition text>". A setting that changes the
        // rendered condition gets an entry of its own.
        const QString key = options.table % u'|' % QString::number(kod1) % u'|' % condition.rendered(sharedDialect());
        auto found = lines.constFind(key);
        if (found == lines.cend())
            found = lines.insert(key, readLineSums(options.table, condition, kod1, {}));
        return *found;
    }
};

BudgetBatch::BudgetBatch() = default;
BudgetBatch::~BudgetBatch() = default;

namespace {

BudgetBatch::Sums* currentBatch()
{
    // nullptr when no BudgetBatch is open.
    return OutermostBatch<BudgetBatch::Sums>::current();
}

} // namespace

std::optional<QList<LineSum>> budgetLineSums(const BudgetConditionOptions& options, int kod1, LineParts parts)
{
    BudgetBatch::Sums* batch = currentBatch();
    if (!batch) {
        NAPLNDOUBLEDAT_UCIN();
        // Without a batch the parts narrow the SQL itself, so no filtering in memory is needed.
        return readLineSums(options.table, pr::core::NAPLNDATALISTWIEWPODMIENKA(options), kod1, parts);
    }
    const auto& read = batch->reachLines(options, kod1);
    if (!read)
        return std::nullopt;
    QList<LineSum> taken;
    for (const LineSum& line : *read)
        if (parts.matches(line) && withinSelection(kod1, line.subprogram, line.element))
            taken.append(line);
    return taken;
}

QString budgetNameOfYear(const QString& year)
{
    // The year is trimmed before it is used as the key, so the same year with and without
    // surrounding blanks shares one read.
    const QString key = year.trimmed();
    BudgetBatch::Sums* batch = currentBatch();
    if (!batch)
        return readBudgetName(key);
    auto found = batch->names.constFind(key);
    if (found == batch->names.cend())
        found = batch->names.insert(key, readBudgetName(key));
    return *found;
}

} // namespace pr::combined
