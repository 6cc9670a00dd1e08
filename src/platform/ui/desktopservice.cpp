#include "platform/ui/desktopservice.h"

#include "platform/ui/replaceableservice.h"

#include <QDesktopServices>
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

bool QtDesktopService::openFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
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
