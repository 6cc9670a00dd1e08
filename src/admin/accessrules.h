#pragma once
// The rules of access kinds and grants, apart from any window or table.
//
// Access kind PAR1: empty = texts and budget figures, "T" = texts only,
// "C" = budget figures only, "P" = neither (a granted node's view only).
// An employee's default kind knows the first three; a granted node all four.

#include "structure/nodecodes.h"

#include <QList>
#include <QString>

#include <optional>

namespace pr::admin {

struct KindBoxes {
    bool texts = false;    // "Textové údaje"
    bool budget = false;   // "Rozpočet"
    friend bool operator==(const KindBoxes&, const KindBoxes&) = default;
};

// The tag of a granted node in the tree: "TR", "T", "R", "P" or the stored
// value itself.
QString accessTag(const QString& par1);

// The employee's default kind: "T" and "C" tick one box, anything else both.
KindBoxes employeeBoxes(const QString& par1);
// Back to a kind; with neither box ticked the stored kind stays.
QString employeeKind(const KindBoxes& boxes, const QString& stored);

// A granted node's kind (case-insensitive); an unknown value ticks nothing.
KindBoxes nodeBoxes(const QString& par1);
// Back to a kind; neither box is "P".
QString nodeKind(const KindBoxes& boxes);

// The rows a grant of `node` needs: its program, its subprogram, itself.
QList<pr::structure::NodeKey> grantPath(const pr::structure::NodeKey& node);

// Whether `node` is `top` or lies below it.
bool inSubtree(const pr::structure::NodeKey& node, const pr::structure::NodeKey& top);

// A granted parent that has granted children shows only those; once the
// last of them goes it shows all of its children. After the subtree
// `removed` is revoked from `granted`, the parent of `removed` that would so
// open up, if any.
std::optional<pr::structure::NodeKey> parentLeftOpen(const QList<pr::structure::NodeKey>& granted,
                                                     const pr::structure::NodeKey& removed);

} // namespace pr::admin
