/*
 * Checks a command router that maps numbered menu, toolbar and button items to member names. It
 * runs each name on a target object and, when there is no target, on a fallback object. The
 * fixture sets both receivers and registers four menu items on one menu. Each test then triggers
 * items by id or dispatches names directly, and compares the call lists the two receivers keep.
 * The tests expect that a deleted target is passed over, that names nobody answers report false,
 * and that enabling by id reaches the menu action, the toolbar and a push button alike.
 */
#include "platform/ui/commandrouter.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

using pr::ui::CommandRouter;

namespace {

// A window answering some of the commands, recording what ran.
class Answerer : public QObject {
    Q_OBJECT
public:
    // Names of the members run, in call order; tests compare the whole list, so both order and
    // count matter.
    QStringList calls;

public Q_SLOTS:
    void NOVY() { calls << QStringLiteral("NOVY"); }
    void FILEEXIT() { calls << QStringLiteral("FILEEXIT"); }
    // Returns a value, yet the dispatch test expects it to count as a command.
    QObject* PRECISLOVANIE()
    {
        calls << QStringLiteral("PRECISLOVANIE");
        return this;
    }
    // Needs an int, so dispatching the bare name ZMENA is expected to fail.
    void ZMENA(int) { calls << QStringLiteral("ZMENA(int)"); }

public:
    // Not a slot but invokable; menu item 1086 reaches it, so invokable methods are expected to
    // count as commands.
    Q_INVOKABLE void HLADAJ() { calls << QStringLiteral("HLADAJ"); }

Q_SIGNALS:
    // A signal: the name exists on the object, yet dispatch is expected to refuse it.
    void VYMAZ();
};

// Second receiver: it shares FILEEXIT with Answerer, so a test can see which of the two took it,
// and it alone has WINDOWTILE.
class Fallback : public QObject {
    Q_OBJECT
public:
    QStringList calls;

public Q_SLOTS:
    void FILEEXIT() { calls << QStringLiteral("FILEEXIT"); }
    void WINDOWTILE() { calls << QStringLiteral("WINDOWTILE"); }
};

class Router : public ::testing::Test {
protected:
    void SetUp() override
    {
        router.setTarget(&target);
        router.setFallback(&shell);
        // Item 1081 names the signal VYMAZ, so it is registered but answers nothing; only 1077
        // gets a shortcut, which the last test checks.
        router.addCommand(&menu, 1077, QStringLiteral("Zatvor"), "FILEEXIT", QKeySequence(QStringLiteral("Alt+F4")));
        router.addCommand(&menu, 1079, QStringLiteral("Nový záznam"), "NOVY");
        router.addCommand(&menu, 1081, QStringLiteral("Zrušenie záznamu"), "VYMAZ");
        router.addCommand(&menu, 1086, QStringLiteral("Hľadaj "), "HLADAJ");
    }

    QMenu menu;
    Answerer target;
    Fallback shell;
    CommandRouter router;
};

} // namespace

TEST_F(Router, MenuItemsCallTheTargetFirstThenTheFallback)
{
    // The target has all three names, so the fallback's FILEEXIT must stay unused.
    router.action(1079)->trigger();
    router.action(1086)->trigger();
    router.action(1077)->trigger();
    EXPECT_EQ(target.calls, (QStringList{"NOVY", "HLADAJ", "FILEEXIT"}));
    EXPECT_TRUE(shell.calls.isEmpty());

    // Without a target the shell answers what it knows.
    router.setTarget(nullptr);
    router.action(1077)->trigger();
    // Dispatch goes by name: WINDOWTILE has no menu item to trigger.
    EXPECT_TRUE(router.dispatch("WINDOWTILE"));
    EXPECT_EQ(shell.calls, (QStringList{"FILEEXIT", "WINDOWTILE"}));
}

TEST_F(Router, TargetGoneFallsBackToTheShell)
{
    auto* temporary = new Answerer;
    router.setTarget(temporary);
    // The target is deleted while still set; the router is expected to notice it is gone, so
    // trigger succeeds through the fallback.
    delete temporary;
    EXPECT_TRUE(router.trigger(1077));
    EXPECT_EQ(shell.calls, QStringList{"FILEEXIT"});
}

TEST_F(Router, NamesNobodyAnswersAreIgnored)
{
    struct Case {
        const char* method;
        bool runs;
    };
    // Signals, methods needing arguments and unknown or differently cased
    // names are not commands; a method returning a value is one.
    const Case cases[] = {
        {"NOVY", true}, {"PRECISLOVANIE", true}, {"VYMAZ", false}, {"ZMENA", false},
        {"novy", false}, {"NEZNAMY", false},      {"", false},
    };
    for (const Case& c : cases) {
        // Cleared per case so the size check counts this case's call alone.
        target.calls.clear();
        EXPECT_EQ(router.dispatch(c.method), c.runs) << c.method;
        EXPECT_EQ(target.calls.size(), c.runs ? 1 : 0) << c.method;
    }
    EXPECT_TRUE(shell.calls.isEmpty());

    // A menu item whose name nobody answers does nothing.
    target.calls.clear();
    router.action(1081)->trigger();
    // Trigger by id reports false both for the VYMAZ item and for the id 9999 that was never
    // added.
    EXPECT_FALSE(router.trigger(1081));
    EXPECT_FALSE(router.trigger(9999));
    EXPECT_TRUE(target.calls.isEmpty());
    EXPECT_TRUE(shell.calls.isEmpty());
}

TEST_F(Router, ItemsAreEnabledAndDisabledByIdOnMenuToolbarAndButton)
{
    QToolBar toolBar;
    QPushButton button(QStringLiteral("Nový"));
    // For a registered id the toolbar reuses the menu's action; an unknown id gives null and adds
    // nothing.
    ASSERT_EQ(router.addToolButton(&toolBar, 1079, QIcon()), router.action(1079));
    EXPECT_EQ(router.addToolButton(&toolBar, 4711, QIcon()), nullptr);
    // The button has its own id, 2001, which is not on the menu; it still joins ids() below.
    router.addButton(&button, 2001, "NOVY");

    router.setEnabled(1079, false);
    router.setEnabled(2001, false);
    EXPECT_FALSE(router.action(1079)->isEnabled());
    EXPECT_FALSE(router.isEnabled(1079));
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(router.action(1077)->isEnabled());
    // A disabled id makes trigger report false without calling anything.
    EXPECT_FALSE(router.trigger(1079));
    router.action(1079)->trigger();   // a disabled action does not fire
    EXPECT_TRUE(target.calls.isEmpty());

    router.setEnabled(1079, true);
    router.setEnabled(2001, true);
    router.action(1079)->trigger();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(target.calls, (QStringList{"NOVY", "NOVY"}));

    EXPECT_EQ(router.method(1086), QByteArray("HLADAJ"));
    EXPECT_TRUE(router.method(9999).isEmpty());
    EXPECT_EQ(router.action(9999), nullptr);
    // The four menu ids plus the button; 4711 is absent because its toolbar add failed.
    EXPECT_EQ(router.ids(), (QList<int>{1077, 1079, 1081, 1086, 2001}));
    EXPECT_EQ(router.action(1077)->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
}

#include "test_commandrouter.moc"
