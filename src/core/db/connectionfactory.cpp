#include "core/db/connectionfactory.h"

#include "core/config/userinfo.h"
#include "platform/sql/datasource.h"

#include <QDir>

namespace pr::core {

QString& dataFolder()
{
    static QString folder = QDir::currentPath();
    return folder;
}

std::unique_ptr<pr::sql::Connection> openConfiguredConnection(const QString& uid, const QString& pwd,
                                                              pr::sql::SqlError* error)
{
    using pr::sql::Connection;
    const UserInfo& info = aUserInfo();
    const pr::sql::DataSource source = pr::sql::resolveDataSource(info.DEF_ODBC, dataFolder());
    if (source.kind == pr::sql::DataSource::Kind::Odbc)
        return Connection::openOdbc(Connection::odbcConnectionString(info.DEF_ODBC.trimmed(), uid, pwd), error);

    if (source.file.isEmpty()) {
        if (error)
            *error = pr::sql::SqlError{QStringLiteral("Neplatné meno zdroja údajov: %1").arg(info.DEF_ODBC),
                                       QStringLiteral("IM002"), 0};
        return nullptr;
    }
    auto conn = Connection::openEmbedded(source.file, Connection::OpenMode::MustExist, error);
    const QString accounting = info.DEF_UCT_DATABASE.trimmed();
    if (conn && !accounting.isEmpty()) {
        const QString file = pr::sql::embeddedDatabaseFile(accounting, dataFolder());
        if (file.isEmpty() || !conn->attach(accounting, file, error))
            return nullptr;
    }
    return conn;
}

} // namespace pr::core
