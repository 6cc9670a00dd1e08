/*
 * Runs the yearly copy of access rights as a chain of guards and prompts: the rights check, the
 * code word, the confirmation, then an optional count-and-delete of the next year's rows and the
 * insert. Both statements run through one SQL_MICRO, so a single commit or rollback covers them.
 * An early return without an outcome set leaves the default Declined. The counts are reported only
 * after a successful commit.
 */
#include "budget/page/accessrightscopy.h"

#include "budget/data/budgetsql.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/db/sql_micro.h"
#include "core/messages/messages.h"
#include "core/startup/uv_okno_ok.h"

namespace pr::budget {

using pr::core::aUserInfo;
using Outcome = AccessCopyResult::Outcome;

AccessCopyResult KOPIAPRISTUPROZPOCET(QWidget* owner)
{
    AccessCopyResult result;
    const auto& info = aUserInfo();
    // The rights rows are data like any other: a read-only user writes none.
    if (info.DEF_READ_ONLY && !info.DEF_PRIVILEG) {
        pr::core::OZT(QStringLiteral("Upozornenie"),
                      QStringLiteral("Používateľ s prístupom iba na čítanie nemôže prenášať prístupové práva."));
        result.outcome = Outcome::Refused;
        return result;
    }
    // A wrong or cancelled code word returns with the default Declined outcome and nothing
    // written.
    if (!pr::core::askCodeWord(owner))
        return result;

    const QString year = QString::number(info.DEF_AKT_ROK);
    const QString next = QString::number(info.DEF_AKT_ROK + 1);
    if (!pr::core::OZNAMOTAZKA(QStringLiteral("Aktuálne nastavený rok :") + year,
                               QStringLiteral("Chceš preniesť ") + (info.DEF_PRIVILEG ? QString() : QStringLiteral("svoje"))
                                   + QStringLiteral(" prístupové práva do roku ") + next + QStringLiteral(" ?")))
        return result;

    // An administrator copies every employee's rows, another user only his own.
    const QString own = info.DEF_PRIVILEG ? QString() : QStringLiteral(" and id_zam=?");
    // Appends the user's id only for a non-administrator, matching the " and id_zam=?" that `own`
    // adds, so the parameters stay in placeholder order.
    const auto withOwn = [&](pr::sql::SqlParams params) {
        if (!info.DEF_PRIVILEG)
            params << info.DEF_UZIVATEL;
        return params;
    };

    pr::sql::Connection* conn = budgetConnection();
    // Without a connection nothing is counted or written and the outcome is Failed.
    if (!conn) {
        result.outcome = Outcome::Failed;
        return result;
    }
    pr::core::SQL_MICRO micro(conn);
    // Counts the next year's rows in the same scope the copy uses: every employee for an
    // administrator, otherwise only this user.
    const int present = pr::core::SELECTPOCET(QStringLiteral("PR_PRISTUP"), QStringLiteral("rok = ?") + own,
                                              withOwn({info.DEF_AKT_ROK + 1}));
    if (present > 0) {
        const QString title = QStringLiteral("PR_PRISTUP - rok ") + next + QStringLiteral(" obsahuje ")
            + QString::number(present);
        if (!pr::core::OZNAMOTAZKA(title + QStringLiteral(" položiek"), QStringLiteral("Chceš pokračovať?")))
            return result;
        // A No here keeps the existing rows; the insert below then skips every row whose ID is
        // already present.
        if (pr::core::OZNAMOTAZKA(title + QStringLiteral(" rozpočtových položiek"),
                                  QStringLiteral("Chceš tieto položky pred prenosom vymazať?"))) {
            if (!micro.STMTEXEC(QStringLiteral("delete from PR_PRISTUP where rok=?") + own,
                                withOwn({info.DEF_AKT_ROK + 1}))) {
                // Undoes the open transaction so nothing from this run is kept.
                micro.ROLLBACK();
                result.outcome = Outcome::Failed;
                return result;
            }
            // Read right after the delete, before the insert's count replaces it.
            result.deleted = micro.rowsAffected();
        }
    }

    // A row whose ID the next year holds already is not copied again.
    pr::sql::SqlParams params = withOwn({info.DEF_AKT_ROK});
    params << info.DEF_AKT_ROK + 1;
    const bool copied = micro.STMTEXEC(
        QStringLiteral("insert into PR_PRISTUP (KOD1,KOD2,KOD3,ROK,ID,ID_ZAM,ORGSTR1,PAR1)"
                       " select s.kod1,s.kod2,s.kod3,s.rok+1,s.id,s.id_zam,s.orgstr1,s.par1 from PR_PRISTUP s"
                       " where s.rok = ?")
            + (info.DEF_PRIVILEG ? QString() : QStringLiteral(" and s.id_zam=?"))
            + QStringLiteral(" and not exists (select 1 from PR_PRISTUP t where t.rok = ? and t.id = s.id)"),
        params);
    // Taken before COMMIT so the number is the insert's.
    const long long copiedRows = micro.rowsAffected();
    // A failed insert or commit also rolls back the delete, so deleted is reset to 0 to report
    // nothing removed.
    if (!copied || !micro.COMMIT()) {
        micro.ROLLBACK();
        result.outcome = Outcome::Failed;
        result.deleted = 0;
        return result;
    }
    result.copied = copiedRows;
    result.outcome = Outcome::Copied;
    pr::core::OZT(QStringLiteral("Prenos prístupových práv z roku ") + year + QStringLiteral(" do roku ") + next,
                  QStringLiteral("Prenos bol úspešný\r\nVymazané riadky: %1\r\nPrenesené riadky: %2")
                      .arg(result.deleted)
                      .arg(result.copied));
    return result;
}

} // namespace pr::budget
