/*
 * Tests the INFOZNAM notice window: how it is built hidden over an owner widget, what INFO puts in
 * its two labels, how the Koniec button and ENDDIALOG hide it without destroying it, when a modal
 * box hides it, and that its labels are painted before INFO returns. The Notice fixture shows an
 * 800×600 owner, waits until it is exposed, and creates a fresh notice on it. A QPointer lets the
 * tests see whether the notice was deleted. The last test checks that the shared oInfOznam pointer
 * is empty until set and empties again when its owner is destroyed.
 */
#include "core/shell/infoznam.h"
#include "platform/text/dates.h"
#include "support/qtprinters.h"

#include <QDate>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTime>

#include <gtest/gtest.h>

using namespace pr::core;

namespace {

// Remembers the text a label showed each time it was painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QLabel* label)
        : m_label(label)
    {
        // The filter only observes. Returning false lets every event reach the label, and only
        // Paint events of the watched label are recorded.
        label->installEventFilter(this);
    }
    QStringList painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint)
            painted << m_label->text();
        return false;
    }

private:
    QLabel* m_label;
};

int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

class Notice : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.resize(800, 600);
        owner.show();
        // The owner must be on screen before the notice is made, because the notice's position is
        // checked against the owner's coordinates mapped to global ones.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        notice = new INFOZNAM(&owner);
    }

    // Today's date as the notice shows it; taken before and after the call
    // so a test running across midnight still passes.
    static bool isTodayOrJustNow(const QString& text, const QString& before)
    {
        return text == before || text == pr::text::formatDate(QDate::currentDate());
    }

    QWidget owner;
    // A QPointer turns null if the notice is deleted, which the hide tests check.
    QPointer<INFOZNAM> notice;
};

} // namespace

