/*
 * Computes the drawing of budget rows from the year's postings table. Both loads first call
 * startDrawing, which fixes or forgets the cut-off date, then countedPostings, which builds the
 * shared WHERE clause from that date, the selected node and the user's programs. NAPLNCERPANIE
 * matches grouped postings to item rows through drawingKey and then rolls the amounts up into
 * header rows by a backward walk. NAPLNSUMCERPANIE sums postings and recorded organisation drawing
 * per node code into NodeTotals and gives each row its node's amount.
 */
#include "budget/data/drawing.h"

#include "budget/data/budgetsql.h"
#include "budget/data/cutoffdate.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/sql/dialect.h"
#include "platform/text/justify.h"

#include <QHash>
#include <QStringBuilder>

namespace pr::budget {

using pr::core::aUserInfo;
using pr::core::SqlCondition;
using pr::text::Money;
using State = DrawingOutcome::State;

namespace {

QStringView rightTrimmed(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    // Only trailing blanks go; leading blanks stay part of the value.
    return s.first(n);
}

// The seven-character node code of a row's codes.
QString nodeCodeOf(const BudgetRow& r)
{
    using pr::text::RIGHTJUSTIFY;
    // The widths 3, 2 and 2 give the seven-character code whose parts nodeCodePart reads back as
    // parts 1, 2 and 3.
    return RIGHTJUSTIFY(r.PROGRAM, 3) + RIGHTJUSTIFY(r.PODPROGRAM, 2) + RIGHTJUSTIFY(r.PRVOK, 2);
}

// The start both loads share: whether there are postings, and the cut-off
// date fixed for the year.
bool startDrawing(int year)
{
    pr::sql::Connection* conn = budgetConnection();
    if (!conn || !conn->tableExists(postingsTable(year))) {
        clearCutOffDate();
        return false;
    }
    // This must come before countedPostings, which takes its date parameter from
    // E_ZADAJDATUMCERPANIA.
    setCutOffDate(drawingCutOffDate(year, aUserInfo().DEF_CERPANIE_MES));
    return true;
}

// The postings that count, of the selected node's subtree and, for a user
// who is not an administrator, of the user's nodes only.
SqlCondition countedPostings()
{
    const auto& info = aUserInfo();
    const auto& d = budgetDialect();
    SqlCondition c;
    // Both sides pass through the dialect's dateFrom103, and the parameter is formatted as
    // dd/MM/yyyy to match that conversion.
    c.sql = QStringLiteral(" where ") % d.dateFrom103(QStringLiteral("DATUMro")) % QStringLiteral("<=")
        % d.dateFrom103(QStringLiteral("?")) % QStringLiteral(" and STAVro in ('N','V','U') and len(FKUro)=0");
    c.params << E_ZADAJDATUMCERPANIA().toString(QStringLiteral("dd/MM/yyyy"));
    const SqlCondition node = pr::core::selectedNodeCondition(d, QStringLiteral("PROGro"));
    c.sql += node.sql;
    c.params += node.params;
    if (!info.DEF_PRIVILEG) {
        const SqlCondition list = pr::core::userProgramInList();
        c.sql += QStringLiteral(" and PROGro in ") + list.sql;
        c.params += list.params;
    }
    return c;
}

// Zeroing every row, not only items, keeps stale amounts from an earlier load from showing next to
// a failure.
DrawingOutcome failed(BudgetRows& rows)
{
    for (BudgetRow& r : rows)
        r.CERPANIE = Money();
    return {State::Failed, Money()};
}

qint64 nodeKey(int p, int s, int e)
{
    return (qint64(p) << 32) | (qint64(s & 0xffff) << 16) | qint64(e & 0xffff);
}

// Amounts per node code, summed up to programs and subprograms.
struct NodeTotals {
    QHash<qint64, Money> byNode;
    Money total;

