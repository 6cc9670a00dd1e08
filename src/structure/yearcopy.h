#pragma once
// Copy of the working year's program structure and its per-node data into
// the following year: whatever the following year lacks, in one transaction.

namespace pr::structure {

enum class YearCopyResult {
    Copied,     // committed
    Declined,   // the following year has nodes and the user chose not to supplement them
    Refused,    // the user may not run it (told)
    Failed,     // a read, a statement or the commit failed; nothing stays
};

// Copies year DEF_AKT_ROK into the next. Administrators only.
YearCopyResult KOPIAROZPOCTUDONOVEHOROKA();

} // namespace pr::structure
