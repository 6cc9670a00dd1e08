#include "platform/ui/dialogunits.h"

#include <QFontMetrics>
#include <QWidget>

namespace pr::ui {

int dialogUnitsX(const QWidget* widget, int units)
{
    // The average width as Windows takes it: the 52 letters of the alphabet,
    // rounded to the nearest pixel.
    const QFontMetrics metrics(widget->window()->font());
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int average = (letters / 26 + 1) / 2;
    return (units * average + 2) / 4;
}

void setWidthInDialogUnits(QWidget* widget, int units)
{
    widget->setFixedWidth(dialogUnitsX(widget, units));
}

} // namespace pr::ui
