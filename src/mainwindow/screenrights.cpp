#include "mainwindow/screenrights.h"

#include "core/config/userinfo.h"
#include "structure/nodecodes.h"

namespace pr::mainwindow {

namespace {

const QString kKindPr = QStringLiteral("PR");
const QString kKindUzivatel = QStringLiteral("UZIVATEL");

const QList<int> kRecordItems = {MenuId::NOVY, MenuId::ZMENA, MenuId::VYMAZ};
const QList<int> kNavigationItems = {MenuId::GOTOP, MenuId::SKIPNEXT, MenuId::SKIPPREVIOUS,
                                     MenuId::GOBOTTOM};

bool isBudgetPage(QStringView page)
{
    return page == u"W_ROZPOCET" || page == u"W_KOMENTAR_ROZ";
}

bool isMonthlyPage(QStringView page)
{
    return page == u"W_KOMENTAR_MONITOR" || page == u"W_KOMENTAR_PLNENIE";
}

// The text pages on which a "numbers only" user may not write.
bool isTextPageForNumbersOnly(QStringView page)
{
    return page == u"W_VIZIA" || page == u"W_CIEL" || page == u"W_POSLANIE" || page == u"W_ZAMER"
        || page == u"W_KOMENTAR" || page == u"W_ZODPOVEDNY" || page == u"W_DOKUMENT";
}

void setItems(ControlStates& states, const QList<int>& ids, bool enabled)
{
    for (int id : ids)
        states.menuItems[id] = enabled;
}

void setButtons(ControlStates& states, bool enabled)
{
    for (const QString& name : {kNovyPr, kZmenaPr, kVymazPr})
        states.buttons[name] = enabled;
}

const QString& maskOfLevel(const RightsInput& input, NodeLevel level)
{
    switch (level) {
    case NodeLevel::Program:
        return input.programMask;
    case NodeLevel::Subprogram:
        return input.podprogramMask;
    case NodeLevel::Element:
        return input.prvokMask;
    case NodeLevel::None:
        break;
    }
    static const QString none;
    return none;
}

// The page's letter in the mask of the selected node's level; no node
// level, no position or an invalid mask leave the record commands alone.
void applyMask(ControlStates& states, const RightsInput& input)
{
    const NodeLevel level = nodeLevel(input.kod1, input.kod2, input.kod3);
    if (level == NodeLevel::None)
        return;
    const int position = maskPosition(input.page);
    if (position == 0)
        return;
    const QString& mask = maskOfLevel(input, level);
    if (!isValidMask(mask))
        return;
    ZAKAZTLACIDLA(states, mask.at(position - 1) == u'N');
}

} // namespace

RightsInput RightsInput::fromUserInfo(const pr::core::UserInfo& info, const QString& kind,
                                      const QString& page)
{
    RightsInput in;
    in.kind = kind;
    in.aktRok = info.DEF_AKT_ROK;
    in.kod1 = info.DEF_KOD1;
    in.kod2 = info.DEF_KOD2;
    in.kod3 = info.DEF_KOD3;
    in.privileg = info.DEF_PRIVILEG;
    in.programMask = info.DEF_PR_PROGRAM_POV;
    in.podprogramMask = info.DEF_PR_PODPROGRAM_POV;
    in.prvokMask = info.DEF_PR_PRVOK_POV;
    in.accessKind = info.DEF_PRISTUP_TEXT_CISLO;
    in.readOnly = info.DEF_READ_ONLY;
    in.hasVisibleNodes = !info.DEF_PRISTUP_PAR1.isEmpty();
    in.blokujStrom = info.DEF_BLOKUJ_STROM;
    in.blokujKomplet = info.DEF_BLOKUJ_KOMPLET;
    in.blokujMonitor = info.DEF_BLOKUJ_MONITOR;
    const auto code = pr::structure::treeCodeOf(info.DEF_KOD1, info.DEF_KOD2, info.DEF_KOD3);
    in.pathOnly = code && info.pathOnlyNodes.contains(*code);
    in.page = page;
    return in;
}

RightsInput RightsInput::forSelection(const pr::core::UserInfo& info, const QString& page)
{
    const bool root = info.DEF_KOD1 == 0 && info.DEF_KOD2 == 0 && info.DEF_KOD3 == 0;
    return fromUserInfo(info, root ? kKindPr : QString(), page);
}

NodeLevel nodeLevel(int kod1, int kod2, int kod3)
{
    if (kod1 == 0)
        return NodeLevel::None;
    if (kod2 == 0)
        return kod3 == 0 ? NodeLevel::Program : NodeLevel::None;
    return kod3 == 0 ? NodeLevel::Subprogram : NodeLevel::Element;
}

int maskPosition(QStringView page)
{
    static const struct {
        const char16_t* page;
        int position;
    } kPositions[] = {
        {u"W_KOMPLET", 1},  {u"W_VIZIA", 2},       {u"W_POSLANIE", 3},
        {u"W_ZAMER", 4},    {u"W_CIEL", 5},        {u"W_KOMENTAR", 6},
        {u"W_ZODPOVEDNY", 7}, {u"W_ROZPOCET", 8}, {u"W_KOMENTAR_ROZ", 8},
        {u"W_DOKUMENT", 9},
    };
    for (const auto& entry : kPositions) {
        if (page == QStringView(entry.page))
            return entry.position;
    }
    return 0;
}

bool isValidMask(QStringView mask)
{
    return mask.size() == 9 && !mask.trimmed().isEmpty();
}

const QList<int>& administratorCommands()
{
    static const QList<int> ids = {
        MenuId::SERVISTLACOVAKNIZNICA, MenuId::ZAPISDOARCHIVU, MenuId::CISELNIK_ADRESY,
        MenuId::KOPIAROZPOCTU, MenuId::PRECISLOVANIE, MenuId::POVOL_BLOKUJ_STROM,
        MenuId::ZAKAZ_BLOKUJ_STROM, MenuId::CISELNIK_PARAMVEX_BLOKUJ_KOMPLET,
        MenuId::ZMENACISLAPROGRAMU, MenuId::CISELNIK_PARAMVEX_BLOKUJ_MONITOR,
        MenuId::CISELNIK_PARAMVEX_PR_CERPANIE_MES,
    };
    return ids;
}

bool isAdministratorCommand(int id)
{
    return administratorCommands().contains(id);
}

void ZAKAZTLACIDLA(ControlStates& states, bool disable)
{
    setItems(states, kRecordItems, !disable);
    states.zapisPovoleny = !disable;
}

ControlStates PRISTUP_OBRAZOVKA(const RightsInput& input)
{
    ControlStates states;
    const QString& page = input.page;

    // 1. Baseline.
    states.zapisPovoleny = true;
    states.tabControlEnabled = true;
    setItems(states, kRecordItems, true);
    setItems(states, {MenuId::POHLAD, MenuId::REFRESOKNA}, true);
    setItems(states, kNavigationItems, true);
    setItems(states, {MenuId::BTN_TLAC, MenuId::HLADAJ}, false);
    setButtons(states, true);

    // 2. The kind of run.
    if (input.kind == kKindPr) {
        setItems(states, kRecordItems, false);
        states.menuItems[MenuId::POHLAD] = false;
        states.zapisPovoleny = false;
        states.buttons[kZmenaPr] = false;
        states.buttons[kVymazPr] = false;
        // The numbers of 2009 were taken over from the old budget and stay.
        states.menuItems[MenuId::ZMENACISLAPROGRAMU] = input.privileg && input.aktRok != 2009;
    } else if (input.kind == kKindUzivatel) {
        setItems(states, administratorCommands(), false);
        // The sign-on runs it with the root selected, which has no node to
        // change or delete.
        if (input.kod1 == 0 && input.kod2 == 0 && input.kod3 == 0) {
            states.buttons[kZmenaPr] = false;
            states.buttons[kVymazPr] = false;
        }
    }

    // 3. Renumbering is never offered.
    states.menuItems[MenuId::PRECISLOVANIE] = false;

    // 4. The tab mask of the node's level, then what the page itself allows.
    if (page == u"W_KOMPLET" || page == u"W_DOKUMENT") {
        applyMask(states, input);
        setItems(states, kRecordItems, false);
        states.menuItems[MenuId::POHLAD] = false;
        setItems(states, kNavigationItems, false);
    } else if (isBudgetPage(page)) {
        setItems(states, {MenuId::BTN_TLAC, MenuId::HLADAJ}, true);
        if (input.kind == kKindPr) {
            // Budget lines of the whole structure can be changed from the root.
            setItems(states, {MenuId::ZMENA, MenuId::POHLAD, MenuId::VYMAZ}, true);
            states.zapisPovoleny = true;
        }
        applyMask(states, input);
    } else {
        applyMask(states, input);
    }

    // 5. The access kind of the selected node.
    const QString kind = input.accessKind.toUpper();
    if (kind == u"T") {
        if (isBudgetPage(page))
            ZAKAZTLACIDLA(states, true);
    } else if (kind == u"C") {
        if (isTextPageForNumbersOnly(page))
            ZAKAZTLACIDLA(states, true);
        else if (isBudgetPage(page))
            ZAKAZTLACIDLA(states, false);
    } else if (kind == u"P") {
        ZAKAZTLACIDLA(states, true);
    }

    // 6. Vision and mission are no longer kept as pages of their own.
    states.removedTabs = {QStringLiteral("W_VIZIA"), QStringLiteral("W_POSLANIE")};

    // 7. A user who sees no node writes nothing.
    if (!input.hasVisibleNodes && !input.privileg)
        ZAKAZTLACIDLA(states, true);

    // 8. Read-only user; the editors check the flag themselves as well. No
    // page is written either, so no double click opens a change.
    if (input.readOnly) {
        ZAKAZTLACIDLA(states, true);
        setButtons(states, false);
    }

    // 9. The year's locks bind every user but the administrator.
    if (!input.privileg) {
        if (input.blokujStrom)
            setButtons(states, false);
        if (input.blokujKomplet) {
            setButtons(states, false);
            setItems(states, kRecordItems, false);
            states.zapisPovoleny = false;
            states.pristupFalsePages = {QStringLiteral("W_KOMPLET"), QStringLiteral("W_CIEL")};
        }
    }

    // 10. The monthly comments follow the rights of monitoring rather than
    // the page's: their record commands are offered wherever the monthly
    // editors would save (the monitoring lock follows below).
    if (isMonthlyPage(page) && !input.readOnly && (input.privileg || kind != u"P"))
        setItems(states, kRecordItems, true);

    // 11. The monitoring lock.
    if (!input.privileg) {
        if (input.blokujMonitor && isMonthlyPage(page)) {
            setButtons(states, false);
            setItems(states, kRecordItems, false);
        }
        states.pristupMonitor = true;
    }

    // 12. A node seen only as the path to a grant below it is read only:
    // nothing of it and nothing under it through the structure buttons.
    if (!input.privileg && input.pathOnly) {
        setButtons(states, false);
        ZAKAZTLACIDLA(states, true);
        states.pristupFalsePages = {QStringLiteral("W_KOMPLET"), QStringLiteral("W_CIEL")};
    }
    return states;
}

bool mayRunCommand(const RightsInput& input, int id)
{
    if (isAdministratorCommand(id)) {
        if (!input.privileg || id == MenuId::PRECISLOVANIE)
            return false;
        return id != MenuId::ZMENACISLAPROGRAMU || input.aktRok != 2009;
    }
    return PRISTUP_OBRAZOVKA(input).itemEnabled(id);
}

bool mayChangeStructure(const RightsInput& input, const QString& button)
{
    return PRISTUP_OBRAZOVKA(input).buttons.value(button, false);
}

bool mayEdit(const RightsInput& input)
{
    return !input.readOnly && PRISTUP_OBRAZOVKA(input).zapisPovoleny;
}

bool mayEditProgramWork(const RightsInput& input)
{
    return input.privileg || !input.blokujKomplet;
}

bool mayEditMonitoring(const RightsInput& input)
{
    return input.privileg || !input.blokujMonitor;
}

} // namespace pr::mainwindow
