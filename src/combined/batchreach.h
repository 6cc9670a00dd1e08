#pragma once
// A batch of figures reads the subtree of the node selected when it opened,
// at least a whole program, and picks each node's lines itself: a command
// about one node reads that node's rows, a branch its branch's. While a
// batch makes the condition of such a read, the selection is widened to the
// node the batch reads; the node selected in the tree may change between
// calls (a branch of documents selects each node in turn).

#include "core/config/userinfo.h"

namespace pr::combined {

// Whether the node lies in the selected node's subtree: what the budget
// list condition lets a batch's read hold.
inline bool withinSelection(int kod1, int kod2, int kod3)
{
    const auto& info = pr::core::aUserInfo();
    return info.DEF_KOD1 == 0
        || (kod1 == info.DEF_KOD1 && (info.DEF_KOD2 == 0 || kod2 == info.DEF_KOD2)
            && (info.DEF_KOD3 == 0 || kod3 == info.DEF_KOD3));
}

// How deep a batch reads: 1 the selected node's program, 2 its subprogram,
// 3 the node itself. Taken from the selection when the batch opens.
class BatchReach {
public:
    BatchReach()
    {
        const auto& info = pr::core::aUserInfo();
        depth_ = info.DEF_KOD2 == 0 ? 1 : info.DEF_KOD3 == 0 ? 2 : 3;
    }
    int depth() const { return depth_; }

private:
    int depth_ = 1;
};

// Widens the selection to its ancestor at the batch's depth for as long as
// it lives.
class ReachSelection {
public:
    explicit ReachSelection(const BatchReach& reach)
        : kod2_(pr::core::aUserInfo().DEF_KOD2), kod3_(pr::core::aUserInfo().DEF_KOD3)
    {
        auto& info = pr::core::aUserInfo();
        if (reach.depth() < 2)
            info.DEF_KOD2 = 0;
        if (reach.depth() < 3)
            info.DEF_KOD3 = 0;
    }
    ~ReachSelection()
    {
        pr::core::aUserInfo().DEF_KOD2 = kod2_;
        pr::core::aUserInfo().DEF_KOD3 = kod3_;
    }
    ReachSelection(const ReachSelection&) = delete;
    ReachSelection& operator=(const ReachSelection&) = delete;

private:
    int kod2_;
    int kod3_;
};

} // namespace pr::combined
