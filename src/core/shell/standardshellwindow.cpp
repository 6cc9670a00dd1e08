#include "core/shell/standardshellwindow.h"

#include "core/shell/emptyshellmenu.h"
#include "core/shell/images.h"
#include "core/config/programname.h"
#include "core/config/userinfo.h"
#include "platform/text/dates.h"
#include "platform/ui/commandrouter.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include <QPageSetupDialog>
#include <QPrinter>

namespace pr::core {

namespace {
// Whether the window answers Alt+F4 itself (an editor's "E&xit").
bool hasAltF4(const QWidget* window)
{
    const QKeySequence altF4(Qt::ALT | Qt::Key_F4);
    for (const QAction* action : window->actions())
        if (action->shortcuts().contains(altF4))
            return true;
    return false;
}
} // namespace

struct STANDARDSHELLWINDOW::Printing {
    QPrinter printer;
    QPrinter* device() { return &printer; }
};

QString shellCaption(const UserInfo& info)
{
    QString caption = QStringLiteral(" ") + info.DEF_UZIVATEL + QStringLiteral(" - ") + programName()
                      + QStringLiteral(" ") + info.DEF_VERZIA + QStringLiteral(" RP2");
    // "Atívna" is how the caption has always read.
    caption += info.DEF_BLOKUJ_KOMPLET ? QStringLiteral(" ,Pasívna práca s programom")
                                       : QStringLiteral(" ,Atívna práca s programom");
    caption += info.DEF_BLOKUJ_STROM ? QStringLiteral(" ,Pasívna práca s prog. štruktúrou")
                                     : QStringLiteral(" ,Aktívna práca s prog. štruktúrou");
    caption += info.DEF_BLOKUJ_MONITOR ? QStringLiteral(" ,Pasívna práca s monitoringom")
                                       : QStringLiteral(" ,Aktívna práca s monitoringom");
    if (info.DEF_PRIVILEG)
        caption += QStringLiteral(" ,Správca");
    return caption;
}

STANDARDSHELLWINDOW::STANDARDSHELLWINDOW(QWidget* parent)
    : QMainWindow(parent)
    , m_printing(std::make_unique<Printing>())
{
    setObjectName(QStringLiteral("STANDARDSHELLWINDOW"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_mdi);
    // Room for the start window: most of the screen, shown normal.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size().boundedTo(QSize(1280, 900)) * 0.95);

    // The clock in the status bar shows the time of day.
    m_clock = new QLabel(this);
    m_clock->setObjectName(QStringLiteral("clock"));
    statusBar()->addPermanentWidget(m_clock);
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &STANDARDSHELLWINDOW::showTime);
    m_clockTimer->start();
    showTime();

    // Commands go to the start window first; what it does not answer, the shell may.
    m_router = new pr::ui::CommandRouter(this);
    m_router->setFallback(this);
    m_menu = new EMPTYSHELLMENU(this, m_router);
    // An editor in the frame has Alt+F4 of its own (it closes the editor);
    // while one is active the shell's Alt+F4 steps aside, or the key would
    // belong to both and do nothing.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        QAction* zatvor = m_router->action(1077);
        if (!zatvor)
            return;
        const bool editorActive = active && active->widget() && hasAltF4(active->widget());
        zatvor->setShortcut(editorActive ? QKeySequence() : QKeySequence(Qt::ALT | Qt::Key_F4));
    });

    setWindowIcon(applicationIcon());
    setWindowTitle(programName());
}

STANDARDSHELLWINDOW::~STANDARDSHELLWINDOW()
{
    // The frame's editors close after this part of the window is gone; their
    // activation must not reach the shell's commands any more.
    disconnect(m_mdi, nullptr, this, nullptr);
}

void STANDARDSHELLWINDOW::setStartWindowFactory(StartWindowFactory factory)
{
    m_startWindowFactory = std::move(factory);
}

void STANDARDSHELLWINDOW::setPrinterSetup(PrinterSetup setup)
{
    m_printerSetup = std::move(setup);
}

QPrinter* STANDARDSHELLWINDOW::printer() const
{
    return m_printing->device();
}

void STANDARDSHELLWINDOW::showTime()
{
    m_clock->setText(pr::text::formatTime(QTime::currentTime()));
}

void STANDARDSHELLWINDOW::FILEEXIT()
{
    close();
}

void STANDARDSHELLWINDOW::FILEPRINTERSETUP()
{
    if (m_printerSetup) {
        m_printerSetup(printer(), this);
        return;
    }
    QPageSetupDialog dialog(printer(), this);
    dialog.exec();
}

void STANDARDSHELLWINDOW::WINDOWCASCADE()
{
    m_mdi->cascadeSubWindows();
}

void STANDARDSHELLWINDOW::WINDOWTILE()
{
    m_mdi->tileSubWindows();
}

void STANDARDSHELLWINDOW::NAPLN_CAPTION()
{
    setWindowTitle(shellCaption(aUserInfo()));
}

void STANDARDSHELLWINDOW::STARTWINDOW()
{
    if (m_startWindow && m_startWindow->isVisibleTo(this)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(m_startWindow->parentWidget()))
            m_mdi->setActiveSubWindow(sub);
        m_startWindow->setFocus();
        return;
    }
    // None yet, or the last one was closed or hidden: a new one.
    if (!m_startWindowFactory)
        return;
    QWidget* window = m_startWindowFactory(this);
    if (!window)
        return;
    QMdiSubWindow* sub = m_mdi->addSubWindow(window);
    window->show();
    sub->showNormal();
    // The hub of the program fills the frame, in its normal (not maximised) state.
    sub->setGeometry(m_mdi->viewport()->rect());
    m_mdi->setActiveSubWindow(sub);
    m_startWindow = window;
    aUserInfo().DEF_STARTWINDOW = window;
    m_router->setTarget(window);
}

void STANDARDSHELLWINDOW::closeEvent(QCloseEvent* event)
{
    // The children get their own close first, so each can do its closing
    // work; a child that refuses keeps the shell open.
    m_mdi->closeAllSubWindows();
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (sub->isVisibleTo(this)) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}

} // namespace pr::core
