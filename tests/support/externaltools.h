#pragma once
// Independent readers of the files the program writes, from Debian's own
// packages: a test that cannot find one is skipped, not passed.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

// Runs a program; its standard output (UTF-8), or nullopt when it is not
// installed, did not start or failed.
inline std::optional<QString> runTool(const QString& program, const QStringList& args, QString* errors = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit
        || p.exitCode() != 0) {
        if (errors)
            *errors = QString::fromUtf8(p.readAllStandardError());
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The system's Python, which sees Debian's python3-* modules.
inline QString systemPython()
{
    return QStringLiteral("/usr/bin/python3");
}
