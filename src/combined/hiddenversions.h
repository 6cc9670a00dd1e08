#pragma once
// The figures of the texts read the regular budget as of a past budget date
// without the versions that a later date of effect superseded: before they
// read budget lines they bring the signed-on user's hidden-versions table up
// to date for the budget list condition of the moment. The table and its
// builder are the budget page's; this is its second caller.

namespace pr::combined {

// Rebuilds the table when the budget date is not current and the table was
// built for another condition (nothing otherwise, and nothing for the old
// budget table ROZP2003). A failed rebuild has been shown; the figures then
// read without it.
void NAPLNDOUBLEDAT_UCIN();

} // namespace pr::combined
