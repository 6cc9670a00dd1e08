#pragma once
// The figures of the texts read the regular budget as of a past budget date
// without the versions that a later date of effect superseded. The budget
// page keeps the signed-on user's hidden-versions table; the figures ask it
// to bring the table up to date for the budget list condition of the
// moment before they read budget lines.

#include <functional>

namespace pr::combined {

// Brings the hidden-versions table up to date when the budget date is not
// current (nothing otherwise).
void refreshHiddenVersions();

// What brings the table up to date; set by the application to the budget
// data's builder. Without one the figures read every dated version.
void setHiddenVersionsBuilder(std::function<void()> builder);

} // namespace pr::combined
