#pragma once
// The start window's maintenance and service commands of the shell menu:
// copy of the year, archive snapshot, renumbering, the structure lock and
// the user manual. Each asks its questions, runs one operation of the
// program structure and reports the outcome; the operations themselves
// check that the user may run them.

#include <QString>

#include <functional>

class QWidget;

namespace pr::structure { class C_PR_PROGRAM; }

namespace pr::mainwindow {

// Archive snapshot after the question with today's date. True also when the
// user declined (nothing done); false only when the snapshot failed.
bool archiveWithQuestion(QWidget* owner);

// Copy of the working year into the next. On the budget tab the concept
// budget's lines are copied instead. `refillYears` runs after a committed
// structure copy so the new year can be chosen.
void copyYear(QWidget* owner, const QString& selectedTab, const std::function<void()>& refillYears);

// Renumbering of the structure after two questions and a snapshot. True when
// it was committed: the caller then ends the program.
bool renumberStructure(QWidget* owner);

// Unlocks (lock false) or locks the program structure after two questions,
// then reads the flag back into DEF_BLOKUJ_STROM and refreshes the shell's
// caption before the final box. The screen follows at the next application
// of the rights.
void switchStructureLock(QWidget* owner, pr::structure::C_PR_PROGRAM& model, bool lock,
                         const std::function<void()>& refreshCaption);

// Opens <base>\PR\DOC\Prirucka.doc in the desktop's word processor.
void showManual(QWidget* owner);

} // namespace pr::mainwindow
