/*
 * Derives, by pure text transforms over BudgetLine's fields, what the budget table stores for one
 * line. It builds the node code from the three node parts, the sort key TRIED from the padded
 * classifications, the stored defaults of empty codes, and the kind letter from the EK's first
 * character. Only budgetTable reads the user settings.
 */
#include "budgetrecord/budgetline.h"

#include "core/config/userinfo.h"
#include "platform/text/justify.h"

using pr::text::LEFTJUSTIFY;
using pr::text::Money;
using pr::text::RIGHTJUSTIFY;

namespace pr::budgetrecord {

bool isRegularBudget(const QString& table)
{
    return table.trimmed().compare(kRegularBudget, Qt::CaseInsensitive) == 0;
}

QString budgetTable()
{
    // Any setting other than the regular table's name, compared in any case and with blanks
    // trimmed, maps to the concept table.
    return isRegularBudget(pr::core::aUserInfo().DEF_ROZP2004) ? kRegularBudget : kConceptBudget;
}

QString RETURNSLE_DRUH(QStringView ekFirst)
{
    if (ekFirst.isEmpty())
        return QString();
    if (ekFirst.front() == u'6')
        return kDruhBezne;
    if (ekFirst.front() == u'7')
        return kDruhKapitalove;
    return kDruhFinancne;
}

QString druhOfLetter(QStringView letter)
{
    if (letter.isEmpty())
        return QString();
    if (letter == u"B")
        return kDruhBezne;
    if (letter == u"K")
        return kDruhKapitalove;
    return kDruhFinancne;
}

QString codeText(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

int codeNumber(QStringView text)
{
    return text.trimmed().toInt();
}

pr::structure::NodeKey nodeOfCode(QStringView code)
{
    // Example: "  5 1 0" splits into "  5", " 1" and " 0" and gives {5,1,0}.
    return {codeNumber(code.mid(0, 3)), codeNumber(code.mid(3, 2)), codeNumber(code.mid(5, 2))};
}

QString nodeText(const pr::structure::NodeKey& node)
{
    return QStringLiteral("%1.%2.%3").arg(node.kod1).arg(node.kod2).arg(node.kod3);
}

pr::structure::NodeKey BudgetLine::node() const
{
    return {codeNumber(program), codeNumber(podprogram), codeNumber(prvok)};
}

QString BudgetLine::KODEU() const
{
    // Example: program "5", podprogram "1" and prvok "" give "  5 1  ".
    return RIGHTJUSTIFY(program.trimmed(), 3) + RIGHTJUSTIFY(podprogram.trimmed(), 2)
        + RIGHTJUSTIFY(prvok.trimmed(), 2);
}

QString BudgetLine::TRIED() const
{
    // An empty OD stays blank in the key (the four parts go to the table as
    // zeros); a one-digit OD is stored padded and keyed the same way.
    const QString odKey = od.isEmpty() ? QString() : storedOd();
    return LEFTJUSTIFY(odKey, width::OD) + LEFTJUSTIFY(sk, width::SK) + LEFTJUSTIFY(tr, width::TR)
        + LEFTJUSTIFY(pt, width::PT) + LEFTJUSTIFY(ek, width::POL) + LEFTJUSTIFY(ana, width::UCET)
        + LEFTJUSTIFY(zdroj, width::ZDROJ) + KODEU() + LEFTJUSTIFY(hs, width::HS) + QStringLiteral("   ") + org;
}

QString BudgetLine::storedOd() const
{
    // Example: od "4" is stored as "04"; a two-digit OD stays as it is.
    return od.isEmpty() ? QStringLiteral("00") : RIGHTJUSTIFY(od, width::OD, u"0");
}

QString BudgetLine::storedSk() const
{
    return od.isEmpty() ? QStringLiteral("0") : sk;
}

QString BudgetLine::storedTr() const
{
    return od.isEmpty() ? QStringLiteral("0") : tr;
}

QString BudgetLine::storedPt() const
{
    return od.isEmpty() ? QStringLiteral("0") : pt;
}

QString BudgetLine::storedPol() const
{
    return ek.isEmpty() ? QStringLiteral("000000") : ek;
}

QString BudgetLine::storedZdroj() const
{
    return zdroj.isEmpty() ? QStringLiteral("0000") : zdroj;
}

QString BudgetLine::insertedDruh() const
{
    return druh.left(1);
}

QString BudgetLine::updatedDruh() const
{
    // A line whose EK is blank or all zeros gets no kind even when a kind was chosen. Otherwise
    // the chosen kind wins over the derived one, e.g. EK "717001" with no kind gives "K".
    if (ek.isEmpty() || ek == u"000000")
        return QString();
    if (!druh.isEmpty())
        return druh.left(1);
    return RETURNSLE_DRUH(QStringView(ek).left(1)).left(1);
}

Money BudgetLine::amountOfYear(int index) const
{
    // Any index other than 1 or 2 falls back to the first year's amount.
    return index == 1 ? ru2 : index == 2 ? ru3 : ru;
}

} // namespace pr::budgetrecord
