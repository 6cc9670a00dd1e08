/*
 * Hooks the start window's CISELNIK_ADRESY command to the employee list window, and its parameter
 * editor to the parameter window for the family passed in.
 */
#include "admin/adminwindows.h"

#include "admin/w_pr_adresy.h"
#include "admin/w_pr_paramvex.h"
#include "mainwindow/startwindow.h"

namespace pr::admin {

void connectAdministration(pr::mainwindow::STARTWINDOW& window)
{
    window.setWindowOpener("CISELNIK_ADRESY", [](pr::mainwindow::STARTWINDOW* owner) { W_PR_ADRESY::open(owner); });
    window.setParameterEditor([](const QString& family) { W_PR_PARAMVEX::open(family); });
}

} // namespace pr::admin
