// Builds the application's objects and wires the start window to the shell.

#include "admin/adminwindows.h"
#include "budget/reports/w_tlaclibrary.h"
#include "core/startup/application.h"
#include "core/startup/settings.h"
#include "core/shell/standardshellwindow.h"
#include "core/config/userinfo.h"
#include "core/shell/windowsfonts.h"
#include "budget/page/w_rozpocet.h"
#include "budget/pageprinting.h"
#include "goals/w_ciel.h"
#include "goals/w_ciel_dialog.h"
#include "mainwindow/screenrightsapplier.h"
#include "mainwindow/startwindow.h"
#include "texts/textkind.h"
#include "texts/w_text.h"
#include "texts/w_text_dialog.h"
#include "platform/ui/palette.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("progrozpocet"));
    QApplication::setApplicationVersion(pr::core::kVersion);
    pr::core::installWindowsFonts();
    pr::ui::useLegibleDisabledText();

    pr::core::Application application([](pr::core::STANDARDSHELLWINDOW* shell) {
        auto applyRights = [shell](const QString& what) {
            if (auto* w = qobject_cast<pr::mainwindow::STARTWINDOW*>(pr::core::aUserInfo().DEF_STARTWINDOW.data()))
                pr::mainwindow::applyScreenRights(*w, *shell, what);
        };
        // The pages of the subsystems built so far; the others stay empty.
        auto pages = [](const QString& pageClass, pr::mainwindow::STARTWINDOW* owner) -> QWidget* {
            if (pageClass == QLatin1String("W_CIEL"))
                return new pr::goals::W_CIEL(owner);
            if (pageClass == QLatin1String("W_ROZPOCET")) {
                auto* budget = new pr::budget::W_ROZPOCET(owner);
                pr::budget::connectPageReports(*budget);
                return budget;
            }
            if (const pr::texts::TextKind* kind = pr::texts::kindOfPage(pageClass))
                return new pr::texts::W_TEXT(*kind, owner);
            return nullptr;
        };
        auto* window = new pr::mainwindow::STARTWINDOW(shell, pages, applyRights);
        window->setNewRecordEditor(QStringLiteral("W_CIEL"), [] {
            pr::goals::W_CIEL_DIALOG::open(QString(), QStringLiteral("NOVY"));
        });
        for (const pr::texts::TextKind* kind : pr::texts::allKinds()) {
            window->setNewRecordEditor(kind->pageName(), [window, kind] {
                pr::texts::W_TEXT_DIALOG::open(*kind, QString(), QStringLiteral("NOVY"), window->page(kind->pageName()));
            });
        }
        window->setInfoText(&pr::core::INFO);
        pr::admin::connectAdministration(*window);
        // Servis / Tlačová knižnica: the print library's maintenance mode.
        window->setWindowOpener("SERVISTLACOVAKNIZNICA", [](pr::mainwindow::STARTWINDOW* owner) {
            pr::budget::PrintLibraryOwner handle{[owner](const QString& path) { owner->E_UMIESTNENIE(path); }, {}};
            pr::budget::W_TLACLIBRARY library(owner, handle, QStringLiteral("Servis"));
            library.exec();
        });
        return window;
    });
    return application.START(app);
}
