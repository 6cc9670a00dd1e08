// Builds the application's objects and wires the start window to the shell.

#include "core/startup/application.h"
#include "core/startup/settings.h"
#include "core/shell/standardshellwindow.h"
#include "core/config/userinfo.h"
#include "core/shell/windowsfonts.h"
#include "budget/page/w_rozpocet.h"
#include "budgetrecord/pagewiring.h"
#include "goals/w_ciel.h"
#include "goals/w_ciel_dialog.h"
#include "mainwindow/screenrightsapplier.h"
#include "mainwindow/startwindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("progrozpocet"));
    QApplication::setApplicationVersion(pr::core::kVersion);
    pr::core::installWindowsFonts();

    pr::core::Application application([](pr::core::STANDARDSHELLWINDOW* shell) {
        auto applyRights = [shell](const QString& what) {
            if (auto* w = qobject_cast<pr::mainwindow::STARTWINDOW*>(pr::core::aUserInfo().DEF_STARTWINDOW.data()))
                pr::mainwindow::applyScreenRights(*w, *shell, what);
        };
        // The pages of the subsystems built so far; the others stay empty.
        auto pages = [](const QString& pageClass, pr::mainwindow::STARTWINDOW* owner) -> QWidget* {
            if (pageClass == QLatin1String("W_CIEL"))
                return new pr::goals::W_CIEL(owner);
            if (pageClass == QLatin1String("W_ROZPOCET"))
                return new pr::budget::W_ROZPOCET(owner);
            return nullptr;
        };
        auto* window = new pr::mainwindow::STARTWINDOW(shell, pages, applyRights);
        window->setNewRecordEditor(QStringLiteral("W_CIEL"), [] {
            pr::goals::W_CIEL_DIALOG::open(QString(), QStringLiteral("NOVY"));
        });
        window->setInfoText(&pr::core::INFO);
        // The budget page opens the record dialog and the limits window of the budget records.
        if (auto* budget = qobject_cast<pr::budget::W_ROZPOCET*>(window->page(QStringLiteral("W_ROZPOCET")))) {
            budget->setRecordOpener(&pr::budgetrecord::openRecordDialog);
            budget->setLimitsOpener(&pr::budgetrecord::openLimitsWindow);
        }
        return window;
    });
    return application.START(app);
}
