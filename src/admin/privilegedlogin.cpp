/*
 * Checks an administrator's sign-on and lets a privileged connection stand in for the
 * application's own. isAdministratorLogin compares the stored password and then counts SPRAVCA
 * rights, both read on the connection it is given. PrivilegedSession saves the own connection,
 * user and password once. begin runs the login callback and the check, and restore puts the saved
 * state back. The destructor calls restore, so the own state returns whenever the session ends,
 * and a repeated begin releases the earlier privileged connection.
 */
#include "admin/privilegedlogin.h"

#include "admin/admintables.h"
#include "admin/secrets.h"
#include "core/config/installation.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/startup/signon.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

namespace pr::admin {

namespace {

const QString kCaption = QStringLiteral("Prihlásenie pod privilegovaným menom");

// Each read here runs on the connection passed in rather than the shared one, and a failure is
// shown under kCaption.
std::unique_ptr<pr::sql::SqlSelect> readOn(pr::sql::Connection* connection, const QString& sql,
                                           const pr::sql::SqlParams& params, QWidget* owner)
{
    auto select = pr::core::SQLSEL(sql, connection, params);
    if (select->execute())
        return select;
    pr::ui::errorBox(kCaption, select->statusDescription(), owner);
    return nullptr;
}

} // namespace

std::optional<bool> isAdministratorLogin(pr::sql::Connection* connection, const QString& name,
                                         const QString& password, QWidget* owner)
{
    const auto users = accountingTable(QStringLiteral("A_USER"), owner);
    const auto rights = accountingTable(QStringLiteral("A_PRISTUP"), owner);
    if (!users || !rights)
        return std::nullopt;
    auto user = readOn(connection, QStringLiteral("select HESLO from ") + *users + QStringLiteral(" where UZIVATEL=?"),
                       {name}, owner);
    if (!user)
        return std::nullopt;
    // A name with no row gives a plain false, the same answer as a wrong password.
    if (user->eof())
        return false;
    QString stored = pr::core::trimBlanks(user->text(u"HESLO"));
    // An empty stored password would let any typed one in.
    const bool passwordRight = !stored.isEmpty() && pr::core::secretsEqual(password, stored);
    // The stored password is wiped right after the comparison, before the rights are read.
    wipe(stored);
    user->close();
    if (!passwordRight)
        return false;
    auto right = readOn(connection,
                        QStringLiteral("select count(*) as pocet from ") + *rights
                            + QStringLiteral(" where UZIVATEL=? and PROGRAM=? and KOD=? and POV in (?,?)"),
                        {name, kProgram, QStringLiteral("SPRAVCA"), QStringLiteral("A"), QStringLiteral("R")}, owner);
    if (!right)
        return std::nullopt;
    // A SPRAVCA row with POV "R" counts as well as one with "A".
    return right->integer(u"pocet") > 0;
}

PrivilegedSession::PrivilegedSession(Login login) : login_(std::move(login))
{
    if (!login_)
        login_ = [](QWidget* shell, const QString& prompt) { return pr::core::NOVESPOJENIE(shell, prompt); };
}

PrivilegedSession::~PrivilegedSession()
{
    restore();
}

void PrivilegedSession::save()
{
    pr::core::UserInfo& info = pr::core::aUserInfo();
    // The address of the own connection is always kept. Ownership is taken only when the shared
    // holder is that same connection.
    ownSpojenie_ = info.SPOJENIE;
    // The own connection is held here while another stands in for it, so the
    // sign-on does not keep it among the connections it replaced.
    if (pr::core::sharedConnection().get() == info.SPOJENIE)
        ownConnection_ = std::move(pr::core::sharedConnection());
    ownUser_ = info.DEF_UZIVATEL;
    ownPassword_ = info.DEF_HESLO;
    saved_ = true;
}

void PrivilegedSession::restore()
{
    // Without a save there is nothing to put back, so the destructor after an explicit restore
    // does nothing.
    if (!saved_)
        return;
    pr::core::UserInfo& info = pr::core::aUserInfo();
    // The privileged connection goes; the own one is the shared one again.
    pr::core::sharedConnection() = std::move(ownConnection_);
    info.SPOJENIE = ownSpojenie_;
    info.DEF_UZIVATEL = ownUser_;
    // The privileged password is wiped before the own one returns, and the copy held here is then
    // wiped too.
    wipe(info.DEF_HESLO);
    info.DEF_HESLO = ownPassword_;
    wipe(ownPassword_);
    ownSpojenie_ = nullptr;
    saved_ = false;
    active_ = false;
}

bool PrivilegedSession::begin(QWidget* owner)
{
    // save runs only before the first begin, so a repeated begin keeps the application's own state
    // rather than the earlier privileged one.
    if (!saved_)
        save();
    // The connection of an earlier privileged login goes with this one.
    std::unique_ptr<pr::sql::Connection> earlier;
    // The earlier privileged connection is taken only while it is still the shared one, and it is
    // released when this call returns.
    if (active_ && pr::core::sharedConnection().get() == pr::core::aUserInfo().SPOJENIE)
        earlier = std::move(pr::core::sharedConnection());
    // Cleared first, so that any failure below leaves the session inactive.
    active_ = false;

    pr::core::UserInfo& info = pr::core::aUserInfo();
    if (!login_(info.DEF_SHELL, kCaption)) {
        restore();
        pr::ui::warningBox(kCaption, QStringLiteral("Prihlásenie bolo zrušené, nový užívateľ nebude vytvorený."),
                           owner);
        return false;
    }
    // The typed password is taken out of DEF_HESLO and wiped there, so after a success UserInfo no
    // longer holds it.
    QString typed = info.DEF_HESLO;
    wipe(info.DEF_HESLO);
    const std::optional<bool> accepted =
        isAdministratorLogin(info.SPOJENIE, pr::core::trimBlanks(info.DEF_UZIVATEL), typed, owner);
    wipe(typed);
    // Both nullopt and false restore the own state. Only false adds the warning, because a failed
    // read has already shown its box.
    if (!accepted.value_or(false)) {
        restore();
        if (accepted)
            pr::ui::warningBox(kCaption,
                               QStringLiteral("Meno a heslo nepatria správcovi programu, nový užívateľ nebude "
                                              "vytvorený."),
                               owner);
        return false;
    }
    active_ = true;
    return true;
}

} // namespace pr::admin
