#include "platform/ui/desktopservice.h"

#include "platform/files/databasefiles.h"
#include "platform/files/filegate.h"
#include "platform/ui/promptservice.h"
#include "platform/ui/replaceableservice.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QUrl>

#include <memory>
#include <utility>

namespace pr::ui {

namespace {

using Installed = ReplaceableService<DesktopService, QtDesktopService>;

} // namespace

DesktopService& desktop()
{
    return Installed::get();
}

void setDesktopService(DesktopService* service)
{
    Installed::set(service);
}

QtDesktopService::QtDesktopService(DesktopAssociations::Folders folders) : m_folders(std::move(folders))
{
    if (const QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &QtDesktopService::letOpenersGo);
}

bool QtDesktopService::openFile(const QString& path, OpenFailed failed)
{
    if (path.isEmpty())
        return false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Without a program of its own the opener would try whatever it finds
    // (a web browser) or fail.
    if (DesktopAssociations(m_folders).programsFor(path).isEmpty())
        return false;
    watchOpener(QFileInfo(path).absoluteFilePath(), std::move(failed));
    return true;
#else
    Q_UNUSED(failed);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#endif
}

void QtDesktopService::watchOpener(const QString& path, OpenFailed failed)
{
    auto* opener = new QProcess(this);
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({path});
    // No pipe to this program: the word processor it starts may outlive it.
    // The opener's own complaints go where this program's go.
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setProcessChannelMode(QProcess::ForwardedErrorChannel);

    // Queued: a start that fails at once is told after openFile has answered.
    // The flag keeps the end to one, whichever signal comes first.
    const auto ended = std::make_shared<bool>(false);
    const auto end = [this, opener, path, failed = std::move(failed), ended](bool opened) {
        if (std::exchange(*ended, true))
            return;
        opener->deleteLater();
        if (!opened && failed)
            failed();
        Q_EMIT openerEnded(path, opened);
    };
    connect(
        opener, &QProcess::finished, this,
        [end](int code, QProcess::ExitStatus status) { end(status == QProcess::NormalExit && code == 0); },
        Qt::QueuedConnection);
    connect(
        opener, &QProcess::errorOccurred, this,
        [end](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                end(false);
        },
        Qt::QueuedConnection);
    opener->start();
}

void QtDesktopService::letOpenersGo()
{
    // A program still open when this one quits stays open: its opener is
    // neither waited for nor ended (deleting a running QProcess kills it).
    for (QProcess* opener : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        opener->disconnect(this);
        opener->setParent(nullptr);
    }
}

QString notOpenedText(const QString& path)
{
    return QStringLiteral("Súbor %1 neotvoril žiadny program: na tomto počítači nie je program pre súbory tohto "
                          "druhu alebo sa nedal spustiť.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

bool openFileOrWarn(const QString& path, const QString& caption, QWidget* owner)
{
    // The database's files go to no other program, whatever name leads to them.
    if (pr::files::isDatabaseFile(path)) {
        warningBox(caption, pr::files::inputRefusal(path), owner);
        return false;
    }
    const auto warn = [path, caption, owner = QPointer<QWidget>(owner)] {
        warningBox(caption, notOpenedText(path), owner.data());
    };
    if (desktop().openFile(path, warn))
        return true;
    warn();
    return false;
}

ScriptedDesktopService::ScriptedDesktopService()
    : m_previous(Installed::current())
{
    setDesktopService(this);
}

ScriptedDesktopService::~ScriptedDesktopService()
{
    setDesktopService(m_previous);
}

bool ScriptedDesktopService::openFile(const QString& path, OpenFailed)
{
    m_opened << path;
    return m_answers.isEmpty() ? m_defaultAnswer : m_answers.dequeue();
}

void ScriptedDesktopService::clear()
{
    m_opened.clear();
    m_answers.clear();
}

} // namespace pr::ui
