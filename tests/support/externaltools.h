#pragma once
// Independent readers of the files the program writes, from Debian's own
// packages: a test that cannot find one is skipped, not passed.

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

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

// LibreOffice, the independent renderer of the .docx documents.
inline bool hasOffice()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

// Renders the documents into PDFs of the same base names in `folder`, with a
// profile of its own there so that runs side by side do not meet; false when
// LibreOffice failed or left a PDF out.
inline bool pdfsOf(const QStringList& documents, const QString& folder, QString* errors = nullptr)
{
    QStringList args{QStringLiteral("-env:UserInstallation=")
                         + QUrl::fromLocalFile(folder + QStringLiteral("/office-profile")).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                     QStringLiteral("--outdir"), folder};
    args += documents;
    if (!runTool(QStringLiteral("soffice"), args, errors))
        return false;
    for (const QString& document : documents)
        if (!QFileInfo::exists(folder + u'/' + QFileInfo(document).completeBaseName() + QStringLiteral(".pdf")))
            return false;
    return true;
}
