#pragma once
// Which database a data-source name means: an ODBC data source when unixODBC
// knows one of that name, otherwise the embedded database file of that name.

#include <QString>

namespace pr::sql {

struct DataSource {
    enum class Kind { Odbc, Embedded };
    Kind kind = Kind::Embedded;
    QString name;   // the data-source name as configured
    QString file;   // embedded: the database file
};

// Whether unixODBC knows a user or system data source of that name.
bool odbcDataSourceExists(const QString& dsn);

// The embedded database file of a data-source or database name in `folder`;
// empty when the name is not usable as a file name.
QString embeddedDatabaseFile(const QString& name, const QString& folder);

DataSource resolveDataSource(const QString& name, const QString& dataFolder);

} // namespace pr::sql
