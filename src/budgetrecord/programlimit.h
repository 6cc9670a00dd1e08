#pragma once
// The program limit of budget lines: what a program may budget in a year
// (its limit rows of type 1 in PR_LIMIT) against what its lines in the
// budget table add up to, read from the database at the moment of saving.
// A limit of 0 or none means no limit.

#include "budgetrecord/recordsql.h"
#include "platform/text/money.h"

#include <QString>

#include <optional>

namespace pr::budgetrecord {

// LIMIT of PR_LIMIT, a keyword of the embedded engine.
inline const QString kLimitColumn = QStringLiteral("[LIMIT]");

// One program whose budget would pass its limit.
struct LimitExcess {
    int program = 0;
    int year = 0;
    pr::text::Money limit;
    pr::text::Money total; // the program's budget after the change
};

class ProgramLimits {
public:
    explicit ProgramLimits(QString table);

    // The program's limit in `year` (0 without one); nullopt after a failed
    // read (shown).
    std::optional<pr::text::Money> limitOf(int program, int year);
    // The sum of the program's lines (empty owner) in `year`.
    std::optional<pr::text::Money> budgetOf(int program, int year);

    // Whether a line of `program` in `year` may hold `amount`: `lineId` is
    // the line's row as it stands in the table (a change; nullopt for a new
    // line), whose stored amount leaves the sum when it belongs to that
    // program now. The excess when the total would pass a positive limit;
    // nullopt when it would not; `failed` after a failed read (shown).
    std::optional<LimitExcess> check(int program, int year, pr::text::Money amount, std::optional<qint64> lineId,
                                     bool* failed);

private:
    QString table_;
    RecordSql sql_;
};

// The text of the limit panel: the limit, the new total and their
// difference, each right-aligned in 17 characters; the year is named when
// it is not the working year.
QString limitNotice(const LimitExcess& excess, const QString& programDescription, int workingYear);

} // namespace pr::budgetrecord
