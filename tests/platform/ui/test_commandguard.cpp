// A command that throws ends the command, not the program: wherever it was
// dispatched (the command router, a push button wired on its own, a timer),
// the clean-up runs, one Slovak box tells the user, and the next command
// works.

#include "platform/ui/commandguard.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

using pr::ui::CommandRouter;

// A window whose command fails the way the test sets it to.
class Failing : public QObject {
    Q_OBJECT
public:
    std::function<void()> failure;
    int finished = 0;

public Q_SLOTS:
    void ZAPIS()
    {
        if (failure)
            failure();
        ++finished;
    }
};

class CommandGuard : public ::testing::Test {
protected:
    void SetUp() override
    {
        pr::ui::setFailureCleanup([this] { ++cleanups; });
    }
    void TearDown() override { pr::ui::setFailureCleanup({}); }

    // One box told the failure with its cause; the clean-up ran once.
    void expectToldOnce(const char* cause)
    {
        ASSERT_EQ(prompts.texts().size(), 1);
        EXPECT_EQ(prompts.texts().first(),
                  QStringLiteral("Príkaz sa nepodarilo dokončiť (%1). Rozpracované zmeny neboli uložené.")
                      .arg(QString::fromUtf8(cause)));
        EXPECT_EQ(prompts.shown().first().icon, pr::ui::BoxIcon::Error);
        EXPECT_EQ(cleanups, 1);
        prompts.clear();
        cleanups = 0;
    }

    pr::ui::ScriptedPromptService prompts;
    int cleanups = 0;
};

TEST_F(CommandGuard, ACommandOfTheRouterThatThrowsIsToldOnceAndTheNextOneRuns)
{
    QMenu menu;
    Failing window;
    CommandRouter router;
    router.setTarget(&window);
    router.addCommand(&menu, 1, QStringLiteral("Zápis"), "ZAPIS");
    const struct {
        std::function<void()> failure;
        const char* cause;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, "nedostatok pamäte"},
        {[] { throw std::runtime_error("library failure"); }, "neočakávaná chyba programu"},
        {[] { throw 42; }, "neočakávaná chyba programu"},
    };
    for (const auto& c : cases) {
        window.failure = c.failure;
        router.action(1)->trigger();
        EXPECT_EQ(window.finished, 0);
        expectToldOnce(c.cause);
    }
    window.failure = nullptr;
    EXPECT_TRUE(router.dispatch("ZAPIS"));
    EXPECT_EQ(window.finished, 1);
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(cleanups, 0);
}

TEST_F(CommandGuard, AButtonWiredOutsideTheRouterAndATimerAreCaughtByTheApplication)
{
    QPushButton button(QStringLiteral("Potvrď"));
    int clicks = 0;
    bool fail = true;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        if (fail)
            throw std::bad_alloc();
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    expectToldOnce("nedostatok pamäte");
    fail = false;
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(prompts.texts().isEmpty());

    bool ran = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("timer"); });
    QTimer::singleShot(0, [&] { ran = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ran, 5000);
    expectToldOnce("neočakávaná chyba programu");
}

TEST_F(CommandGuard, RunGuardedAnswersWhetherTheCommandFinished)
{
    EXPECT_TRUE(pr::ui::runGuarded([] {}));
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_FALSE(pr::ui::runGuarded([] { throw std::bad_alloc(); }));
    expectToldOnce("nedostatok pamäte");
    // A clean-up that fails in turn does not stop the box.
    pr::ui::setFailureCleanup([] { throw std::runtime_error("cleanup"); });
    EXPECT_FALSE(pr::ui::runGuarded([] { throw std::bad_alloc(); }));
    EXPECT_EQ(prompts.texts().size(), 1);
}

} // namespace

#include "test_commandguard.moc"
