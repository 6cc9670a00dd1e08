#pragma once
// One row of the parameter table PARAMVEX as the parameter editor changes
// it: the value and the description of a key of one family, and the
// families themselves: which keys belong to one and which values it offers.
//
// The families are the year's drawing month (PR_CERPANIE_MES_<year>), the
// lock of monitoring (BLOKUJ_MONITOR_<year>) and the lock of all program
// work (BLOKUJ_KOMPLET_<year>). The editor addresses PARAMVEX where the
// program's readers of these keys do, and changes only this program's rows.

#include "admin/adminsql.h"

#include <QList>
#include <QString>

namespace pr::grid { class DataServer; }

namespace pr::admin {

struct ParameterValue {
    QString text;    // shown
    QString value;   // stored
};

// The values a family offers, in order; an unknown family offers only
// "Chyba ..." with an empty value.
const QList<ParameterValue>& parameterValues(const QString& family);
// The item of `values` that a stored value stands for; -1 for none.
// Compared without surrounding blanks and case; numbers by value ("03" is "3").
int parameterValueIndex(const QList<ParameterValue>& values, const QString& stored);
// Whether `key` is a key of the family: the family, "_" and a four-digit
// year, nothing else (case and trailing blanks aside).
bool isFamilyKey(const QString& key, const QString& family);

class C_PR_PARAMVEX {
public:
    explicit C_PR_PARAMVEX(QWidget* owner = nullptr) : sql_(owner) {}

    void setMessageOwner(QWidget* window) { sql_ = AdminSql(window); }

    QString C_AKCIA() const { return akcia_; }
    void C_AKCIA(const QString& value) { akcia_ = value; }
    QString C_KOD() const { return kod_; }
    void C_KOD(const QString& value) { kod_ = value; }
    QString C_HODNOTA() const { return hodnota_; }
    void C_HODNOTA(const QString& value) { hodnota_ = value; }
    QString C_POPIS() const { return popis_; }
    void C_POPIS(const QString& value) { popis_ = value; }
    int C_RECNO() const { return recNo_; }
    void C_RECNO(int value) { recNo_ = value; }
    QString C_TYP() const { return typ_; }
    void C_TYP(const QString& value) { typ_ = value; }

    // KOD, POPIS and HODNOTA of the list's row `recNo` (1-based) into the
    // fields, the row number into C_RECNO.
    void SELECT_PR_PARAMVEX(const pr::grid::DataServer& rows, int recNo);
    // Value and description of this program's row C_KOD, one transaction;
    // false after a refusal or failure (told; nothing written).
    bool UPDATE_SQL_PR_PARAMVEX();

private:
    AdminSql sql_;
    QString akcia_;
    QString kod_;
    QString hodnota_;
    QString popis_;
    int recNo_ = 0;
    QString typ_;
};

} // namespace pr::admin
