#pragma once
// The statements of the budget records and limits run on the shared
// connection through the record statements every node record shares.

#include "structure/noderecord.h"

namespace pr::budgetrecord {

using RecordSql = pr::structure::records::RecordSql;

} // namespace pr::budgetrecord
