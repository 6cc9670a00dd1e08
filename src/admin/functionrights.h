#pragma once
// The functions of this program a user may use: rows of the accounting
// database's A_PRISTUP (program "PR"), forbidden (POV " ") or allowed ("A",
// or "R" read-only). A move is written and committed at once. SPRAVCA never
// leaves the last user who holds it.

#include <QString>

#include <memory>

class QWidget;

namespace pr::sql { class SqlSelect; }

namespace pr::admin {

class FunctionRights {
public:
    explicit FunctionRights(QWidget* owner = nullptr) : owner_(owner) {}

    // The user's forbidden or allowed functions; nullptr after a failed read (told).
    std::unique_ptr<pr::sql::SqlSelect> read(const QString& user, bool allowed);
    // One function, or all of the user's functions, to the allowed ("A") or
    // forbidden (" ") side. False after a refusal or failure (told; nothing
    // written).
    bool move(const QString& user, const QString& code, bool allow);
    bool moveAll(const QString& user, bool allow);

private:
    bool write(const QString& user, const QString* code, bool allow);

    QWidget* owner_;
};

} // namespace pr::admin
