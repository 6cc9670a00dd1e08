#include "platform/ui/palette.h"

#include <QWidget>

namespace pr::ui {

void paintRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace pr::ui
