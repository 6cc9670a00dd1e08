#include "combined/nodedrawing.h"

#include "budget/data/cutoffdate.h"
#include "combined/batchreach.h"
#include "combined/coderange.h"
#include "combined/expenditurekinds.h"
#include "combined/figurequery.h"
#include "combined/hiddenversions.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/messages/messages.h"
#include "platform/sql/connection.h"
#include "structure/budgetcondition.h"

#include <QStringBuilder>

#include <algorithm>

namespace pr::combined {

using pr::core::sharedDialect;
using pr::sql::Dialect;
using pr::sql::SqlParams;
using pr::text::Money;

namespace {

struct Read {
    QString sql;
    SqlParams params;
};

// The drawing of one seven-character node code and one first digit of the
// classification.
struct CodeSum {
    QString code;
    QString digit;
    Money sum;
};

QString firstCharacter(const QString& column)
{
    return sharedDialect().engine() == pr::sql::Engine::SqlServer ? QStringLiteral("left(%1,1)").arg(column)
                                                                  : QStringLiteral("substring(%1,1,1)").arg(column);
}

// The first digit of the economic classification of a kind; empty for all.
QString kindDigit(const QString& kind)
{
    const ExpenditureKind* k = expenditureKind(kind);
    return k ? k->digit : QString();
}

// The parts of a seven-character code that select the node: the program in
// three characters, subprogram and element in two; a zero part selects
// everything below, or with OwnLines the blank part.
struct CodeParts {
    QString parts[3];
    bool used[3] = {true, false, false};

    CodeParts(int kod1, int kod2, int kod3, DrawingScope scope)
    {
        parts[0] = QStringLiteral("%1").arg(kod1, 3);
        const int lower[] = {kod2, kod3};
        for (int i = 0; i < 2; ++i) {
            used[i + 1] = lower[i] != 0 || scope == DrawingScope::OwnLines;
            parts[i + 1] = lower[i] == 0 ? QStringLiteral("  ") : QStringLiteral("%1").arg(lower[i], 2);
        }
    }

    // The subprogram and element parts; the program part is in every read.
    void appendLowerTo(Read& read, const QString& column) const
    {
        const int from[] = {4, 6};
        for (int i = 1; i < 3; ++i) {
            if (!used[i])
                continue;
            read.sql += QStringLiteral(" and substring(%1,%2,2)=?").arg(column).arg(from[i - 1]);
            read.params << parts[i];
        }
    }

