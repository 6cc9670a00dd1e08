/*
 * Checks the administrator right in two steps: first hasRight against the rights of the session,
 * then a live count in the accounting database's A_PRISTUP table. Each negative answer goes
 * through refuse, which shows the box and yields false.
 */
#include "admin/adminright.h"

#include "admin/admintables.h"
#include "core/config/userinfo.h"
#include "core/db/spojenie.h"
#include "core/startup/signon.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/promptservice.h"

namespace pr::admin {

namespace {

const QString kAdministrator = QStringLiteral("SPRAVCA");

// Returns false so that each caller can end with return refuse(owner).
bool refuse(QWidget* owner)
{
    pr::ui::informationBox(QStringLiteral("Oprávnenie"),
                           QStringLiteral("Túto operáciu môže vykonať len správca (právo SPRAVCA)."), owner);
    return false;
}

} // namespace

bool ADMINRIGHT(QWidget* owner)
{
    if (!pr::core::hasRight(kAdministrator))
        return refuse(owner);
    const auto rights = accountingTable(QStringLiteral("A_PRISTUP"), owner);
    // Failures before the query return false without the refusal box; a bad database name has
    // already shown its own box.
    if (!rights)
        return false;
    pr::sql::Connection* conn = pr::core::VRATSPOJENIE();
    if (!conn)
        return false;
    // Not traced: it precedes every write, which is traced itself.
    pr::sql::SqlSelect read(conn,
                            QStringLiteral("select count(*) as pocet from ") + *rights
                                + QStringLiteral(" where UZIVATEL=? and PROGRAM=? and KOD=? and POV in (?,?)"),
                            {pr::core::trimBlanks(pr::core::aUserInfo().DEF_UZIVATEL), kProgram, kAdministrator,
                             QStringLiteral("A"), QStringLiteral("R")});
    if (!read.execute()) {
        pr::ui::errorBox(QStringLiteral("Oprávnenie"),
                         QStringLiteral("Právo správcu sa nepodarilo overiť: ") + read.statusDescription(), owner);
        return false;
    }
    // One row for this user, program PR and KOD SPRAVCA with POV A or R is enough; a count of zero
    // leads to the refusal box.
    return read.integer(u"pocet") > 0 ? true : refuse(owner);
}

} // namespace pr::admin
