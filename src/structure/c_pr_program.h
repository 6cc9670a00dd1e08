#pragma once
// Model of one node of the program structure (program, subprogram or
// element of one budget year): its rows in PR_PROGRAM and PR_LIMIT, its two
// text codes, the descriptions and texts of nodes, the deletion check and
// the user's access to nodes.
//
// Transactions: the writes here (insert, update, delete of one node) do not
// commit. The caller commits after a successful write and rolls back after
// a failed one; a write that fails has been refused before anything was
// written, or stops at the refused statement (or at a change that found its
// row gone), having rolled back what was pending before its box, so the
// tables are as they were.
//
// Every statement runs on the shared connection (aUserInfo().SPOJENIE) with
// its values bound; writes go through the instance's SQL_MICRO.

#include "core/db/sql_micro.h"
#include "platform/sql/sqlselect.h"
#include "structure/nodeaccess.h"
#include "structure/nodecodes.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace pr::sql { class Connection; }

namespace pr::structure {

class C_PR_PROGRAM {
public:
    C_PR_PROGRAM();

    // --- fields: read accessor, and a write accessor that converts the
    // value to the field's type and returns it.
    const QString& AKCIA() const { return akcia_; }
    QString AKCIA(const QVariant& value) { return akcia_ = value.toString(); }
    const QString& KOD() const { return kod_; }
    QString KOD(const QVariant& value) { return kod_ = value.toString(); }
    int KOD1() const { return kod1_; }
    int KOD1(const QVariant& value) { return kod1_ = value.toInt(); }
    int KOD2() const { return kod2_; }
    int KOD2(const QVariant& value) { return kod2_ = value.toInt(); }
    int KOD3() const { return kod3_; }
    int KOD3(const QVariant& value) { return kod3_ = value.toInt(); }
    const QString& POPIS() const { return popis_; }
    QString POPIS(const QVariant& value) { return popis_ = value.toString(); }
    const QString& TYP() const { return typ_; }
    QString TYP(const QVariant& value) { return typ_ = value.toString(); }
    int ROK() const { return rok_; }
    int ROK(const QVariant& value) { return rok_ = value.toInt(); }

    NodeKey key() const { return {kod1_, kod2_, kod3_}; }

    // --- codes
    // KOD := the tree code, KOD1..KOD3 := its numbers, ROK := year. Reads nothing.
    C_PR_PROGRAM& NAPLNPROGRAM(const QString& treeCode, int year);
    // Empties everything but AKCIA.
    C_PR_PROGRAM& NULUJ_PR_PROGRAM();
    // Nine-character tree code of the numbers. A number longer than three
    // characters is reported ("Methoda VratProgram - chybná dľžka KOD1 " …)
    // and left out of the code.
    QString VRATPROGRAM(int kod1, int kod2, int kod3) const;
    // Seven-character node code of KOD1..KOD3, reported and shortened like
    // VRATPROGRAM when a number does not fit.
    QString NAPLN_KOD() const;
    // The same for three given numbers.
    QString NAPLN_KOD1(int kod1, int kod2, int kod3) const;

    // --- the structure lock (parameter BLOKUJ_STROM, one for all years)
    // Open or lock work on the structure; committed, true on success.
    // Administrators only.
    bool POVOL_BLOKUJ_STROM();
    bool ZAKAZ_BLOKUJ_STROM();

    // --- reads of node rows
    // POPIS := the stored description of the node in ROK (unchanged when
    // there is no row); false only when the read failed.
    bool SELECT_PR_PROGRAM();
    // Description of that node in that year as stored; empty when missing
    // or unreadable (the failure is shown).
    QString VRATPOPISPROGRAMU(int kod1, int kod2, int kod3, int year);
    // Whether PR_PROGRAM has the model's node in `year`: nullopt when the
    // read failed (shown with "KONTROLA_VYMAZANIA - ").
    std::optional<bool> existsInYear(int year);
    // The same as a flag; a failed read gives false.
    bool KONTROLA_EXISTUJE_ROK(int year);
    // Whether the node is in the working year; a failed read is shown
    // ("ExistujePR - ") and gives false.
    bool EXISTUJEPR(int kod1, int kod2, int kod3);

    // --- writes (no commit; see the top of this file)
    // The node into PR_PROGRAM and PR_LIMIT for `year`, KOD := node code,
    // the level in every year of the node's codes. Numbers outside 1-999 /
    // 0-99 / 0-99, an element without a subprogram and a description longer
    // than 100 characters are refused with a box before anything is written.
    bool INSERT_PR_PROGRAM(int year);
    // INSERT_PR_PROGRAM for `year` and, in three-year work, for the two
    // following years where the node is missing. A node already present in
    // `year`, or an existence read that fails, ends it with false.
    bool INSERT_PR_PROGRAM_TRI_ROKY(int year);
    // POPIS into the node's rows of both tables (ROK, and in three-year work
    // every later year too) and the level into its PR_PROGRAM rows. False
    // when no PR_PROGRAM row of the node was changed (told in a box).
    bool UPDATE_PR_PROGRAM();
    // TYP by the level rule in every row of the node's codes, any year;
    // false when no row was changed or the codes fit no level.
    bool UPDATE_PR_PROGRAM_TYP();
    bool UPDATE_PR_LIMIT_TYP();
    // The node's own rows of PR_PROGRAM and of the node-keyed tables that do
    // not stop the deletion (its limits and grants), in the same years as
    // UPDATE_PR_PROGRAM (children stay). False when no PR_PROGRAM row went
    // (told in a box).
    bool DELETE_PR_PROGRAM();

