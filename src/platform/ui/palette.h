#pragma once
// Colours of the windows' controls: one role of a widget's palette, the
// background filled, as the dialogs give their panels and captions.

#include <QColor>
#include <QPalette>

class QWidget;

namespace pr::ui {

void paintRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

} // namespace pr::ui
