/*
 * Builds the two code texts of a node key from fixed-width number parts, reads a tree code back
 * into numbers, and checks which level and which numbers a key may have.
 */
#include "structure/nodecodes.h"

#include "platform/text/justify.h"

namespace pr::structure {

std::optional<QString> codePart(int value, int width, bool zeroAsBlanks)
{
    // Only the node code asks for blanks: (5,12,0) gives "  5", "12" and "  ", which join to "
    // 512  ".
    if (value == 0 && zeroAsBlanks)
        return QString(width, QLatin1Char(' '));
    const QString text = QString::number(value);
    // Any part too wide makes the whole code nullopt. Examples are 1000 as a program (four
    // characters in three places) or -10 in a two-place part.
    if (text.size() > width)
        return std::nullopt;
    return pr::text::RIGHTJUSTIFY(text, width);
}

std::optional<QString> treeCodeOf(int kod1, int kod2, int kod3)
{
    const auto a = codePart(kod1, 3);
    const auto b = codePart(kod2, 3);
    const auto c = codePart(kod3, 3);
    if (!a || !b || !c)
        return std::nullopt;
    return *a + *b + *c;
}

std::optional<QString> nodeCodeOf(int kod1, int kod2, int kod3)
{
    const auto a = codePart(kod1, 3);
    const auto b = codePart(kod2, 2, true);
    const auto c = codePart(kod3, 2, true);
    if (!a || !b || !c)
        return std::nullopt;
    return *a + *b + *c;
}

NodeKey keyOfTreeCode(QStringView treeCode)
{
    const auto part = [treeCode](qsizetype from) {
        // A code shorter than nine characters gives empty trailing parts, and those also read as
        // 0.
        return treeCode.mid(from, 3).trimmed().toInt();   // 0 when no number
    };
    return {part(0), part(3), part(6)};
}

QString levelOf(int kod1, int kod2, int kod3)
{
    if (kod1 == 0)
        return {};
    // A key with an element but no subprogram, such as (5,0,3), has no level.
    if (kod2 == 0)
        return kod3 == 0 ? QStringLiteral("1") : QString();
    return kod3 == 0 ? QStringLiteral("2") : QStringLiteral("3");
}

QString nodeNumbersProblem(int kod1, int kod2, int kod3)
{
    if (kod1 < 1 || kod1 > kMaxProgram)
        return QStringLiteral("Číslo programu musí byť od 1 do 999.");
    if (kod2 < 0 || kod2 > kMaxSubprogram)
        return QStringLiteral("Číslo podprogramu musí byť od 1 do 99.");
    if (kod3 < 0 || kod3 > kMaxElement)
        return QStringLiteral("Číslo prvku musí byť od 1 do 99.");
    if (kod2 == 0 && kod3 != 0)
        return QStringLiteral("Prvok musí patriť do podprogramu.");
    return {};
}

} // namespace pr::structure
