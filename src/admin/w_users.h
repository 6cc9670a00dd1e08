#pragma once
// "Užívatelia": the users of the accounting database. An administrator
// creates a new one after a privileged login ("Nový", then the name and the
// initial password typed twice, then "O&K"), and beside the user list
// allows and forbids the chosen user's functions of this program: a double
// click moves one function between "Zakazané" and "Povolené", "=>" allows
// all, "<= " forbids all. Modal over the employee dialog, whose list of
// logins is filled again when the window closes. However the window closes,
// the application's own connection, user and password are back in place.

#include "admin/privilegedlogin.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace Ui { class W_USERS; }
namespace pr::grid { class Grid; }
namespace pr::sql { class SqlSelect; }

namespace pr::admin {

class ServerPrincipals;

class W_USERS : public QDialog {
    Q_OBJECT
public:
    // What the window uses of the world outside; tests put their own in.
    struct Services {
        // The privileged sign-on; without one the shell's login dialog.
        PrivilegedSession::Login login;
        // The server's logins and users; without one those of the shared
        // connection when it reaches the server, none on the embedded database.
        std::function<std::unique_ptr<ServerPrincipals>()> server;
    };

    explicit W_USERS(QWidget* owner, Services services = {});
    ~W_USERS() override;

    // Opens the window modally over `owner` when the user is an administrator now.
    static void run(QWidget* owner);

    // The chosen user (empty for none) and the name field.
    QString UZIVATELM() const;
    void UZIVATELM(const QString& user);
    QString EDITUSER() const;
    void EDITUSER(const QString& text);
    bool isEntryState() const;

    pr::grid::Grid* forbiddenList() const;
    pr::grid::Grid* allowedList() const;
    const PrivilegedSession& session() const { return session_; }

public Q_SLOTS:
    void NAPLNAUSER();
    void BTN_NOVY();
    void BTN_OK();
    void BTN_NULL();
    void BTN_NAVRAT();
    // "NOVY": the name and passwords to type; "NAVRAT": the user list alone.
    void ZOBRAZBTN(const QString& mode);

    // The function lists of the chosen user.
    bool REFRESOKNA();
    void DVOJKLIK_ZAK();
    void DVOJKLIK_POV();
    void BTNALLPOV();
    void BTNALLZAK();
    void CELLDOUBLECLICK(const QString& gridName);

protected:
    void done(int result) override;

private:
    // Checks the name field and the passwords, then creates the user.
    void createTypedUser(const QString& password, const QString& repeated);
    // Creates the user; true when it was created.
    bool ZAPISNEWUSER(const QString& login, const QString& password);
    void wipePasswords();
    // One list read again: shown with its rows, hidden without.
    bool fillList(pr::grid::Grid* grid, std::shared_ptr<pr::sql::SqlSelect>& result, bool allowed);
    void defineList(pr::grid::Grid* grid, bool allowed);
    // The code of the current row of a list; empty without one.
    static QString currentCode(const std::shared_ptr<pr::sql::SqlSelect>& result);
    void moveOne(const std::shared_ptr<pr::sql::SqlSelect>& from, bool allow);
    void moveAll(bool allow);

    std::unique_ptr<Ui::W_USERS> ui;
    Services services_;
    PrivilegedSession session_;
    std::shared_ptr<pr::sql::SqlSelect> forbidden_;
    std::shared_ptr<pr::sql::SqlSelect> allowed_;
    bool closing_ = false;
};

} // namespace pr::admin
