#pragma once
// Print and "Položky RO" of the budget page, served by the reports of the
// budget view: the page's print hooks read its rows, check boxes, list
// condition, cut-off date and code lists through the reports' page access.

#include "budget/reports/pagereports.h"

namespace pr::budget {

class W_ROZPOCET;

// What the print commands read of the page.
BudgetPageAccess pageReportsAccess(W_ROZPOCET& page);

void connectPageReports(W_ROZPOCET& page);

} // namespace pr::budget
