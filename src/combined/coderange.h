#pragma once
// The seven-character node codes of a node's subtree as one range of text:
// from the node's own code up to the code of the next node of its level
// (blanks sort before digits), so that an index on the code column finds a
// node's rows among all others. The range is only the way in: the reads
// keep their exact tests of the code's parts beside it.

#include "platform/sql/sqlerror.h"

#include <QString>

namespace pr::combined {

struct CodeRange {
    QString from;
    QString to;   // empty: up to the end

    // The subtree of the node (a zero subprogram or element: everything below).
    static CodeRange of(int kod1, int kod2, int kod3);

    // " and <column>>=? [and <column><?]" with its values.
    void appendTo(QString& sql, pr::sql::SqlParams& params, const QString& column) const;
};

} // namespace pr::combined
