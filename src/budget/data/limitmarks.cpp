/*
 * Reads a year's limit rows into a LimitTable and derives the budget page's limit state from them.
 * NAPLNROZPOCTOVANE sums the lines per node code in one grouped query and rolls the sums up in
 * NodeSums to programs, subprograms and elements. It then writes them into RU of the header rows,
 * copying LIMIT only when NASTAVKONTROLULIMITU has set E_KONTROLALIMITU.
 * KONTROLALIMITUPREPODPROGRAM then compares RU against LIMIT, so it needs both filled.
 * programLimits and programBudgets build the per-program lists that amountOf searches.
 */
#include "budget/data/limitmarks.h"

#include "budget/data/budgetsql.h"
#include "core/config/userinfo.h"
#include "platform/sql/dialect.h"
#include "platform/text/picture.h"

#include <QStringBuilder>

namespace pr::budget {

using pr::core::aUserInfo;
using pr::text::Money;

namespace {

qint64 key3(int k1, int k2, int k3)
{
    // Packs a node into one hash key: k1 goes in the high 32 bits and only the low 16 bits of k2
    // and k3 count. Example: key3(5,1,2) = 5<<32 | 1<<16 | 2 = 21474902018.
    return (qint64(k1) << 32) | (qint64(k2 & 0xffff) << 16) | qint64(k3 & 0xffff);
}

// Budgeted sums per node code, rolled up to programs, subprograms and elements.
struct NodeSums {
    // Keyed by program number; every line counts here.
    QHash<int, Money> programs;
    // Keyed by key3(p, s, 0); a subprogram's own lines and its elements' lines both count here.
    QHash<qint64, Money> subprograms;
    // Keyed by key3(p, s, e); only lines with both a subprogram and an element count here.
    QHash<qint64, Money> elements;
    Money total;

