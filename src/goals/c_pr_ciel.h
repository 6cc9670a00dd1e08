#pragma once
// One goal of a node and year (table PR_CIEL) and every statement on it the
// goal editor needs: read, order number, insert (in three-year work also
// into the two following years), change, the check that refuses deleting a
// goal with indicators, and delete. The pieces every node record shares are
// in structure/noderecord.h.
//
// The year is always an argument: the editor passes the year it was opened
// for, so a save made after the user chose another year still writes the
// year the editor shows. Three-year work is DEF_TRI_ROKY of the moment.
//
// Transactions: the writes never commit. A write that fails (a statement
// refused, a check that refuses, a change or delete that found no row) has
// shown why, has rolled the whole connection back and returns false; the
// caller keeps its window open. After true the caller commits.

#include "structure/noderecord.h"

#include <QString>

#include <memory>
#include <optional>

namespace pr::goals {

namespace records = pr::structure::records;

class C_PR_CIEL : public records::TextRow {
public:
    C_PR_CIEL() : TextRow("PR_CIEL") {}

    // --- fields (and those of every text row, see records::TextRow)
    // "S" medium-term, "K" short-term, "V" output.
    QString TYP() const { return typ_; }
    void TYP(const QString& value) { typ_ = value; }

    // --- reads
    // The row ID of `year` into the fields (ID stays). False without a row
    // (silently) or after a failed read (shown with "SELECT_PR_CIEL - ").
    bool SELECT_PR_CIEL(int year);
    // The next order number of the record's node in `year`: highest + 1, or
    // 1 for the first goal; nullopt after a failed read (shown).
    std::optional<int> nextPorcis(int year);
    // The same; 0 after a failed read.
    int NAPLNPARADOVECISLO(int year);
    // Whether the goal may be deleted: no indicator of it in the years the
    // delete reaches (`year`, and in three-year work every later year too).
    // nullopt after a failed read (shown).
    std::optional<bool> deletable(int year);
    // The same as a flag; a failed read refuses.
    bool KONTROLA_DELETE_PR_CIEL(int year);

    // --- writes (see the top of this file)
    // The record as a row of `year` with the next order number (PORCIS).
    bool INSERT_PR_CIEL(int year);
    // A new goal: a new ID, the row of `year` and, in three-year work, of the
    // two following years where the goal is not yet. Without a program
    // (KOD1 0) only the box "Nie je zadaný program." and true, nothing written.
    bool INSERT_PR_CIEL_TRI_ROKY(int year);
    // Short description, plain text (unless it holds "#RICHEDIT"), rich text
    // and type of the goal in `year` (three-year work: and every later year).
    bool UPDATE_PR_CIEL(int year);
    // The goal in `year` (three-year work: and every later year).
    bool DELETE_PR_CIEL(int year);

private:
    QString typ_;
};

} // namespace pr::goals
