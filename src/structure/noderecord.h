#pragma once
// The pieces every record of a node's rows shares (goals, indicators,
// monitoring values and the node texts): the stored form of the rich text,
// the plain-text copy, the statements of one record on the shared connection
// and the fields every such row has.
//
// Transactions: the writes never commit. A write or read that fails has
// rolled the whole connection back, and only then shown why (a box must
// not keep the database locked while it waits), and answers false; the
// caller keeps its window open. After true the caller commits.

#include "core/db/sql_micro.h"
#include "platform/sql/sqlerror.h"
#include "platform/sql/sqlselect.h"
#include "structure/nodecodes.h"

#include <QString>

#include <memory>
#include <optional>

namespace pr::sql { class Dialect; }

namespace pr::structure::records {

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
    // An insert written with Dialect::insertReturningIdentity: the new
    // row's identity; nullopt when refused (shown) or when none came back
    // (told in a box captioned `caption`).
    std::optional<qint64> insert(const QString& sql, const pr::sql::SqlParams& params, const QString& caption);
    // Rows the last write changed (-1 when the engine cannot tell).
    qint64 rowsAffected() const { return micro_.rowsAffected(); }
    // The first column of the first row; an invalid value without a row,
    // nullopt after a failed read (shown).
    std::optional<QVariant> value(const QString& sql, const pr::sql::SqlParams& params, const QString& prefix);
    // Commits; a refused commit is shown (and rolled back by the
    // connection) and is false.
    bool commit();
    // Rolls the connection back and answers false: how every failed write ends.
    bool fail();
    // The dialect of the shared connection (the server's without one).
    static const pr::sql::Dialect& dialect();
    // Refuses a text longer than `limit` in a box captioned `caption`:
    // "<what> môže mať najviac <limit> znakov." Nothing is written then:
    // what is pending is rolled back before the box.
    static bool fits(const QString& text, int limit, const QString& caption, const QString& what);

private:
    pr::core::SQL_MICRO& micro();
    pr::core::SQL_MICRO micro_;
};

// The fields every row of a node's tables (goals, indicators, monitoring,
// texts) has, and what is asked of a row by its ID and year alone.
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

// A row that is a text of its node: a short description, the text as rich
// text and its plain copy (goals and the node texts).
class TextRow : public NodeRow {
public:
    static constexpr int kMaxShortText = 100;   // SKR_POPIS varchar(100)

    QString SKR_POPIS() const { return skrPopis_; }
    void SKR_POPIS(const QString& value) { skrPopis_ = value; }
    // The text as RTF, single quotes as the user wrote them.
    QString POPIS() const { return popis_; }
    void POPIS(const QString& value) { popis_ = value; }
    QString POPIS_TXT() const { return popisTxt_; }
    void POPIS_TXT(const QString& value) { popisTxt_ = value; }

protected:
    using NodeRow::NodeRow;

    // A short description the column cannot hold is refused in a box
    // captioned `caption` before anything is written.
    bool shortTextFits(const QString& caption) const;

    QString skrPopis_;
    QString popis_;
    QString popisTxt_;
};

} // namespace pr::structure::records