    // Rolls a sum up. A line of node 5.1.0 adds to the total, program 5 and subprogram (5,1), but
    // to no element. A line of node 5.0.0 adds only to the total and program 5.
    void add(int p, int s, int e, Money sum)
    {
        total += sum;
        programs[p] += sum;
        if (s > 0)
            subprograms[key3(p, s, 0)] += sum;
        if (s > 0 && e > 0)
            elements[key3(p, s, e)] += sum;
    }
};

int numberOf(const QString& code)
{
    // Takes the code as a whole number after trimming; text that is no number counts as 0.
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

Money amountOf(const ProgramAmounts& list, int program)
{
    // Linear scan returning the first entry of that program. Both list builders in this file merge
    // entries per program, so there is one entry per program.
    for (const auto& entry : list)
        if (entry.first == program)
            return entry.second;
    return {};
}

bool LimitTable::load(int year, QWidget* owner)
{
    // The table is cleared before reading, so after a failed read it is empty and loaded() is
    // false.
    rows_.clear();
    loaded_ = false;
    auto q = readSelect(QStringLiteral("select kod1,kod2,kod3,typ,[limit] as suma_limit from pr_limit where rok=?"),
                        {year}, ReadFailure::ErrorBox, owner);
    if (!q)
        return false;
    for (q->goTop(); !q->eof(); q->skip())
        rows_.append({int(q->integer(u"kod1")), int(q->integer(u"kod2")), int(q->integer(u"kod3")),
                      int(q->integer(u"typ")), q->money(u"suma_limit")});
    // loaded_ is set only after every row was read.
    loaded_ = true;
    return true;
}

Money LimitTable::limitOf(int kod1, int kod2, int kod3) const
{
    // A linear scan for an exact match on all three codes; only the first matching row counts.
    for (const Row& r : rows_)
        if (r.kod1 == kod1 && r.kod2 == kod2 && r.kod3 == kod3)
            return r.limit;
    return {};
}

Money LimitTable::subtreeSum(int kod1, int kod2, int kod3) const
{
    Money sum;
    // A code of 0 or less acts as a wildcard. Example: subtreeSum(5,1,0) adds rows (5,1,0) and
    // (5,1,2) but not (5,2,0); subtreeSum(5,0,0) adds every row of program 5.
    for (const Row& r : rows_)
        if (r.kod1 == kod1 && (kod2 <= 0 || r.kod2 == kod2) && (kod3 <= 0 || r.kod3 == kod3))
            sum += r.limit;
    return sum;
}

ProgramAmounts LimitTable::programLimits() const
{
    ProgramAmounts list;
    // Maps a program number to its index in list, so repeated program rows add to one entry that
    // keeps the position of its first appearance.
    QHash<int, qsizetype> at;
    for (const Row& r : rows_) {
        if (r.typ != 1)
            continue;
        if (const auto it = at.constFind(r.kod1); it != at.constEnd()) {
            list[*it].second += r.limit;
        } else {
            at.insert(r.kod1, list.size());
            list.append({r.kod1, r.limit});
        }
    }
    return list;
}

Money LimitTable::programLimitTotal() const
{
    Money sum;
    for (const Row& r : rows_)
        if (r.typ == 1)
            sum += r.limit;
    return sum;
}

void NASTAVKONTROLULIMITU(LimitMarks& marks, const LimitTable& limits)
{
    // Cleared first: in the regular budget control stays off whatever the limits are.
    marks.E_KONTROLALIMITU = false;
    if (workingYearIsRegular())
        return;
    const auto& info = aUserInfo();
    // Control is on only when the signed-on node's own limit plus those below it is above 0; a
    // node with no limit rows gets 0 and no control.
    marks.E_KONTROLALIMITU = limits.subtreeSum(info.DEF_KOD1, info.DEF_KOD2, info.DEF_KOD3) > Money();
}

BudgetedSums NAPLNROZPOCTOVANE(BudgetRows& rows, const LimitMarks& marks, const LimitTable& limits,
                               const QString& table, const pr::core::SqlCondition& condition, QWidget* owner)
{
    BudgetedSums result;
    // Header sums are zeroed before the read, so a failed read leaves every header RU at 0 and
    // result.ok false.
    for (BudgetRow& r : rows)
        if (!r.isItem())
            r.RU = Money();

    auto q = readSelect(QStringLiteral("select kodeu,sum(ru) as suma_ru from ") % table % QStringLiteral(" where")
                            % condition.sql % QStringLiteral(" group by ") % exactGroupBy({QStringLiteral("kodeu")}),
                        condition.params, ReadFailure::ErrorBox, owner);
    if (!q)
        return result;
    NodeSums sums;
    for (q->goTop(); !q->eof(); q->skip()) {
        const QString kodeu = q->text(u"kodeu");
        // nodeCodePart splits each grouped node code into the three numbers NodeSums is keyed by.
        sums.add(nodeCodePart(kodeu, 1), nodeCodePart(kodeu, 2), nodeCodePart(kodeu, 3), q->money(u"suma_ru"));
    }
    // The node's sum is the total of every group the condition returned.
    result.node = sums.total;

    const bool control = marks.E_KONTROLALIMITU;
    for (BudgetRow& r : rows) {
        const int p = numberOf(r.PROGRAM);
        // s and e are forced to 0 where the row's level does not use them, so the key matches the
        // one NodeSums::add stored. Example: a subprogram row of 5.1 reads key3(5,1,0).
        const int s = r.TYP == TYP_PROGRAM ? 0 : numberOf(r.PODPROGRAM);
        const int e = r.TYP == TYP_ELEMENT ? numberOf(r.PRVOK) : 0;
        switch (r.TYP) {
        case TYP_PROGRAM: r.RU = sums.programs.value(p); break;
        case TYP_SUBPROGRAM: r.RU = sums.subprograms.value(key3(p, s, 0)); break;
        case TYP_ELEMENT: r.RU = sums.elements.value(key3(p, s, e)); break;
        // Item rows are skipped: neither RU nor LIMIT is touched.
        default: continue;
        }
        // With control off, LIMIT keeps whatever value the row already had.
        if (control)
            r.LIMIT = limits.limitOf(p, s, e);
    }

    result.ok = true;
    return result;
}

std::optional<ProgramAmounts> programBudgets(const QString& table, const pr::core::SqlCondition& wholeYear,
                                             QWidget* owner)
{
    auto q = readSelect(QStringLiteral("select kodeu,sum(ru) as suma_ru from ") % table % QStringLiteral(" where")
                            % wholeYear.sql % QStringLiteral(" group by ") % exactGroupBy({QStringLiteral("kodeu")})
                            % QStringLiteral(" order by kodeu"),
                        wholeYear.params, ReadFailure::ErrorBox, owner);
    if (!q)
        return std::nullopt;
    ProgramAmounts sums;
    QHash<int, qsizetype> at;
    for (q->goTop(); !q->eof(); q->skip()) {
        const int program = nodeCodePart(q->text(u"kodeu"), 1);
        const Money sum = q->money(u"suma_ru");
        if (const auto it = at.constFind(program); it != at.constEnd()) {
            sums[*it].second += sum;
        } else {
            at.insert(program, sums.size());
            sums.append({program, sum});
        }
    }
    return sums;
}

QString groupProgramCaption()
{
    const auto& info = aUserInfo();
    QString caption = QStringLiteral("%1.%2.%3").arg(info.DEF_KOD1).arg(info.DEF_KOD2).arg(info.DEF_KOD3);
    // The regular budget shows its budget date; any other year is labelled as a draft.
    if (workingYearIsRegular())
        caption += QStringLiteral("   Riadny rozpočet") % QStringLiteral("  k dátumu ")
            % info.DEF_DATUM_ROZPOCTU.toString(QStringLiteral("dd/MM/yyyy"));
    else
        caption += QStringLiteral(" Koncept rozpočtu");
    return caption;
}

std::optional<Money> NASTAVLIMIT(LimitMarks& marks, const LimitTable& limits, bool drawingShown)
{
    // With the drawing shown or no limits loaded, the marks stay as they were and the caller gets
    // no limit.
    if (drawingShown || !limits.loaded())
        return std::nullopt;
    marks.E_APROGRAMLIMIT = limits.programLimits();
    const auto& info = aUserInfo();
    // Node 0.0.0: a privileged user gets the limit row 0,0,0 itself, any other user the sum of all
    // program limit rows.
    if (info.DEF_KOD1 == 0 && info.DEF_KOD2 == 0 && info.DEF_KOD3 == 0)
        return info.DEF_PRIVILEG ? limits.limitOf(0, 0, 0) : limits.programLimitTotal();
    return limits.limitOf(info.DEF_KOD1, info.DEF_KOD2, info.DEF_KOD3);
}

QString overLimitText(Money limit)
{
    // Without the picture's leading blanks: in a proportional font they only
    // push the amount out of its cell.
    static const pr::text::Picture picture(u"9,999,999,999.99");
    // Example: a limit of 1500 reads "Prekročený limit 1,500.00" once the picture's leading blanks
    // are trimmed.
    return QStringLiteral("Prekročený limit ") + picture.format(limit).trimmed();
}

void KONTROLALIMITUPREPODPROGRAM(BudgetRows& rows)
{
    // Header rows without a limit are never marked. Example: LIMIT 1000, RU 1200 gives -200, so
    // FKPOPIS gets the mark; rows within their limit keep their FKPOPIS.
    for (BudgetRow& r : rows)
        if (!r.isItem() && !r.LIMIT.isZero() && r.LIMIT - r.RU < Money())
            r.FKPOPIS = overLimitText(r.LIMIT);
}

} // namespace pr::budget
