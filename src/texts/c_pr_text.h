#pragma once
// One text of a node (a row of the kind's table: PR_Komentar, PR_ZAMER,
// PR_VIZIA, PR_POSLANIE, PR_ZODPOVEDNY, PR_Komentar_Roz, PR_Komentar_Monitor,
// PR_Komentar_Plnenie) and every statement the text editor runs on it. One
// class for all kinds; its kind (textkind.h) names the table and decides the
// write and the month. The named records below (C_PR_KOMENTAR …) are this
// class on their kind; other subsystems that read or write one text use them.
//
// Rows are addressed by ID and the year passed in, never by the working year
// of the moment: the editor passes the year it was opened for. A new text is
// written with the record's codes, year (ROK) and, for a monthly kind, month.
//
// Stored form: POPIS holds the RTF with every single quote turned into a
// double quote and is turned back when read; SKR_POPIS and POPIS_TXT are
// trimmed and kept as typed; POPIS_TXT is cut to its column.
//
// Transactions: the writes never commit. A write that fails (a statement
// refused, a short description too long, a month already taken, a change or
// delete that found no row) has shown why, has rolled the whole connection
// back and returns false; the caller keeps its window open. After true the
// caller commits.

#include "structure/noderecord.h"
#include "texts/textkind.h"

#include <QString>

#include <optional>

namespace pr::texts {

class C_PR_TEXT : public pr::structure::records::TextRow {
public:
    static constexpr int kMaxPlainText = pr::structure::records::kMaxPlainText;

    // The answer of the check before a new monthly text.
    enum class MonthCheck { Free, Taken, Failed };

    explicit C_PR_TEXT(const TextKind& kind);

    const TextKind& kind() const { return *kind_; }

    // --- fields (and those of every text row: AKCIA, KOD1..3, ROK, ID,
    // PORCIS, SKR_POPIS, POPIS, POPIS_TXT)
    // 1..12 for a monthly kind, 0 otherwise.
    int MESIAC() const { return mesiac_; }
    void MESIAC(int value) { mesiac_ = value; }

    // --- reads
    // Row ID of `year` into the fields (ID and POPIS_TXT stay). False without
    // a row (silently) or after a failed read (shown with the kind's prefix).
    bool SELECT_PR_TEXT(int year);
    // The next order number of the record's node in `year`: highest + 1, 1
    // for the first text; a monthly kind counts over all months. nullopt
    // after a failed read (shown).
    std::optional<int> nextPorcis(int year);
    // The same; 0 after a failed read.
    int NAPLNPARADOVECISLO(int year);
    // Whether the record's node has a text of this kind in `year`, any ID;
    // nullopt after a failed read (shown).
    std::optional<bool> nodeHasText(int year);
    // Monthly kinds: whether the record's node has no text yet for `month`
    // of `year`. Failed: the read failed (shown), which is not a taken month.
    MonthCheck KONTROLA_NOVY_PR_TEXT(int year, int month);
    // Monthly kinds: SKR_POPIS and POPIS of the node's text with the highest
    // month of `year` (only that row is read); nothing changes when the node
    // has none. False only after a failed read (shown).
    bool SELECT_PR_TEXT_POSLEDNY_MESIAC(int year);

    // --- writes (see the top of this file)
    // A new text: a new ID (kept in the record), the row of `year` with the
    // next order number (kept in PORCIS). The vision in three-year work also
    // into the two following years where the node has no vision yet, each
    // with its own order number, all under the one ID. A monthly text is
    // written only while its month (MESIAC) of `year` has none. The number
    // and the month are settled under a write lock on the node's texts that
    // holds until the caller commits or rolls back.
    bool INSERT_PR_TEXT(int year);
    // Short description, plain text (unless it holds "#RICHEDIT") and rich
    // text of row ID in `year`; the vision in three-year work from `year` on.
    bool UPDATE_PR_TEXT(int year);
    // Row ID of `year`; the vision in three-year work from `year` on.
    bool DELETE_PR_TEXT(int year);

private:
    bool insertRow(int year);
    // Holds off other writers of the node's texts of `year` until the
    // transaction ends.
    bool lockNode(int year);
    // " AND ROK >= ?" for a three-year family in three-year work, else " AND ROK = ?".
    QString yearCondition() const;

    const TextKind* kind_;
    int mesiac_ = 0;
};

// The records by their kind.
class C_PR_KOMENTAR : public C_PR_TEXT {
public:
    C_PR_KOMENTAR() : C_PR_TEXT(kinds::KOMENTAR()) {}
};
class C_PR_ZAMER : public C_PR_TEXT {
public:
    C_PR_ZAMER() : C_PR_TEXT(kinds::ZAMER()) {}
};
class C_PR_VIZIA : public C_PR_TEXT {
public:
    C_PR_VIZIA() : C_PR_TEXT(kinds::VIZIA()) {}
};
class C_PR_POSLANIE : public C_PR_TEXT {
public:
    C_PR_POSLANIE() : C_PR_TEXT(kinds::POSLANIE()) {}
};
class C_PR_ZODPOVEDNY : public C_PR_TEXT {
public:
    C_PR_ZODPOVEDNY() : C_PR_TEXT(kinds::ZODPOVEDNY()) {}
};
class C_PR_KOMENTAR_ROZ : public C_PR_TEXT {
public:
    C_PR_KOMENTAR_ROZ() : C_PR_TEXT(kinds::KOMENTAR_ROZ()) {}
};
class C_PR_KOMENTAR_MONITOR : public C_PR_TEXT {
public:
    C_PR_KOMENTAR_MONITOR() : C_PR_TEXT(kinds::KOMENTAR_MONITOR()) {}
};
class C_PR_KOMENTAR_PLNENIE : public C_PR_TEXT {
public:
    C_PR_KOMENTAR_PLNENIE() : C_PR_TEXT(kinds::KOMENTAR_PLNENIE()) {}
};

} // namespace pr::texts
