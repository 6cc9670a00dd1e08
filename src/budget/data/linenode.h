#pragma once
// Where a budget line may stand: under a subprogram or an element, never
// directly under a program, and not directly under a subprogram that has
// elements. New lines and lines moved to another node keep to it, from
// the budget page as from the record dialog.

#include "structure/nodecodes.h"

#include <QString>

namespace pr::budget {

// Why no new line may stand on `node` in `year`; empty when it may. A count
// of the subprogram's elements that fails (its error shown) does not refuse.
QString lineNodeRefusal(const pr::structure::NodeKey& node, int year);

} // namespace pr::budget
