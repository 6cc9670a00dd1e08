#include "core/shell/splashscreen.h"

#include "core/config/programname.h"
#include "core/shell/images.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace pr::core {

namespace {
// 450 x 262 dialog units of the system's dialog font.
const QSize kSplashSize(675, 426);
}

SPLASHSCREEN::SPLASHSCREEN(QWidget* owner, const QString& version)
    : QDialog(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Neither keeps the program running nor ends it by going away.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);
    setFixedSize(kSplashSize);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("SPLASH_BMP"));
    m_picture->setPixmap(picture(kSplashSize,
                                 version.isEmpty() ? QCoreApplication::applicationVersion() : version));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture);
    qApp->installEventFilter(this);
}

bool SPLASHSCREEN::eventFilter(QObject* watched, QEvent* event)
{
    // Shown before the box's window is: the box never opens under the splash.
    if (event->type() == QEvent::Show && isVisible() && qobject_cast<QMessageBox*>(watched))
        close();
    return QDialog::eventFilter(watched, event);
}

void SPLASHSCREEN::SHOW()
{
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    QTimer::singleShot(LifetimeMs, this, &SPLASHSCREEN::TIMER);
    // Painted now: the start-up keeps the thread busy after this returns.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void SPLASHSCREEN::TIMER()
{
    close();
}

QPixmap SPLASHSCREEN::picture(const QSize& size, const QString& version)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(20, 60, 120));
    sky.setColorAt(1, QColor(90, 150, 210));
    p.fillRect(pixmap.rect(), sky);

    // A rising bar chart along the bottom: a budget over the years.
    const int bars = 9;
    const qreal barWidth = size.width() / (bars * 1.6);
    for (int i = 0; i < bars; ++i) {
        const qreal h = size.height() * (0.12 + 0.035 * i);
        const QRectF bar(size.width() * 0.08 + i * barWidth * 1.6, size.height() - h - 20, barWidth, h);
        p.fillRect(bar, QColor(255, 255, 255, 40 + 10 * i));
    }
    p.drawPixmap(QRect(40, 40, 96, 96), applicationIcon().pixmap(48, 48));

    QFont title(QStringLiteral("Serif"));
    title.setStyleHint(QFont::Serif);
    title.setBold(true);
    title.setPixelSize(40);
    p.setFont(title);
    p.setPen(Qt::white);
    const QRect textArea(40, 150, size.width() - 80, 60);
    p.drawText(textArea, Qt::AlignHCenter | Qt::AlignVCenter, programName());

    if (!version.isEmpty()) {
        QFont small(QStringLiteral("Sans Serif"));
        small.setStyleHint(QFont::SansSerif);
        small.setPixelSize(16);
        p.setFont(small);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size.width() - 20, size.height() - 12), Qt::AlignRight | Qt::AlignBottom,
                   QStringLiteral("verzia ") + version);
    }
    p.setPen(QPen(QColor(10, 30, 70), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(pixmap.rect()).adjusted(1, 1, -1, -1));
    return pixmap;
}

QPointer<SPLASHSCREEN> showSplash(const QString& version)
{
    // Owned by nobody: it deletes itself when its time is up, or goes with
    // the program when that ends first.
    QPointer<SPLASHSCREEN> splash = new SPLASHSCREEN(nullptr, version);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, splash, [s = splash.data()] { delete s; });
    splash->SHOW();
    return splash;
}

} // namespace pr::core
