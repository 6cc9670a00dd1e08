/*
 * Checks and creates a user of the accounting database. passwordProblem vets a typed password
 * before anything is made, and isFree asks A_USER first and then the server. create makes the
 * server login and the database users, recording an undo step for each. It then calls writeRows,
 * whose transaction inserts the A_USER row, sets HESLO and copies a rights row for each function
 * of kProgram. A failure after the first server step runs the recorded undo steps in reverse
 * order.
 */
#include "admin/usercreation.h"

#include "admin/adminright.h"
#include "admin/adminsql.h"
#include "admin/admintables.h"
#include "admin/secrets.h"
#include "admin/serverprincipals.h"
#include "core/config/userinfo.h"
#include "core/db/spojenie.h"
#include "platform/ui/promptservice.h"

#include <functional>
#include <vector>

namespace pr::admin {

namespace {

const QString kCaption = QStringLiteral("Nový užívateľ");

QString alreadyThere(const QString& login)
{
    return QStringLiteral("Užívateľ ") + login + QStringLiteral(" už existuje!");
}

} // namespace

// The checks run in order, so only the first problem is reported: an empty password wins over a
// mismatch. " abc" typed twice gets the space message, and 21 characters get the length message.
QString passwordProblem(const QString& password, const QString& repeated)
{
    if (password.isEmpty())
        return QStringLiteral("Nie je zadané heslo nového užívateľa.");
    if (password != repeated)
        return QStringLiteral("Zadané heslá sa nezhodujú.");
    if (password.trimmed() != password)
        return QStringLiteral("Heslo nemôže začínať ani končiť medzerou.");
    if (password.size() > kMaxPassword)
        return QStringLiteral("Heslo môže mať najviac %1 znakov.").arg(kMaxPassword);
    return QString();
}

UserCreation::UserCreation(QWidget* owner, ServerPrincipals* server) : owner_(owner), server_(server) {}

// The A_USER lookup comes first, and a row there answers false without asking the server. Without
// a server the table alone decides, and a failed lookup or server query gives nullopt.
std::optional<bool> UserCreation::isFree(const QString& login)
{
    const auto users = accountingTable(QStringLiteral("A_USER"), owner_);
    const auto database = accountingDatabase(owner_);
    if (!users || !database)
        return std::nullopt;
    AdminSql sql(owner_);
    auto found = sql.read(QStringLiteral("select uzivatel from ") + *users + QStringLiteral(" where uzivatel=?"),
                          {login}, QStringLiteral("Výber z tabuľky A_USER -  "));
    if (!found)
        return std::nullopt;
    if (!found->eof())
        return false;
    if (!server_)
        return true;
    const auto taken = server_->exists(login, *database);
    if (!taken)
        return std::nullopt;
    // exists() answers whether the name is taken, so the result is its negation.
    return !*taken;
}

bool UserCreation::writeRows(const QString& login, const QString& password)
{
    const auto users = accountingTable(QStringLiteral("A_USER"), owner_);
    const auto rights = accountingTable(QStringLiteral("A_PRISTUP"), owner_);
    const auto functions = accountingTable(QStringLiteral("A_FUNKCIE"), owner_);
    if (!users || !rights || !functions)
        return false;
    AdminSql sql(owner_);
    return sql.transaction([&] {
        // Read again inside the creation: another administrator may have
        // been quicker.
        auto found = sql.read(QStringLiteral("select uzivatel from ") + *users + QStringLiteral(" where uzivatel=?"),
                              {login}, QStringLiteral("Výber z tabuľky A_USER -  "));
        if (!found)
            return false;
        if (!found->eof()) {
            pr::ui::informationBox(QStringLiteral("UPOZORNENIE"), alreadyThere(login), owner_);
            return false;
        }
        // The other six columns get one space each, so this insert relies on A_USER having exactly
        // seven columns with the login first.
        const QString blank = QStringLiteral(" ");
        if (!sql.write(QStringLiteral("INSERT INTO ") + *users + QStringLiteral(" VALUES(?,?,?,?,?,?,?)"),
                       {login, blank, blank, blank, blank, blank, blank}))
            return false;
        // HESLO's place among the columns is the accounting system's: it is
        // set by name.
        qint64 changed = 0;
        // execMasked gets the real parameters and a second list with kMaskedSecret in the
        // password's place. The number of changed rows comes back through `changed`.
        if (!execMasked(pr::core::VRATSPOJENIE(),
                        QStringLiteral("UPDATE ") + *users + QStringLiteral(" SET HESLO = ? WHERE UZIVATEL = ?"),
                        {password, login}, {kMaskedSecret, login}, &changed))
            return false;
        // Exactly one row must change: zero means the row just inserted was not matched by
        // UZIVATEL, and more means the login is not unique.
        if (changed != 1) {
            sql.fail();
            pr::ui::errorBox(kCaption, QStringLiteral("Heslo užívateľa ") + login + QStringLiteral(" sa nepodarilo zapísať."),
                             owner_);
            return false;
        }
        // Copies every KOD and FUNKCIA of this program's functions into A_PRISTUP for the new
        // login, with a single space in POV.
        return sql.write(QStringLiteral("INSERT INTO ") + *rights
                             + QStringLiteral(" (PROGRAM,UZIVATEL,KOD,FUNKCIA,POV) SELECT ?,?,KOD,FUNKCIA,? FROM ")
                             + *functions + QStringLiteral(" where program=?"),
                         {kProgram, login, QStringLiteral(" "), kProgram});
    });
}

bool UserCreation::create(const QString& login, const QString& password)
{
    if (!ADMINRIGHT(owner_))
        return false;
    const auto database = accountingDatabase(owner_);
    if (!database)
        return false;

    // What each step made, to be taken back when a later one fails.
    std::vector<std::pair<QString, std::function<bool()>>> made;
    // Runs the recorded steps last-first, so the database users go before the login they belong
    // to. Every step that cannot be undone is named in one message. The lambda always returns
    // false, so `return undo()` reports the failure.
    auto undo = [&] {
        QStringList left;
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (!it->second())
                left << it->first;
        if (!left.isEmpty())
            pr::ui::errorBox(kCaption,
                             QStringLiteral("Na serveri zostalo a treba ho odstrániť ručne: ") + left.join(u", "),
                             owner_);
        return false;
    };
    if (server_) {
        if (!server_->createLogin(login, password))
            return false;
        // When createLogin itself fails nothing exists yet, so it returns without undoing.
        made.emplace_back(QStringLiteral("prihlasovacie meno ") + login, [this, login] { return server_->dropLogin(login); });
        // The empty name is the program's own database and is always handled; the accounting
        // database is added when its name is not empty. For example, a name "UCTO" gives two
        // database users, each with its own undo step.
        QStringList databases{QString()};
        if (!database->isEmpty())
            databases << *database;
        for (const QString& db : databases) {
            if (!server_->createDatabaseUser(db, login))
                return undo();
            made.emplace_back(QStringLiteral("užívateľ ") + login
                                  + (db.isEmpty() ? QStringLiteral(" databázy programu") : QStringLiteral(" databázy ") + db),
                              [this, db, login] { return server_->dropDatabaseUser(db, login); });
        }
    }
    // Runs after the server principals, so a failed write removes them as well.
    if (!writeRows(login, password))
        return undo();
    return true;
}

} // namespace pr::admin
