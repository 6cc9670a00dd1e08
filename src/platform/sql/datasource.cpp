/*
 * Decides whether a data source name means an ODBC DSN or an embedded SQLite file: the driver
 * manager's DSN list is searched first, and only a name not found there becomes a file path under
 * the data folder.
 */
#include "platform/sql/datasource.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sql.h>
#include <sqlext.h>

namespace pr::sql {

bool odbcDataSourceExists(const QString& dsn)
{
    if (dsn.trimmed().isEmpty())
        return false;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return false;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    bool found = false;
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR description[256];
    SQLSMALLINT nameLength = 0, descriptionLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // The first call fetches the first DSN and later calls the next; the loop ends on a match or
    // when the list is exhausted, comparing case-insensitively with the trimmed name.
    while (!found && SQL_SUCCEEDED(SQLDataSources(env, direction, name, sizeof name, &nameLength, description,
                                                  sizeof description, &descriptionLength))) {
        direction = SQL_FETCH_NEXT;
        const QString known = QString::fromLocal8Bit(reinterpret_cast<const char*>(name), nameLength);
        found = known.compare(dsn.trimmed(), Qt::CaseInsensitive) == 0;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return found;
}

QString embeddedDatabaseFolder(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("databaza"));
}

QString embeddedDatabaseFile(const QString& name, const QString& folder)
{
    // A name must start with a letter, digit or underscore, may then use dots and hyphens, and is
    // at most 101 characters; ".." is refused so no parent path can be formed. An unusable name
    // yields an empty path.
    static const QRegularExpression usable(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.\\-]{0,100}$"));
    const QString trimmed = name.trimmed();
    if (!usable.match(trimmed).hasMatch() || trimmed.contains(QLatin1String("..")))
        return {};
    const QString fileName = trimmed + QStringLiteral(".sqlite");
    const QString own = QDir(embeddedDatabaseFolder(folder)).filePath(fileName);
    const QString beside = QDir(folder).filePath(fileName);
    // The file in the databaza subfolder is preferred; one directly in the folder is used only
    // when the subfolder has none, and when neither exists the subfolder path is returned for a
    // new file.
    return !QFileInfo::exists(own) && QFileInfo::exists(beside) ? beside : own;
}

DataSource resolveDataSource(const QString& name, const QString& dataFolder)
{
    DataSource ds;
    ds.name = name;
    if (odbcDataSourceExists(name)) {
        ds.kind = DataSource::Kind::Odbc;
        return ds;
    }
    ds.kind = DataSource::Kind::Embedded;
    ds.file = embeddedDatabaseFile(name, dataFolder);
    return ds;
}

} // namespace pr::sql
