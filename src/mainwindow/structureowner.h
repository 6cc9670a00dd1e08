#pragma once
// What the structure dialogs ask of the start window: the tree and the year
// chooser refilled after a committed change, and the node editor opened
// after the level chooser.

#include "structure/w_pr_program.h"

namespace pr::mainwindow {

class STARTWINDOW;

class StartWindowStructureOwner final : public pr::structure::StructureDialogOwner {
public:
    explicit StartWindowStructureOwner(STARTWINDOW& window) : window_(window) {}
    void REFRESTREEVIEWPROGRAM() override;
    void NAPLN_CMB_ROK_ROZPOCET() override;
    void NOVY_PR1() override;

private:
    STARTWINDOW& window_;
};

} // namespace pr::mainwindow
