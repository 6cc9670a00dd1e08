#pragma once
// What the record editors of the tab pages share (the goal, indicator and
// monitoring dialogs and the text editors): the mode names, the form set-up,
// the place of a new row, the rights checked again at saving, the commit of a
// save and the calls that follow it, and the modeless editors' place in the
// shell.

#include "mainwindow/screenrights.h"
#include "platform/ui/fieldinput.h"
#include "structure/nodecodes.h"

#include <QString>

#include <memory>

class QComboBox;
class QObject;
class QWidget;

namespace pr::mainwindow::editors {

inline const QString kNew = QStringLiteral("NOVY");
inline const QString kChange = QStringLiteral("ZMENA");
inline const QString kDelete = QStringLiteral("VYMAZ");
inline const QString kView = QStringLiteral("POHLAD");

// The form of a .ui file, set up on its window; its line edits refuse what
// the database cannot store and say why.
template <class Form, class Window>
std::unique_ptr<Form> setUpForm(Window* window)
{
    auto form = std::make_unique<Form>();
    form->setupUi(window);
    pr::ui::guardTextInput(window);
    return form;
}

// The node and year a new row is written for: the start window's node model
// when there is a start window, else the selected node and working year of
// the settings.
struct NewRowPlace {
    pr::structure::NodeKey node;
    int year = 0;
};
NewRowPlace newRowPlace();

// The settings of the moment for `page` of `node` in `year`.
RightsInput rightsFor(const pr::structure::NodeKey& node, int year, const QString& page);

// What decides a save of an editor that was opened on `page` of `node` in
// `year` with the rights `opened`: the settings of the moment for that node
// and year, with the node's own access kind rather than that of the node the
// tree shows now, the grants and locks of the opening when the screen shows
// another year, and the year's program and monitoring locks as the
// parameter table holds them now.
RightsInput rightsAtSave(const pr::structure::NodeKey& node, int year, const QString& page,
                         const RightsInput& opened);

// Why `in` does not allow writing a row of a page, told of `thing` ("cieľ",
// "text") and `things` ("Ciele", "Texty") of the year; empty when it does.
QString editRefusal(const RightsInput& in, int year, const QString& thing, const QString& things);

// Why a row of `month` of a monthly kind (a monitored value, a monthly
// comment) may not be written with `in` now; empty when it may. Read-only
// users never write; an administrator writes any month, other users only the
// current monitoring month, not while monitoring is locked and not on a node
// they may only read. `thing` names the row ("hodnotenie", "komentár").
QString monthlyRefusal(const RightsInput& in, int month, int currentMonth, const QString& thing);

// A per-year flag of the parameter table as it is now ("BLOKUJ_KOMPLET_2024"):
// "A" sets it, another value clears it, a missing one leaves `otherwise`;
// one that cannot be read is set (the failure is shown).
bool parameterFlag(const QString& key, bool otherwise);

// The months "01" .. "12" with their numbers as the items' data.
void fillMonths(QComboBox* combo);

// A window opened to delete its row says so in its caption: its "Zápis"
// deletes without a further question.
void showDeleteMode(QWidget* window, const QString& mode);

// Commits the save; a refused commit is shown, rolled back and false.
bool commitSave();

// After a committed save: the owner's REFRESOKNA and the start window's
// NAPLN_RICHEDIT_KOMPLET, each when the window has it.
void announceSave(QObject* owner);

// Makes a modeless editor a child of the shell (DEF_SHELL) and shows it: in
// its MDI area when it is the program's shell, else a window of its own. The
// editor is deleted when it closes.
void showModeless(QWidget* editor);
// Closes a modeless editor together with its MDI frame.
void closeModeless(QWidget* editor);
// The parent a modeless editor is made with before showModeless.
QWidget* modelessParent();

} // namespace pr::mainwindow::editors
