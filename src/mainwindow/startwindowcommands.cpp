// The start window's commands: the shell's record, find, print, refresh and
// navigation commands passed on to the page of the selected tab, the
// structure buttons and the "Číselník" and "Servis" commands.

#include "mainwindow/startwindow.h"

#include "core/shell/standardshellwindow.h"
#include "core/config/userinfo.h"
#include "core/startup/databasecheck.h"
#include "mainwindow/screenrights.h"
#include "mainwindow/servicecommands.h"
#include "mainwindow/structureowner.h"
#include "mainwindow/w_zmenadatumu.h"
#include "structure/w_pr_novy.h"
#include "structure/w_pr_program.h"
#include "structure/w_zmenaprogramu.h"

#include <QTabWidget>

namespace pr::mainwindow {

using pr::core::aUserInfo;

// The three overrides forward to the start window's slots of the same name, so a structure dialog
// can refill the tree and the year combo, or open the node editor, while holding only this owner.
void StartWindowStructureOwner::REFRESTREEVIEWPROGRAM()
{
    window_.REFRESTREEVIEWPROGRAM();
}

void StartWindowStructureOwner::NAPLN_CMB_ROK_ROZPOCET()
{
    window_.NAPLN_CMB_ROK_ROZPOCET();
}

void StartWindowStructureOwner::NOVY_PR1()
{
    window_.NOVY_PR1();
}

// ------------------------------------------------------- rights of the moment

bool STARTWINDOW::allowed(int menuId) const
{
    // The rights are worked out anew on each call from the user info and the selected tab's class,
    // so the same menu id can be allowed on one tab and refused on another.
    return mayRunCommand(RightsInput::forSelection(aUserInfo(), SELECTEDTAB()), menuId);
}

bool STARTWINDOW::structureAllowed(const QString& button) const
{
    // Uses the same rights input as allowed, but asks by structure button (kNovyPr, kZmenaPr,
    // kVymazPr) rather than by menu id.
    return mayChangeStructure(RightsInput::forSelection(aUserInfo(), SELECTEDTAB()), button);
}

// ------------------------------------------------------------- tab dispatch

void STARTWINDOW::dispatch(const QByteArray& command, int menuId)
{
    // The menu item may still show enabled from an earlier state; what
    // counts is what the rights allow now for what the command does.
    const QString pageClass = SELECTEDTAB();
    // This is the page that receives the call and may become DEF_AKT_OKNO.
    QWidget* current = m_tabs->currentWidget();
    // The route is worked out before the rights: a command the page does not take returns without
    // any rights check.
    const CommandRoute route = routeCommand(pageClass, command);
    if (route.target == CommandRoute::Target::Nothing)
        return;
    // Find on the goals page is a change of the goal: it needs the rights of one.
    if (command == "HLADAJ" && route.call.method == "ZMENA")
        menuId = MenuId::ZMENA;
    // Checks the id that may have been swapped in above: HLADAJ on W_CIEL is checked as ZMENA, so
    // a user who may find but not change gets nothing.
    if (!allowed(menuId))
        return;
    // Set before the call or the editor, so an editor opened by the command refreshes this page
    // after saving.
    if (route.recordsPage)
        aUserInfo().DEF_AKT_OKNO = current;
    switch (route.target) {
    case CommandRoute::Target::Page:
        callPage(current, route.call);
        break;
    case CommandRoute::Target::NewRecordEditor:
        // A page class without a registered editor yields an empty function, which tests false, so
        // NOVY then does nothing.
        if (const auto open = m_newRecordEditors.value(pageClass))
            open();
        break;
    case CommandRoute::Target::NewStructureNode:
        // NOVY on W_KOMPLET ends in NOVY_PR, which also checks the structure-button rights after
        // the menu rights.
        NOVY_PR();
        break;
    case CommandRoute::Target::Nothing:
        break;
    }
}

// Each shell command passes its own name and menu id; dispatch may check a different id for
// HLADAJ.
void STARTWINDOW::NOVY() { dispatch("NOVY", MenuId::NOVY); }
void STARTWINDOW::ZMENA() { dispatch("ZMENA", MenuId::ZMENA); }
void STARTWINDOW::VYMAZ() { dispatch("VYMAZ", MenuId::VYMAZ); }
void STARTWINDOW::POHLAD() { dispatch("POHLAD", MenuId::POHLAD); }
void STARTWINDOW::BTN_TLAC() { dispatch("BTN_TLAC", MenuId::BTN_TLAC); }
void STARTWINDOW::HLADAJ() { dispatch("HLADAJ", MenuId::HLADAJ); }
void STARTWINDOW::GOTOP() { dispatch("GOTOP", MenuId::GOTOP); }
void STARTWINDOW::SKIPNEXT() { dispatch("SKIPNEXT", MenuId::SKIPNEXT); }
void STARTWINDOW::SKIPPREVIOUS() { dispatch("SKIPPREVIOUS", MenuId::SKIPPREVIOUS); }
void STARTWINDOW::GOBOTTOM() { dispatch("GOBOTTOM", MenuId::GOBOTTOM); }
void STARTWINDOW::REFRESOKNA() { dispatch("REFRESOKNA", MenuId::REFRESOKNA); }

void STARTWINDOW::BTNZMENALIMITU()
{
    // Not routed and not rights-checked here: it goes to the W_ROZPOCET page whatever tab is
    // selected.
    callPage(page(QStringLiteral("W_ROZPOCET")), {"BTNZMENALIMITU"});
}

void STARTWINDOW::NAPLN_RICHEDIT_KOMPLET()
{
    // Goes to the W_KOMPLET page whatever tab is selected, so an editor's save refreshes the
    // combined text even while another tab is shown.
    callPage(page(QStringLiteral("W_KOMPLET")), {"NAPLN_RICHEDIT_KOMPLET"});
}

void STARTWINDOW::setNewRecordEditor(const QString& pageClass, EditorOpener open)
{
    // A later registration for the same class replaces the earlier opener.
    m_newRecordEditors.insert(pageClass, std::move(open));
}

void STARTWINDOW::setWindowOpener(const QByteArray& command, WindowOpener open)
{
    m_windowOpeners.insert(command, std::move(open));
}

void STARTWINDOW::setParameterEditor(ParameterEditorOpener open)
{
    m_parameterEditor = std::move(open);
}

// ------------------------------------------------------------ the structure

void STARTWINDOW::NOVY_PR()
{
    // The check is made here, before the level chooser opens. The chooser comes back through the
    // structure owner's NOVY_PR1, which opens the node editor without a further check.
    if (!structureAllowed(kNovyPr))
        return;
    pr::structure::W_PR_NOVY chooser(this, *m_program, m_structureOwner.get());
    chooser.exec();
}

void STARTWINDOW::NOVY_PR1()
{
    // No rights check here, because this is reached as the level chooser's callback after
    // NOVY_PR's check.
    openNodeEditor();
}

void STARTWINDOW::ZMENA_PR()
{
    if (!structureAllowed(kZmenaPr))
        return;
    // The mode is given to the shared node model before the editor is built on that same model;
    // the NOVY_PR1 path gives none.
    m_program->AKCIA(QStringLiteral("ZMENA"));
    openNodeEditor();
}

void STARTWINDOW::VYMAZ_PR()
{
    if (!structureAllowed(kVymazPr))
        return;
    m_program->AKCIA(QStringLiteral("VYMAZ"));
    openNodeEditor();
}

void STARTWINDOW::openNodeEditor()
{
    // Modal: exec returns only once the editor is closed. The structure owner lets the editor
    // refill the tree and the year combo after a committed change.
    pr::structure::W_PR_PROGRAM editor(this, *m_program, m_structureOwner.get());
    editor.exec();
}

void STARTWINDOW::ZMENACISLAPROGRAMU()
{
    if (!allowed(MenuId::ZMENACISLAPROGRAMU))
        return;
    // Checked as a menu command, not as a structure button.
    pr::structure::W_ZMENAPROGRAMU dialog(this, *m_program, m_structureOwner.get());
    dialog.exec();
}

// ------------------------------------------------ code lists and service

void STARTWINDOW::CISELNIK_ADRESY()
{
    // Both the rights and a registered opener are needed; without an opener the command silently
    // does nothing.
    if (allowed(MenuId::CISELNIK_ADRESY))
        if (const auto open = m_windowOpeners.value("CISELNIK_ADRESY"))
            open(this);
}

void STARTWINDOW::SERVISTLACOVAKNIZNICA()
{
    if (allowed(MenuId::SERVISTLACOVAKNIZNICA))
        if (const auto open = m_windowOpeners.value("SERVISTLACOVAKNIZNICA"))
            open(this);
}

void STARTWINDOW::openParameterEditor(const QString& family)
{
    // With no editor set, the three parameter commands do nothing even when they are allowed.
    if (m_parameterEditor)
        m_parameterEditor(family);
}

void STARTWINDOW::CISELNIK_PARAMVEX_BLOKUJ_KOMPLET()
{
    if (allowed(MenuId::CISELNIK_PARAMVEX_BLOKUJ_KOMPLET))
        openParameterEditor(QStringLiteral("BLOKUJ_KOMPLET"));
}

void STARTWINDOW::CISELNIK_PARAMVEX_BLOKUJ_MONITOR()
{
    if (allowed(MenuId::CISELNIK_PARAMVEX_BLOKUJ_MONITOR))
        openParameterEditor(QStringLiteral("BLOKUJ_MONITOR"));
}

void STARTWINDOW::CISELNIK_PARAMVEX_PR_CERPANIE_MES()
{
    if (allowed(MenuId::CISELNIK_PARAMVEX_PR_CERPANIE_MES))
        openParameterEditor(QStringLiteral("PR_CERPANIE_MES"));
}

void STARTWINDOW::KOPIAROZPOCTU()
{
    if (allowed(MenuId::KOPIAROZPOCTU))
        copyYear(this, SELECTEDTAB(), [this] { NAPLN_CMB_ROK_ROZPOCET(); });
}

bool STARTWINDOW::ZAPISDOARCHIVU()
{
    if (!allowed(MenuId::ZAPISDOARCHIVU))
        return false;
    // False comes from the rights refusal or from a failed snapshot; a declined question still
    // yields true.
    return archiveWithQuestion(this);
}

void STARTWINDOW::PRECISLOVANIE()
{
    // The && keeps renumbering from running without the rights, and only a true result from it
    // closes the window and the shell.
    if (allowed(MenuId::PRECISLOVANIE) && renumberStructure(this))
        FILEEXIT();
}

void STARTWINDOW::POVOL_BLOKUJ_STROM()
{
    if (allowed(MenuId::POVOL_BLOKUJ_STROM))
        switchStructureLock(this, *m_program, false, [this] {
            if (m_shell)
                m_shell->NAPLN_CAPTION();
        });
}

void STARTWINDOW::ZAKAZ_BLOKUJ_STROM()
{
    if (allowed(MenuId::ZAKAZ_BLOKUJ_STROM))
        switchStructureLock(this, *m_program, true, [this] {
            if (m_shell)
                m_shell->NAPLN_CAPTION();
        });
}

void STARTWINDOW::ZOBRAZPRIRUCKU()
{
    // The manual, the budget date and the database check run without any rights check here.
    showManual(this);
}

void STARTWINDOW::ZMENADATUMUROZPOCTU()
{
    pr::mainwindow::ZMENADATUMUROZPOCTU(this);
}

void STARTWINDOW::KONTROLADATABAZY()
{
    pr::core::checkDatabasesNow(this);
}

} // namespace pr::mainwindow
