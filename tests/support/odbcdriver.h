#pragma once
// The server's code path (Qt's ODBC driver) is exercised against the SQLite
// ODBC driver where it is installed.

#include <QProcess>
#include <QString>

inline bool sqliteOdbcDriverInstalled()
{
    QProcess p;
    p.start(QStringLiteral("odbcinst"), {QStringLiteral("-q"), QStringLiteral("-d")});
    return p.waitForFinished() && p.readAllStandardOutput().contains("[SQLite3]");
}

inline QString sqliteOdbcConnectionString(const QString& file)
{
    return QStringLiteral("Driver=SQLite3;Database=%1").arg(file);
}