    // Creates <DEF_START_ADRESAR>\PR\DOC\<KOD1>\<DEF_AKT_ROK> one level at a
    // time when <DEF_START_ADRESAR>\PR\DOC exists; always true.
    bool ZALOZ_KATALOG();
    // Local path of that folder (it need not exist).
    QString documentFolder() const;

    // --- access of the signed-on user (grants of the working year)
    // True when the user has no grant of the program below program level; a
    // failed read is shown ("VratPristup - ") and gives false.
    bool EXISTUJELENPROGRAM(int kod1);
    // True when the user has the grant (kod1, kod2, 0).
    bool EXISTUJEPODPROGRAM(int kod1, int kod2);
    // Whether the user may see the node (see nodeaccess.h); administrators
    // see everything; a failed read is shown and gives false.
    bool VRATPRISTUP(int kod1, int kod2, int kod3);
    // Whether some grant of the program names a subprogram or an element.
    bool VRATPRISTUPPODPROGRAM(int kod1);
    // DEF_PRISTUP_PAR1 := {tree code, access kind} for every code of
    // DEF_KODY_STROMU; nothing for an administrator. False (list emptied)
    // when the grants could not be read.
    bool NAPLNPRISTUP();
    // DEF_PRISTUP_TEXT_CISLO := the kind listed for KOD; unchanged when KOD
    // is not listed.
    void NAPLNPRISTUP_PAR1();
    // Appends to DEF_PRISTUP the code (3+2+2, zero as "0") of every grant of
    // ROK, all users, in code order.
    bool NAPLN_DEF_PRISTUP();
    // The user's grants of the working year (or of `year`), optionally of
    // one program only; nullopt after a failed read (shown).
    std::optional<NodeAccess> readAccess(std::optional<int> kod1 = std::nullopt,
                                         std::optional<int> year = std::nullopt);

    // --- deletion check: false when anything still hangs on the node in the
    // years its delete reaches (each table found is named in a box
    // "Kontrola") or a read failed.
    bool KONTROLA_VYMAZANIA();

    // --- node texts. Each returns the executed select standing on its first
    // row; an empty pointer when the node has none; after a failed read
    // (shown with the getter's prefix) the failed select, which holds no
    // rows. Rows come by PORCIS, descending when `order` starts with "desc"
    // in any letter case, ascending otherwise.
    using Select = std::unique_ptr<pr::sql::SqlSelect>;
    Select VRATVIZIU(int kod1, int kod2, int kod3, int year, const QString& order = QString());
    Select VRATPOSLANIE(int kod1, int kod2, int kod3, int year, const QString& order = QString());
    Select VRATZAMER(int kod1, int kod2, int kod3, int year, const QString& order = QString());
    // Goals, with their ID.
    Select VRATCIEL(int kod1, int kod2, int kod3, int year, const QString& order = QString());
    Select VRATZODPOVEDNY(int kod1, int kod2, int kod3, int year, const QString& order = QString());
    Select VRATKOMENTAR(int kod1, int kod2, int kod3, int year, const QString& order = QString());
    Select VRATKOMENTAR_ROZ(int kod1, int kod2, int kod3, int year, const QString& order = QString());
    Select VRATKOMENTAR_MONITOR(int kod1, int kod2, int kod3, int year, const QString& order, int month);
    Select VRATKOMENTAR_PLNENIE(int kod1, int kod2, int kod3, int year, const QString& order, int month);
    // Indicators of one goal (all columns).
    Select VRATUKAZOVATEL(int kod1, int kod2, int kod3, const QString& goalId, int year,
                          const QString& order = QString());
    // Monthly values of one indicator in the drawing month DEF_CERPANIE_MES.
    Select VRATMONITOR(int kod1, int kod2, int kod3, const QString& indicatorId, int year,
                       const QString& order = QString());
    // Monthly values of one indicator in `month`.
    Select VRATUKAZOVATELCERPANIE(int kod1, int kod2, int kod3, const QString& indicatorId, int year,
                                  const QString& order, int month);

    // " ORDER BY PORCIS DESC" or " ORDER BY PORCIS".
    static QString porcisOrder(const QString& order);

private:
    bool setStructureLock(const QString& value);
    pr::sql::Connection* connection() const;
    pr::core::SQL_MICRO& micro();
    // " WHERE ROK >= ?" in three-year work, " WHERE ROK = ?" otherwise, then
    // the three codes; values appended to `params`.
    QString nodeCondition(pr::sql::SqlParams& params) const;
    // Runs a write; false when refused or, with mustTouch, when it changed no
    // row (told: the row went meanwhile). Either is shown.
    bool write(const QString& sql, const pr::sql::SqlParams& params, bool mustTouch);
    bool updateLevel(const QString& table);
    // Shows the problem with the model's numbers and description, if any.
    bool checkInsertable() const;
    // An executed select; a failure is shown with `prefix` and gives nullptr.
    std::unique_ptr<pr::sql::SqlSelect> read(const QString& sql, const pr::sql::SqlParams& params,
                                             const QString& prefix);
    Select textGetter(const QString& sql, const pr::sql::SqlParams& params, const QString& prefix);
    // The deletion check's probe: nullopt when the read failed.
    std::optional<bool> anyRow(const QString& table, const QString& condition, const pr::sql::SqlParams& params,
                               const QString& prefix);

    QString akcia_;
    QString kod_;
    int kod1_ = 0;
    int kod2_ = 0;
    int kod3_ = 0;
    QString popis_;
    QString typ_;
    int rok_ = 0;
    pr::core::SQL_MICRO micro_;
};

} // namespace pr::structure