    // The same test on a code read back; trailing blanks do not count, as on the server.
    bool matches(const QString& code) const
    {
        const QString padded = code.leftJustified(7, u' ');
        const int from[] = {0, 3, 5};
        const int length[] = {3, 2, 2};
        for (int i = 0; i < 3; ++i)
            if (used[i] && QStringView(padded).mid(from[i], length[i]) != parts[i])
                return false;
        return true;
    }
};

// The working year's budget table; its name comes from the parameters.
QString budgetTable()
{
    return pr::core::aUserInfo().DEF_ROZP2004.trimmed();
}

QString programPart(int kod1)
{
    return QStringLiteral("%1").arg(kod1, 3);
}

// Postings of the year up to the cut-off that count as drawing, of the node
// and the nodes below it (a zero subprogram or element: all of them).
Read postings(int year, const QString& cutOff, int kod1, int kod2, int kod3)
{
    const Dialect& d = sharedDialect();
    Read r{QStringLiteral(" from trans_ro%1 where ").arg(year) % d.dateFrom103(QStringLiteral("DATUMro"))
               % QStringLiteral("<=") % d.dateFrom103(QStringLiteral("?"))
               % QStringLiteral(" and STAVro IN ('N','V','U') and ") % firstCharacter(QStringLiteral("EKro"))
               % QStringLiteral(">='6'"),
           {cutOff}};
    // The range is the way in through the index on the code; the program's
    // part here and the tests of the lower parts (in the statement, or on
    // the codes read back) keep the exact rule.
    CodeRange::of(kod1, kod2, kod3).appendTo(r.sql, r.params, QStringLiteral("PROGro"));
    r.sql += QStringLiteral(" and substring(PROGro,1,3)=?");
    r.params << programPart(kod1);
    // A user who is not an administrator draws on the nodes granted, none
    // when there is none, as on the budget page.
    if (!pr::core::aUserInfo().DEF_PRIVILEG) {
        const pr::core::SqlCondition list = pr::core::userProgramInList();
        r.sql += QStringLiteral(" and PROGro in ") + list.sql;
        r.params += list.params;
    }
    r.sql += QStringLiteral(" and len(FKUro)=0");
    return r;
}

// Organisation lines of the node and the nodes below it in the working
// year's budget table with their drawing dated up to the cut-off, as the
// budget page counts them.
Read organisationLines(const QString& table, const QString& cutOff, int kod1, int kod2, int kod3)
{
    const pr::core::SqlCondition condition = pr::core::NAPLNDATALISTWIEWPODMIENKA();
    Read r{QStringLiteral(" from ") % table % QStringLiteral(" where len(org)>0 and substring(KODEU,1,3)=? and ")
               % sharedDialect().dateFrom103(QStringLiteral("DAT_UCIN")) % QStringLiteral("<=")
               % sharedDialect().dateFrom103(QStringLiteral("?")) % QStringLiteral(" and") % condition.sql,
           {programPart(kod1), cutOff}};
    r.params += condition.params;
    CodeRange::of(kod1, kod2, kod3).appendTo(r.sql, r.params, QStringLiteral("KODEU"));
    return r;
}

std::optional<Money> sumOf(const Read& read, const QString& amount, const CodeParts& parts, const QString& codeColumn,
                           const QString& digitColumn, const QString& digit)
{
    Read r{QStringLiteral("select sum(%1) as S").arg(amount) + read.sql, read.params};
    parts.appendLowerTo(r, codeColumn);
    if (!digit.isEmpty()) {
        r.sql += QStringLiteral(" and ") + firstCharacter(digitColumn) + QStringLiteral("=?");
        r.params << digit;
    }
    const auto select = readShared(r.sql, r.params);
    if (!select)
        return std::nullopt;
    return select->eof() ? Money() : select->money(u"S");
}

std::optional<QList<CodeSum>> groupedSums(const Read& read, const QString& amount, const QString& codeColumn,
                                          const QString& digitColumn)
{
    const QString digit = firstCharacter(digitColumn);
    const auto select = readShared(QStringLiteral("select %1 as KOD,%2 as DIGIT,sum(%3) as S").arg(codeColumn, digit, amount)
                                       + read.sql + QStringLiteral(" group by %1,%2").arg(codeColumn, digit),
                                   read.params);
    if (!select)
        return std::nullopt;
    QList<CodeSum> sums;
    for (select->goTop(); !select->eof(); select->skip())
        sums.append({select->text(u"KOD"), select->text(u"DIGIT"), select->money(u"S")});
    return sums;
}

// Sums in code order, so that a node's figure looks only at the codes of
// its own range (blanks sort before digits there too).
void sortByCode(QList<CodeSum>& sums)
{
    std::sort(sums.begin(), sums.end(), [](const CodeSum& a, const CodeSum& b) { return a.code < b.code; });
}

Money total(const QList<CodeSum>& sums, const CodeRange& range, const CodeParts& parts, const QString& digit)
{
    auto it = std::lower_bound(sums.cbegin(), sums.cend(), range.from,
                               [](const CodeSum& s, const QString& code) { return s.code < code; });
    Money sum;
    for (; it != sums.cend() && (range.to.isEmpty() || it->code < range.to); ++it)
        if ((digit.isEmpty() || it->digit == digit) && parts.matches(it->code))
            sum += it->sum;
    return sum;
}

} // namespace

// What a batch has read: per year whether it has postings, and per year,
// cut-off, program and condition of the budget lines the grouped sums, or
// that their read failed.
struct DrawingBatch::Sums {
    struct Loaded {
        int year = 0;
        QDate cutOff;
        int kod[3] = {0, 0, 0};
        QString condition;
        bool failed = false;
        QList<CodeSum> postings;
        QList<CodeSum> lines;
    };
    const BatchReach reach;
    QHash<int, int> tables;   // year → count of postings tables (-1: the read failed)
    QList<Loaded> loaded;

