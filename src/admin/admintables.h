#pragma once
// Where the administration finds the tables it works on. The users, their
// rights, the functions and the parameters belong to the accounting system
// and live in its database (DEF_UCT_DATABASE); the employees and their
// access to nodes are the application's own tables on the same connection.

#include <QString>

#include <optional>

class QWidget;

namespace pr::admin {

// A table of the accounting database: <db>.dbo.<table> on the server,
// <db>.<table> embedded, in the connection's own database when no
// accounting database is named. nullopt, after a box over `owner`, when the
// configured name is not a plain identifier: it would reach the statement text.
std::optional<QString> accountingTable(const QString& table, QWidget* owner = nullptr);

// The accounting database's name from the settings, trimmed; empty when
// none is named, nullopt (after a box) when it is not a plain identifier.
std::optional<QString> accountingDatabase(QWidget* owner = nullptr);

// The one program whose functions and parameters the administration keeps.
inline const QString kProgram = QStringLiteral("PR");

} // namespace pr::admin
