#pragma once
// Archive snapshot: every row of ten program tables, all years, copied into
// their archive tables under one snapshot id, in one transaction.

namespace pr::structure {

// True when the snapshot was written and committed. Administrators only; no
// snapshot is written without an id.
bool ZAPISDOARCHIVU();

} // namespace pr::structure