    // The sums of the batch's node of the selection in program `kod1`,
    // whatever node below it is selected.
    const Loaded& load(int year, const QDate& cutOff, int kod1)
    {
        const ReachSelection selection(reach);
        const auto& info = pr::core::aUserInfo();
        // Without a selected node the program is read.
        const int kod[3] = {kod1, info.DEF_KOD1 == kod1 ? info.DEF_KOD2 : 0, info.DEF_KOD1 == kod1 ? info.DEF_KOD3 : 0};
        NAPLNDOUBLEDAT_UCIN();
        const QString condition = pr::core::NAPLNDATALISTWIEWPODMIENKA().rendered(sharedDialect());
        for (const Loaded& l : loaded)
            if (l.year == year && l.cutOff == cutOff && std::equal(kod, kod + 3, l.kod) && l.condition == condition)
                return l;
        Loaded l;
        l.year = year;
        l.cutOff = cutOff;
        std::copy(kod, kod + 3, l.kod);
        l.condition = condition;
        const QString text = cutOff.toString(QStringLiteral("dd/MM/yyyy"));
        const auto posted = groupedSums(postings(year, text, kod[0], kod[1], kod[2]), QStringLiteral("SUMAro"),
                                        QStringLiteral("PROGro"), QStringLiteral("EKro"));
        const auto recorded = posted ? groupedSums(organisationLines(budgetTable(), text, kod[0], kod[1], kod[2]),
                                                   QStringLiteral("CERP_RS"), QStringLiteral("KODEU"),
                                                   QStringLiteral("pol"))
                                     : std::nullopt;
        l.failed = !posted || !recorded;
        if (!l.failed) {
            l.postings = *posted;
            l.lines = *recorded;
            sortByCode(l.postings);
            sortByCode(l.lines);
        }
        loaded.append(l);
        return loaded.last();
    }
};

DrawingBatch::DrawingBatch() = default;
DrawingBatch::~DrawingBatch() = default;

std::optional<QDate> drawingCutOff(int year, int month, const QDate& today)
{
    if (month == 0)
        return today;
    const QDate last = pr::budget::drawingCutOffDate(year, month);
    return last.isValid() ? std::optional<QDate>(last) : std::nullopt;
}

std::optional<Money> VRATSUMCERPANIE(int kod1, int kod2, int kod3, int year, int month, const QString& kind,
                                     DrawingScope scope)
{
    DrawingBatch::Sums* batch = OutermostBatch<DrawingBatch::Sums>::current();
    int tables = -1;
    if (batch && batch->tables.contains(year)) {
        tables = batch->tables.value(year);
    } else {
        tables = pr::core::SELECTPOCET(QStringLiteral("sysobjects"), QStringLiteral("name=?"),
                                       {QStringLiteral("trans_ro%1").arg(year)});
        if (batch)
            batch->tables.insert(year, tables);
    }
    if (tables < 0)
        return std::nullopt;
    if (tables == 0)
        return Money();

    const auto cutOff = drawingCutOff(year, month);
    if (!cutOff) {
        pr::core::OZT(QStringLiteral("VratSumCerpanie Mesiac:") + QString::number(month),
                      QStringLiteral("Neexistujúci mesiac"));
        return std::nullopt;
    }
    if (!checkTableName(budgetTable()))
        return std::nullopt;
    const CodeParts parts(kod1, kod2, kod3, scope);
    const QString digit = kindDigit(kind);

    if (batch && withinSelection(kod1, kod2, kod3)) {
        const DrawingBatch::Sums::Loaded& loaded = batch->load(year, *cutOff, kod1);
        if (loaded.failed)
            return std::nullopt;
        const CodeRange range = CodeRange::of(kod1, kod2, kod3);
        return total(loaded.postings, range, parts, digit) + total(loaded.lines, range, parts, digit);
    }
    const QString text = cutOff->toString(QStringLiteral("dd/MM/yyyy"));
    const auto posted = sumOf(postings(year, text, kod1, kod2, kod3), QStringLiteral("SUMAro"), parts,
                              QStringLiteral("PROGro"), QStringLiteral("EKro"), digit);
    if (!posted)
        return std::nullopt;
    const auto recorded = sumOf(organisationLines(budgetTable(), text, kod1, kod2, kod3), QStringLiteral("CERP_RS"),
                                parts, QStringLiteral("KODEU"), QStringLiteral("pol"), digit);
    if (!recorded)
        return std::nullopt;
    return *posted + *recorded;
}

} // namespace pr::combined
