#pragma once
// The server's code path (Qt's ODBC driver) is exercised against the SQLite
// ODBC driver of the package libsqliteodbc, named by its library so that no
// registration outside the package's files is needed.

#include <QFileInfo>
#include <QString>
#include <QStringList>

// The driver library where the package puts it: the "odbc" folder beside the
// driver manager's library, where the driver manager looks for drivers too.
// Empty when it is not installed.
inline QString sqliteOdbcDriverLibrary()
{
    const QStringList candidates = {QStringLiteral(PR_ODBC_LIBDIR "/odbc/libsqlite3odbc.so"),
                                    QStringLiteral(PR_ODBC_LIBDIR "/libsqlite3odbc.so")};
    for (const QString& file : candidates)
        if (QFileInfo(file).isFile())
            return file;
    return {};
}

inline bool sqliteOdbcDriverInstalled()
{
    return !sqliteOdbcDriverLibrary().isEmpty();
}

inline QString sqliteOdbcConnectionString(const QString& file)
{
    return QStringLiteral("Driver=%1;Database=%2").arg(sqliteOdbcDriverLibrary(), file);
}
