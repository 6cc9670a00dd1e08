#pragma once
// The one guard every write to a node of the program structure passes at
// save time: the node's own row and number, its deletion, its texts, goals,
// indicators, monitoring and budget lines. Administrators may write every
// node; any other user only a node one of his grants reaches (see
// NodeAccess::mayWrite), never a node he sees only as the path to a grant
// below it, nor one he does not see at all.

#include "structure/nodecodes.h"

class QWidget;

namespace pr::structure {

// Whether the signed-on user may write to `node` in `year`; his grants of
// that year are read now. A refusal is shown in one box over `parent`; a
// failed read of the grants is shown by the read and refuses as well.
bool mayWriteNode(const NodeKey& node, int year, QWidget* parent = nullptr);

} // namespace pr::structure
