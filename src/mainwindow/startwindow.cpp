#include "mainwindow/startwindow.h"

#include "core/dbfunctions.h"
#include "core/images.h"
#include "core/standardshellwindow.h"
#include "core/userinfo.h"
#include "platform/text/dates.h"
#include "platform/ui/promptservice.h"

#include <QCloseEvent>
#include <QDate>
#include <QMdiSubWindow>
#include <QSysInfo>
#include <QTime>

namespace pr::mainwindow {

using pr::core::aUserInfo;

STARTWINDOW::STARTWINDOW(pr::core::STANDARDSHELLWINDOW* owner)
    : QWidget(owner)
    , m_shell(owner)
{
    setObjectName(QStringLiteral("STARTWINDOW"));
    setWindowTitle(QStringLiteral("Vavororeru dizozurazuriv"));
    setWindowIcon(pr::core::OPENBOOK());
    resize(800, 520);
}

STARTWINDOW::~STARTWINDOW() = default;

void STARTWINDOW::setInfoText(std::function<QString()> source)
{
    m_infoText = std::move(source);
}

void STARTWINDOW::FILEEXIT()
{
    // Inside the shell the frame around the window closes it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
    if (m_shell)
        m_shell->FILEEXIT();
}

void STARTWINDOW::INFO()
{
    pr::ui::informationBox(QStringLiteral("Info"), m_infoText ? m_infoText() : QString(), nullptr);
}

bool STARTWINDOW::QUERYCLOSE()
{
    if (m_closingLogged)
        return true;
    m_closingLogged = true;
    // A run log that cannot be written does not keep the program open.
    pr::core::NAPLNTABULKUPROTOKOL(QStringLiteral("PR"), QSysInfo::machineHostName().trimmed(),
                                   aUserInfo().DEF_UZIVATEL.trimmed(), pr::text::formatDate(QDate::currentDate()),
                                   pr::text::formatTime(QTime::currentTime()),
                                   QStringLiteral("KONIEC programu PR ") + aUserInfo().DEF_VERZIA);
    return true;
}

void STARTWINDOW::closeEvent(QCloseEvent* event)
{
    QUERYCLOSE();
    event->accept();
}

} // namespace pr::mainwindow
