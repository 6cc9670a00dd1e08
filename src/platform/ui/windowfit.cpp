#include "platform/ui/windowfit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace pr::ui {

namespace {

// Icon, close, maximise and minimise buttons and the frame's margins, as
// the usual window managers draw them.
constexpr int kTitleBarChrome = 140;

} // namespace

int titleBarWidth(const QWidget* window)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(window->windowTitle()) + kTitleBarChrome;
    // A caption naming a long path must not push the window off the screen.
    const QScreen* screen = window->screen();
    return screen ? std::min(width, screen->availableGeometry().width() * 9 / 10) : width;
}

void widenToTitle(QWidget* window)
{
    const int needed = titleBarWidth(window);
    window->setMinimumWidth(std::max(window->minimumWidth(), needed));
    if (window->width() < needed)
        window->resize(needed, window->height());
}

} // namespace pr::ui
