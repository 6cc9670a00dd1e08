/*
 * Keeps one fixed cut-off date per process together with the working year it was fixed for. The
 * fixed date counts only while that year is still the working year; otherwise the last day of the
 * drawing month is computed.
 */
#include "budget/data/cutoffdate.h"

#include "core/config/userinfo.h"

namespace pr::budget {

using pr::core::aUserInfo;

namespace {

struct Fixed {
    int year = 0;
    QDate date;
};

Fixed& fixedDate()
{
    static Fixed fixed;
    return fixed;
}

} // namespace

QDate drawingCutOffDate(int year, int month)
{
    if (month < 1 || month > 12)
        return {};
    const QDate first(year, month, 1);
    // daysInMonth of the month's first day gives its length, e.g. 29 for February of a leap year.
    return QDate(year, month, first.daysInMonth());
}

QDate E_ZADAJDATUMCERPANIA()
{
    const auto& info = aUserInfo();
    if (cutOffDateFixed())
        return fixedDate().date;
    return drawingCutOffDate(info.DEF_AKT_ROK, info.DEF_CERPANIE_MES);
}

bool cutOffDateFixed()
{
    const Fixed& fixed = fixedDate();
    // Changing the working year makes a fixed date lapse without clearing it; it applies again if
    // that year becomes the working year once more.
    return fixed.date.isValid() && fixed.year == aUserInfo().DEF_AKT_ROK;
}

void setCutOffDate(const QDate& date)
{
    fixedDate() = {aUserInfo().DEF_AKT_ROK, date};
}

void clearCutOffDate()
{
    fixedDate() = {};
}

} // namespace pr::budget
