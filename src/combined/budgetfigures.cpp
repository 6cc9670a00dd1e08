/*
 * Builds a node's budget table for the working year and answers a node's budget for any year.
 * VRATROZPOCETTEXT sums the node's budget lines and lays them out by the node's level, as rows per
 * subprogram, per element or per expenditure kind. TableBuilder adds each row with a second column
 * that is either the amount in whole crowns or the drawing read by VRATSUMCERPANIE, and keeps a
 * running total for the node's own row, which is put in front last. budgetOfYear and VRAT3ROKY
 * give a year's total, or one kind's, for a node. A failed read gives a Failed table or nullopt.
 */
#include "combined/budgetfigures.h"

#include "combined/budgetsums.h"
#include "combined/expenditurekinds.h"
#include "combined/figurequery.h"
#include "combined/figuretext.h"
#include "combined/nodedescriptions.h"
#include "combined/nodedrawing.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/messages/messages.h"
#include "core/startup/settings.h"
#include "structure/budgetcondition.h"

#include <QHash>
#include <QMap>
#include <QStringBuilder>

namespace pr::combined {

using pr::text::Money;

namespace {

const QString kEur = QStringLiteral(" Eur");
const QString kSk = QStringLiteral(" Sk");

void reportUnknownKind(const QString& kind)
{
    pr::core::OZT(QStringLiteral("Druh:") + kind, QStringLiteral("Neznámy druh"));
}

QString codeOf(int kod1, int kod2 = -1, int kod3 = -1)
{
    // A negative part is left out: codeOf(3) is "3", codeOf(3, 2) is "3.2", and codeOf(3, 0, 1) is
    // "3.0.1".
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
            // In the drawing variant a failed read fails the whole table, and the row is not
            // added.
            const auto drawing = VRATSUMCERPANIE(kod1, kod2, kod3, year_, month_, kind, scope);
            if (!drawing)
                return false;
            row.second = *drawing;
            row.secondText = amountText(*drawing) + kEur;
        }
        row.secondShown = row.second;
        table_.rows << row;
        // Only budgets are summed; prependNode shows this total, so it must be called after every
        // addRow.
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
        // A table without rows reports NoLines rather than Ok.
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

// The budget by kind (trimmed); a kind of no name is told and left out.
QHash<QString, Money> sumsByKind(const QList<LineSum>& lines)
{
    QHash<QString, Money> sums;
    for (const LineSum& line : lines)
        sums[line.kind.trimmed()] += line.sum;
    // Kinds with no name are erased; an empty kind is dropped silently, and any other such kind is
    // reported once per call.
    for (auto it = sums.begin(); it != sums.end();) {
        if (kindName(it.key()).isEmpty()) {
            if (!it.key().isEmpty())
                reportUnknownKind(it.key());
            it = sums.erase(it);
        } else {
            ++it;
        }
    }
    return sums;
}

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
    pr::core::BudgetConditionOptions options;
    options.table = pr::core::aUserInfo().DEF_ROZP2004.trimmed();
    // The table name from the settings is checked before it is used in a query.
    if (!checkTableName(options.table))
        return failed();

    enum class Form { Program, Subprogram, Kind };
    Form form = Form::Kind;
    // kod2 0 gives the program form. A subprogram that has elements in the working year gives the
    // subprogram form. Anything else, including a subprogram without elements, is laid out by
    // kind.
    if (kod2 == 0)
        form = Form::Program;
    else if (kod3 == 0
             && pr::core::SELECTPOCET(QStringLiteral("pr_program"), QStringLiteral("rok=? and kod1=? and kod2=? and kod3>0"),
                                      {pr::core::aUserInfo().DEF_AKT_ROK, kod1, kod2})
                    > 0)
        form = Form::Subprogram;

    LineParts parts;
    if (form != Form::Program)
        parts.subprogram = kod2;
    if (form == Form::Kind)
        parts.element = kod3;
    const auto lines = budgetLineSums(options, kod1, parts);
    if (!lines)
        return failed();
    // Without lines, the call returns a default table rather than one built by finish.
    if (lines->isEmpty())
        return {};

