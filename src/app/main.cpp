// Builds the application's objects and wires the start window to the shell.

#include "core/application.h"
#include "core/settings.h"
#include "core/standardshellwindow.h"
#include "core/windowsfonts.h"
#include "core/userinfo.h"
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
        auto* window = new pr::mainwindow::STARTWINDOW(shell, {}, applyRights);
        window->setInfoText(&pr::core::INFO);
        return window;
    });
    return application.START(app);
}
