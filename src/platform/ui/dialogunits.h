#pragma once
// Dialog units, the measure the system's windows were laid out in: a
// horizontal unit is a quarter of the average character width of the
// window's font, a vertical one an eighth of its height. Sizes given in
// them keep the proportions of the layout whatever font the screen uses.

class QWidget;

namespace pr::ui {

// `units` horizontal dialog units of `widget`'s window, in pixels.
int dialogUnitsX(const QWidget* widget, int units);

// Gives `widget` the width of `units` horizontal dialog units of its window.
void setWidthInDialogUnits(QWidget* widget, int units);

} // namespace pr::ui
