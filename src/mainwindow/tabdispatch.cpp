/*
 * Maps a tab page's class name onto one of six kinds, and each of the two tables answers by that
 * kind: pageFillCalls lists the methods a page receives when it must show the current node again,
 * and routeCommand says where each shell command goes for it. A class name that matches none of
 * the listed pages becomes Kind::Unknown, which receives no fill calls and a Nothing route for
 * every command. Both functions depend only on their arguments.
 */
#include "mainwindow/tabdispatch.h"

namespace pr::mainwindow {

namespace {

enum class Kind { Unknown, Goals, TextWithoutView, Text, Budget, Document, Komplet };

// The comparison is exact and case-sensitive, so "w_ciel" is Unknown rather than Goals.
Kind kindOf(const QString& page)
{
    if (page == u"W_CIEL")
        return Kind::Goals;
    if (page == u"W_VIZIA" || page == u"W_POSLANIE")
        return Kind::TextWithoutView;
    if (page == u"W_ZAMER" || page == u"W_KOMENTAR" || page == u"W_ZODPOVEDNY" || page == u"W_KOMENTAR_ROZ"
        || page == u"W_KOMENTAR_MONITOR" || page == u"W_KOMENTAR_PLNENIE")
        return Kind::Text;
    if (page == u"W_ROZPOCET")
        return Kind::Budget;
    if (page == u"W_DOKUMENT")
        return Kind::Document;
    if (page == u"W_KOMPLET")
        return Kind::Komplet;
    return Kind::Unknown;
}

// Marked with budgetFillArguments so the budget page receives its two arguments; both the budget
// fill and its REFRESOKNA route use this same call.
const PageCall kBudgetFill{"NAPLNDATALISTWIEW", true};

// A plain page call without the budget arguments; recordsPage stays false unless the caller asks
// for it.
CommandRoute toPage(const QByteArray& method, bool recordsPage = false)
{
    return {CommandRoute::Target::Page, {method, false}, recordsPage};
}

bool isNavigation(const QByteArray& command)
{
    return command == "GOTOP" || command == "SKIPNEXT" || command == "SKIPPREVIOUS" || command == "GOBOTTOM";
}

bool isRecordCommand(const QByteArray& command)
{
    return command == "ZMENA" || command == "VYMAZ" || command == "POHLAD";
}

} // namespace

QList<PageCall> pageFillCalls(const QString& pageClass, PageFill occasion, bool noNode)
{
    switch (kindOf(pageClass)) {
    case Kind::Goals:
        return {{"REFRESOKNA"}};
    case Kind::TextWithoutView:
    case Kind::Text:
    case Kind::Document:
        return {{"NAPLNBBROWSER"}};
    case Kind::Budget:
        return {kBudgetFill};
    // Komplet is the only kind whose fill depends on the occasion. With no node selected (codes
    // all 0), a tab change gets NAPLN_RICHEDIT_KOMPLET_PROGRAM instead of NAPLN_RICHEDIT_KOMPLET,
    // and a year change adds EXISTUJESUBOR after that call. A node selection always gets the node
    // version.
    case Kind::Komplet: {
        const PageCall program{"NAPLN_RICHEDIT_KOMPLET_PROGRAM"};
        const PageCall node{"NAPLN_RICHEDIT_KOMPLET"};
        switch (occasion) {
        case PageFill::NodeSelected:
            return {node};
        case PageFill::TabChange:
            return {noNode ? program : node};
        case PageFill::YearChanged:
            return {noNode ? program : node, PageCall{"EXISTUJESUBOR"}};
        }
        // Reached only by a PageFill value outside the three named ones.
        return {};
    }
    case Kind::Unknown:
        break;
    }
    return {};
}

CommandRoute routeCommand(const QString& pageClass, const QByteArray& command)
{
    const Kind kind = kindOf(pageClass);
    const bool text = kind == Kind::Text || kind == Kind::TextWithoutView;

    if (command == "NOVY") {
        // A new goal or text record is opened by the start window's registered editor, with the
        // page recorded first so the editor can refresh it after saving.
        if (kind == Kind::Goals || text)
            return {CommandRoute::Target::NewRecordEditor, {}, true};
        if (kind == Kind::Budget)
            return toPage("NOVY");
        if (kind == Kind::Komplet)
            return {CommandRoute::Target::NewStructureNode, {}, false};
        return {};
    }
    if (isRecordCommand(command)) {
        // Vision and mission have no view.
        if (kind == Kind::Goals || kind == Kind::Text || (kind == Kind::TextWithoutView && command != "POHLAD"))
            return toPage(command, true);
        // The budget page takes the record commands itself, so it is not recorded as DEF_AKT_OKNO.
        if (kind == Kind::Budget)
            return toPage(command);
        return {};
    }
    if (command == "HLADAJ") {
        // Find on the goals page opens the current goal for a change.
        if (kind == Kind::Goals)
            return toPage("ZMENA", true);
        if (kind == Kind::Budget)
            return toPage("HLADAJ");
        return {};
    }
    if (command == "BTN_TLAC")
        return kind == Kind::Budget ? toPage("TLAC") : CommandRoute{};
    if (command == "REFRESOKNA") {
        if (kind == Kind::Budget)
            return {CommandRoute::Target::Page, kBudgetFill, false};
        if (kind == Kind::Goals || text || kind == Kind::Document)
            return toPage("REFRESOKNA");
        return {};
    }
    if (isNavigation(command)) {
        // The text pages move their list too; the budget page's moves carry a B.
        if (kind == Kind::Goals || text)
            return toPage(command);
        if (kind == Kind::Budget)
            return toPage("B" + command);
        return {};
    }
    // Any command outside the listed set gets the default Nothing route.
    return {};
}

} // namespace pr::mainwindow
