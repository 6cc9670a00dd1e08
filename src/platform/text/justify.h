#pragma once
// Fixed-width padding as the system's own text helpers do it: node codes,
// account numbers and report columns rely on these exact widths.

#include <QString>
#include <QStringView>

namespace pr::text {

// A text longer than width is cut to its first width characters. Otherwise
// the fill text is repeated (width - length) times, whole even when it is
// longer than one character, and put in front (RIGHTJUSTIFY) or behind
// (LEFTJUSTIFY). An empty fill counts as one blank; a negative width as 0.
QString RIGHTJUSTIFY(QStringView text, int width, QStringView fill = u" ");
QString LEFTJUSTIFY(QStringView text, int width, QStringView fill = u" ");

} // namespace pr::text
