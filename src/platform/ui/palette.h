#pragma once
// Colours of the windows' controls: one role of a widget's palette, the
// background filled, as the dialogs give their panels and captions;
// disabled texts stay legible on the new colour.

#include <QColor>
#include <QPalette>

class QWidget;

namespace pr::ui {

void paintRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// Contrast of two colours as the accessibility guidelines define it
// (1 for the same luminance up to 21 for black on white).
double contrastRatio(const QColor& a, const QColor& b);

// Disabled texts of `palette` in a grey dark enough to read on the
// palette's own window, button and base colours (at least 3.5:1), yet
// lighter than enabled black where the backgrounds allow.
void keepDisabledTextLegible(QPalette& palette);

// The application's palette with legible disabled texts, every other colour
// of the system's palette kept. Set once before the first window; windows
// that colour their own backgrounds go through paintRole, which keeps the
// rule for their colours.
void useLegibleDisabledText();

} // namespace pr::ui
