#pragma once
// The user's rights and the year's locks as the screen shows them: one pure
// function from the settings of the moment to the state of every control it
// governs. The start window applies the result; commands and dialogs ask the
// same rules again when they run or save, so a greyed item is never the only
// guard.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace pr::core { struct UserInfo; }

namespace pr::mainwindow {

// Shell menu items switched by the rights.
namespace MenuId {
inline constexpr int NOVY = 1079;
inline constexpr int ZMENA = 1080;
inline constexpr int VYMAZ = 1081;
inline constexpr int POHLAD = 1082;
inline constexpr int BTN_TLAC = 1084;
inline constexpr int HLADAJ = 1086;
inline constexpr int GOTOP = 1088;
inline constexpr int SKIPNEXT = 1089;
inline constexpr int SKIPPREVIOUS = 1090;
inline constexpr int GOBOTTOM = 1091;
inline constexpr int REFRESOKNA = 1092;
inline constexpr int CISELNIK_ADRESY = 1095;
inline constexpr int SERVISTLACOVAKNIZNICA = 1100;
inline constexpr int KOPIAROZPOCTU = 1102;
inline constexpr int ZAPISDOARCHIVU = 1104;
inline constexpr int PRECISLOVANIE = 1106;
inline constexpr int ZMENACISLAPROGRAMU = 1107;
inline constexpr int POVOL_BLOKUJ_STROM = 1110;
inline constexpr int ZAKAZ_BLOKUJ_STROM = 1111;
inline constexpr int CISELNIK_PARAMVEX_BLOKUJ_KOMPLET = 1113;
inline constexpr int CISELNIK_PARAMVEX_BLOKUJ_MONITOR = 1116;
inline constexpr int CISELNIK_PARAMVEX_PR_CERPANIE_MES = 1118;
} // namespace MenuId

enum class NodeLevel { None, Program, Subprogram, Element };

// What one application of the rights reads.
struct RightsInput {
    QString kind;               // "PR", "UZIVATEL" or empty, compared exactly
    int aktRok = 0;             // DEF_AKT_ROK
    int kod1 = 0;               // DEF_KOD1..3: the selected node
    int kod2 = 0;
    int kod3 = 0;
    bool privileg = false;      // DEF_PRIVILEG: administrator
    QString programMask;        // DEF_PR_PROGRAM_POV
    QString podprogramMask;     // DEF_PR_PODPROGRAM_POV
    QString prvokMask;          // DEF_PR_PRVOK_POV
    QString accessKind;         // DEF_PRISTUP_TEXT_CISLO: "", "T", "C", "P"
    bool readOnly = false;      // DEF_READ_ONLY
    bool hasVisibleNodes = false; // DEF_PRISTUP_PAR1 not empty
    bool blokujStrom = false;   // DEF_BLOKUJ_STROM
    bool blokujKomplet = false; // DEF_BLOKUJ_KOMPLET
    bool blokujMonitor = false; // DEF_BLOKUJ_MONITOR
    bool pathOnly = false;      // the node is seen only as the path to a grant below it
    QString page;               // the selected tab's name (W_KOMPLET, W_ROZPOCET, …)

    // The settings of the moment with the run's kind and the selected page.
    static RightsInput fromUserInfo(const pr::core::UserInfo& info, const QString& kind,
                                    const QString& page);
    // As the start window runs it for the current selection: "PR" when no
    // node is selected (all codes 0), else empty. Commands and dialogs use
    // this to check again what they are about to do.
    static RightsInput forSelection(const pr::core::UserInfo& info, const QString& page);
};

// The result of one run. Menu items not in `menuItems` keep whatever state
// they had: the administrator's items disabled for a user stay so, and
// "Zmena čísla programu" is only switched when no node is selected.
struct ControlStates {
    QMap<int, bool> menuItems;          // id -> enabled
    QMap<QString, bool> buttons;        // NOVY_PR, ZMENA_PR, VYMAZ_PR -> enabled
    bool tabControlEnabled = true;
    QStringList removedTabs;            // W_VIZIA, W_POSLANIE
    bool zapisPovoleny = true;          // DEF_ZAPIS_POVOLENY for the current page
    QStringList pristupFalsePages;      // pages sent PRISTUP(FALSE), in order
    bool pristupMonitor = false;        // W_CIEL is sent PRISTUPMONITOR

    bool itemEnabled(int id, bool untouched = true) const { return menuItems.value(id, untouched); }
    bool buttonEnabled(const QString& name) const { return buttons.value(name, true); }
};

// The start window's structure buttons.
inline const QString kNovyPr = QStringLiteral("NOVY_PR");
inline const QString kZmenaPr = QStringLiteral("ZMENA_PR");
inline const QString kVymazPr = QStringLiteral("VYMAZ_PR");

// Every step from the same baseline; a later step overrides an earlier one.
ControlStates PRISTUP_OBRAZOVKA(const RightsInput& input);

// The three record commands together: disable = items 1079-1081 off and no
// writing on the page; otherwise both back on. Nothing else is touched.
void ZAKAZTLACIDLA(ControlStates& states, bool disable);

// Building blocks, also for callers that need one answer.
NodeLevel nodeLevel(int kod1, int kod2, int kod3);
// 1..9 for the pages with a letter in the tab masks, 0 for the others.
int maskPosition(QStringView page);
// Exactly nine characters and not all blanks; anything else is ignored.
bool isValidMask(QStringView mask);
// The items only an administrator is offered in "Číselník" and "Servis".
const QList<int>& administratorCommands();
bool isAdministratorCommand(int id);

// Guards for the moment a command runs or a dialog saves.
// Would the shell item `id` be enabled for this input? The administrator's
// items: only for an administrator; renumbering never; the change of a
// program's number not in 2009. Items the rights do not govern: always.
bool mayRunCommand(const RightsInput& input, int id);
// Would the structure button (NOVY_PR, ZMENA_PR, VYMAZ_PR) be enabled?
bool mayChangeStructure(const RightsInput& input, const QString& button);
// May the page's records be edited (DEF_ZAPIS_POVOLENY), and not a
// read-only user?
bool mayEdit(const RightsInput& input);
// The combined-text page's Word buttons and the goals page's indicator
// buttons: off for a user while program work of the year is locked.
bool mayEditProgramWork(const RightsInput& input);
// The goals page's monitoring buttons: off for a user while monitoring is locked.
bool mayEditMonitoring(const RightsInput& input);

} // namespace pr::mainwindow
