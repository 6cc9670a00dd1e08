#include "combined/nodedrawing.h"

#include "combined/figurequery.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/messages/messages.h"
#include "platform/sql/connection.h"
#include "structure/budgetcondition.h"

#include <QStringBuilder>

namespace pr::combined {

using pr::sql::Dialect;
using pr::sql::SqlParams;
using pr::text::Money;

namespace {

// The first digit of the economic classification of a kind; empty for all.
QString kindDigit(const QString& kind)
{
    const QString k = kind.trimmed();
    if (k == u"B")
        return QStringLiteral("6");
    if (k == u"K")
        return QStringLiteral("7");
    if (k == u"F")
        return QStringLiteral("8");
    return {};
}

// The parts of a seven-character node code that select the node: the
// program right-justified in three characters, subprogram and element in
// two; a zero part selects everything below, or with OwnLines the blank part.
void appendCodeParts(QString& sql, SqlParams& params, const QString& column, int kod1, int kod2, int kod3,
                     DrawingScope scope)
{
    sql += QStringLiteral(" and substring(") % column % QStringLiteral(",1,3)=?");
    params << QStringLiteral("%1").arg(kod1, 3);
    const struct {
        int number;
        int from;
    } parts[] = {{kod2, 4}, {kod3, 6}};
    for (const auto& part : parts) {
        if (part.number == 0 && scope == DrawingScope::Subtree)
            continue;
        sql += QStringLiteral(" and substring(") % column % QStringLiteral(",%1,2)=?").arg(part.from);
        params << (part.number == 0 ? QStringLiteral("  ") : QStringLiteral("%1").arg(part.number, 2));
    }
}

std::optional<Money> sumOf(const QString& sql, const SqlParams& params, QStringView column)
{
    const auto select = readShared(sql, params);
    if (!select)
        return std::nullopt;
    return select->eof() ? Money() : select->money(column);
}

QString firstCharacter(const Dialect& dialect, const QString& column)
{
    return dialect.engine() == pr::sql::Engine::SqlServer ? QStringLiteral("left(%1,1)").arg(column)
                                                          : QStringLiteral("substring(%1,1,1)").arg(column);
}

} // namespace

std::optional<QDate> drawingCutOff(int year, int month, const QDate& today)
{
    if (month == 0)
        return today.addDays(1);
    if (month < 0 || month > 12)
        return std::nullopt;
    return month == 12 ? QDate(year + 1, 1, 1) : QDate(year, month + 1, 1);
}

std::optional<Money> VRATSUMCERPANIE(int kod1, int kod2, int kod3, int year, int month, const QString& kind,
                                     DrawingScope scope)
{
    const QString postings = QStringLiteral("trans_ro%1").arg(year);
    const int tables = pr::core::SELECTPOCET(QStringLiteral("sysobjects"), QStringLiteral("name=?"), {postings});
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
    const pr::sql::Connection* conn = pr::core::aUserInfo().SPOJENIE;
    const Dialect& dialect = conn ? conn->dialect() : Dialect::tsql();
    const QString cutOffText = cutOff->toString(QStringLiteral("dd/MM/yyyy"));
    const QString digit = kindDigit(kind);

    // Postings booked up to the end of the month.
    QString sql = QStringLiteral("select sum(SUMAro) as SUMARO from ") % postings % QStringLiteral(" where ")
        % dialect.dateFrom103(QStringLiteral("DATUMro")) % QStringLiteral("<") % dialect.dateFrom103(QStringLiteral("?"))
        % QStringLiteral(" and STAVro IN ('N','V','U') and ") % firstCharacter(dialect, QStringLiteral("EKro"))
        % QStringLiteral(">='6'");
    SqlParams params{cutOffText};
    appendCodeParts(sql, params, QStringLiteral("PROGro"), kod1, kod2, kod3, scope);
    if (!pr::core::aUserInfo().DEF_PRIVILEG && !pr::core::cUserProgramList().isEmpty()) {
        const pr::core::SqlCondition list = pr::core::userProgramInList();
        sql += QStringLiteral(" and PROGro in ") + list.sql;
        params += list.params;
    }
    if (!digit.isEmpty()) {
        sql += QStringLiteral(" and ") % firstCharacter(dialect, QStringLiteral("EKro")) % QStringLiteral("=?");
        params << digit;
    }
    sql += QStringLiteral(" and len(FKUro)=0");
    const auto posted = sumOf(sql, params, u"SUMARO");
    if (!posted)
        return std::nullopt;

    // Drawing recorded on organisation lines, by the same cut-off as the
    // postings so that both end with the last day of the month.
    const pr::core::SqlCondition condition = pr::core::NAPLNDATALISTWIEWPODMIENKA();
    sql = QStringLiteral("select sum(CERP_RS) as SUMARS from rozp2004 where len(org)>0");
    params.clear();
    appendCodeParts(sql, params, QStringLiteral("KODEU"), kod1, kod2, kod3, scope);
    sql += QStringLiteral(" and ") % dialect.dateFrom103(QStringLiteral("DAT_UCIN")) % QStringLiteral("<")
        % dialect.dateFrom103(QStringLiteral("?")) % QStringLiteral(" and ") % condition.sql;
    params << cutOffText;
    params += condition.params;
    if (!digit.isEmpty()) {
        sql += QStringLiteral(" and ") % firstCharacter(dialect, QStringLiteral("pol")) % QStringLiteral("=?");
        params << digit;
    }
    const auto recorded = sumOf(sql, params, u"SUMARS");
    if (!recorded)
        return std::nullopt;
    return *posted + *recorded;
}

} // namespace pr::combined
