/*
 * Reads and changes a user's rows of A_PRISTUP for kProgram. read lists one side of the user's
 * functions. move and moveAll both go through write, which updates POV inside one AdminSql
 * transaction. When the move forbids, write then counts the remaining SPRAVCA holders who still
 * have an A_USER row, and it fails the transaction when none is left.
 */
#include "admin/functionrights.h"

#include "admin/adminright.h"
#include "admin/adminsql.h"
#include "admin/admintables.h"
#include "platform/ui/promptservice.h"

namespace pr::admin {

namespace {

const QString kAdministrator = QStringLiteral("SPRAVCA");

} // namespace

std::unique_ptr<pr::sql::SqlSelect> FunctionRights::read(const QString& user, bool allowed)
{
    const auto rights = accountingTable(QStringLiteral("A_PRISTUP"), owner_);
    if (!rights)
        return nullptr;
    AdminSql sql(owner_);
    // The allowed side covers both "A" and "R", so two values are bound where the forbidden side
    // binds a single blank. kProgram and the user follow in placeholder order.
    const QString kinds = allowed ? QStringLiteral("POV in (?,?)") : QStringLiteral("POV=?");
    pr::sql::SqlParams params = allowed ? pr::sql::SqlParams{QStringLiteral("A"), QStringLiteral("R")}
                                        : pr::sql::SqlParams{QStringLiteral(" ")};
    params << kProgram << user;
    return sql.read(QStringLiteral("select * from ") + *rights + QStringLiteral(" where ") + kinds
                        + QStringLiteral(" and PROGRAM=? and UZIVATEL=? order by KOD"),
                    params, QStringLiteral("Výber z tabuľky A_PRISTUP -  "));
}

bool FunctionRights::move(const QString& user, const QString& code, bool allow)
{
    const QString trimmed = code.trimmed();
    return write(user, &trimmed, allow);
}

bool FunctionRights::moveAll(const QString& user, bool allow)
{
    // A null code leaves out the KOD condition, so the update reaches every row of the user for
    // this program.
    return write(user, nullptr, allow);
}

bool FunctionRights::write(const QString& user, const QString* code, bool allow)
{
    // A blank user is refused before any table is looked up, as is a caller without ADMINRIGHT.
    if (user.trimmed().isEmpty() || !ADMINRIGHT(owner_))
        return false;
    const auto rights = accountingTable(QStringLiteral("A_PRISTUP"), owner_);
    const auto users = accountingTable(QStringLiteral("A_USER"), owner_);
    if (!rights || !users)
        return false;
    AdminSql sql(owner_);
    return sql.transaction([&] {
        QString where = QStringLiteral(" WHERE PROGRAM=? and UZIVATEL=?");
        // The values follow the text: the new POV, PROGRAM, UZIVATEL, and then KOD when a code is
        // given.
        pr::sql::SqlParams params{allow ? QStringLiteral("A") : QStringLiteral(" "), kProgram, user};
        if (code) {
            where += QStringLiteral(" and KOD=?");
            params << *code;
        }
        if (!sql.writeRow(QStringLiteral("UPDATE ") + *rights + QStringLiteral(" SET POV=?") + where, params,
                          QStringLiteral("Funkciu užívateľa medzitým zmenil alebo vymazal iný používateľ.")))
            return false;
        // Allowing can never take SPRAVCA away from anyone, so no count is needed.
        if (allow)
            return true;
        // Seen inside the transaction: with the change, somebody who can
        // sign on must still be an administrator.
        auto left = sql.read(QStringLiteral("select count(*) as pocet from ") + *rights
                                 + QStringLiteral(" p where p.PROGRAM=? and p.KOD=? and p.POV in (?,?) and exists "
                                                  "(select u.UZIVATEL from ")
                                 + *users + QStringLiteral(" u where u.UZIVATEL=p.UZIVATEL)"),
                             {kProgram, kAdministrator, QStringLiteral("A"), QStringLiteral("R")},
                             QStringLiteral("Výber z tabuľky A_PRISTUP -  "));
        if (!left)
            return false;
        // Example: with SPRAVCA held by two users, moving all of one user's functions to forbidden
        // leaves a count of 1 and the change stands. With a single holder the count is 0.
        if (left->integer(u"pocet") > 0)
            return true;
        // Ends the transaction as failed, so the UPDATE above is not written, and the box then
        // says why.
        sql.fail();
        pr::ui::informationBox(QStringLiteral("Posledný správca"),
                               QStringLiteral("Právo SPRAVCA musí mať aspoň jeden užívateľ, zmena nebola zapísaná."),
                               owner_);
        return false;
    });
}

} // namespace pr::admin
