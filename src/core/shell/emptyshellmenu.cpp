/*
 * Builds the menu bar and toolbar of the empty main window from two static tables and registers
 * every item with the router it is given. The menu table is flat: a Submenu entry opens a nested
 * menu that later entries fill until its End. A stack of open menus in the constructor tracks this
 * nesting. The toolbar table lists command ids, each of which also appears as an item in the menu
 * table, and 0 stands for a separator. toolBarIds exposes that id list without building anything.
 */
#include "core/shell/emptyshellmenu.h"

#include "core/config/programname.h"
#include "core/shell/images.h"
#include "platform/ui/commandrouter.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace pr::core {

namespace {

// Item registers a command, Separator adds a line, and Submenu and End open and close a nested
// menu.
enum class Kind { Item, Separator, Submenu, End };

struct Entry {
    Kind kind;
    int id = 0;
    const char* text = nullptr;
    const char* method = nullptr;
};

// These helpers keep the table to one short call per line. Fields a kind does not use keep their
// defaults: id 0 and null texts.
constexpr Entry item(int id, const char* text, const char* method)
{
    return {Kind::Item, id, text, method};
}
constexpr Entry separator()
{
    return {Kind::Separator};
}
constexpr Entry submenu(const char* text)
{
    return {Kind::Submenu, 0, text};
}
constexpr Entry end()
{
    return {Kind::End};
}

// The menu "&Rôzne" from top to bottom.
const Entry kMenu[] = {
    item(1077, "Zatvor", "FILEEXIT"),
    separator(),
    item(1079, "Nový záznam", "NOVY"),
    item(1080, "Aktualizácia", "ZMENA"),
    item(1081, "Zrušenie záznamu", "VYMAZ"),
    item(1082, "Pohľad", "POHLAD"),
    separator(),
    item(1084, "Tlačové zostavy", "BTN_TLAC"),
    separator(),
    item(1086, "Hľadaj ", "HLADAJ"),
    separator(),
    item(1088, "Prvý", "GOTOP"),
    item(1089, "Dolu", "SKIPNEXT"),
    item(1090, "Hore", "SKIPPREVIOUS"),
    item(1091, "Posledný", "GOBOTTOM"),
    item(1092, "Refreš", "REFRESOKNA"),
    separator(),
    submenu("Číselník"),
        item(1095, "Zoznam zamestnancov", "CISELNIK_ADRESY"),
        separator(),
        item(1097, "Zmena limitu", "BTNZMENALIMITU"),
    end(),
    separator(),
    submenu("Servis"),
        item(1100, "Tlačová knižnica", "SERVISTLACOVAKNIZNICA"),
        separator(),
        item(1102, "Kópia rozpočtu do nového roku", "KOPIAROZPOCTU"),
        separator(),
        item(1104, "Archivácia údajov", "ZAPISDOARCHIVU"),
        separator(),
        item(1106, "Prečíslovanie programov", "PRECISLOVANIE"),
        item(1107, "Zmena čísla programu", "ZMENACISLAPROGRAMU"),
        separator(),
        submenu("Prístup"),
            item(1110, "Aktívna práca s programovou štruktúrou", "POVOL_BLOKUJ_STROM"),
            item(1111, "Pasívna práca s programovou štruktúrou", "ZAKAZ_BLOKUJ_STROM"),
            separator(),
            item(1113, "Práca s programom " PR_PROGRAM_NAME, "CISELNIK_PARAMVEX_BLOKUJ_KOMPLET"),
            separator(),
            submenu("Monitoring"),
                item(1116, "Aktívna/pasívna práca s monitoringom", "CISELNIK_PARAMVEX_BLOKUJ_MONITOR"),
                separator(),
                item(1118, "Mesiac monitoringu ", "CISELNIK_PARAMVEX_PR_CERPANIE_MES"),
            end(),
        end(),
        separator(),
        item(1120, "Zmena dátumu rozpočtu", "ZMENADATUMUROZPOCTU"),
        separator(),
        item(1124, "Kontrola databázy", "KONTROLADATABAZY"),
    end(),
    separator(),
    item(1122, "Príručka", "ZOBRAZPRIRUCKU"),
    item(1123, "Info", "INFO"),
};

// The toolbar's buttons: title under the picture and tip; 0 is a separator.
struct ToolButton {
    // The id of a menu item, or 0 for a separator; title and tip are null for a separator.
    int id;
    const char* title;
    const char* tip;
};
// Thirteen buttons plus one separator. Some tips differ from the titles, for example "Nasle." with
// a longer tip.
const ToolButton kToolBar[] = {
    {1077, "Zatvor", "Zatvor"},
    {0, nullptr, nullptr},
    {1079, "Nový", "Nový"},
    {1080, "Zmena", "Zmena"},
    {1081, "Vymaz", "Vymaz"},
    {1082, "Pohľad", "Preview"},
    {1084, "Tlač", "Tlač"},
    {1086, "Hľadaj", "Find"},
    {1088, "Začiatok", "Skok na prvý záznam"},
    {1089, "Nasle.", "Nasledujúci záznam"},
    {1090, "Pred.", "Predchádzajúci"},
    {1091, "Posledný", "Poslený záznam"},
    {1092, "Refreš", "Refreš"},
    {1122, "Príručka", "Príručka"},
};

// Four ids use the program's own images and the rest use style icons; any other id gets an empty
// icon.
QIcon toolBarIcon(int id)
{
    QStyle* style = QApplication::style();
    switch (id) {
    case 1077: return style->standardIcon(QStyle::SP_DialogCloseButton);
    case 1079: return NEW();
    case 1080: return READ1();
    case 1081: return style->standardIcon(QStyle::SP_TrashIcon);
    case 1082: return PREVIEW();
    case 1084: return READICO();
    case 1086: return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case 1088: return style->standardIcon(QStyle::SP_MediaSkipBackward);
    case 1089: return style->standardIcon(QStyle::SP_ArrowDown);
    case 1090: return style->standardIcon(QStyle::SP_ArrowUp);
    case 1091: return style->standardIcon(QStyle::SP_MediaSkipForward);
    case 1092: return style->standardIcon(QStyle::SP_BrowserReload);
    case 1122: return style->standardIcon(QStyle::SP_DialogHelpButton);
    default: return {};
    }
}

} // namespace

