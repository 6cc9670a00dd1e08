#pragma once
// The start window's administration commands ("Zoznam zamestnancov" and the
// three parameter families of "Servis") connected to their windows.

namespace pr::mainwindow { class STARTWINDOW; }

namespace pr::admin {

void connectAdministration(pr::mainwindow::STARTWINDOW& window);

} // namespace pr::admin
