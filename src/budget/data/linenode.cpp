/*
 * Decides whether a new budget line may hang on a node: a program (kod2 0) is always refused, and
 * a subprogram (kod3 0) only when that year's structure holds an element under it.
 */
#include "budget/data/linenode.h"

#include "core/db/dbfunctions.h"

namespace pr::budget {

QString lineNodeRefusal(const pr::structure::NodeKey& node, int year)
{
    if (node.kod2 == 0)
        return QStringLiteral("Nie je možné vytvoriť rozpočtový záznam pre program, je nutné vytvoriť aspoň jeden "
                              "podprogram");
    if (node.kod3 == 0
        && pr::core::SELECTPOCET(QStringLiteral("pr_program"), QStringLiteral("rok=? and kod1=? and kod2=? and kod3>0"),
                                 {year, node.kod1, node.kod2})
               > 0)
        return QStringLiteral("Nie je možné vytvoriť rozpočtový záznam pre podprogram, ktorý obsahuje prvok");
    return {};
}

} // namespace pr::budget
