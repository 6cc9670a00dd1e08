#pragma once
// Creating a user of the accounting database, all or nothing: on the
// server a login and the users of the application's and the accounting
// database, then in one transaction the user's row of A_USER with the
// initial password and a forbidden rights row for every function of this
// program. A failure at any step removes what the earlier steps made.
//
// HESLO of A_USER holds the password as the accounting system reads it (its
// own plain-text column); the same password is the server login's.

#include <QString>

#include <optional>

class QWidget;

namespace pr::admin {

class ServerPrincipals;

// At most this many characters: the accounting program's sign-on file keeps
// a password in a field of 20.
inline constexpr int kMaxPassword = 20;

// Why a typed initial password cannot be used (Slovak, for the user), or
// empty when it can.
QString passwordProblem(const QString& password, const QString& repeated);

class UserCreation {
public:
    // Without `server` (the embedded database) only the rows are written.
    UserCreation(QWidget* owner, ServerPrincipals* server);

    // Whether nobody has the login yet: no row in A_USER and, on the
    // server, no login or database user of that name. nullopt after a
    // failed read (told).
    std::optional<bool> isFree(const QString& login);
    // Creates the user; false when it was refused or failed (told), with
    // nothing of it left behind.
    bool create(const QString& login, const QString& password);

private:
    bool writeRows(const QString& login, const QString& password);

    QWidget* owner_;
    ServerPrincipals* server_;
};

} // namespace pr::admin
