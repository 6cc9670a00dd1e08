/*
 * Loads a list row into the record's fields and writes those fields back to PR_ADRESY. Insert and
 * update check the name before anything else, then ADMINRIGHT, then run their statements through
 * sql_.transaction, so a false at any step rolls back. Boxes appear over whatever window sql_ was
 * last built with.
 */
#include "admin/c_pr_adresy.h"

#include "admin/adminright.h"
#include "core/db/dbfunctions.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/promptservice.h"

namespace pr::admin {

namespace {

const QString kCheckCaption = QStringLiteral("Kontrola údajov");
// Shown by writeRow when an update or a delete matched no row.
const QString kGone = QStringLiteral("Zamestnanca medzitým vymazal iný používateľ, zmena nebola zapísaná.");

} // namespace

C_PR_ADRESY::C_PR_ADRESY(QWidget* owner) : owner_(owner), sql_(owner) {}

// C_RECNO, C_AKCIA and the C_KOD fields keep their values.
void C_PR_ADRESY::clearEmployee()
{
    id_.clear();
    orgstr1_.clear();
    idZam_.clear();
    popisZam_.clear();
    par1_.clear();
}

void C_PR_ADRESY::SELECT_PR_ADRESY(const pr::sql::SqlSelect& result)
{
    id_ = result.text(u"ID");
    orgstr1_ = result.text(u"ORGSTR1");
    idZam_ = result.text(u"ID_ZAM");
    popisZam_ = result.text(u"POPIS_ZAM");
    par1_ = result.text(u"PAR1");
    recNo_ = result.recNo();
}

bool C_PR_ADRESY::KONTROLA_EXISTUJE(const QString& login)
{
    auto found = sql_.read(QStringLiteral("SELECT ID_ZAM FROM PR_ADRESY where ID_ZAM = ?"), {login}, QString());
    if (!found)
        return false;
    // No row with that login means the login is still free.
    if (found->eof())
        return true;
    pr::ui::informationBox(QStringLiteral("Kód ") + login + QStringLiteral(" nie je možné zapísať"),
                           QStringLiteral("Dód už existuje v číselníku."), sql_.owner());
    return false;
}

bool C_PR_ADRESY::INSERT_SQL_PR_ADRESY()
{
    if (popisZam_.trimmed().isEmpty()) {
        pr::ui::informationBox(kCheckCaption, QStringLiteral("Nie je zadaný popis zamestnanca."), sql_.owner());
        return false;
    }
    if (!ADMINRIGHT(sql_.owner()))
        return false;
    return sql_.transaction([this] {
        // An empty ID means no timestamp could be had; false rolls the transaction back.
        const QString id = pr::core::PRIDEL_SQL_TIMESTAMP();
        if (id.isEmpty())
            return false;
        if (!sql_.write(QStringLiteral("INSERT INTO PR_ADRESY Values(?,?,?,?,?)"),
                        {id, orgstr1_, idZam_, popisZam_, par1_}))
            return false;
        // The new ID reaches the record only after the insert went through.
        id_ = id;
        return true;
    });
}

bool C_PR_ADRESY::UPDATE_SQL_PR_ADRESY()
{
    if (popisZam_.trimmed().isEmpty()) {
        pr::ui::informationBox(kCheckCaption, QStringLiteral("Nie je určený popis zanestanca ... "), sql_.owner());
        return false;
    }
    if (!ADMINRIGHT(sql_.owner()))
        return false;
    return sql_.transaction([this] {
        return sql_.writeRow(
            QStringLiteral("UPDATE PR_ADRESY SET ORGSTR1 = ?, ID_ZAM = ?, POPIS_ZAM = ?, PAR1 = ? where ID = ?"),
            {orgstr1_, idZam_, popisZam_, par1_, id_}, kGone);
    });
}

bool C_PR_ADRESY::DELETE_SQL_PR_ADRESY()
{
    if (!ADMINRIGHT(sql_.owner()))
        return false;
    // The && stops after a missed employee row, so the access rows stay. The second delete runs
    // after the first in the same transaction, so NOT EXISTS no longer sees this employee; it uses
    // write because a login with no grants deletes nothing.
    return sql_.transaction([this] {
        // The grants of a login another employee still has stay his.
        return sql_.writeRow(QStringLiteral("DELETE FROM PR_ADRESY WHERE ID = ?"), {id_}, kGone)
               && sql_.write(QStringLiteral("DELETE FROM PR_PRISTUP WHERE ID_ZAM = ? AND NOT EXISTS "
                                            "(SELECT ID FROM PR_ADRESY WHERE ID_ZAM = ?)"),
                             {idZam_, idZam_});
    });
}

} // namespace pr::admin
