#include "combined/hiddenversions.h"

#include "budget/data/hiddenversions.h"
#include "core/config/userinfo.h"
#include "structure/budgetcondition.h"

namespace pr::combined {

void NAPLNDOUBLEDAT_UCIN()
{
    const auto& info = pr::core::aUserInfo();
    // As of the current date the version flag decides and no table is
    // needed; the budget list condition's own rule says which date is current.
    if (pr::core::isCurrentBudgetDate(info.DEF_DATUM_ROZPOCTU, QDate::currentDate()))
        return;
    if (info.DEF_ROZP2004.trimmed().compare(QLatin1String("ROZP2003"), Qt::CaseInsensitive) == 0)
        return;
    pr::core::BudgetConditionOptions options;
    options.keepHidden = true;
    pr::budget::NAPLNDOUBLEDAT_UCIN(pr::core::NAPLNDATALISTWIEWPODMIENKA(options), info.DEF_ROZP2004.trimmed());
}

} // namespace pr::combined
