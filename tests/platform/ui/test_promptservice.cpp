/*
 * Tests the prompt service used for message boxes: prompts() returns the service in force,
 * ScriptedPromptService installs itself for its lifetime, records each PromptRequest and answers
 * from a queue, and QtPromptService shows a real QMessageBox. The scripted tests call showBox
 * through prompts() and the free helpers informationBox, errorBox and warningBox, which only reach
 * a scripted service while one is alive. The Qt tests cannot act on a box from the test body,
 * since showBox blocks in the box's own modal loop; a BoxHandler made before showBox polls from a
 * timer inside that loop, finds the visible box and answers it.
 */
#include "platform/ui/promptservice.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QFontMetrics>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>

using namespace pr::ui;

namespace {

// Builds a Question box with no owner; its default caption is why captions() ends with that
// caption twice below.
PromptRequest request(BoxButtons buttons, const QString& caption = QStringLiteral("Účet"),
                      const QString& text = QStringLiteral("Ťažká otázka ?"))
{
    PromptRequest r;
    r.caption = caption;
    r.text = text;
    r.icon = BoxIcon::Question;
    r.buttons = buttons;
    return r;
}

} // namespace

TEST(ScriptedPromptService, InstallsItselfAndRestoresThePreviousService)
{
    // Addresses are compared, so the very object in use before the test must be back afterwards.
    PromptService* const before = &prompts();
    {
        ScriptedPromptService outer;
        EXPECT_EQ(&prompts(), &outer);
        {
            // Services stack: destroying the inner one restores the outer, not the one from before
            // the test.
            ScriptedPromptService inner;
            EXPECT_EQ(&prompts(), &inner);
        }
        EXPECT_EQ(&prompts(), &outer);
    }
    EXPECT_EQ(&prompts(), before);
    // Outside any scripted service, the service in force is the Qt one.
    EXPECT_NE(dynamic_cast<QtPromptService*>(&prompts()), nullptr);
}

TEST(ScriptedPromptService, RecordsEveryBoxAndAnswersInQueueOrder)
{
    ScriptedPromptService scripted;
    QWidget owner;
    // Answers are used in the order queued: IDNO goes to the first box, IDYES to the second.
    scripted.answer(IDNO);
    scripted.answer(IDYES);

    PromptRequest first = request(BoxButtons::YesNo, QStringLiteral("Rozpočet"),
                                  QStringLiteral("Zmazať položku č. 5 ?"));
    first.owner = &owner;
    EXPECT_EQ(prompts().showBox(first), IDNO);
    EXPECT_EQ(prompts().showBox(request(BoxButtons::YesNoCancel)), IDYES);
    // Queue used up: the box's own default answers.
    EXPECT_EQ(prompts().showBox(request(BoxButtons::YesNo)), IDNO);
    // A box shown with an empty queue takes nothing, so the count stays at zero.
    EXPECT_EQ(scripted.pendingAnswers(), 0);

    ASSERT_EQ(scripted.shown().size(), 3);
    const PromptRequest& recorded = scripted.shown().first();
    EXPECT_EQ(recorded.icon, BoxIcon::Question);
    EXPECT_EQ(recorded.buttons, BoxButtons::YesNo);
    EXPECT_EQ(recorded.owner.data(), &owner);
    EXPECT_EQ(scripted.captions(),
              QStringList({QStringLiteral("Rozpočet"), QStringLiteral("Účet"), QStringLiteral("Účet")}));
    EXPECT_EQ(scripted.texts().first(), QStringLiteral("Zmazať položku č. 5 ?"));

    // clear() drops queued answers as well as the record, so the next box gets its default IDNO
    // instead of the queued IDYES.
    scripted.answer(IDYES);
    scripted.clear();
    EXPECT_TRUE(scripted.shown().isEmpty());
    EXPECT_EQ(scripted.pendingAnswers(), 0);
    EXPECT_EQ(prompts().showBox(request(BoxButtons::YesNo)), IDNO);
}

