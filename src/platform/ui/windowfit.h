#pragma once
// Sizes a window so that the texts it shows are not cut.

class QWidget;

namespace pr::ui {

// The width a title bar needs to show `window`'s whole caption: the caption
// in a bold face of the application font, the window's icon and the frame's
// three buttons; never more than nine tenths of its screen.
int titleBarWidth(const QWidget* window);

// Widens the window (and its minimum width) to titleBarWidth when narrower.
void widenToTitle(QWidget* window);

} // namespace pr::ui
