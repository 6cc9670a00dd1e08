#include "core/shell/emptyshellmenu.h"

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

enum class Kind { Item, Separator, Submenu, End };

struct Entry {
    Kind kind;
    int id = 0;
    const char* text = nullptr;
    const char* method = nullptr;
};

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
            item(1113, "Práca s programom Vavororeru dizozurazuriv", "CISELNIK_PARAMVEX_BLOKUJ_KOMPLET"),
            separator(),
            submenu("Monitoring"),
                item(1116, "Aktívna/pasívna práca s monitoringom", "CISELNIK_PARAMVEX_BLOKUJ_MONITOR"),
                separator(),
                item(1118, "Mesiac monitoringu ", "CISELNIK_PARAMVEX_PR_CERPANIE_MES"),
            end(),
        end(),
        separator(),
        item(1120, "Zmena dátumu rozpočtu", "ZMENADATUMUROZPOCTU"),
    end(),
    separator(),
    item(1122, "Príručka", "ZOBRAZPRIRUCKU"),
    item(1123, "Info", "INFO"),
};

const int kToolBarIds[] = {1077, 1079, 1080, 1081, 1082, 1084, 1086, 1088, 1089, 1090, 1091, 1092, 1122};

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

EMPTYSHELLMENU::EMPTYSHELLMENU(QMainWindow* shell, pr::ui::CommandRouter* router)
    : QObject(shell)
{
    m_menuBar = new QMenuBar(shell);
    m_menuBar->setObjectName(QStringLiteral("EmptyShellMenu"));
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
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const int id : kToolBarIds)
        router->addToolButton(m_toolBar, id, toolBarIcon(id));
    shell->addToolBar(Qt::TopToolBarArea, m_toolBar);
}

QList<int> EMPTYSHELLMENU::toolBarIds()
{
    return QList<int>(std::begin(kToolBarIds), std::end(kToolBarIds));
}

} // namespace pr::core
