/*
 * Answers the access questions from the grants already held in memory. Each query scans grants_ in
 * a loop and climbs the tree through parentOf, so no database is touched. isOpen walks up to the
 * first granted ancestor, but it stops as soon as a node holds a more specific grant inside its
 * subtree. isVisible, mayWrite and kindOf are all built on isOpen and grantAt.
 */
#include "structure/nodeaccess.h"

namespace pr::structure {

std::optional<NodeKey> parentOf(const NodeKey& node)
{
    // An element (p,s,e) steps to (p,s,0) and a subprogram to (p,0,0); a program ends the climb.
    if (node.kod3 != 0)
        return NodeKey{node.kod1, node.kod2, 0};
    if (node.kod2 != 0)
        return NodeKey{node.kod1, 0, 0};
    return std::nullopt;
}

namespace {

// `inner` lies inside the subtree of `outer` (or is it).
bool within(const NodeKey& inner, const NodeKey& outer)
{
    if (inner.kod1 != outer.kod1)
        return false;
    if (outer.kod2 == 0)
        return true;
    if (inner.kod2 != outer.kod2)
        return false;
    return outer.kod3 == 0 || inner.kod3 == outer.kod3;
}

} // namespace

const Grant* NodeAccess::grantAt(const NodeKey& node) const
{
    for (const Grant& g : grants_)
        if (g.node == node)
            return &g;
    return nullptr;
}

bool NodeAccess::grantStrictlyBelow(const NodeKey& node) const
{
    for (const Grant& g : grants_)
        if (!(g.node == node) && within(g.node, node))
            return true;
    return false;
}

bool NodeAccess::isOpen(const NodeKey& node) const
{
    // A grant inside the subtree narrows it. With grants (5,0,0) and (5,1,0), isOpen(5,0,0) is
    // false, so (5,2,0) finds no open ancestor and stays closed.
    if (grantStrictlyBelow(node))
        return false;
    if (grantAt(node))
        return true;
    const auto parent = parentOf(node);
    return parent && isOpen(*parent);
}

bool NodeAccess::isVisible(const NodeKey& node) const
{
    if (!levelOf(node.kod1, node.kod2, node.kod3).size())
        return false;
    for (const Grant& g : grants_)
        if (within(g.node, node))   // its own grant, or the path to one below
            return true;
    const auto parent = parentOf(node);
    return parent && isOpen(*parent);
}

bool NodeAccess::mayWrite(const NodeKey& node) const
{
    if (levelOf(node.kod1, node.kod2, node.kod3).isEmpty())
        return false;
    if (grantAt(node))
        return true;
    const auto parent = parentOf(node);
    return parent && isOpen(*parent);
}

QString NodeAccess::kindOf(const NodeKey& node) const
{
    if (!mayWrite(node))
        return kReadOnly;
    // Climbs from the node to its program and returns the kind of the first granted node. A node
    // that passed mayWrite always has such a node on its path.
    for (std::optional<NodeKey> n = node; n; n = parentOf(*n))
        if (const Grant* g = grantAt(*n))
            return g->kind;
    return kReadOnly;
}

bool NodeAccess::hasGrantBelowProgram(int kod1) const
{
    for (const Grant& g : grants_)
        if (g.node.kod1 == kod1 && g.node.kod2 > 0)
            return true;
    return false;
}

} // namespace pr::structure