TEST(ScriptedPromptService, UnansweredBoxGetsTheDefaultOfItsButtons)
{
    struct Case { BoxButtons buttons; int expected; };
    // With nothing queued, a box answers as if dismissed: IDOK when Ok is its only button, IDNO
    // for YesNo, and IDCANCEL whenever a Cancel exists.
    const Case cases[] = {
        {BoxButtons::Ok, IDOK},
        {BoxButtons::YesNo, IDNO},
        {BoxButtons::OkCancel, IDCANCEL},
        {BoxButtons::YesNoCancel, IDCANCEL},
    };
    ScriptedPromptService scripted;
    for (const Case& c : cases)
        EXPECT_EQ(prompts().showBox(request(c.buttons)), c.expected) << int(c.buttons);
}

TEST(ScriptedPromptService, ConvenienceBoxesCarryTheirIconAndOneOkButton)
{
    // std::function lets the free helpers of one signature share a table.
    struct Case { std::function<int(const QString&, const QString&, QWidget*)> show; BoxIcon icon; };
    const Case cases[] = {
        {informationBox, BoxIcon::Information},
        {errorBox, BoxIcon::Error},
        {warningBox, BoxIcon::Warning},
    };
    ScriptedPromptService scripted;
    QWidget owner;
    for (const Case& c : cases) {
        // Cleared each round so shown().first() is this round's box and the single queued IDOK is
        // this round's answer.
        scripted.clear();
        scripted.answer(IDOK);
        EXPECT_EQ(c.show(QStringLiteral("Chyba"), QStringLiteral("Súbor ľúbivý.txt neexistuje"), &owner), IDOK);
        ASSERT_EQ(scripted.shown().size(), 1);
        const PromptRequest& shown = scripted.shown().first();
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.buttons, BoxButtons::Ok);
        EXPECT_EQ(shown.caption, QStringLiteral("Chyba"));
        EXPECT_EQ(shown.text, QStringLiteral("Súbor ľúbivý.txt neexistuje"));
        EXPECT_EQ(shown.owner.data(), &owner);
    }
}

namespace {

// Waits inside the box's own event loop until a message box is visible and
// hands it to `act`; gives up on a box that never shows so the test cannot hang.
class BoxHandler {
public:
    // Polls every 10 ms; the member timer fires only while an event loop runs, which in these
    // tests is the box's modal loop inside showBox.
    explicit BoxHandler(std::function<void(QMessageBox*)> act)
        : m_act(std::move(act))
    {
        m_timer.setInterval(10);
        m_timer.callOnTimeout([this] { poll(); });
        m_timer.start();
    }

    bool handled() const { return m_handled; }

private:
    // Acts on the first visible QMessageBox among top-level widgets; the timer stops before m_act
    // runs, so an act that spins events cannot trigger a second call.
    void poll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible()) {
                m_timer.stop();
                m_handled = true;
                m_act(box);
                return;
            }
        }
        // After 500 empty polls, about five seconds, the active modal widget is closed so showBox
        // returns and the test fails on handled() instead of hanging.
        if (++m_attempts > 500) {
            m_timer.stop();
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        }
    }

    std::function<void(QMessageBox*)> m_act;
    QTimer m_timer;
    int m_attempts = 0;
    bool m_handled = false;
};

} // namespace

TEST(QtPromptService, ShowsAModalMessageBoxAndReturnsTheClickedButton)
{
    QWidget owner;
    owner.show();
    PromptRequest r;
    r.caption = QStringLiteral("Upozornenie");
    r.text = QStringLiteral("Uložiť zmeny v programe <Školstvo> ?");
    r.icon = BoxIcon::Question;
    r.buttons = BoxButtons::YesNo;
    r.owner = &owner;

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
    bool modal = false;
    // Start values differ from the expected ones, so a handler that never reads the box cannot
    // pass.
    Qt::TextFormat format = Qt::AutoText;
    BoxHandler handler([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        parent = box->parentWidget();
        modal = box->isModal();
        format = box->textFormat();
        // A real click on Yes, so the returned IDYES comes from the pressed button.
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });

    QtPromptService service;
    EXPECT_EQ(service.showBox(r), IDYES);
    ASSERT_TRUE(handler.handled());
    EXPECT_EQ(title, r.caption);
    EXPECT_EQ(text, r.text);
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(parent, &owner);
    EXPECT_TRUE(modal);
    EXPECT_EQ(format, Qt::PlainText) << "a '<' in the text must not turn it into HTML";
}

