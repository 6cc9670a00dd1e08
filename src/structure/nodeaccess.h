#pragma once
// What one user may see of the program structure in one year, decided from
// his grants (rows of PR_PRISTUP). Pure rules over rows already read.
//
// A grant opens the node it names and everything below it, unless a more
// specific grant inside that subtree narrows it: grants (p,0,0) and (p,1,0)
// open subprogram 1 of p and nothing else of p. Whatever is granted is shown
// together with the path to it, so an element granted on its own brings its
// program and subprogram into the tree.
//
// A node shown only as the path to a grant below it is read only: the user
// may change a node only when a grant reaches it, its own or that of an
// ancestor whose subtree is open to him.
//
// The access kind of a node (PAR1: "" texts and numbers, "T" texts only,
// "C" numbers only, "P" read only) is its own grant's, else that of its
// nearest granted ancestor; a node no grant reaches is read only.

#include "structure/nodecodes.h"

#include <QList>
#include <QString>

namespace pr::structure {

struct Grant {
    NodeKey node;
    QString kind;   // PAR1 trimmed
};

class NodeAccess {
public:
    NodeAccess() = default;
    explicit NodeAccess(QList<Grant> grants) : grants_(std::move(grants)) {}

    static inline const QString kReadOnly = QStringLiteral("P");

    bool isVisible(const NodeKey& node) const;
    // A grant reaches the node: its own, or an open ancestor's. Writes to a
    // node (its row, number, texts, goals, budget lines) need this.
    bool mayWrite(const NodeKey& node) const;
    // Visible only as the path to a grant below it.
    bool isPathOnly(const NodeKey& node) const { return isVisible(node) && !mayWrite(node); }
    // The kind as above; "P" when no grant reaches the node.
    QString kindOf(const NodeKey& node) const;
    // Whether some grant of the program names a subprogram or an element.
    bool hasGrantBelowProgram(int kod1) const;

    const QList<Grant>& grants() const { return grants_; }

private:
    const Grant* grantAt(const NodeKey& node) const;
    bool grantStrictlyBelow(const NodeKey& node) const;
    // The node's whole subtree is open to the user.
    bool isOpen(const NodeKey& node) const;

    QList<Grant> grants_;
};

// The node one level up: (p,s,e) -> (p,s,0) -> (p,0,0); nullopt for a program.
std::optional<NodeKey> parentOf(const NodeKey& node);

} // namespace pr::structure
