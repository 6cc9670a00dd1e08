#pragma once
// The limits of PR_LIMIT: one row per node and year, and the year total
// (the row whose three codes are 0). Reads of the rows the limits window
// lists, of one row and of the year total; the change of one limit, the
// creation of the year total and the roll-up of positive limits into their
// subprograms and program. Rows are addressed by the year and the codes.

#include "budgetrecord/recordsql.h"
#include "platform/text/money.h"
#include "structure/nodecodes.h"

#include <QList>
#include <QString>

#include <optional>

namespace pr::budgetrecord {

struct LimitRow {
    pr::structure::NodeKey node;
    QString popis;
    QString typ;
    int rok = 0;
    pr::text::Money limit;
};

class C_PR_LIMIT {
public:
    // The rows of `year` under the selected node (its own row included,
    // the year total never), by program, subprogram and element; nullopt
    // after a failed read (shown).
    std::optional<QList<LimitRow>> rowsUnder(const pr::structure::NodeKey& selected, int year);
    // One row; an empty optional inside when there is none.
    std::optional<std::optional<LimitRow>> row(const pr::structure::NodeKey& node, int year);
    // The year total's limit (0 without the row); nullopt after a failed read.
    std::optional<pr::text::Money> yearTotal(int year);
    // The sum of the program limits (rows of type 1) of the year.
    std::optional<pr::text::Money> programLimitSum(int year);
    // Elements of the subprogram in the structure of the year; -1 after a
    // failed read (shown).
    int elementCount(int kod1, int kod2, int year);

    // The year total row (0, 0, 0, '', '0', year, 0, 0), committed.
    bool createYearTotal(int year);
    // LIMIT of one row, committed; a row that is gone is told and false.
    bool updateLimit(const pr::structure::NodeKey& node, int year, pr::text::Money limit);
    // The limit roll-up of one program, in one transaction: each subprogram
    // whose elements have positive limits gets their sum, then the program,
    // when its subprograms have positive limits, gets theirs. Element limits
    // never change. False (nothing changed) after a failure.
    bool rollUp(int program, int year);

private:
    RecordSql sql_;
};

} // namespace pr::budgetrecord
