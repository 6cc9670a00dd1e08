// The goals page inside the real start window: what the page shows after
// the tab, the node or the year changes, with the rights of the screen.

#include "goals/w_ciel.h"
#include "goalsfixture.h"

#include "mainwindow/startwindowharness.h"

#include <QPushButton>
#include <QTabWidget>

using pr::core::aUserInfo;
using pr::mainwindow::STARTWINDOW;

namespace {

class GoalsTab : public GoalsDb {
protected:
    void TearDown() override
    {
        harness.shell.reset();
        GoalsDb::TearDown();
    }
    void open()
    {
        harness.open([](const QString& pageClass, STARTWINDOW* start) -> QWidget* {
            return pageClass == QLatin1String("W_CIEL") ? new pr::goals::W_CIEL(start) : nullptr;
        });
        start = harness.start;
    }
    void select(const QString& code) { harness.select(code); }
    QPushButton* button(const char* name) { return start->findChild<QPushButton*>(QLatin1String(name)); }

    StartWindowHarness harness;
    QPointer<STARTWINDOW> start;
};

TEST_F(GoalsTab, IndicatorButtonsFollowTheRightsOfThePageShownNotOfThePageBefore)
{
    addNode(5, 0, 0);
    addNode(5, 1, 0);
    GoalRow goal;
    goal.kod2 = 1;
    addGoal(goal);
    // Komplet may not be edited at subprogram level, the goals may.
    aUserInfo().DEF_PR_PODPROGRAM_POV = QStringLiteral("NAAAAAAAN");
    open();
    select(QStringLiteral("  5  1  0"));
    ASSERT_EQ(start->SELECTEDTAB(), QStringLiteral("W_KOMPLET"));
    ASSERT_FALSE(aUserInfo().DEF_ZAPIS_POVOLENY);

    start->tabControl()->setCurrentWidget(start->page(QStringLiteral("W_CIEL")));
    EXPECT_TRUE(aUserInfo().DEF_ZAPIS_POVOLENY);
    EXPECT_TRUE(button("BTN_NOVYUKAZOVATEL")->isEnabled());

    // And the other way: a mask that forbids the goals page.
    aUserInfo().DEF_PR_PODPROGRAM_POV = QStringLiteral("AAAANAAAN");
    start->tabControl()->setCurrentWidget(start->page(QStringLiteral("W_KOMPLET")));
    start->tabControl()->setCurrentWidget(start->page(QStringLiteral("W_CIEL")));
    EXPECT_FALSE(aUserInfo().DEF_ZAPIS_POVOLENY);
    EXPECT_FALSE(button("BTN_NOVYUKAZOVATEL")->isEnabled());
}

} // namespace

namespace {

// On a node the user sees only as the path to his grant the monitoring
// buttons are off like every other command there, also after a click
// reads the lists again; on his own node they are on.
TEST_F(GoalsTab, MonitoringButtonsFollowTheRightsOfTheNode)
{
    addNode(5, 0, 0);
    addNode(5, 1, 0);
    for (int kod2 : {0, 1}) {
        GoalRow goal;
        goal.kod2 = kod2;
        IndicatorRow indicator;
        indicator.kod2 = kod2;
        indicator.idCiel = addGoal(goal);
        MonitorRow value;
        value.kod2 = kod2;
        value.mesiac = aUserInfo().DEF_CERPANIE_MES;
        value.idUkazovatel = addIndicator(indicator);
        addMonitor(value);
    }
    aUserInfo().DEF_PRIVILEG = false;
    grant(5, 1, 0, QString());
    commit();
    open();
    const auto monitorButtons = [this] {
        QList<bool> on;
        for (const char* name : {"BTN_NOVYMONITOR", "BTN_ZMENAMONITOR", "BTN_ZRUSENIEMONITOR"})
            on << button(name)->isEnabled();
        return on;
    };
    select(QStringLiteral("  5  0  0"));
    start->tabControl()->setCurrentWidget(start->page(QStringLiteral("W_CIEL")));
    EXPECT_EQ(monitorButtons(), (QList<bool>{false, false, false}));
    auto* page = qobject_cast<pr::goals::W_CIEL*>(start->page(QStringLiteral("W_CIEL")));
    ASSERT_TRUE(page);
    page->CELLCLICK(QStringLiteral("BBROWSER_UKAZOVATEL"));
    EXPECT_EQ(monitorButtons(), (QList<bool>{false, false, false}));

    select(QStringLiteral("  5  1  0"));
    EXPECT_EQ(monitorButtons(), (QList<bool>{true, true, true}));
}

} // namespace