// The router is used without a null test, so the caller must pass one.
EMPTYSHELLMENU::EMPTYSHELLMENU(QMainWindow* shell, pr::ui::CommandRouter* router)
    : QObject(shell)
{
    m_menuBar = new QMenuBar(shell);
    m_menuBar->setObjectName(QStringLiteral("EmptyShellMenu"));
    // The stack starts with "&Rôzne" alone, and each entry goes into the innermost open menu.
    // Every Submenu needs its End. For example, after Monitoring's End the stack is [Rôzne,
    // Servis, Prístup], the next End leaves [Rôzne, Servis], and 1120 then lands in Servis.
    QList<QMenu*> open{m_menuBar->addMenu(QStringLiteral("&Rôzne"))};
    for (const Entry& e : kMenu) {
        QMenu* menu = open.last();
        switch (e.kind) {
        case Kind::Item:
            // Alt+F4 is the accelerator of Zatvor; it shows beside the text.
            router->addCommand(menu, e.id, QString::fromUtf8(e.text), e.method,
                               e.id == 1077 ? QKeySequence(Qt::ALT | Qt::Key_F4) : QKeySequence());
            break;
        case Kind::Separator:
            menu->addSeparator();
            break;
        case Kind::Submenu:
            open << menu->addMenu(QString::fromUtf8(e.text));
            break;
        case Kind::End:
            open.removeLast();
            break;
        }
    }
    shell->setMenuBar(m_menuBar);

    m_toolBar = new QToolBar(shell);
    m_toolBar->setObjectName(QStringLiteral("EmptyShellToolBar"));
    // A fixed toolbar with 16-pixel icons and the title under each icon.
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolButton& b : kToolBar) {
        if (b.id == 0)
            m_toolBar->addSeparator();
        else
            router->addToolButton(m_toolBar, b.id, toolBarIcon(b.id), QString::fromUtf8(b.title),
                                  QString::fromUtf8(b.tip));
    }
    shell->addToolBar(Qt::TopToolBarArea, m_toolBar);
}

// Reads only the static table, returning the 13 nonzero ids in toolbar order with the separator
// skipped.
QList<int> EMPTYSHELLMENU::toolBarIds()
{
    QList<int> ids;
    for (const ToolButton& b : kToolBar)
        if (b.id != 0)
            ids << b.id;
    return ids;
}

} // namespace pr::core
