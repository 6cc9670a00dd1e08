#pragma once
// The tab-page protocol of the start window as two tables: what a page is
// asked to do when it has to show the current node again (the page fill),
// and where each record, find, print, refresh and navigation command of the
// shell goes for the page on the selected tab (the dispatch). Pages are
// known only by their class name and answer by method name, so a page of a
// later subsystem plugs in by having slots of those names.

#include <QByteArray>
#include <QList>
#include <QString>

namespace pr::mainwindow {

// Why the page on the selected tab is filled.
enum class PageFill {
    TabChange,     // its tab was selected
    NodeSelected,  // a node was selected in the tree
    YearChanged,   // the working year changed
};

// One method of a page. The budget page's fill takes two arguments: the
// line to stand on (none) and the caller "StartWindow".
struct PageCall {
    QByteArray method;
    bool budgetFillArguments = false;

    bool operator==(const PageCall&) const = default;
};

// The calls a page receives for a page fill, in order; `noNode` when no node
// is selected (DEF_KOD1..3 all 0). Unknown pages receive nothing.
QList<PageCall> pageFillCalls(const QString& pageClass, PageFill occasion, bool noNode);

// Where a shell command goes for the selected page.
struct CommandRoute {
    enum class Target {
        Nothing,          // the page does not take the command
        Page,             // `call` on the page
        NewRecordEditor,  // the start window opens the page's editor in mode "NOVY"
        NewStructureNode, // the start window's NOVY_PR (the level chooser)
    };
    Target target = Target::Nothing;
    PageCall call;
    // The page becomes DEF_AKT_OKNO before anything is sent or opened, so the
    // editor the command opens refreshes it after saving.
    bool recordsPage = false;

    bool operator==(const CommandRoute&) const = default;
};

// The route of `command` (NOVY, ZMENA, VYMAZ, POHLAD, HLADAJ, BTN_TLAC,
// REFRESOKNA, GOTOP, SKIPNEXT, SKIPPREVIOUS, GOBOTTOM) for `pageClass`.
CommandRoute routeCommand(const QString& pageClass, const QByteArray& command);

} // namespace pr::mainwindow
