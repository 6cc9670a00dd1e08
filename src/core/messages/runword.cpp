/*
 * Pauses before a document is opened and hands it to the desktop. MYWAIT converts seconds to
 * milliseconds and passes them either to an installed wait function or to waitResponsively(),
 * which runs nested event loops until a monotonic deadline. RUNWORD first optionally waits as
 * DEF_SECONDS says. It then declines when the reference already holds a client, reports a missing
 * file, and otherwise stores a new WordClient carrying the desktop's answer.
 */
#include "core/messages/runword.h"

#include "core/messages/messages.h"
#include "core/config/userinfo.h"
#include "platform/ui/desktopservice.h"
#include "platform/ui/promptservice.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <cmath>

namespace pr::core {

namespace {

WaitFunction& installedWait()
{
    static WaitFunction wait;
    return wait;
}

void waitBySettings(const QString& path)
{
    const int seconds = aUserInfo().DEF_SECONDS;
    if (seconds > 0)
        MYWAIT(seconds);
    else if (seconds < 0)
        OZT(QStringLiteral("Vytvorenie dokumentu"), path);
    else
        MYWAIT(2);
}

} // namespace

void setWaitFunction(WaitFunction wait)
{
    installedWait() = std::move(wait);
}

void waitResponsively(qint64 msecs)
{
    // A negative request is clamped to zero, so the deadline has already expired and the loop
    // never runs.
    const QDeadlineTimer deadline(std::max<qint64>(msecs, 0), Qt::PreciseTimer);
    // A timer may fire a little early; the deadline decides, not the timer.
    while (!deadline.hasExpired()) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        // At least one millisecond, so a remaining time of zero still arms the timer instead of
        // firing immediately again and again.
        timer.start(std::max<qint64>(deadline.remainingTime(), 1));
        // Excluding user input keeps paint and timer events flowing while clicks and keys queue
        // until the pause ends.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

void MYWAIT(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    // "More than" the given seconds, counted in hundredths.
    const qint64 msecs = static_cast<qint64>(std::llround(seconds * 1000.0)) + 10;
    if (const WaitFunction& wait = installedWait())
        wait(msecs);
    else
        waitResponsively(msecs);
}

bool RUNWORD(WordReference& oword, const QString& path, QWidget* owner, RunWordWait wait)
{
    // The wait happens before the reference check, so a page that already holds a client still
    // pauses.
    if (wait == RunWordWait::BySettings)
        waitBySettings(path);
    if (oword)
        return false;
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile()) {
        pr::ui::informationBox(QStringLiteral("Otvorenie súboru"),
                               QStringLiteral("Súbor ") + path + QStringLiteral(" neexistuje, operácia bude ukončená."),
                               owner);
        return false;
    }
    // The client is stored even when the desktop refused the file; FINIT then reports false.
    oword = WordClient{path, pr::ui::openFileOrWarn(path, QStringLiteral("Start MS-Word"), owner)};
    return oword->FINIT;
}

bool RUNWORD(const QString& path, QWidget* owner, RunWordWait wait)
{
    WordReference oword;
    return RUNWORD(oword, path, owner, wait);
}

} // namespace pr::core
