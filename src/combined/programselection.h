#pragma once
// A batch of figures reads whole programs and picks each node's lines
// itself: while it makes the condition of such a read, the node selected in
// the tree stands for its program.

#include "core/config/userinfo.h"

namespace pr::combined {

// Whether the node lies in the selected node's subtree: what the budget
// list condition lets a batch's read of the program hold.
inline bool withinSelection(int kod1, int kod2, int kod3)
{
    const auto& info = pr::core::aUserInfo();
    return info.DEF_KOD1 == 0
        || (kod1 == info.DEF_KOD1 && (info.DEF_KOD2 == 0 || kod2 == info.DEF_KOD2)
            && (info.DEF_KOD3 == 0 || kod3 == info.DEF_KOD3));
}

// Narrows the selection to its program for as long as it lives.
class ProgramSelection {
public:
    ProgramSelection()
        : kod2_(pr::core::aUserInfo().DEF_KOD2), kod3_(pr::core::aUserInfo().DEF_KOD3)
    {
        pr::core::aUserInfo().DEF_KOD2 = 0;
        pr::core::aUserInfo().DEF_KOD3 = 0;
    }
    ~ProgramSelection()
    {
        pr::core::aUserInfo().DEF_KOD2 = kod2_;
        pr::core::aUserInfo().DEF_KOD3 = kod3_;
    }
    ProgramSelection(const ProgramSelection&) = delete;
    ProgramSelection& operator=(const ProgramSelection&) = delete;

private:
    int kod2_;
    int kod3_;
};

} // namespace pr::combined
