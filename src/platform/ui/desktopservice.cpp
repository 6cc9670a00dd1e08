#include "platform/ui/desktopservice.h"

#include "platform/ui/promptservice.h"
#include "platform/ui/replaceableservice.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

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

QtDesktopService::QtDesktopService(DesktopAssociations::Folders folders) : m_folders(std::move(folders)) {}

bool QtDesktopService::openFile(const QString& path)
{
    if (path.isEmpty())
        return false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (DesktopAssociations(m_folders).programsFor(path).isEmpty())
        return false;
#endif
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString notOpenedText(const QString& path)
{
    return QStringLiteral("Súbor %1 neotvoril žiadny program: na tomto počítači nie je program pre súbory tohto "
                          "druhu alebo sa nedal spustiť.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

bool openFileOrWarn(const QString& path, const QString& caption, QWidget* owner)
{
    if (desktop().openFile(path))
        return true;
    warningBox(caption, notOpenedText(path), owner);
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

bool ScriptedDesktopService::openFile(const QString& path)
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
