#pragma once
// Print and "Položky RO" of the budget page, served by the reports of the
// budget view: the page's print hooks read its rows, check boxes, list
// condition, cut-off date and code lists through the reports' page access.

namespace pr::budget {

class W_ROZPOCET;

void connectPageReports(W_ROZPOCET& page);

} // namespace pr::budget