TEST_F(Notice, BuiltHiddenWithItsControlsAndStaysOnTop)
{
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("Čakaj - pracujem"));
    EXPECT_EQ(notice->btnExit()->text(), QStringLiteral("Koniec"));
    EXPECT_EQ(notice->btnExit()->objectName(), QStringLiteral("BTNEXIT"));
    EXPECT_EQ(notice->fixedText1()->objectName(), QStringLiteral("THEFIXEDTEXT1"));
    EXPECT_EQ(notice->fixedText2()->objectName(), QStringLiteral("THEFIXEDTEXT2"));
    EXPECT_EQ(notice->fixedText1()->text(), QStringLiteral("Čakaj - pracujem"));
    EXPECT_TRUE(notice->fixedText2()->text().isEmpty());
    // Bitwise tests on the flags: the notice stays on top, has no system menu or close button, and
    // is not modal.
    EXPECT_TRUE(notice->fixedText1()->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(notice->fixedText2()->font().bold());
    EXPECT_EQ(notice->fixedText2()->font().pointSize(), 12);
    EXPECT_TRUE(notice->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(notice->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(notice->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(notice->isModal());
    // The notice sits 200 pixels right of and below the owner's top left corner, in global
    // coordinates.
    EXPECT_EQ(notice->pos(), owner.mapToGlobal(QPoint(200, 200)));
}

TEST_F(Notice, EmptyLinesBecomeTheTimeAndTodaysDate)
{
    struct Case {
        const char* first;
        const char* second;
        bool timeInMiddle;
        bool dateAtTop;
    };
    // An empty first line is replaced by the current time as HH:mm:ss, and an empty second line by
    // today's date. A line that is not empty is shown as given, trailing space included.
    const Case cases[] = {
        {"", "", true, true},
        {"Naplnenie rozpočtu", "", false, true},
        {"", "Čakaj - pracujem", true, false},
        {"Zostava ", "Čakaj - pracujem", false, false},
    };
    for (const Case& c : cases) {
        const QString dateBefore = pr::text::formatDate(QDate::currentDate());
        const QTime timeBefore = QTime::currentTime();
        notice->INFO(QString::fromUtf8(c.first), QString::fromUtf8(c.second));
        EXPECT_TRUE(notice->isVisible());
        const QString middle = notice->fixedText1()->text();
        const QString top = notice->fixedText2()->text();
        if (c.timeInMiddle) {
            const QTime shown = QTime::fromString(middle, QStringLiteral("HH:mm:ss"));
            ASSERT_TRUE(shown.isValid()) << middle.toStdString();
            // Two seconds of slack allow for the time between reading the clock and the call.
            EXPECT_LE(qAbs(timeBefore.secsTo(shown)), 2) << middle.toStdString();
        } else {
            EXPECT_EQ(middle, QString::fromUtf8(c.first));
        }
        if (c.dateAtTop)
            EXPECT_TRUE(isTodayOrJustNow(top, dateBefore)) << top.toStdString();
        else
            EXPECT_EQ(top, QString::fromUtf8(c.second));
    }
    // The defaults of a call without arguments.
    notice->INFO();
    EXPECT_TRUE(QTime::fromString(notice->fixedText1()->text(), QStringLiteral("HH:mm:ss")).isValid());
}

TEST_F(Notice, SecondCallLeavesOnlyItsOwnTexts)
{
    notice->INFO(QStringLiteral("Naplnenie rozpočtu"), QStringLiteral("Príjmy"));
    notice->INFO(QStringLiteral("Výdavky"), QStringLiteral("Kapitálové výdavky"));
    EXPECT_EQ(notice->fixedText1()->text(), QStringLiteral("Výdavky"));
    EXPECT_EQ(notice->fixedText2()->text(), QStringLiteral("Kapitálové výdavky"));
}

TEST_F(Notice, KoniecHidesAndTheNextInfoShowsAgain)
{
    notice->INFO(QStringLiteral("Naplnenie rozpočtu"));
    QTest::mouseClick(notice->btnExit(), Qt::LeftButton);
    // Koniec only hides the notice; the object survives.
    ASSERT_FALSE(notice.isNull());
    EXPECT_FALSE(notice->isVisible());
    notice->INFO(QStringLiteral("Zostava "), QStringLiteral("Čakaj - pracujem"));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->fixedText1()->text(), QStringLiteral("Zostava "));

    // Closed as the budget loader closes it: still there, and shows again.
    notice->ENDDIALOG();
    // Flushing deferred deletions means a deleteLater from ENDDIALOG would already have removed
    // the notice, and the test requires that it was not removed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(notice.isNull());
    EXPECT_FALSE(notice->isVisible());
    notice->INFO(QStringLiteral("Filter: Školstvo"));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->fixedText1()->text(), QStringLiteral("Filter: Školstvo"));
}

TEST_F(Notice, ABoxThatWaitsForTheUserClosesIt)
{
    // A window of its own that asks nothing leaves the notice up.
    QWidget tool(&owner, Qt::Tool);
    notice->INFO(QStringLiteral("Naplnenie stromu"));
    tool.show();
    EXPECT_TRUE(notice->isVisible());

    // A modal box would open behind the notice, which stays on top.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Upozornenie"),
                    QStringLiteral("Užívateľ nemá pre rok 2024 pridelené žiadne prístupové práva"), QMessageBox::Ok,
                    &owner);
    // open shows the box window-modal and returns at once, without a nested event loop, so the
    // check runs while the box is up.
    box.open();
    EXPECT_FALSE(notice->isVisible());
    box.close();
}

TEST_F(Notice, IsPaintedWithItsTextsBeforeInfoReturns)
{
    PaintWatch middle(notice->fixedText1());
    PaintWatch top(notice->fixedText2());
    notice->INFO(QStringLiteral("Naplnenie rozpočtu"), QStringLiteral("Príjmy ťažké"));
    // No event loop from here on, as in the busy work that follows INFO.
    EXPECT_TRUE(middle.painted.contains(QStringLiteral("Naplnenie rozpočtu"))) << middle.painted.join('|').toStdString();
    EXPECT_TRUE(top.painted.contains(QStringLiteral("Príjmy ťažké"))) << top.painted.join('|').toStdString();

    const QImage text = notice->fixedText1()->grab().toImage();
    const QImage strip = notice->fixedText2()->grab().toImage();
    // More than two colours in each grab means text was drawn, not just the background.
    EXPECT_GT(colourCount(text), 2);
    EXPECT_GT(colourCount(strip), 2);
    EXPECT_GT(colourCount(notice->grab().toImage()), 3);
}

TEST(NoticeShared, EmptyUntilCreatedAndEmptiedWhenTheNoticeGoes)
{
    EXPECT_TRUE(oInfOznam().isNull());
    {
        QWidget shell;
        // oInfOznam holds the notice. Destroying the shell deletes its child notice, and the
        // shared pointer reads null afterwards.
        oInfOznam() = new INFOZNAM(&shell);
        EXPECT_FALSE(oInfOznam()->isVisible());
    }
    EXPECT_TRUE(oInfOznam().isNull());
}
