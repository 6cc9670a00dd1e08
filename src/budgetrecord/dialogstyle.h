#pragma once
// The look the budget record and limit dialogs share: their bold captions
// and fields, and the library's standard colours 5 and 7.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace pr::budgetrecord::style {

inline const QColor kColour5(255, 255, 225);
inline const QColor kColour7(255, 255, 255);
inline const QColor kReadOnlyField(230, 237, 247);

inline QFont boldSans(int points)
{
    QFont f(QStringLiteral("Microsoft Sans Serif"), points);
    f.setBold(true);
    return f;
}

// A caption's text colour; its background stays the panel's.
inline void paintText(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

} // namespace pr::budgetrecord::style
