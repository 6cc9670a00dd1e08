/*
 * Chooses between an ODBC data source and embedded database files, following the DataSource that
 * resolveDataSource derives from DEF_ODBC and dataFolder(). checkEmbeddedDatabases checks the
 * embedded files before the sign-on, and openConfiguredConnection opens the connection and
 * attaches the accounting database under its own name when DEF_UCT_DATABASE names one.
 */
#include "core/db/connectionfactory.h"

#include "core/config/userinfo.h"
#include "platform/sql/datasource.h"
#include "platform/sql/embeddedfile.h"

#include <QDir>

namespace pr::core {

QString& dataFolder()
{
    // Set to the current folder at the first call; later changes go through the returned
    // reference.
    static QString folder = QDir::currentPath();
    return folder;
}

bool checkEmbeddedDatabases(QString* problem, QStringList* files)
{
    const UserInfo& info = aUserInfo();
    const pr::sql::DataSource source = pr::sql::resolveDataSource(info.DEF_ODBC, dataFolder());
    // A server data source has no files here to check.
    if (source.kind == pr::sql::DataSource::Kind::Odbc)
        return true;
    auto refuse = [problem](const QString& text) {
        *problem = text;
        return false;
    };
    const auto nameProblem = [](const char* setting, const QString& value) {
        return QStringLiteral("Nastavenie %1 (\"%2\") nie je platné meno databázy: smie obsahovať len písmená bez "
                              "diakritiky, číslice, bodku, pomlčku a podčiarkovník.")
            .arg(QLatin1String(setting), value);
    };
    if (source.file.isEmpty())
        return refuse(nameProblem("ODBC_NAME", info.DEF_ODBC));
    QStringList checked{source.file};
    const QString accounting = info.DEF_UCT_DATABASE.trimmed();
    if (!accounting.isEmpty()) {
        const QString file = pr::sql::embeddedDatabaseFile(accounting, dataFolder());
        // Besides a resolvable file, the name must pass isSafeIdentifier, since it is also used as
        // the attach name.
        if (file.isEmpty() || !pr::sql::Dialect::isSafeIdentifier(accounting))
            return refuse(nameProblem("UCT_DATABASE", accounting));
        checked << file;
    }
    // The list is handed out before verification, so the caller also learns the files when one of
    // them fails.
    if (files)
        *files = checked;
    for (const QString& file : std::as_const(checked))
        if (const pr::sql::SqlError error = pr::sql::verifyEmbeddedDatabase(file); error.isSet())
            return refuse(error.message);
    return true;
}

std::unique_ptr<pr::sql::Connection> openConfiguredConnection(const QString& uid, const QString& pwd,
                                                              pr::sql::SqlError* error)
{
    using pr::sql::Connection;
    const UserInfo& info = aUserInfo();
    const pr::sql::DataSource source = pr::sql::resolveDataSource(info.DEF_ODBC, dataFolder());
    if (source.kind == pr::sql::DataSource::Kind::Odbc)
        return Connection::openOdbc(Connection::odbcConnectionString(info.DEF_ODBC.trimmed(), uid, pwd), error);

    // An empty file means the name could not become a file, and the error gets the IM002 state.
    if (source.file.isEmpty()) {
        if (error)
            *error = pr::sql::SqlError{QStringLiteral("Neplatné meno zdroja údajov: %1").arg(info.DEF_ODBC),
                                       QStringLiteral("IM002"), 0};
        return nullptr;
    }
    auto conn = Connection::openEmbedded(source.file, Connection::OpenMode::MustExist, error);
    if (conn && info.embeddedPageCacheMb > 0)
        conn->setPageCache(info.embeddedPageCacheMb);
    const QString accounting = info.DEF_UCT_DATABASE.trimmed();
    if (conn && !accounting.isEmpty()) {
        const QString file = pr::sql::embeddedDatabaseFile(accounting, dataFolder());
        // A failed attach drops the whole connection, not only the accounting part.
        if (file.isEmpty() || !conn->attach(accounting, file, error))
            return nullptr;
    }
    return conn;
}

} // namespace pr::core
