#pragma once
// The change of one node's number: the node with its whole subtree, in the
// working year and every later year, carried into every table that holds
// the node's numbers (nodetables.h) and into the node code of the budget
// lines of both budget tables. All of it is one transaction: committed at
// the end, rolled back after any failed statement.

#include "structure/c_pr_program.h"
#include "structure/nodecodes.h"

#include <QString>

namespace pr::structure {

// Node numbers stay as they are up to and including this working year.
inline constexpr int kLastYearWithoutNumberChange = 2010;

// Caption of the refusals and of the success box.
inline const QString kNumberChangeCaption = QStringLiteral("Zmena programu");

// Gives the node `from` the numbers `to` from the model's year ROK on. The
// new node keeps the level of the old one (numbers of lower levels in `to`
// are ignored). True only after a committed change.
//
// Refused, with an information box titled "Zmena programu" and nothing
// written: a year up to kLastYearWithoutNumberChange; a missing number or
// one the node code has no room for; in any year that the change rewrites,
// a node already holding the new numbers, or a missing parent of the new
// node. False without a box when the old node has no row in ROK; after a
// failed read or statement (the database's error shown) the connection is
// rolled back.
bool ZMENAPROGRAMU(C_PR_PROGRAM& model, const NodeKey& from, const NodeKey& to);

} // namespace pr::structure
