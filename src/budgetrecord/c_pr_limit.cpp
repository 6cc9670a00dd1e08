/*
 * Runs every PR_LIMIT read and write through one RecordSql. Reads return optional values, where
 * nullopt means the read failed. Writes end in sql_.commit(), or in sql_.fail() at the first
 * failed statement. Rows are addressed by ROK and the three codes, so the single mapping limitRow
 * serves every row read, and each read passes kPrefix with its statement.
 */
#include "budgetrecord/c_pr_limit.h"

#include "budgetrecord/programlimit.h"

using pr::structure::NodeKey;
using pr::text::Money;

namespace pr::budgetrecord {

namespace {

const QString kPrefix = QStringLiteral("PR_LIMIT - ");
const QString kCaption = QStringLiteral("Zmena limitu");

// Turns the current row of a read that selected kColumns into a LimitRow, with POPIS and TYP
// trimmed of surrounding blanks. Every caller checks eof before calling it.
LimitRow limitRow(const pr::sql::SqlSelect& s)
{
    return {{int(s.integer(u"KOD1")), int(s.integer(u"KOD2")), int(s.integer(u"KOD3"))},
            s.text(u"POPIS").trimmed(),
            s.text(u"TYP").trimmed(),
            int(s.integer(u"ROK")),
            s.money(u"LIMIT")};
}

// One column list shared by all row reads, so limitRow finds every name it asks for; kLimitColumn
// supplies the limit column's name here and in every statement below.
const QString kColumns = QStringLiteral("KOD1,KOD2,KOD3,POPIS,TYP,ROK,") + kLimitColumn;

} // namespace

std::optional<QList<LimitRow>> C_PR_LIMIT::rowsUnder(const NodeKey& selected, int year)
{
    // The filter narrows by each nonzero code of the selection. A program (5,0,0) adds kod1=5 and
    // lists all its subprograms and elements; a subprogram (5,2,0) also adds kod2=2. A root with
    // kod1 0 keeps the whole year.
    QString sql = QStringLiteral("select %1 from pr_limit where rok=?").arg(kColumns);
    pr::sql::SqlParams params{year};
    if (selected.kod1 != 0) {
        sql += QStringLiteral(" and kod1=?");
        params << selected.kod1;
        if (selected.kod2 != 0) {
            sql += QStringLiteral(" and kod2=?");
            params << selected.kod2;
        }
        if (selected.kod3 != 0) {
            sql += QStringLiteral(" and kod3=?");
            params << selected.kod3;
        }
    }
    // (kod1+kod2+kod3)>0 drops the year total row (0,0,0) from every listing, including the
    // root's. The ordering puts (5,0,0) before (5,1,0) before (5,1,1).
    sql += QStringLiteral(" and (kod1+kod2+kod3)>0 order by kod1,kod2,kod3");
    auto s = sql_.read(sql, params, kPrefix);
    if (!s)
        return std::nullopt;
    QList<LimitRow> rows;
    rows.reserve(s->rowCount());
    for (s->goTop(); !s->eof(); s->skip())
        rows.append(limitRow(*s));
    return rows;
}

std::optional<std::optional<LimitRow>> C_PR_LIMIT::row(const NodeKey& node, int year)
{
    auto s =
        sql_.read(QStringLiteral("select %1 from pr_limit where rok=? and kod1=? and kod2=? and kod3=?").arg(kColumns),
                  {year, node.kod1, node.kod2, node.kod3}, kPrefix);
    // The outer nullopt is a failed read. An empty inner optional is a missing row. Only the first
    // returned row is used.
    if (!s)
        return std::nullopt;
    if (s->eof())
        return std::optional<LimitRow>();
    return std::optional<LimitRow>(limitRow(*s));
}

std::optional<Money> C_PR_LIMIT::yearTotal(int year)
{
    auto s = sql_.read(
        QStringLiteral("select %1 from pr_limit where rok=? and kod1=0 and kod2=0 and kod3=0").arg(kLimitColumn),
        {year}, kPrefix);
    if (!s)
        return std::nullopt;
    // A year without its total row gives a zero limit, not a failure.
    return s->eof() ? Money() : s->money(u"LIMIT");
}

std::optional<Money> C_PR_LIMIT::programLimitSum(int year)
{
    auto s = sql_.read(QStringLiteral("select sum(%1) as suma from pr_limit where rok=? and typ='1'").arg(kLimitColumn),
                       {year}, kPrefix);
    if (!s)
        return std::nullopt;
    return s->eof() ? Money() : s->money(u"suma");
}

int C_PR_LIMIT::elementCount(int kod1, int kod2, int year)
{
    const auto count = sql_.value(QStringLiteral("select count(*) from pr_program where rok=? and kod1=? and kod2=? "
                                                 "and kod3>0"),
                                  {year, kod1, kod2}, kPrefix);
    // -1 keeps a failed read apart from a subprogram with no elements (0). kod3>0 leaves the
    // subprogram's own row out of the count.
    return count ? count->toInt() : -1;
}

bool C_PR_LIMIT::createYearTotal(int year)
{
    if (!sql_.write(QStringLiteral("insert into pr_limit (KOD1,KOD2,KOD3,POPIS,TYP,ROK,%1,STLPEC8) "
                                   "values (0,0,0,'','0',?,0,0)")
                        .arg(kLimitColumn),
                    {year}))
        return sql_.fail();
    return sql_.commit();
}

bool C_PR_LIMIT::updateLimit(const NodeKey& node, int year, Money limit)
{
    // writeRow is used with kCaption so that an update that finds no row is reported and returns
    // false instead of committing nothing.
    if (!sql_.writeRow(
            QStringLiteral("update pr_limit set %1=? where rok=? and kod1=? and kod2=? and kod3=?").arg(kLimitColumn),
            {limit.toPlain(), year, node.kod1, node.kod2, node.kod3}, kCaption))
        return sql_.fail();
    return sql_.commit();
}

// Example: elements (5,2,1)=100 and (5,2,2)=50 give subprogram (5,2,0) a limit of 150; subprograms
// of 150 and 30 then give program 5 a limit of 180. Only positive limits are summed, so a
// subprogram with no positive elements keeps its limit. A failed first read returns before
// anything is written.
bool C_PR_LIMIT::rollUp(int program, int year)
{
    // Subprograms from their elements first, so the program then sums the
    // new subprogram limits.
    auto elements = sql_.read(QStringLiteral("select kod2,sum(%1) as SUMA_LIMIT from pr_limit where rok=? and kod1=? "
                                             "and typ='3' and %1>0 group by kod1,kod2")
                                  .arg(kLimitColumn),
                              {year, program}, kPrefix);
    if (!elements)
        return false;
    for (elements->goTop(); !elements->eof(); elements->skip()) {
        if (!sql_.write(QStringLiteral("update pr_limit set %1=? where rok=? and kod1=? and kod2=? and typ='2'")
                            .arg(kLimitColumn),
                        {elements->money(u"SUMA_LIMIT").toPlain(), year, program, int(elements->integer(u"kod2"))}))
            return sql_.fail();
    }
    auto subprograms = sql_.read(QStringLiteral("select sum(%1) as SUMA_LIMIT from pr_limit where rok=? and kod1=? "
                                                "and typ='2' and %1>0 group by kod1")
                                     .arg(kLimitColumn),
                                 {year, program}, kPrefix);
    if (!subprograms)
        return sql_.fail();
    // eof means no subprogram of the program has a positive limit, so the program row is left as
    // it is.
    if (!subprograms->eof()
        && !sql_.write(QStringLiteral("update pr_limit set %1=? where rok=? and kod1=? and typ='1'").arg(kLimitColumn),
                       {subprograms->money(u"SUMA_LIMIT").toPlain(), year, program}))
        return sql_.fail();
    return sql_.commit();
}

} // namespace pr::budgetrecord
