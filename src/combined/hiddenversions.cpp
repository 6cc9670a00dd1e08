#include "combined/hiddenversions.h"

#include "core/config/userinfo.h"
#include "structure/budgetcondition.h"

namespace pr::combined {

namespace {

std::function<void()>& builder()
{
    static std::function<void()> b;
    return b;
}

} // namespace

void refreshHiddenVersions()
{
    // As of the current date the version flag decides and no table is needed;
    // the budget list condition's own rule says which date is current.
    if (pr::core::isCurrentBudgetDate(pr::core::aUserInfo().DEF_DATUM_ROZPOCTU, QDate::currentDate()))
        return;
    if (builder())
        builder()();
}

void setHiddenVersionsBuilder(std::function<void()> b)
{
    builder() = std::move(b);
}

} // namespace pr::combined