TEST(QtPromptService, ShortTextLeavesRoomForTheWholeCaption)
{
    // A title bar holds the caption beside the box's icon and three buttons of
    // the window manager; Qt alone sized the "Monitor" box to its "T".
    const std::pair<const char*, const char*> cases[] = {
        {"Monitor", "T"},
        {"Prenos prístupových práv z roku 2026 do roku 2027", "Prenos bol úspešný"},
    };
    QtPromptService service;
    // Each case makes its own BoxHandler, whose timer starts only for that box.
    for (const auto& [caption, text] : cases) {
        PromptRequest r = request(BoxButtons::Ok);
        r.caption = QString::fromUtf8(caption);
        r.text = QString::fromUtf8(text);
        int width = 0;
        BoxHandler handler([&width](QMessageBox* box) {
            width = box->width();
            // The box is closed without a button; only its width matters here.
            box->done(QDialog::Accepted);
        });
        service.showBox(r);
        ASSERT_TRUE(handler.handled()) << caption;
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        // Bold title-bar font width of the caption plus 120 pixels must fit; for the first case
        // the caption, not the one-letter text, decides the width.
        EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(r.caption) + 120) << caption;
    }
}

TEST(QtPromptService, BoxWithoutCaptionShowsNoProgramName)
{
    // Qt titles a window with an empty title by the program's file name.
    PromptRequest r = request(BoxButtons::YesNo, QString());
    QString title;
    BoxHandler handler([&title](QMessageBox* box) {
        // The title that reaches the native window is read, since the widget's own title stays
        // empty; '?' marks a box with no window handle.
        title = box->windowHandle() ? box->windowHandle()->title() : QStringLiteral("?");
        box->done(QDialog::Rejected);
    });
    QtPromptService().showBox(r);
    ASSERT_TRUE(handler.handled());
    EXPECT_FALSE(title.isEmpty());
    // Non-empty yet only whitespace: Qt has no empty title to replace, and nothing readable shows.
    EXPECT_TRUE(title.trimmed().isEmpty()) << title.toStdString();
}

TEST(QtPromptService, BoxLeftWithoutItsButtonsAnswersNoOrCancel)
{
    // Escape picks the box's escape button; a box closed from outside has no
    // clicked button at all.
    struct Case { BoxButtons buttons; bool escape; int expected; };
    // An Ok-only box answers IDOK on Escape but IDCANCEL when closed from outside; YesNo answers
    // IDNO either way.
    const Case cases[] = {
        {BoxButtons::Ok, true, IDOK},
        {BoxButtons::YesNo, true, IDNO},
        {BoxButtons::OkCancel, true, IDCANCEL},
        {BoxButtons::YesNoCancel, true, IDCANCEL},
        {BoxButtons::Ok, false, IDCANCEL},
        {BoxButtons::YesNo, false, IDNO},
        {BoxButtons::YesNoCancel, false, IDCANCEL},
    };
    QtPromptService service;
    for (const Case& c : cases) {
        BoxHandler handler([&c](QMessageBox* box) {
            if (c.escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->done(QDialog::Rejected);
        });
        EXPECT_EQ(service.showBox(request(c.buttons)), c.expected)
            << int(c.buttons) << (c.escape ? " escape" : " closed");
        // Checked after showBox so a case whose box never appeared is reported.
        EXPECT_TRUE(handler.handled());
    }
}

TEST(QtPromptService, TheShownIconFollowsTheKindOfBox)
{
    // A box that only tells must not show the question mark of a question.
    struct Case { std::function<int(const QString&, const QString&, QWidget*)> show; QMessageBox::Icon icon; };
    const Case cases[] = {
        {informationBox, QMessageBox::Information},
        {warningBox, QMessageBox::Warning},
        {errorBox, QMessageBox::Critical},
        {plainBox, QMessageBox::NoIcon},
    };
    for (const Case& c : cases) {
        // Starts at Question, which no case expects, so a read that never happened fails.
        QMessageBox::Icon icon = QMessageBox::Question;
        BoxHandler handler([&icon](QMessageBox* box) {
            icon = box->icon();
            box->done(QDialog::Accepted);
        });
        // No owner here: the helpers must also work without a parent widget.
        c.show(QStringLiteral("Upozornenie"), QStringLiteral("Žiadny riadok nebol označený"), nullptr);
        ASSERT_TRUE(handler.handled());
        EXPECT_EQ(icon, c.icon);
    }
}
