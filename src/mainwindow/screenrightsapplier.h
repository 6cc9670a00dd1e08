#pragma once
// Puts the rights of the screen into effect: the shell's menu items and
// toolbar, the start window's structure buttons, its tabs and the write flag
// of the current page.

#include <QString>

namespace pr::core { class STANDARDSHELLWINDOW; }

namespace pr::mainwindow {

class STARTWINDOW;
struct ControlStates;

void applyControlStates(STARTWINDOW& window, pr::core::STANDARDSHELLWINDOW& shell, const ControlStates& states);

// The rights for the current settings, selection and page, applied.
void applyScreenRights(STARTWINDOW& window, pr::core::STANDARDSHELLWINDOW& shell, const QString& what);

} // namespace pr::mainwindow
