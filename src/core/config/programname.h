#pragma once
// The program's own name, as the caption, the trees' roots, the report
// titles and the menus show it.

#include <QString>

// A literal, so that tables of texts built at compile time can join it.
#define PR_PROGRAM_NAME "Programový rozpočet"

namespace pr::core {

// A function rather than a global: other files' constants are built from it
// before main runs.
inline QString programName()
{
    return QStringLiteral(PR_PROGRAM_NAME);
}

} // namespace pr::core
