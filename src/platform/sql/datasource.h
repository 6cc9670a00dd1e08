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

// The folder of the embedded databases of the data folder `folder`: one of
// their own, in which no file dialog of the program starts.
QString embeddedDatabaseFolder(const QString& folder);

// The embedded database file of a data-source or database name for the data
// folder `folder`: <folder>/databaza/<name>.sqlite, or <folder>/<name>.sqlite
// when only that one is there (an installation made before the databases had
// a folder of their own keeps working). Empty when the name is not usable as
// a file name.
QString embeddedDatabaseFile(const QString& name, const QString& folder);

DataSource resolveDataSource(const QString& name, const QString& dataFolder);

} // namespace pr::sql
