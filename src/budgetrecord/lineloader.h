#pragma once
// Reading one budget line for the record dialog: the line by its ID, and in
// three-year mode its copies in the second and third working year (the
// same line, found by its fields, with an empty owner).

#include "budgetrecord/budgetline.h"
#include "budgetrecord/recordsql.h"

#include <QString>

#include <optional>

namespace pr::budgetrecord {

struct LoadedLine {
    enum class State { Failed, Missing, Found };
    State state = State::Failed;
    // The fields as the dialog shows them: codes trimmed, kind as its entry,
    // no EK ("000000") and no source ("0000") as empty.
    BudgetLine line;
    pr::text::Money rs;
    // The classification codes as stored (untrimmed), for the look-ups of
    // their texts.
    QString storedHs;
    QString storedPol;
    QString storedFk;
    QString storedZdroj;
};

// The copy of a line in a later working year.
struct LineCopy {
    qint64 id = 0;
    pr::text::Money ru;
};

class LineLoader {
public:
    explicit LineLoader(QString table);

    // The line with that ID (any year); Failed after a failed read (shown).
    LoadedLine read(qint64 id);
    // The line's amount when it is a line of `year`; 0 otherwise or after a
    // failed read.
    pr::text::Money amountIn(qint64 id, int year);
    // The copy of `line` in `year`: the first line with the same node,
    // classifications, kind, text and organisation, and an empty owner;
    // nullopt when there is none or the read failed (shown).
    std::optional<LineCopy> copyIn(const BudgetLine& line, int year);

private:
    QString table_;
    RecordSql sql_;
};

} // namespace pr::budgetrecord
