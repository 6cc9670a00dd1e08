/*
 * Pure rules with no database access: kind to tree tag, kind to the two dialog check boxes and
 * back, the rows a grant needs, and the granted parent a revoke would leave without granted
 * children.
 */
#include "admin/accessrules.h"

#include "structure/nodeaccess.h"

namespace pr::admin {

using pr::structure::NodeKey;

namespace {

QString normalised(const QString& par1)
{
    return par1.trimmed().toUpper();
}

// Direct children only: a subprogram of a program, an element of a subprogram.
bool isChildOf(const NodeKey& node, const NodeKey& parent)
{
    const auto up = pr::structure::parentOf(node);
    return up && *up == parent;
}

} // namespace

// The value is only trimmed, not upper-cased, so a stored "c" stays "c" while "C" becomes "R".
QString accessTag(const QString& par1)
{
    const QString kind = par1.trimmed();
    if (kind.isEmpty())
        return QStringLiteral("TR");
    if (kind == u"C")
        return QStringLiteral("R");
    return kind;
}

// Empty, "P" and unknown values tick both boxes, so saving them back through employeeKind
// unchanged writes the empty kind.
KindBoxes employeeBoxes(const QString& par1)
{
    const QString kind = normalised(par1);
    if (kind == u"T")
        return {true, false};
    if (kind == u"C")
        return {false, true};
    return {true, true};
}

QString employeeKind(const KindBoxes& boxes, const QString& stored)
{
    if (boxes.texts && boxes.budget)
        return QString();
    if (boxes.texts)
        return QStringLiteral("T");
    if (boxes.budget)
        return QStringLiteral("C");
    return stored;
}

// Unlike employeeBoxes, "P" ticks neither box here, so it survives a round trip through nodeKind.
KindBoxes nodeBoxes(const QString& par1)
{
    const QString kind = normalised(par1);
    if (kind.isEmpty())
        return {true, true};
    if (kind == u"T")
        return {true, false};
    if (kind == u"C")
        return {false, true};
    return {};
}

QString nodeKind(const KindBoxes& boxes)
{
    if (boxes.texts && boxes.budget)
        return QString();
    if (boxes.texts)
        return QStringLiteral("T");
    if (boxes.budget)
        return QStringLiteral("C");
    return QStringLiteral("P");
}

// Example: {5,3,7} gives {5,0,0}, {5,3,0}, {5,3,7}; {5,3,0} gives the first two; with kod2 zero
// only the program row comes back, whatever kod3 is.
QList<NodeKey> grantPath(const NodeKey& node)
{
    QList<NodeKey> path{{node.kod1, 0, 0}};
    if (node.kod2 != 0)
        path.append({node.kod1, node.kod2, 0});
    if (node.kod2 != 0 && node.kod3 != 0)
        path.append(node);
    return path;
}

// A zero level of top matches anything below it: top {5,3,0} takes {5,3,0} and {5,3,7} but not
// {5,0,0} or {5,4,0}.
bool inSubtree(const NodeKey& node, const NodeKey& top)
{
    if (node.kod1 != top.kod1)
        return false;
    if (top.kod2 != 0 && node.kod2 != top.kod2)
        return false;
    return top.kod3 == 0 || node.kod3 == top.kod3;
}

std::optional<NodeKey> parentLeftOpen(const QList<NodeKey>& granted, const NodeKey& removed)
{
    const auto parent = pr::structure::parentOf(removed);
    if (!parent || !granted.contains(*parent))
        return std::nullopt;
    for (const NodeKey& node : granted) {
        // A granted direct child of the parent outside the removed subtree keeps the parent
        // closed: with {5,3,0} and {5,4,0} granted, removing {5,3,0} leaves {5,4,0}, so nothing is
        // returned.
        if (!inSubtree(node, removed) && isChildOf(node, *parent))
            return std::nullopt;
    }
    return parent;
}

} // namespace pr::admin
