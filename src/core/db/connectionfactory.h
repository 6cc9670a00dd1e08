#pragma once
// Opens connections to the configured data source: an ODBC data source when
// unixODBC knows DEF_ODBC, otherwise the embedded database file of that name
// in the data folder, with the accounting database attached when one is named.

#include "platform/sql/connection.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace pr::core {

// Folder of the embedded databases: the folder PR.ini was read from.
QString& dataFolder();

// Before the sign-on: the embedded database files the settings name (the
// data source's, and the accounting database's when one is named), each
// checked as pr::sql::verifyEmbeddedDatabase checks it. False with the
// reason in *problem (naming the file, or the setting whose value is no
// usable name). True at once for a server data source. `files` receives
// the files checked.
bool checkEmbeddedDatabases(QString* problem, QStringList* files = nullptr);

// A connection with the given login (ignored by the embedded database).
std::unique_ptr<pr::sql::Connection> openConfiguredConnection(const QString& uid, const QString& pwd,
                                                              pr::sql::SqlError* error);

} // namespace pr::core
