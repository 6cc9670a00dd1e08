/*
 * Pads to a fixed width with a repeated fill text: RIGHTJUSTIFY("7", 3, u"0") gives "007", while
 * the fill "ab" would give "abab7", five characters.
 */
#include "platform/text/justify.h"

namespace pr::text {

namespace {

QString padding(qsizetype length, int width, QStringView fill)
{
    if (fill.isEmpty())
        fill = u" ";
    return fill.toString().repeated(width - length);
}

} // namespace

QString RIGHTJUSTIFY(QStringView text, int width, QStringView fill)
{
    width = qMax(0, width);
    // Width 0 gives the empty text; a longer text keeps its first width characters.
    if (text.size() >= width)
        return text.left(width).toString();
    return padding(text.size(), width, fill).append(text);
}

QString LEFTJUSTIFY(QStringView text, int width, QStringView fill)
{
    width = qMax(0, width);
    if (text.size() >= width)
        return text.left(width).toString();
    return text.toString().append(padding(text.size(), width, fill));
}

} // namespace pr::text
