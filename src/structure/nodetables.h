#pragma once
// The tables whose rows belong to a node of one year through KOD1, KOD2, KOD3
// and ROK, beside the structure table itself, and the budget tables whose
// lines carry the node's seven-character code in KODEU. Every operation on
// nodes walks these lists: the renumbering and the change of a node's number
// move the rows of each table, the year copy and the archive snapshot copy
// those that are carried over, and each table either stops the deletion of
// its node or goes with it. A table added here is carried by all of them.

#include <array>
#include <span>

namespace pr::structure {

enum class YearCopy {
    None,      // stays in its year
    ById,      // rows whose ID the next year lacks, ID kept
    PerNode,   // one fresh row for each node of the year (the limits, at zero)
};

struct NodeTable {
    const char* name;
    // In the table's column order, ROK being the row's year: what the year
    // copy by ID and the archive snapshot select (nullptr where neither does).
    const char* columns;
    YearCopy yearCopy;
    bool archived;
    // Told when the node to be deleted still has rows here; nullptr: the
    // delete takes them along.
    const char* blocksDeletion;
    const char* checkPrefix;   // of a failed read in the deletion check
};

std::span<const NodeTable> nodeTables();

// In the order the deletion check tells about them.
inline constexpr std::array<const char*, 2> kBudgetTables{"ROZP3R", "ROZP2004"};

} // namespace pr::structure
