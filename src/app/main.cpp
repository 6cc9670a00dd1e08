// Builds the application's objects and wires the start window to the shell.

#include "core/application.h"
#include "core/settings.h"
#include "core/standardshellwindow.h"
#include "core/windowsfonts.h"
#include "mainwindow/startwindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("progrozpocet"));
    QApplication::setApplicationVersion(pr::core::kVersion);
    pr::core::installWindowsFonts();

    pr::core::Application application([](pr::core::STANDARDSHELLWINDOW* shell) {
        auto* window = new pr::mainwindow::STARTWINDOW(shell);
        window->setInfoText(&pr::core::INFO);
        return window;
    });
    return application.START(app);
}
