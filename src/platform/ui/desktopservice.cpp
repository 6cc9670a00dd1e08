#include "platform/ui/desktopservice.h"

#include <QDesktopServices>
#include <QUrl>

namespace pr::ui {

namespace {

DesktopService*& installedService()
{
    static DesktopService* service = nullptr;
    return service;
}

QtDesktopService& defaultService()
{
    static QtDesktopService service;
    return service;
}

} // namespace

DesktopService& desktop()
{
    DesktopService* service = installedService();
    return service ? *service : defaultService();
}

void setDesktopService(DesktopService* service)
{
    installedService() = service;
}

bool QtDesktopService::openFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

ScriptedDesktopService::ScriptedDesktopService()
    : m_previous(installedService())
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
