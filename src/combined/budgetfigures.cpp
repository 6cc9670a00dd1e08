#include "combined/budgetfigures.h"

#include "combined/expenditurekinds.h"
#include "combined/figurequery.h"
#include "combined/figuretext.h"
#include "combined/hiddenversions.h"
#include "combined/nodedescriptions.h"
#include "combined/nodedrawing.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/messages/messages.h"
#include "core/startup/settings.h"
#include "platform/sql/connection.h"
#include "structure/budgetcondition.h"

#include <QHash>
#include <QStringBuilder>

namespace pr::combined {

using pr::sql::Dialect;
using pr::sql::SqlParams;
using pr::text::Money;

namespace {

const QString kEur = QStringLiteral(" Eur");
const QString kSk = QStringLiteral(" Sk");

const Dialect& sharedDialect()
{
    const pr::sql::Connection* conn = pr::core::aUserInfo().SPOJENIE;
    return conn ? conn->dialect() : Dialect::tsql();
}

void reportUnknownKind(const QString& kind)
{
    pr::core::OZT(QStringLiteral("Druh:") + kind, QStringLiteral("Neznámy druh"));
}

struct NodeQuery {
    QString sql;
    SqlParams params;
};

// " and <part>=?" for the node numbers the form restricts.
void appendPart(NodeQuery& q, const QString& expression, int number)
{
    q.sql += QStringLiteral(" and ") % expression % QStringLiteral("=?");
    q.params << number;
}

QString codeOf(int kod1, int kod2 = -1, int kod3 = -1)
{
    QString code = QString::number(kod1);
    if (kod2 >= 0)
        code += u'.' + QString::number(kod2);
    if (kod3 >= 0)
        code += u'.' + QString::number(kod3);
    return code;
}

class TableBuilder {
public:
    TableBuilder(int year, int month, SecondColumn second) : year_(year), month_(month), second_(second) {}

    // The row of a node or a kind; false when its drawing could not be had.
    bool addRow(const QString& code, const QString& description, Money budget, int kod1, int kod2, int kod3,
                DrawingScope scope, const QString& kind = QString())
    {
        BudgetRow row;
        row.code = code;
        row.description = description.trimmed();
        row.budgetText = amountText(budget) + kEur;
        row.budget = budget;
        if (second_ == SecondColumn::Crowns) {
            row.second = budget.toWholeCrowns();
            row.secondText = crownText(budget) + kSk;
        } else {
            const auto drawing = VRATSUMCERPANIE(kod1, kod2, kod3, year_, month_, kind, scope);
            if (!drawing)
                return false;
            row.second = *drawing;
            row.secondText = amountText(*drawing) + kEur;
        }
        row.secondShown = row.second;
        table_.rows << row;
        total_ += budget;
        return true;
    }

    // The node's own row in front, with its total and, in the drawing
    // variant, the drawing of the whole node; its numbers stay 0.
    bool prependNode(const QString& code, const QString& description, int kod1, int kod2)
    {
        BudgetRow row;
        row.code = code;
        row.description = description.trimmed();
        row.budgetText = amountText(total_) + kEur;
        if (second_ == SecondColumn::Crowns) {
            row.secondText = crownText(total_) + kSk;
            row.secondShown = total_.toWholeCrowns();
        } else {
            const auto drawing = VRATSUMCERPANIE(kod1, kod2, 0, year_, month_);
            if (!drawing)
                return false;
            row.secondText = amountText(*drawing) + kEur;
            row.secondShown = *drawing;
        }
        table_.rows.prepend(row);
        return true;
    }

