/*
 * Sets palette colours for single widgets and for the whole application, measuring contrast by
 * relative luminance. paintRole and useLegibleDisabledText both pass their palette through
 * keepDisabledTextLegible, which darkens one grey until it reads on every disabled background.
 */
#include "platform/ui/palette.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace pr::ui {

void paintRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(role, colour);
    // Only background roles can spoil the disabled text's contrast, so only they pick the grey
    // again.
    if (role == QPalette::Window || role == QPalette::Base || role == QPalette::Button)
        keepDisabledTextLegible(p);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

namespace {

double channel(double value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 terms keep pure black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void keepDisabledTextLegible(QPalette& p)
{
    const QColor backgrounds[] = {p.color(QPalette::Disabled, QPalette::Window),
                                  p.color(QPalette::Disabled, QPalette::Button),
                                  p.color(QPalette::Disabled, QPalette::Base)};
    const auto worst = [&](const QColor& text) {
        double ratio = 21;
        for (const QColor& b : backgrounds)
            ratio = std::min(ratio, contrastRatio(text, b));
        return ratio;
    };
    QColor grey(100, 100, 100);
    // Each step divides the brightness by 1.15 until the worst of the three contrasts reaches 3.5
    // or the grey is black, which also ends the loop when the backgrounds are too dark for any
    // grey to reach 3.5.
    while (worst(grey) < 3.5 && grey.value() > 0)
        grey = grey.darker(115);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, grey);
}

void useLegibleDisabledText()
{
    QPalette p = QApplication::palette();
    keepDisabledTextLegible(p);
    QApplication::setPalette(p);
}

} // namespace pr::ui