    TableBuilder builder(year, month, second);
    if (form == Form::Kind) {
        const QHash<QString, Money> byKind = sumsByKind(*lines);
        // The budget counts the lines booked on the node's own code, and so
        // does the drawing beside it.
        const QString code = kod3 ? codeOf(kod1, kod2, kod3) : codeOf(kod1, kod2);
        // Rows follow the order of expenditureKinds(), and only kinds that have lines get a row.
        for (const ExpenditureKind& kind : expenditureKinds())
            if (byKind.contains(kind.code)
                && !builder.addRow(code, kind.name, byKind.value(kind.code), kod1, kod2, kod3, DrawingScope::OwnLines,
                                   kind.code))
                return failed();
        return builder.finish();
    }

    // A row a subprogram of the program, or a row an element of the subprogram, in number order.
    QMap<int, Money> byNode;
    for (const LineSum& line : *lines)
        byNode[form == Form::Program ? line.subprogram : line.element] += line.sum;
    // QMap keeps the keys sorted, so the node's own row 0 comes first. For program 5 with lines on
    // subprograms 0 and 2, the rows are "5.0" (the program's name, drawing of its own lines) and
    // "5.2" (drawing of its subtree), and then "5" is put in front.
    for (auto it = byNode.cbegin(); it != byNode.cend(); ++it) {
        const int n = it.key();
        bool ok = false;
        // Lines booked on the node itself form the row p.0 or p.s.0; no
        // subprogram or element 0 has a name, so the row bears the node's.
        if (form == Form::Program) {
            ok = builder.addRow(codeOf(kod1, n), n == 0 ? PROGRAMPOPIS(kod1) : PODPROGRAMPOPIS(kod1, n), it.value(),
                                kod1, n, 0, n == 0 ? DrawingScope::OwnLines : DrawingScope::Subtree);
        } else {
            ok = builder.addRow(codeOf(kod1, kod2, n), n == 0 ? PODPROGRAMPOPIS(kod1, kod2) : PRVOKPOPIS(kod1, kod2, n),
                                it.value(), kod1, kod2, n, DrawingScope::OwnLines);
        }
        if (!ok)
            return failed();
    }
    // The node row goes in front only now, because its budget is the total of every row added
    // above.
    const bool nodeOk = form == Form::Program
        ? builder.prependNode(codeOf(kod1), PROGRAMPOPIS(kod1), kod1, 0)
        : builder.prependNode(codeOf(kod1, kod2), PODPROGRAMPOPIS(kod1, kod2), kod1, kod2);
    return nodeOk ? builder.finish() : failed();
}

std::optional<Money> budgetOfYear(const QString& year, int kod1, int kod2, int kod3, const QString& kind)
{
    const QString wanted = kind.trimmed();
    // An unknown kind is reported and fails, while an empty kind asks for the total.
    if (!wanted.isEmpty() && kindName(wanted).isEmpty()) {
        reportUnknownKind(kind);
        return std::nullopt;
    }
    const QString parameter = budgetNameOfYear(year);
    // A year without a budget name yields zero, not a failure.
    if (parameter.isEmpty())
        return Money();
    QString table = pr::core::budgetTableOf(parameter);
    // When the parameter names no table, the parameter itself is taken as the table name.
    if (table.isEmpty())
        table = parameter;
    if (!checkTableName(table))
        return std::nullopt;

    pr::core::BudgetConditionOptions options;
    options.year = year.trimmed();
    options.table = table;
    LineParts parts;
    // A code of 0 leaves that part open, so kod2 0 reads the whole program.
    if (kod2 > 0)
        parts.subprogram = kod2;
    if (kod3 > 0)
        parts.element = kod3;
    const auto lines = budgetLineSums(options, kod1, parts);
    if (!lines)
        return std::nullopt;
    // Sums by kind are built even when no kind is asked, so unknown kinds in the lines are
    // reported either way.
    const QHash<QString, Money> byKind = sumsByKind(*lines);
    if (!wanted.isEmpty())
        return byKind.value(wanted);
    Money total;
    // The total sums all lines, including those whose kind has no name, which the by-kind sums
    // leave out.
    for (const LineSum& line : *lines)
        total += line.sum;
    return total;
}

std::optional<QString> VRAT3ROKY(const QString& year, int kod1, int kod2, int kod3, const QString& kind,
                                 Money* amount)
{
    const auto value = budgetOfYear(year, kod1, kod2, kod3, kind);
    if (!value)
        return std::nullopt;
    // The amount is written only on success and only when a pointer is given.
    if (amount)
        *amount = *value;
    return amountText(*value);
}

} // namespace pr::combined
