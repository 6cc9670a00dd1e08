#pragma once
// Logins of the database server and users of its databases for a new user
// of the accounting database. Every name reaches the server as a bound
// value; the server quotes it itself (QUOTENAME) into the statement it runs,
// so no name or password is ever spliced into statement text here. No
// statement switches the connection's database: the other database's
// procedure (<db>.sys.sp_executesql) runs the statement there.

#include "platform/sql/sqlerror.h"

#include <QString>

#include <optional>

class QWidget;

namespace pr::sql { class Connection; }

namespace pr::admin {

// One statement with its values; `traced` is what the SQL trace shows,
// with the password masked.
struct ServerStatement {
    QString sql;
    pr::sql::SqlParams params;
    pr::sql::SqlParams traced;
};

// The server's statements. `database` names another database of the
// server (a checked identifier); empty means the connection's own.
namespace tsql {
ServerStatement createLogin(const QString& login, const QString& password);
ServerStatement dropLogin(const QString& login);
// The user of the login in the database, a reader and writer of its tables.
ServerStatement createDatabaseUser(const QString& database, const QString& login);
ServerStatement dropDatabaseUser(const QString& database, const QString& login);
// One row, column "pocet": principals of that name on the server or in the database.
ServerStatement countLogins(const QString& login);
ServerStatement countDatabaseUsers(const QString& database, const QString& login);
} // namespace tsql

// What a new user needs of the server. The embedded database has no server
// principals: there is no such object then.
class ServerPrincipals {
public:
    virtual ~ServerPrincipals() = default;
    // Whether a login, or a user in one of the databases, has that name
    // already; nullopt after a failed read (told).
    virtual std::optional<bool> exists(const QString& login, const QString& otherDatabase) = 0;
    // Each creates or drops one principal and commits; false after a refusal (told).
    virtual bool createLogin(const QString& login, const QString& password) = 0;
    virtual bool dropLogin(const QString& login) = 0;
    virtual bool createDatabaseUser(const QString& database, const QString& login) = 0;
    virtual bool dropDatabaseUser(const QString& database, const QString& login) = 0;
};

// The server's principals over the shared connection of the moment.
class TsqlServerPrincipals final : public ServerPrincipals {
public:
    explicit TsqlServerPrincipals(QWidget* owner = nullptr) : owner_(owner) {}

    std::optional<bool> exists(const QString& login, const QString& otherDatabase) override;
    bool createLogin(const QString& login, const QString& password) override;
    bool dropLogin(const QString& login) override;
    bool createDatabaseUser(const QString& database, const QString& login) override;
    bool dropDatabaseUser(const QString& database, const QString& login) override;

private:
    bool run(const ServerStatement& statement);
    std::optional<bool> anyRow(const ServerStatement& query);

    QWidget* owner_;
};

} // namespace pr::admin
