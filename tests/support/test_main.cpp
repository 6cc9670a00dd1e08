// Shared entry point of the test executables: one QApplication for the
// whole run so widgets and the offscreen platform are available; the
// program's own, which survives what a window's event handler throws.
#include "platform/ui/commandguard.h"
#include "platform/ui/palette.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    pr::ui::GuardedApplication app(argc, argv);
    // The look the application sets up before its first window.
    pr::ui::useLegibleDisabledText();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
