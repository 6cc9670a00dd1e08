#pragma once
// One employee of the employee list (table PR_ADRESY) and the statements on
// it, and the access rows of that employee to nodes of the program
// structure (table PR_PRISTUP). One record serves a list window for its
// whole life: its dialog, its access window and the access-kind dialog all
// work on it.
//
// Every write asks for the administrator's right first, is one transaction
// and commits; a write that fails has shown why, has rolled back and
// answers false, and its caller keeps its window open.

#include "admin/adminsql.h"
#include "structure/nodecodes.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

namespace pr::sql { class SqlSelect; }

namespace pr::admin {

class C_PR_ADRESY {
public:
    explicit C_PR_ADRESY(QWidget* owner = nullptr);

    QWidget* owner() const { return owner_; }
    // The window whose boxes the record's messages belong to (the dialog
    // while one is open).
    void setMessageOwner(QWidget* window) { sql_ = AdminSql(window); }

    // --- fields
    QString C_AKCIA() const { return akcia_; }
    void C_AKCIA(const QString& value) { akcia_ = value; }
    QString C_ID() const { return id_; }
    void C_ID(const QString& value) { id_ = value; }
    QString C_ORGSTR1() const { return orgstr1_; }
    void C_ORGSTR1(const QString& value) { orgstr1_ = value; }
    QString C_ID_ZAM() const { return idZam_; }
    void C_ID_ZAM(const QString& value) { idZam_ = value; }
    QString C_POPIS_ZAM() const { return popisZam_; }
    void C_POPIS_ZAM(const QString& value) { popisZam_ = value; }
    QString C_PAR1() const { return par1_; }
    void C_PAR1(const QString& value) { par1_ = value; }
    // The list row to go back to when a dialog or the access window closes; 0: none.
    int C_RECNO() const { return recNo_; }
    void C_RECNO(int value) { recNo_ = value; }
    // The node of the access-kind change, as parts of its tree code.
    QString C_KOD1() const { return kod1_; }
    void C_KOD1(const QString& value) { kod1_ = value; }
    QString C_KOD2() const { return kod2_; }
    void C_KOD2(const QString& value) { kod2_ = value; }
    QString C_KOD3() const { return kod3_; }
    void C_KOD3(const QString& value) { kod3_ = value; }

    // Empties the employee fields for a new employee.
    void clearEmployee();

    // --- employees
    // The result's current row into the fields, its row number into C_RECNO.
    void SELECT_PR_ADRESY(const pr::sql::SqlSelect& result);
    // True when `login` has no employee yet; otherwise tells so (or why it
    // could not be read) and answers false.
    bool KONTROLA_EXISTUJE(const QString& login);
    // A new row with a new ID; an empty name is refused before writing.
    bool INSERT_SQL_PR_ADRESY();
    // The row C_ID; an empty name is refused before writing.
    bool UPDATE_SQL_PR_ADRESY();
    // The row C_ID and, unless another employee has the same login, every
    // access row of that login.
    bool DELETE_SQL_PR_ADRESY();

    // --- access rows of the login C_ID_ZAM (c_pr_adresy_access.cpp)
    // Grants `node` in `year`: its row and those of its program and
    // subprogram that are missing, each new one with the kind "P"; rows
    // that exist keep their kind and ID.
    bool INSERT_SQL_PR_PRISTUP(const pr::structure::NodeKey& node, int year);
    // Revokes each node with everything below it in `year`.
    bool DELETE_SQL_PR_PRISTUP(const QList<pr::structure::NodeKey>& subtrees, int year);
    // Writes C_PAR1 as the kind of the node C_KOD1..C_KOD3 in `year`.
    bool UPDATE_SQL_PISTUP(int year);

    // The granted nodes of the login in `year`; nullopt after a failed read (shown).
    std::optional<QList<pr::structure::NodeKey>> grantedNodes(int year);
    // The node C_KOD1..C_KOD3 as numbers.
    pr::structure::NodeKey kindNode() const;

private:
    QPointer<QWidget> owner_;
    AdminSql sql_;
    QString akcia_;
    QString id_;
    QString orgstr1_;
    QString idZam_;
    QString popisZam_;
    QString par1_;
    int recNo_ = 0;
    QString kod1_;
    QString kod2_;
    QString kod3_;
};

} // namespace pr::admin
