#pragma once
// One goal of a node and year (table PR_CIEL) and every statement on it the
// goal editor needs: read, order number, insert (in three-year work also
// into the two following years), change, the check that refuses deleting a
// goal with indicators, and delete. Before the goal record: the pieces the
// goal, indicator and monitoring records share.
//
// The year is always an argument: the editor passes the year it was opened
// for, so a save made after the user chose another year still writes the
// year the editor shows. Three-year work is DEF_TRI_ROKY of the moment.
//
// Transactions: the writes never commit. A write that fails (a statement
// refused, a check that refuses, a change or delete that found no row) has
// shown why, has rolled the whole connection back and returns false; the
// caller keeps its window open. After true the caller commits.

#include "core/db/sql_micro.h"
#include "platform/sql/sqlerror.h"
#include "platform/sql/sqlselect.h"
#include "structure/nodecodes.h"

#include <QString>

#include <memory>
#include <optional>

namespace pr::goals {

// ---------------------------------------------------------------------------
// Shared by the goal, indicator and monitoring records.

namespace records {

inline constexpr int kMaxPlainText = 5000;   // POPIS_TXT varchar(5000)

// The rich text as stored in POPIS: trimmed, every single quote a double
// quote. The RTF writer escapes a genuine double quote, so the stored text
// holds no double quote of its own and the reader's turning back is exact.
QString storedPopis(const QString& rtf);
// The stored POPIS back as RTF.
QString popisFromStore(const QString& stored);
// POPIS_TXT is only a copy of the rich text for lists: trimmed and cut to
// what the column holds.
QString plainCopy(const QString& text);
// "POPIS_TXT = ?, POPIS = ?" of an update, their values appended to
// `params`. A plain text holding "#RICHEDIT" was not taken from the editor:
// the stored copy stays and only POPIS is set.
QString descriptionAssignments(const QString& plainText, const QString& rtf, pr::sql::SqlParams& params);

// The statements of one record on the shared connection.
class RecordSql {
public:
    RecordSql();

    // An executed select; nullptr after a box: "Chyba spojenia  - naplneie
    // treeview " without a connection, else `prefix` + the database's text.
    std::unique_ptr<pr::sql::SqlSelect> read(const QString& sql, const pr::sql::SqlParams& params,
                                             const QString& prefix);
    // Whether the select finds a row; nullopt after a failed read (shown).
    std::optional<bool> exists(const QString& sql, const pr::sql::SqlParams& params, const QString& prefix);
    // The order number a "max(PORCIS)+1 AS cislo" select gives, 1 when
    // there is none yet; nullopt after a failed read (shown).
    std::optional<int> nextPorcis(const QString& sql, const pr::sql::SqlParams& params);
    // Runs one statement; false when the database refused it (shown).
    bool write(const QString& sql, const pr::sql::SqlParams& params);
    // The same, and a statement that changed no row is told in a box
    // captioned `caption` (the row was deleted meanwhile) and is false.
    bool writeRow(const QString& sql, const pr::sql::SqlParams& params, const QString& caption);
    // Rolls the connection back and answers false: how every failed write ends.
    bool fail();
    // Refuses a text longer than `limit` in a box captioned `caption`:
    // "<what> môže mať najviac <limit> znakov." Nothing is written then.
    static bool fits(const QString& text, int limit, const QString& caption, const QString& what);

private:
    pr::core::SQL_MICRO& micro();
    pr::core::SQL_MICRO micro_;
};

// The fields every row of the goal, indicator and monitoring tables has,
// and what is asked of a row by its ID and year alone.
class NodeRow {
public:
    QString AKCIA() const { return akcia_; }
    void AKCIA(const QString& value) { akcia_ = value; }
    int KOD1() const { return kod1_; }
    void KOD1(int value) { kod1_ = value; }
    int KOD2() const { return kod2_; }
    void KOD2(int value) { kod2_ = value; }
    int KOD3() const { return kod3_; }
    void KOD3(int value) { kod3_ = value; }
    int ROK() const { return rok_; }
    void ROK(int value) { rok_ = value; }
    QString ID() const { return id_; }
    void ID(const QString& value) { id_ = value; }
    int PORCIS() const { return porcis_; }
    void PORCIS(int value) { porcis_ = value; }

    // The node codes and the year together.
    pr::structure::NodeKey node() const { return {kod1_, kod2_, kod3_}; }
    void place(const pr::structure::NodeKey& node, int year);

    // Whether row ID has a row in `year`; nullopt after a failed read
    // (shown with "KONTROLA_VYMAZANIA - ").
    std::optional<bool> existsInYear(int year);
    // The same as a flag; a failed read gives false.
    bool KONTROLA_EXISTUJE_ROK(int year);

protected:
    explicit NodeRow(const char* table) : table_(QString::fromLatin1(table)) {}
    // KOD1, KOD2, KOD3, ROK and PORCIS of the select's row.
    void readKeys(const pr::sql::SqlSelect& row);
    // " AND ROK >= ?" in three-year work, " AND ROK = ?" otherwise.
    static QString fromYearOn();

    RecordSql sql_;
    QString akcia_;
    int kod1_ = 0;
    int kod2_ = 0;
    int kod3_ = 0;
    int rok_ = 0;
    QString id_;
    int porcis_ = 0;

private:
    QString table_;
};

} // namespace records

// ---------------------------------------------------------------------------

class C_PR_CIEL : public records::NodeRow {
public:
    static constexpr int kMaxShortText = 100;   // SKR_POPIS varchar(100)

    C_PR_CIEL() : NodeRow("PR_CIEL") {}

    // --- fields (and those of every row, see records::NodeRow)
    QString SKR_POPIS() const { return skrPopis_; }
    void SKR_POPIS(const QString& value) { skrPopis_ = value; }
    // The goal text as RTF, single quotes as the user wrote them.
    QString POPIS() const { return popis_; }
    void POPIS(const QString& value) { popis_ = value; }
    QString POPIS_TXT() const { return popisTxt_; }
    void POPIS_TXT(const QString& value) { popisTxt_ = value; }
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
    // A short description the column cannot hold is refused before writing.
    bool shortTextFits() const;

    QString skrPopis_;
    QString popis_;
    QString popisTxt_;
    QString typ_;
};

} // namespace pr::goals
