#pragma once
// The program-structure trees of the access window: the root with the
// program's name, programs, subprograms and elements under it, each item
// named by its nine-character tree code and carrying its row number.

#include "structure/nodecodes.h"

#include <QList>
#include <QString>

class QTreeWidget;

namespace pr::admin {

struct TreeRow {
    pr::structure::NodeKey node;
    QString popis;
    QString par1;   // the access kind, shown as a tag in the tree of granted nodes
};

// Rebuilds the tree from rows in code order. With `tagged` each item shows
// the tag of its access kind. The root is expanded, with all items below it
// when `expandAll`; the item named `selected` is selected, else the root.
void fillStructureTree(QTreeWidget* tree, const QList<TreeRow>& rows, bool tagged, bool expandAll,
                       const QString& selected);

// The tree code of the selected node; empty when nothing, the root or an
// item without a name is selected.
QString selectedNodeCode(const QTreeWidget* tree);

} // namespace pr::admin