    BudgetTable finish()
    {
        table_.status = table_.rows.isEmpty() ? BudgetTable::Status::NoLines : BudgetTable::Status::Ok;
        return std::move(table_);
    }

private:
    int year_;
    int month_;
    SecondColumn second_;
    Money total_;
    BudgetTable table_;
};

BudgetTable failed()
{
    return BudgetTable{BudgetTable::Status::Failed, {}};
}

} // namespace

QString kindName(const QString& kind)
{
    const ExpenditureKind* k = expenditureKind(kind);
    return k ? k->name : QString();
}

BudgetTable VRATROZPOCETTEXT(int kod1, int kod2, int kod3, int year, int month, SecondColumn second)
{
    NAPLNDOUBLEDAT_UCIN();
    const QString table = pr::core::aUserInfo().DEF_ROZP2004.trimmed();
    if (!checkTableName(table))
        return failed();
    const Dialect& d = sharedDialect();
    const QString program = d.toInt(QStringLiteral("substring(kodeu,1,3)"));
    const QString subprogram = d.toInt(QStringLiteral("substring(kodeu,4,2)"));
    const QString element = d.toInt(QStringLiteral("substring(kodeu,6,2)"));
    const pr::core::SqlCondition condition = pr::core::NAPLNDATALISTWIEWPODMIENKA();

    enum class Form { Program, Subprogram, Kind };
    Form form = Form::Kind;
    if (kod2 == 0)
        form = Form::Program;
    else if (kod3 == 0
             && pr::core::SELECTPOCET(QStringLiteral("pr_program"), QStringLiteral("rok=? and kod1=? and kod2=? and kod3>0"),
                                      {pr::core::aUserInfo().DEF_AKT_ROK, kod1, kod2})
                    > 0)
        form = Form::Subprogram;

    NodeQuery q;
    switch (form) {
    case Form::Program:
        q.sql = QStringLiteral("select ") % program % QStringLiteral(" as PROGRAM,") % subprogram
            % QStringLiteral(" as PODPROGRAM,sum(ru) as SUMA_RU from ") % table;
        break;
    case Form::Subprogram:
        q.sql = QStringLiteral("select ") % program % QStringLiteral(" as PROGRAM,") % subprogram
            % QStringLiteral(" as PODPROGRAM,") % element % QStringLiteral(" as PRVOK,sum(ru) as SUMA_RU from ") % table;
        break;
    case Form::Kind:
        q.sql = QStringLiteral("select druh as DRUH,sum(ru) as SUMA_RU from ") % table;
        break;
    }
    q.sql += QStringLiteral(" where") + condition.sql;
    q.params = condition.params;
    appendPart(q, program, kod1);
    if (form != Form::Program)
        appendPart(q, subprogram, kod2);
    if (form == Form::Kind)
        appendPart(q, element, kod3);
    q.sql += QStringLiteral(" and druh in ('B','K','F')");
    switch (form) {
    case Form::Program:
        q.sql += QStringLiteral(" group by ") % program % u',' % subprogram % QStringLiteral(" order by ") % subprogram;
        break;
    case Form::Subprogram:
        q.sql += QStringLiteral(" group by ") % program % u',' % subprogram % u',' % element
            % QStringLiteral(" order by ") % element;
        break;
    case Form::Kind:
        q.sql += QStringLiteral(" group by druh");
        break;
    }

    const auto rows = readShared(q.sql, q.params);
    if (!rows)
        return failed();
    if (rows->eof())
        return {};

    TableBuilder builder(year, month, second);
    if (form == Form::Kind) {
        // The server returns the kinds in no particular order.
        QHash<QString, Money> byKind;
        for (rows->goTop(); !rows->eof(); rows->skip()) {
            const QString kind = rows->text(u"DRUH").trimmed();
            if (kind.isEmpty())
                continue;
            if (kindName(kind).isEmpty()) {
                reportUnknownKind(kind);
                continue;
            }
            byKind[kind] += rows->money(u"SUMA_RU");
        }
        // The budget counts the lines booked on the node's own code, and so
        // does the drawing beside it.
        const QString code = kod3 ? codeOf(kod1, kod2, kod3) : codeOf(kod1, kod2);
        for (const ExpenditureKind& kind : expenditureKinds())
            if (byKind.contains(kind.code)
                && !builder.addRow(code, kind.name, byKind.value(kind.code), kod1, kod2, kod3, DrawingScope::OwnLines,
                                   kind.code))
                return failed();
        return builder.finish();
    }

    for (rows->goTop(); !rows->eof(); rows->skip()) {
        const int s = int(rows->integer(u"PODPROGRAM"));
        const Money budget = rows->money(u"SUMA_RU");
        bool ok = false;
        if (form == Form::Program) {
            // Lines booked on the program itself form the row p.0.
            ok = builder.addRow(codeOf(kod1, s), PODPROGRAMPOPIS(kod1, s), budget, kod1, s, 0,
                                s == 0 ? DrawingScope::OwnLines : DrawingScope::Subtree);
        } else {
            const int e = int(rows->integer(u"PRVOK"));
            ok = builder.addRow(codeOf(kod1, kod2, e), PRVOKPOPIS(kod1, kod2, e), budget, kod1, kod2, e,
                                DrawingScope::OwnLines);
        }
        if (!ok)
            return failed();
    }
    const bool nodeOk = form == Form::Program
        ? builder.prependNode(codeOf(kod1), PROGRAMPOPIS(kod1), kod1, 0)
        : builder.prependNode(codeOf(kod1, kod2), PODPROGRAMPOPIS(kod1, kod2), kod1, kod2);
    return nodeOk ? builder.finish() : failed();
}

std::optional<Money> budgetOfYear(const QString& year, int kod1, int kod2, int kod3, const QString& kind)
{
    const QString wanted = kind.trimmed();
    if (!wanted.isEmpty() && kindName(wanted).isEmpty()) {
        reportUnknownKind(kind);
        return std::nullopt;
    }
    const QString parameter = pr::core::SELECTVALUESTRING(QStringLiteral("PARAMVEX"), QStringLiteral("HODNOTA"),
                                                          QStringLiteral("KOD=?"),
                                                          {QStringLiteral("PR_ROZP_MENO_") + year.trimmed()})
                                  .trimmed()
                                  .toUpper();
    if (parameter.isEmpty())
        return Money();
    QString table = pr::core::budgetTableOf(parameter);
    if (table.isEmpty())
        table = parameter;
    if (!checkTableName(table))
        return std::nullopt;

    NAPLNDOUBLEDAT_UCIN();
    const Dialect& d = sharedDialect();
    pr::core::BudgetConditionOptions options;
    options.year = year.trimmed();
    options.table = table;
    const pr::core::SqlCondition condition = pr::core::NAPLNDATALISTWIEWPODMIENKA(options);
    NodeQuery q{QStringLiteral("select druh as DRUH,sum(ru) as SUMA_RU from ") % table % QStringLiteral(" where")
                    % condition.sql,
                condition.params};
    appendPart(q, d.toInt(QStringLiteral("substring(kodeu,1,3)")), kod1);
    if (kod2 > 0)
        appendPart(q, d.toInt(QStringLiteral("substring(kodeu,4,2)")), kod2);
    if (kod3 > 0)
        appendPart(q, d.toInt(QStringLiteral("substring(kodeu,6,2)")), kod3);
    q.sql += QStringLiteral(" and druh in ('B','K','F') group by druh");

    const auto rows = readShared(q.sql, q.params);
    if (!rows)
        return std::nullopt;
    Money total;
    QHash<QString, Money> byKind;
    for (rows->goTop(); !rows->eof(); rows->skip()) {
        const QString rowKind = rows->text(u"DRUH").trimmed();
        const Money amount = rows->money(u"SUMA_RU");
        if (kindName(rowKind).isEmpty())
            reportUnknownKind(rowKind);
        else
            byKind[rowKind] += amount;
        total += amount;
    }
    return wanted.isEmpty() ? total : byKind.value(wanted);
}

std::optional<QString> VRAT3ROKY(const QString& year, int kod1, int kod2, int kod3, const QString& kind,
                                 Money* amount)
{
    const auto value = budgetOfYear(year, kod1, kod2, kod3, kind);
    if (!value)
        return std::nullopt;
    if (amount)
        *amount = *value;
    return amountText(*value);
}

} // namespace pr::combined
