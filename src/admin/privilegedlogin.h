#pragma once
// The privileged login of the user administration. Creating a user asks
// once more for the name and password of an administrator; the login gives
// the window a connection of its own, which stands in for the application's
// shared connection (SPOJENIE, DEF_UZIVATEL, DEF_HESLO) until the window is
// left, however it is left.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace pr::sql { class Connection; }

namespace pr::admin {

// Whether `name` signs on with `password` as an administrator: the user's
// row in A_USER has a password that is not empty and equals the typed one,
// and the user holds SPRAVCA. Read on `connection`; the password is compared
// here and never written into a statement. nullopt after a failed read (told).
std::optional<bool> isAdministratorLogin(pr::sql::Connection* connection, const QString& name,
                                         const QString& password, QWidget* owner = nullptr);

class PrivilegedSession {
public:
    // The sign-on dialog: on success it has made a new shared connection
    // and put the typed name and password into DEF_UZIVATEL and DEF_HESLO.
    using Login = std::function<bool(QWidget* shell, const QString& prompt)>;

    // Without a login, the shell's sign-on dialog.
    explicit PrivilegedSession(Login login = {});
    ~PrivilegedSession();
    PrivilegedSession(const PrivilegedSession&) = delete;
    PrivilegedSession& operator=(const PrivilegedSession&) = delete;

    // Asks for the privileged login. True when it was accepted: the shared
    // connection is the new one from now on. Otherwise the application's own
    // state is back, the user has been told, and the answer is false. The
    // typed password is wiped once it has been checked.
    bool begin(QWidget* owner);
    // Puts the application's own connection, user and password back.
    void restore();
    bool active() const { return active_; }

private:
    void save();

    Login login_;
    bool saved_ = false;
    bool active_ = false;
    std::unique_ptr<pr::sql::Connection> ownConnection_;
    pr::sql::Connection* ownSpojenie_ = nullptr;
    QString ownUser_;
    QString ownPassword_;
};

} // namespace pr::admin
