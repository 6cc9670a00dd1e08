/*
 * Creates, once per process, the headless GUI application that the text-measuring targets need.
 */
#include "fuzzsupport.h"

#include <QGuiApplication>

namespace pr::fuzz {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps argc and argv for the application's lifetime, so they are static.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace pr::fuzz
