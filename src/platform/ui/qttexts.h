#pragma once
// Qt's own texts (the edit fields' context menus, the print preview's tool
// tips, the file dialogs) in Slovak, from the translations of the system.

class QTranslator;

namespace pr::ui {

// Installs the Slovak translation of Qt's texts into the application; the
// translator belongs to the application (deleting it uninstalls it). The
// standard dialog buttons are Slovak even where the system holds no
// translation of Qt; the other texts then stay English.
QTranslator* installSlovakQtTexts();

} // namespace pr::ui
