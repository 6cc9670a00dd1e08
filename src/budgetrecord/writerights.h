#pragma once
// Whether the signed-on user may write, now, what a dialog of this folder
// is about to save: the rights that let the dialog open, asked again at
// saving from the database (the user's grants, the year's locks), so that
// access withdrawn while the dialog was open counts. A refusal is told in
// one box and the caller writes nothing.

#include "structure/nodeaccess.h"
#include "structure/nodecodes.h"

#include <QString>
#include <QWidget>

namespace pr::budgetrecord {

// Whether the grants let the user write numbers on `node`: a grant must
// reach it (a node seen only as the path to a grant below is not his), and
// its access kind must not be "T" (texts only) or "P" (read only).
bool numbersWritable(const pr::structure::NodeAccess& access, const pr::structure::NodeKey& node);

// Budget lines of `node` in the working year: not a read-only user, the
// concept budget, an existing node, the year's program lock (for users),
// the budget tab's letter of the node's level and the user's grant.
bool mayWriteBudgetLine(const pr::structure::NodeKey& node, QWidget* owner);

// Limits of `node` in the working year: not a read-only user; an
// administrator always; another user not while the structure is locked
// and only on a node he may write numbers on. The year total (all codes 0)
// is the administrator's only.
bool mayWriteLimit(const pr::structure::NodeKey& node, QWidget* owner);

} // namespace pr::budgetrecord
