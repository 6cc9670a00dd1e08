#pragma once
// The drawing cut-off date (E_ZADAJDATUMCERPANIA): the postings dated up to
// it count as drawing. The drawing loads fix it for the working year, the
// report work table may fix another one for a recapitulation; the
// integrity report, the preview title and the drawing items report read it
// here. While none is fixed for the working year it is the last day of the
// working year's drawing month.

#include <QDate>

namespace pr::budget {

// The last day of `month` of `year` (29 February in a leap year); invalid
// for a month outside 1..12.
QDate drawingCutOffDate(int year, int month);

// The cut-off date in force for the working year DEF_AKT_ROK: the one
// fixed for that year, else the last day of DEF_CERPANIE_MES.
QDate E_ZADAJDATUMCERPANIA();
// Whether a date has been fixed for the working year.
bool cutOffDateFixed();

// Fixes the date for the working year as it stands now.
void setCutOffDate(const QDate& date);
// Forgets the fixed date (no postings to draw from).
void clearCutOffDate();

} // namespace pr::budget
