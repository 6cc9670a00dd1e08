#pragma once
// The look-ups of one budget line in the budget table before it is written
// or when it is opened for Change: the duplicate check, the newest version
// of a line before a New, and the later-version check. All compare the
// line's identity: year, cost centre, analytics, text, the four FK parts,
// EK, source, organisation and the node, among lines with an empty owner
// (in the regular budget also with an empty ROZBOR and, for the first two
// checks, the current version flag). Classifications compare in the form
// the table stores them. Every value is bound.

#include "budgetrecord/budgetline.h"
#include "budgetrecord/recordsql.h"
#include "structure/budgetcondition.h"

#include <QDate>
#include <QString>

#include <optional>

namespace pr::budgetrecord {

// How a check compares the date of effect.
struct DateRule {
    enum class Match {
        Any, // any date of effect
        Same, // the given date
        Later, // a date after the given one
        AsRow, // the date line `row` holds now
    };
    Match match = Match::Any;
    QDate date;
    qint64 row = 0;

    static DateRule any() { return {}; }
    static DateRule same(const QDate& d) { return {Match::Same, d, 0}; }
    static DateRule later(const QDate& d) { return {Match::Later, d, 0}; }
    static DateRule asRow(qint64 id) { return {Match::AsRow, QDate(), id}; }
};

// The newest version of a line, as the check before a New finds it.
struct NewestVersion {
    enum class State { None, SameDate, Other };
    State state = State::None;
    qint64 id = -1; // E_ID_NAJNOVSIA
    QString datUcin; // E_DAT_UCIN_NAJNOVSIA, as stored
    QString description; // the question's text for State::Other
};

class LineChecks {
public:
    // `table` is the working year's budget table (ROZP2004 or ROZP3R).
    LineChecks(QString table, QWidget* owner = nullptr);

    // The identity condition of the line in `year` (without WHERE).
    pr::core::SqlCondition identity(const BudgetLine& line, int year, const DateRule& date, bool versionFlag) const;

    // KONTROLAEXISTENCIE: whether another line (not `ownId`) with the
    // line's identity and date exists in `year`. A duplicate is told:
    // "Položka už existuje v rozpočte", or "Rok <year> - položka už
    // existuje v rozpočte" with `yearInMessage`. nullopt after a failed
    // read (shown).
    std::optional<bool> duplicate(const BudgetLine& line, int year, const DateRule& date, std::optional<qint64> ownId,
                                  bool yearInMessage);

    // KONTROLAEXISTENCIEAKT: the newest version of the line in `year`;
    // nullopt after a failed read (shown).
    std::optional<NewestVersion> newestVersion(const BudgetLine& line, int year);

    // KONTROLAEXISTENCIEDATUM: whether a version with a date of effect
    // after the line's exists in `year`; nullopt after a failed read.
    std::optional<bool> laterVersion(const BudgetLine& line, int year);

    const QString& table() const { return table_; }

private:
    QString table_;
    QWidget* owner_;
    RecordSql sql_;
};

} // namespace pr::budgetrecord
