#pragma once
// The three writes of one budget line in the concept budget: insert,
// change and delete by the line's identity ID. None of them commits: the
// save that calls them is one transaction and commits or rolls back as a
// whole. Text columns are written padded to their width, as the server
// keeps char columns, so keys built by concatenation agree on both engines.

#include "budgetrecord/budgetline.h"
#include "budgetrecord/recordsql.h"

#include <QDate>
#include <QString>

#include <optional>

namespace pr::budgetrecord {

class LineWriter {
public:
    // `table` is the concept budget table.
    explicit LineWriter(QString table);

    // Whether the approved amounts of `year` are blocked (parameter
    // blok_rs<year> "ANO" in any letter case): a new line then gets RS 0 and
    // a change leaves RS as it is.
    bool approvedBlocked(int year);

    // Inserts the line as a line of `year` with `amount` and the date of
    // effect `datUcin`; the new line's ID, nullopt when refused (shown).
    std::optional<qint64> insert(const BudgetLine& line, int year, pr::text::Money amount, const QDate& datUcin);

    struct Change {
        int year = 0;
        pr::text::Money amount;
        // The dialog's date of effect; a later year's copy keeps its own.
        bool writeDate = false;
        // The drawing of an organisation line, when its field was shown.
        bool writeCerpanie = false;
    };
    // Rewrites line `id`; false when refused or when no row had that ID
    // (both told).
    bool update(const BudgetLine& line, qint64 id, const Change& change);
    // Deletes line `id`; false when refused or when there was no such row.
    bool remove(qint64 id);

private:
    static constexpr const char* kCaption = "Rozpočet";

    QString table_;
    RecordSql sql_;
};

} // namespace pr::budgetrecord