    void add(QStringView code, Money amount)
    {
        const int p = nodeCodePart(code, 1);
        const int s = nodeCodePart(code, 2);
        const int e = nodeCodePart(code, 3);
        total += amount;
        // Every amount counts for its program, for its subprogram when part 2 is non-zero, and for
        // its element only when parts 2 and 3 both are. For example, "  512  " gives p=5, s=12,
        // e=0, so it adds to (5,0,0) and (5,12,0).
        byNode[nodeKey(p, 0, 0)] += amount;
        if (s != 0)
            byNode[nodeKey(p, s, 0)] += amount;
        if (s != 0 && e != 0)
            byNode[nodeKey(p, s, e)] += amount;
    }
    // A summary row's node: the program, its subprogram or its element.
    Money of(const BudgetRow& r) const
    {
        const int p = r.PROGRAM1.toInt();
        // A program row looks up (p,0,0) and a subprogram row (p,s,0), the keys add fills for
        // every amount under them.
        const int s = r.TYP == TYP_PROGRAM ? 0 : r.PODPROGRAM1.toInt();
        const int e = r.TYP == TYP_ELEMENT ? r.PRVOK1.toInt() : 0;
        return byNode.value(nodeKey(p, s, e));
    }
};

} // namespace

QString drawingKey(QStringView ek, QStringView hs, QStringView fk, QStringView source, QStringView analytics,
                   QStringView nodeCode)
{
    QString key;
    key.reserve(40);
    for (QStringView part : {ek, hs, fk, source, analytics, nodeCode}) {
        // Case folding and trimming make keys equal where the database's comparison would find the
        // grouped values equal.
        key += rightTrimmed(part).toString().toCaseFolded();
        // The separator keeps neighbouring parts from running into each other, so "1"+"23" and
        // "12"+"3" give different keys.
        key += QChar(0x1f);
    }
    return key;
}

DrawingOutcome NAPLNCERPANIE(BudgetRows& rows, QWidget* owner)
{
    const int year = aUserInfo().DEF_AKT_ROK;
    if (!startDrawing(year))
        return {State::NoPostings, Money()};

    const SqlCondition where = countedPostings();
    auto q = readSelect(QStringLiteral("select EKro,HSro,FKro,ZDROJro,ANAro,PROGro,sum(SUMAro) as sumaro from ")
                            % postingsTable(year) % where.sql
                            % QStringLiteral(" group by ")
                            % exactGroupBy({QStringLiteral("EKro"), QStringLiteral("HSro"), QStringLiteral("FKro"),
                                         QStringLiteral("ZDROJro"), QStringLiteral("ANAro"), QStringLiteral("PROGro")}),
                        where.params, ReadFailure::ErrorBox, owner);
    if (!q)
        return failed(rows);
    QHash<QString, Money> posted;
    posted.reserve(q->rowCount());
    for (q->goTop(); !q->eof(); q->skip())
        posted[drawingKey(q->text(u"EKro"), q->text(u"HSro"), q->text(u"FKro"), q->text(u"ZDROJro"),
                          q->text(u"ANAro"), q->text(u"PROGro"))]
            += q->money(u"sumaro");

    for (BudgetRow& r : rows) {
        if (!r.isItem())
            continue;
        // Organisation lines keep their recorded amount; other items take the posted sum for their
        // key, or 0 when none was posted.
        r.CERPANIE = r.isOrganisationLine()
            ? r.recordedDrawing
            : posted.value(drawingKey(r.EK, r.HS, r.FK, r.ZDROJ, r.ANALYTIKA, nodeCodeOf(r)));
    }

    // Every header stands before the item rows of its node.
    Money program, subprogram, element, total;
    // Walking from the end, each header takes what the items after it accumulated and resets its
    // own and lower levels. For example, with P, S, E, I10, I5, E, I3, the second E gets 3, the
    // first E 15, and S and P 18 each.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        switch (it->TYP) {
        case TYP_ITEM:
            program += it->CERPANIE;
            subprogram += it->CERPANIE;
            element += it->CERPANIE;
            total += it->CERPANIE;
            break;
        case TYP_ELEMENT:
            it->CERPANIE = element;
            element = Money();
            break;
        case TYP_SUBPROGRAM:
            it->CERPANIE = subprogram;
            subprogram = element = Money();
            break;
        case TYP_PROGRAM:
            it->CERPANIE = program;
            program = subprogram = element = Money();
            break;
        default:
            break;
        }
    }
    return {State::Loaded, total};
}

DrawingOutcome NAPLNSUMCERPANIE(BudgetRows& rows, const QString& table, const SqlCondition& condition,
                                QWidget* owner)
{
    const int year = aUserInfo().DEF_AKT_ROK;
    if (!startDrawing(year))
        return {State::NoPostings, Money()};

    const SqlCondition where = countedPostings();
    auto postings = readSelect(QStringLiteral("select PROGro,sum(SUMAro) as sumaro from ") % postingsTable(year)
                                   % where.sql % QStringLiteral(" and ") % expenditureTest(QStringLiteral("EKro"))
                                   % QStringLiteral(" group by ") % exactGroupBy({QStringLiteral("PROGro")}),
                               where.params, ReadFailure::ErrorBox, owner);
    if (!postings)
        return failed(rows);
    NodeTotals posted;
    for (postings->goTop(); !postings->eof(); postings->skip())
        posted.add(postings->text(u"PROGro"), postings->money(u"sumaro"));

    const auto& d = budgetDialect();
    SqlCondition org;
    // Organisation lines are those with a non-empty org; cerp_rs is summed per kodeu up to the
    // same cut-off date as the postings.
    org.sql = QStringLiteral("select kodeu,sum(cerp_rs) as sumars from ") % table
        % QStringLiteral(" where len(org)>0 and ") % d.dateFrom103(QStringLiteral("dat_ucin")) % QStringLiteral("<=")
        % d.dateFrom103(QStringLiteral("?")) % QStringLiteral(" and") % condition.sql
        % QStringLiteral(" group by ") % exactGroupBy({QStringLiteral("kodeu")});
    org.params << E_ZADAJDATUMCERPANIA().toString(QStringLiteral("dd/MM/yyyy"));
    org.params += condition.params;
    auto recorded = readSelect(org.sql, org.params, ReadFailure::ErrorBox, owner);
    if (!recorded)
        return failed(rows);
    NodeTotals organisations;
    for (recorded->goTop(); !recorded->eof(); recorded->skip())
        organisations.add(recorded->text(u"kodeu"), recorded->money(u"sumars"));

    for (BudgetRow& r : rows)
        r.CERPANIE = posted.of(r) + organisations.of(r);
    // The total adds both sums once each, independent of how many header rows show them.
    return {State::Loaded, posted.total + organisations.total};
}

} // namespace pr::budget
