// Builds the application's objects and wires the start window to the shell.

#include "admin/adminwindows.h"
#include "budget/reports/w_tlaclibrary.h"
#include "core/startup/application.h"
#include "core/startup/settings.h"
#include "core/shell/standardshellwindow.h"
#include "core/config/userinfo.h"
#include "core/db/spojenie.h"
#include "core/shell/windowsfonts.h"
#include "budget/data/hiddenversions.h"
#include "budget/page/w_rozpocet.h"
#include "budgetrecord/pagewiring.h"
#include "budget/pageprinting.h"
#include "combined/w_komplet.h"
#include "combined/docstorepage.h"
#include "word/documentcommand.h"
#include "goals/w_ciel.h"
#include "goals/w_ciel_dialog.h"
#include "mainwindow/screenrightsapplier.h"
#include "mainwindow/startwindow.h"
#include "texts/textkind.h"
#include "texts/w_text.h"
#include "texts/w_text_dialog.h"
#include "platform/ui/commandguard.h"
#include "platform/ui/palette.h"
#include "platform/ui/qttexts.h"

#include <QApplication>
#include <QHash>

#include <functional>

namespace {

using pr::mainwindow::STARTWINDOW;
using PageMaker = std::function<QWidget*(STARTWINDOW*)>;

// A text page: one kind of the node's texts on the common text page.
PageMaker textPage(const char* pageClass)
{
    return [pageClass](STARTWINDOW* owner) -> QWidget* {
        const pr::texts::TextKind* kind = pr::texts::kindOfPage(QString::fromLatin1(pageClass));
        return kind ? new pr::texts::W_TEXT(*kind, owner) : nullptr;
    };
}

// The twelve pages of the start window, in tab order.
QWidget* makePage(const QString& pageClass, STARTWINDOW* owner)
{
    static const QHash<QString, PageMaker> makers = {
        {QStringLiteral("W_KOMPLET"),
         [](STARTWINDOW* o) -> QWidget* {
             auto* page = new pr::combined::W_KOMPLET(o);
             page->setDocumentCommand(&pr::word::runDocumentCommand);
             return page;
         }},
        {QStringLiteral("W_VIZIA"), textPage("W_VIZIA")},
        {QStringLiteral("W_POSLANIE"), textPage("W_POSLANIE")},
        {QStringLiteral("W_ZAMER"), textPage("W_ZAMER")},
        {QStringLiteral("W_CIEL"), [](STARTWINDOW* o) -> QWidget* { return new pr::goals::W_CIEL(o); }},
        {QStringLiteral("W_KOMENTAR_MONITOR"), textPage("W_KOMENTAR_MONITOR")},
        {QStringLiteral("W_KOMENTAR"), textPage("W_KOMENTAR")},
        {QStringLiteral("W_ZODPOVEDNY"), textPage("W_ZODPOVEDNY")},
        {QStringLiteral("W_ROZPOCET"),
         [](STARTWINDOW* o) -> QWidget* {
             auto* budget = new pr::budget::W_ROZPOCET(o);
             pr::budget::connectPageReports(*budget);
             return budget;
         }},
        {QStringLiteral("W_KOMENTAR_ROZ"), textPage("W_KOMENTAR_ROZ")},
        {QStringLiteral("W_KOMENTAR_PLNENIE"), textPage("W_KOMENTAR_PLNENIE")},
        {QStringLiteral("W_DOKUMENT"), [](STARTWINDOW* o) -> QWidget* { return new pr::combined::W_DOKUMENT(o); }},
    };
    const auto it = makers.constFind(pageClass);
    return it == makers.cend() ? nullptr : (*it)(owner);
}

} // namespace

int main(int argc, char** argv)
{
    pr::ui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("progrozpocet"));
    QApplication::setApplicationVersion(pr::core::kVersion);
    pr::core::installWindowsFonts();
    pr::ui::useLegibleDisabledText();
    pr::ui::installSlovakQtTexts();
    // The hidden-versions table is a session table: a reconnect loses it.
    pr::core::setSessionRenewedHandler(&pr::budget::resetHiddenVersions);
    // A command that threw leaves nothing of its writes behind.
    pr::ui::setFailureCleanup(&pr::core::dropPendingWork);

    pr::core::Application application([](pr::core::STANDARDSHELLWINDOW* shell) {
        auto applyRights = [shell](const QString& what) {
            if (auto* w = qobject_cast<pr::mainwindow::STARTWINDOW*>(pr::core::aUserInfo().DEF_STARTWINDOW.data()))
                pr::mainwindow::applyScreenRights(*w, *shell, what);
        };
        auto pages = [](const QString& pageClass, pr::mainwindow::STARTWINDOW* owner) -> QWidget* {
            return makePage(pageClass, owner);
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
        // The budget page opens the record dialog and the limits window of the budget records.
        if (auto* budget = qobject_cast<pr::budget::W_ROZPOCET*>(window->page(QStringLiteral("W_ROZPOCET")))) {
            budget->setRecordOpener(&pr::budgetrecord::openRecordDialog);
            budget->setLimitsOpener(&pr::budgetrecord::openLimitsWindow);
        }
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
