#include "combined/coderange.h"

namespace pr::combined {

namespace {

// The leading parts of a node's code that its subtree shares: the program in
// three characters, then subprogram and element in two.
QString prefixOf(int kod1, int kod2, int kod3)
{
    QString prefix = QStringLiteral("%1").arg(kod1, 3);
    if (kod2 > 0) {
        prefix += QStringLiteral("%1").arg(kod2, 2);
        if (kod3 > 0)
            prefix += QStringLiteral("%1").arg(kod3, 2);
    }
    return prefix;
}

} // namespace

CodeRange CodeRange::of(int kod1, int kod2, int kod3)
{
    if (kod2 <= 0)
        kod3 = 0;
    CodeRange range{prefixOf(kod1, kod2, kod3), {}};
    // The next node of the same level, or of the level above when the
    // numbers of this one are used up.
    if (kod3 > 0 && kod3 < 99)
        range.to = prefixOf(kod1, kod2, kod3 + 1);
    else if (kod2 > 0 && kod2 < 99)
        range.to = prefixOf(kod1, kod2 + 1, 0);
    else if (kod1 < 999)
        range.to = prefixOf(kod1 + 1, 0, 0);
    return range;
}

void CodeRange::appendTo(QString& sql, pr::sql::SqlParams& params, const QString& column) const
{
    sql += QStringLiteral(" and %1>=?").arg(column);
    params << from;
    if (!to.isEmpty()) {
        sql += QStringLiteral(" and %1<?").arg(column);
        params << to;
    }
}

} // namespace pr::combined
