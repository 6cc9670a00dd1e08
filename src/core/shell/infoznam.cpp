/*
 * Builds the wait notice as a small always-on-top dialog with a coloured top strip, a centred
 * message and a hide button, and keeps one shared instance reachable through oInfOznam. INFO fills
 * the notice and paints it at once, and an application-wide event filter closes it as soon as a
 * modal window appears. WaitNotice wraps the shared instance, so the notice is shown for a scope
 * and ended when that scope is left.
 */
#include "core/shell/infoznam.h"

#include "platform/text/dates.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace pr::core {

namespace {

const QString kCaption = QStringLiteral("Čakaj - pracujem");
const QColor kStripBackground(170, 213, 255);
const QColor kTextColour(0, 0, 128);

QFont noticeFont()
{
    QFont font;
    // Fallback families, tried in order, so a bold serif face is still found on systems without
    // the first one.
    font.setFamilies({QStringLiteral("Times New Roman CE"), QStringLiteral("Times New Roman"),
                      QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSize(12);
    font.setBold(true);
    return font;
}

void colourText(QLabel* label, bool withBackground)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kTextColour);
    // A label paints its Window colour only with auto-fill on, so the strip needs both.
    if (withBackground) {
        palette.setColor(QPalette::Window, kStripBackground);
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
}

} // namespace

INFOZNAM::INFOZNAM(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    // A caption bar without system menu or close box; the window stays on top.
    setObjectName(QStringLiteral("InfOznam"));
    setWindowTitle(kCaption);
    setModal(false);

    m_fixedText2 = new QLabel(this);
    m_fixedText2->setObjectName(QStringLiteral("THEFIXEDTEXT2"));
    m_fixedText2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_fixedText2->setFont(noticeFont());
    m_fixedText2->setMinimumHeight(31);
    colourText(m_fixedText2, true);

    m_fixedText1 = new QLabel(kCaption, this);
    m_fixedText1->setObjectName(QStringLiteral("THEFIXEDTEXT1"));
    m_fixedText1->setAlignment(Qt::AlignCenter);
    m_fixedText1->setFont(noticeFont());
    m_fixedText1->setWordWrap(true);
    m_fixedText1->setMinimumSize(216, 49);
    colourText(m_fixedText1, false);

    m_btnExit = new QPushButton(QStringLiteral("Koniec"), this);
    m_btnExit->setObjectName(QStringLiteral("BTNEXIT"));
    m_btnExit->setAutoDefault(false);
    connect(m_btnExit, &QPushButton::clicked, this, &INFOZNAM::BTNEXIT);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 9, 9, 6);
    layout->setSpacing(4);
    layout->addWidget(m_fixedText2);
    auto* lower = new QHBoxLayout;
    lower->addWidget(m_fixedText1, 1);
    lower->addWidget(m_btnExit, 0, Qt::AlignBottom);
    layout->addLayout(lower);
    resize(275, 122);

    // With no owner, (200, 200) is taken as a screen position.
    move(owner ? owner->mapToGlobal(QPoint(200, 200)) : QPoint(200, 200));
    // Filtering the whole application lets eventFilter see the Show event of every window that
    // opens.
    qApp->installEventFilter(this);
}

bool INFOZNAM::eventFilter(QObject* watched, QEvent* event)
{
    // A box or dialog that waits for the user must not open behind the
    // notice, which stays on top: the work it announced has stopped anyway.
    if (event->type() == QEvent::Show && isVisible() && watched != this) {
        const auto* window = qobject_cast<QWidget*>(watched);
        // Only top-level windows with some modality count; non-modal windows may open while the
        // notice stays.
        if (window && window->isWindow() && window->windowModality() != Qt::NonModal)
            ENDDIALOG();
    }
    // The event is always passed on, so the modal window still shows.
    return QDialog::eventFilter(watched, event);
}

INFOZNAM* INFOZNAM::INFO(const QString& first, const QString& second)
{
    // Time and date are read before showing, so an empty argument shows the moment INFO was
    // called.
    const QString time = pr::text::formatTime(QTime::currentTime());
    const QString date = pr::text::formatDate(QDate::currentDate());
    show();
    raise();
    m_fixedText1->setText(first.isEmpty() ? time : first);
    m_fixedText2->setText(second.isEmpty() ? date : second);
    // The caller keeps the thread busy from here on: paint now, once,
    // without letting the user's input through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // repaint paints synchronously, whereas update would wait for an event loop that the caller is
    // about to block.
    repaint();
    return this;
}

void INFOZNAM::ENDDIALOG()
{
    close();
}

void INFOZNAM::BTNEXIT()
{
    // Hides the window without the close event that ENDDIALOG's close() sends.
    hide();
}

QPointer<INFOZNAM>& oInfOznam()
{
    // The QPointer turns null when the notice is destroyed, so callers test data() rather than
    // keep a dangling pointer.
    static QPointer<INFOZNAM> notice;
    return notice;
}

WaitNotice::WaitNotice(const QString& first, const QString& second)
{
    // Does nothing while no notice exists.
    if (INFOZNAM* notice = oInfOznam().data())
        notice->INFO(first, second);
}

WaitNotice::~WaitNotice()
{
    // Runs on every way out of the scope, an early return or an exception included.
    end();
}

void WaitNotice::end()
{
    if (INFOZNAM* notice = oInfOznam().data())
        notice->ENDDIALOG();
}

} // namespace pr::core
