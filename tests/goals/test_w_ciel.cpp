// The goals page on the real widgets: the three coupled grids, the rows
// they come back to, the button states and the commands that open editors.

#include "goalsfixture.h"

#include "goals/w_ciel.h"
#include "goals/w_ciel_dialog.h"
#include "goals/w_monitor_dialog.h"
#include "goals/w_ukazovatel_dialog.h"
#include "platform/grid/grid.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/richeditor.h"
#include "support/dialogdriver.h"

#include <QApplication>
#include <QBrush>
#include <QPushButton>
#include <QTableView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTest>

#include <functional>

using pr::core::aUserInfo;
using pr::goals::W_CIEL;
using pr::goals::W_CIEL_DIALOG;
using pr::goals::W_MONITOR_DIALOG;
using pr::goals::W_UKAZOVATEL_DIALOG;
using pr::grid::Grid;

namespace {

// Indicators of one goal with their monitoring rows, as built.
struct BuiltGoal {
    // Id returned by addGoal for the goal row.
    QString id;
    QStringList indicators;           // their ids, in order
    QList<QStringList> monthTexts;    // HODNOTA_TEXT of each indicator's rows, by month
};

// Fixture that shows a real W_CIEL page at 1000×800 and waits until it is exposed. Mouse clicks
// aimed at visualRect centres, and the column widths checked below, need a laid-out window.
class GoalsPage : public GoalsDb {
protected:
    void SetUp() override
    {
        GoalsDb::SetUp();
        // If the base setup failed, no page is created, and TearDown's reset of an empty pointer
        // does nothing.
        if (HasFatalFailure())
            return;
        page = std::make_unique<W_CIEL>();
        page->resize(1000, 800);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    void TearDown() override
    {
        // An editor takes its menus (windows of their own) along.
        QList<QPointer<W_CIEL_DIALOG>> open;
        // Open editors are gathered as QPointers before any delete. Deleting one editor can take
        // other top-level windows with it, and a QPointer to those becomes null instead of
        // pointing at freed memory.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<W_CIEL_DIALOG*>(w))
                open << d;
        for (const auto& d : open)
            delete d.data();
        page.reset();
        GoalsDb::TearDown();
    }

    // `goals` goals of the node in `year`, numbered from `porcisStep`, each
    // with `indicators` indicators of `months` monthly rows written in
    // reverse month order. Texts name the node, the goal and the indicator.
    QList<BuiltGoal> build(int k1, int k2, int k3, int goals, int indicators, int months, int year = Y,
                           int porcisStep = 1)
    {
        // Example: build(5, 1, 0, 3, 2, 3, Y, 10) gives goals with order numbers 10, 20 and 30,
        // each with two indicators. Each indicator gets three monitoring rows written for months
        // 3, 2 and 1, with texts such as "5.1.0/2.1 m3".
        QList<BuiltGoal> built;
        const QString node = QStringLiteral("%1.%2.%3").arg(k1).arg(k2).arg(k3);
        for (int g = 1; g <= goals; ++g) {
            BuiltGoal goal;
            GoalRow row;
            row.kod1 = k1, row.kod2 = k2, row.kod3 = k3, row.rok = year;
            row.porcis = g * porcisStep;
            row.popisTxt = QStringLiteral("Cieľ %1/%2").arg(node).arg(g);
            row.skrPopis = QStringLiteral("Skratka %1").arg(g);
            goal.id = addGoal(row);
            for (int i = 1; i <= indicators; ++i) {
                IndicatorRow ind;
                ind.kod1 = k1, ind.kod2 = k2, ind.kod3 = k3, ind.rok = year;
                ind.idCiel = goal.id;
                ind.porcis = i;
                ind.popisTxt = QStringLiteral("Ukazovateľ %1/%2.%3").arg(node).arg(g).arg(i);
                ind.planHodnota = eur("1250.5");
                const QString indId = addIndicator(ind);
                goal.indicators << indId;
                QStringList texts;
                for (int m = months; m >= 1; --m) {
                    MonitorRow mon;
                    mon.kod1 = k1, mon.kod2 = k2, mon.kod3 = k3, mon.rok = year;
                    mon.mesiac = m;
                    // The order number runs against the month: m = 3 gets 1 and m = 1 gets 3. A
                    // grid that listed rows by order number would therefore show the months
                    // reversed.
                    mon.porcis = months - m + 1;
                    mon.idUkazovatel = indId;
                    mon.hodnotaText = QStringLiteral("%1/%2.%3 m%4").arg(node).arg(g).arg(i).arg(m);
                    addMonitor(mon);
                    // Prepending while the loop counts down leaves the texts in month order, so
                    // month m sits at index m − 1.
                    texts.prepend(mon.hodnotaText);
                }
                goal.monthTexts << texts;
            }
            built << goal;
        }
        return built;
    }

    // Reads the display text of column c from every row of the grid's model, top to bottom.
    static QStringList column(Grid* grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->model()->index(r, c).data().toString();
        return out;
    }
    Grid* goals() const { return page->BBROWSER_CIEL(); }
    Grid* indicators() const { return page->BBROWSER_UKAZOVATEL(); }
    Grid* monitoring() const { return page->BBROWSER_MONITOR(); }
    QPushButton* button(const char* name) const { return page->findChild<QPushButton*>(QLatin1String(name)); }

    // The two lower grids show the goal's indicators standing on `indicator`
    // and that indicator's months.
    void expectShows(const BuiltGoal& goal, int indicator = 1)
    {
        // The page's current goal id must be the built goal's id before the indicator list is
        // compared.
        EXPECT_EQ(page->currentGoalId(), goal.id);
        QStringList ids;
        // The walk over OSELUKAZOVATEL uses record numbers 1 to rowCount and moves that result.
        // GOTO then puts the grid back on `indicator` before its record number and the monitoring
        // rows are checked.
        for (int r = 1; r <= indicators()->rowCount(); ++r) {
            page->OSELUKAZOVATEL()->goTo(r);
            ids << page->OSELUKAZOVATEL()->text(u"ID");
        }
        indicators()->GOTO(indicator);
        EXPECT_EQ(ids, goal.indicators);
        ASSERT_EQ(indicators()->RECNO(), indicator);
        // QList::value returns an empty string past the end, so a goal built with no indicators
        // expects an empty current indicator id.
        EXPECT_EQ(page->currentIndicatorId(), goal.indicators.value(indicator - 1));
        // Column 3 of the monitoring grid carries HODNOTA_TEXT, which build wrote as a distinct
        // text per indicator and month.
        EXPECT_EQ(column(monitoring(), 3), goal.monthTexts.value(indicator - 1));
    }

    void clickRow(Grid* grid, int recNo, bool twice = false)
    {
        QTableView* v = grid->view();
        // Record numbers start at 1 and model rows at 0, so recNo − 1 is the row. The click lands
        // in the middle of column 1.
        const QPoint at = v->visualRect(v->model()->index(recNo - 1, 1)).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        if (twice) {
            // As the window system sends it: the second press comes as a double click.
            QTest::mousePress(v->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, at);
        }
    }

    // Only visible editors count, so an editor that was hidden but not yet deleted is not reported
    // as open.
    static QList<W_CIEL_DIALOG*> editors()
    {
        QList<W_CIEL_DIALOG*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<W_CIEL_DIALOG*>(w); d && d->isVisible())
                out << d;
        return out;
    }

    std::unique_ptr<W_CIEL> page;
};

TEST_F(GoalsPage, ShowsTheNodesGoalsOfTheYearWithTheFirstGoalsIndicatorsAndMonths)
{
    // The first column is still expected to read 1, 2, 3 although the order numbers are 10, 20,
    // 30, so it numbers rows by position.
    const auto a = build(5, 1, 0, 3, 2, 3, Y, 10);   // order numbers 10, 20, 30
    // Goals of the next year and of the program above the node are built only to prove they stay
    // out of the grids.
    build(5, 1, 0, 2, 1, 1, Y + 1);                  // another year
    build(5, 0, 0, 2, 1, 1);                         // the program above
    selectNode(5, 1, 0);
    page->REFRESOKNA();

    // The start window knows the page by this name.
    EXPECT_EQ(page->objectName(), QStringLiteral("W_CIEL"));
    EXPECT_EQ(column(goals(), 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(goals(), 1), QStringList({"Cieľ 5.1.0/1", "Cieľ 5.1.0/2", "Cieľ 5.1.0/3"}));
    EXPECT_EQ(column(goals(), 2), QStringList({"Skratka 1", "Skratka 2", "Skratka 3"}));
    EXPECT_EQ(goals()->model()->headerData(1, Qt::Horizontal).toString().split('\n').first(), QStringLiteral("Cieľ"));
    EXPECT_EQ(column(indicators(), 1), QStringList({"Ukazovateľ 5.1.0/1.1", "Ukazovateľ 5.1.0/1.2"}));
    // eur("1250.5") is shown with a space between thousands and two decimals: "1 250.50".
    EXPECT_EQ(column(indicators(), 2), QStringList({"1 250.50", "1 250.50"}));
    // Written in reverse, listed by month.
    EXPECT_EQ(column(monitoring(), 1), QStringList({"1", "2", "3"}));
    expectShows(a[0]);
    // The month column is wider than defined where its caption needs it.
    const QHeaderView* header = monitoring()->view()->horizontalHeader();
    // The month column must be wider than the pixel width of its caption "K mesiacu" in the header
    // font.
    EXPECT_GT(monitoring()->view()->columnWidth(1), QFontMetrics(header->font()).horizontalAdvance(QStringLiteral("K mesiacu")));

    // Odd positions carry the stripe, even ones the grid's own background.
    const auto background = [this](int row) { return goals()->model()->index(row, 1).data(Qt::BackgroundRole); };
    // Position 1 is row 0, so rows 0 and 2 carry a background and row 1 has none.
    EXPECT_TRUE(background(0).isValid());
    EXPECT_FALSE(background(1).isValid());
    EXPECT_TRUE(background(2).isValid());
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(GoalsPage, ValueColumnsShowTheLargestValueOfTheirFormatWhole)
{
    // One goal with one indicator and no monitoring. A second indicator with order number 2 and
    // one monitoring row is then added by hand with the largest value.
    const auto a = build(5, 1, 0, 1, 1, 0);
    IndicatorRow ind;
    ind.kod1 = 5, ind.kod2 = 1, ind.rok = Y, ind.idCiel = a[0].id, ind.porcis = 2;
    ind.planHodnota = eur("999999999.99");
    const QString indId = addIndicator(ind);
    MonitorRow mon;
    mon.kod1 = 5, mon.kod2 = 1, mon.rok = Y, mon.mesiac = 1, mon.porcis = 1, mon.idUkazovatel = indId;
    mon.hodnota = eur("999999999.99");
    addMonitor(mon);
    selectNode(5, 1, 0);
    page->REFRESOKNA();
    // Moving to indicator 2 and refilling the monitoring grid brings the large monitored value on
    // screen.
    indicators()->GOTO(2);
    page->NAPLNBBROWSER_MONITOR();

    struct Case {
        const char* column;
        Grid* grid;
        int index;
    } cases[] = {{"planned value", indicators(), 2}, {"monitored value", monitoring(), 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        QTableView* v = c.grid->view();
        // The last row holds the large value. Trimming drops padding, so only the formatted text
        // is measured.
        const QString shown = c.grid->model()->index(c.grid->rowCount() - 1, c.index).data().toString().trimmed();
        ASSERT_EQ(shown, QStringLiteral("999 999 999.99"));
        // The focus frame margin plus one pixel is allowed on each side: the column must hold the
        // text plus 2 × margin.
        const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
        EXPECT_GE(v->columnWidth(c.index), QFontMetrics(v->font()).horizontalAdvance(shown) + 2 * margin);
    }
}

TEST_F(GoalsPage, LowerGridsFollowEveryChangeOfTheCurrentGoal)
{
    const auto a = build(5, 0, 0, 4, 2, 2);
    struct Case {
        const char* how;
        std::function<void()> act;
        int goal;   // the goal current afterwards
    };
    // Cases run in order, each starting where the last one left the goal grid. From 1: last → 4,
    // previous → 3, first → 1, next → 2. Then bottom and next stays on 4, the remembered row gives
    // 2, the down key from 2 gives 3, and a click on row 1 gives 1.
    const Case cases[] = {
        {"last", [this] { page->GOBOTTOM(); }, 4},
        {"previous", [this] { page->SKIPPREVIOUS(); }, 3},
        {"first", [this] { page->GOTOP(); }, 1},
        {"next", [this] { page->SKIPNEXT(); }, 2},
        {"next past the end stays on the last",
         [this] {
             page->GOBOTTOM();
             page->SKIPNEXT();
         },
         4},
        {"the remembered row",
         [this] {
             // IRECNO stores a record number that NASTAVRECNO then moves the goal grid to.
             page->IRECNO(2);
             page->NASTAVRECNO();
         },
         2},
        {"arrow key",
         [this] {
             goals()->view()->setFocus();
             QTest::keyClick(goals()->view(), Qt::Key_Down);
         },
         3},
        {"mouse click", [this] { clickRow(goals(), 1); }, 1},
    };
    page->REFRESOKNA();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The lower grids stand somewhere else before the move.
        indicators()->GOTO(2);
        c.act();
        expectShows(a[c.goal - 1]);
    }
}

// Clicking the goal that is already current must reread its indicators and reset them to the first
// record, not just keep the grid as it was.
TEST_F(GoalsPage, ClickOnTheCurrentRowReadsItsListsAgainFromTheTop)
{
    const auto a = build(5, 0, 0, 2, 3, 2);
    page->REFRESOKNA();
    clickRow(goals(), 2);
    expectShows(a[1]);
    clickRow(indicators(), 3);
    // With the third indicator clicked, the monitoring grid shows that indicator's months.
    EXPECT_EQ(column(monitoring(), 3), a[1].monthTexts[2]);

    // A row added meanwhile shows on the next click of the same goal.
    IndicatorRow late;
    // The late indicator belongs to goal 2 with order number 4, so it is the fourth row after the
    // reread.
    late.idCiel = a[1].id;
    late.porcis = 4;
    const QString lateId = addIndicator(late);
    clickRow(goals(), 2);
    EXPECT_EQ(indicators()->rowCount(), 4);
    // Record 1, although indicator 3 was current before: the reread starts from the top.
    EXPECT_EQ(indicators()->RECNO(), 1);
    EXPECT_EQ(page->currentGoalId(), a[1].id);

    // A click on a monitoring row changes nothing.
    clickRow(monitoring(), 2);
    EXPECT_EQ(indicators()->rowCount(), 4);
    EXPECT_EQ(monitoring()->RECNO(), 2);
    Q_UNUSED(lateId);
}

TEST_F(GoalsPage, RefreshComesBackToTheSamePositionsInAnotherNode)
{
    const auto a = build(5, 0, 0, 3, 3, 3);
    const auto b = build(6, 0, 0, 4, 3, 3);
    const auto c = build(7, 0, 0, 2, 1, 1);
    page->REFRESOKNA();
    // The goal is set before the lower grids because a goal change refills them.
    goals()->GOTO(3);
    indicators()->GOTO(2);
    monitoring()->GOTO(3);

    selectNode(6, 0, 0);
    page->REFRESOKNA();
    // Node 6 has 4 goals, 3 indicators and 3 months, so positions 3, 2 and 3 all exist there and
    // are kept by number.
    EXPECT_EQ(goals()->RECNO(), 3);
    EXPECT_EQ(indicators()->RECNO(), 2);
    EXPECT_EQ(monitoring()->RECNO(), 3);
    expectShows(b[2], 2);

    // Fewer rows there: the last ones.
    indicators()->GOTO(3);
    monitoring()->GOTO(3);
    selectNode(7, 0, 0);
    page->REFRESOKNA();
    // Node 7 has 2 goals with one indicator and one month each, so each grid stops on its last
    // row: 2, 1 and 1.
    EXPECT_EQ(goals()->RECNO(), 2);
    EXPECT_EQ(page->currentGoalId(), c[1].id);
    EXPECT_EQ(indicators()->RECNO(), 1);
    EXPECT_EQ(monitoring()->RECNO(), 1);
    // After the positions are clipped, the indicator buttons still follow the goal that ended up
    // current.
    EXPECT_TRUE(button("BTN_NOVYUKAZOVATEL")->isEnabled());
    Q_UNUSED(a);
}

TEST_F(GoalsPage, NodeWithoutGoalsShowsThreeEmptyGridsWithTheirButtonsOff)
{
    build(5, 0, 0, 2, 1, 1);
    page->REFRESOKNA();
    selectNode(9, 0, 0);
    page->REFRESOKNA();
    EXPECT_EQ(goals()->rowCount(), 0);
    EXPECT_EQ(indicators()->rowCount(), 0);
    EXPECT_EQ(monitoring()->rowCount(), 0);
    // An empty indicator grid still has its four columns.
    EXPECT_EQ(indicators()->columnCount(), 4);
    // Not even New monitoring for an administrator: there is no indicator to add it to.
    for (const char* name : {"BTN_NOVYUKAZOVATEL", "BTN_ZMENAUKAZOVATELA", "BTN_ZRUSENIEUKAZOVATELA",
                             "BTN_NOVYMONITOR", "BTN_ZMENAMONITOR", "BTN_ZRUSENIEMONITOR"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;

    // Commands without a goal open nothing and say nothing.
    page->ZMENA();
    page->POHLAD();
    page->VYMAZ();
    page->BTN_NOVYMONITOR();
    EXPECT_TRUE(editors().isEmpty());
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// New monitoring is offered where the monitoring dialog can add a row: to
// the indicator on screen, in an open monitoring month.
TEST_F(GoalsPage, NewMonitoringNeedsAGoalAndAnIndicator)
{
    // Node 5 has a goal but no indicator. Node 6 has an indicator with no monitoring. Node 9 has
    // nothing.
    build(5, 0, 0, 1, 0, 0);   // a goal without indicators
    build(6, 0, 0, 1, 1, 0);   // a goal with an indicator, no monitoring yet
    const struct {
        const char* what;
        int kod1;
        bool administrator;
        bool newMonitoring;
    } cases[] = {
        {"no goal, administrator", 9, true, false},
        {"no goal, user", 9, false, false},
        {"a goal without indicators, administrator", 5, true, false},
        {"a goal without indicators, user", 5, false, false},
        {"an indicator, administrator", 6, true, true},
        {"an indicator, user", 6, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& u = aUserInfo();
        u.DEF_PRIVILEG = c.administrator;
        u.DEF_BLOKUJ_MONITOR = false;
        selectNode(c.kod1, 0, 0);
        // The button is switched on before each refresh, so a false result proves the refresh
        // itself turned it off.
        button("BTN_NOVYMONITOR")->setEnabled(true);
        page->REFRESOKNA();
        EXPECT_EQ(button("BTN_NOVYMONITOR")->isEnabled(), c.newMonitoring);
        // The rights push after a change of node or tab follows the same rule.
        QMetaObject::invokeMethod(page.get(), "PRISTUPMONITOR");
        EXPECT_EQ(button("BTN_NOVYMONITOR")->isEnabled(), c.newMonitoring);
    }
}

TEST_F(GoalsPage, ButtonsFollowRowsWritingAndTheMonitoringLock)
{
    const auto a = build(5, 0, 0, 2, 1, 0);   // indicators without monitoring
    // One character per button, in this order: new, change and delete indicator, then new, change
    // and delete monitoring; 1 means enabled.
    auto states = [this] {
        QString s;
        for (const char* name : {"BTN_NOVYUKAZOVATEL", "BTN_ZMENAUKAZOVATELA", "BTN_ZRUSENIEUKAZOVATELA",
                                 "BTN_NOVYMONITOR", "BTN_ZMENAMONITOR", "BTN_ZRUSENIEMONITOR"})
            s += button(name)->isEnabled() ? u'1' : u'0';
        return s;
    };
    struct Case {
        const char* who;
        bool administrator;
        bool writable;        // DEF_ZAPIS_POVOLENY
        bool monitorLocked;   // DEF_BLOKUJ_MONITOR
        const char* afterFill;
    };
    // With no monitoring rows, change and delete monitoring stay off in every case. The
    // administrator keeps New monitoring despite the lock. A user loses all indicator buttons when
    // the page is not writable, and loses New monitoring when monitoring is locked.
    const Case cases[] = {
        {"administrator", true, true, true, "111100"},
        {"user", false, true, false, "111100"},
        {"user, page not writable", false, false, false, "000100"},
        {"user, monitoring locked", false, true, true, "111000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        auto& u = aUserInfo();
        u.DEF_PRIVILEG = c.administrator;
        u.DEF_ZAPIS_POVOLENY = c.writable;
        u.DEF_BLOKUJ_MONITOR = c.monitorLocked;
        button("BTN_NOVYMONITOR")->setEnabled(true);
        page->REFRESOKNA();
        EXPECT_EQ(states(), QString::fromLatin1(c.afterFill));
    }

    // The rights push: PRISTUP(false) takes the indicator buttons, TRUE
    // gives nothing back; PRISTUPMONITOR follows the lock alone.
    aUserInfo().DEF_PRIVILEG = false;
    aUserInfo().DEF_ZAPIS_POVOLENY = true;
    aUserInfo().DEF_BLOKUJ_MONITOR = false;
    page->REFRESOKNA();
    QMetaObject::invokeMethod(page.get(), "PRISTUP", Q_ARG(bool, false));
    QMetaObject::invokeMethod(page.get(), "PRISTUP", Q_ARG(bool, true));
    QMetaObject::invokeMethod(page.get(), "PRISTUPMONITOR");
    EXPECT_EQ(states(), QStringLiteral("000111"));   // even on an empty monitoring grid
    // With the lock set, PRISTUPMONITOR turns all three monitoring buttons off.
    aUserInfo().DEF_BLOKUJ_MONITOR = true;
    QMetaObject::invokeMethod(page.get(), "PRISTUPMONITOR");
    EXPECT_EQ(states(), QStringLiteral("000000"));
    Q_UNUSED(a);
}

TEST_F(GoalsPage, FailedReadIsShownOnceAndTheGridsKeepTheirRows)
{
    build(5, 0, 0, 2, 1, 1);
    page->REFRESOKNA();
    // Renaming PR_CIEL makes the goal select fail on the next fill.
    exec(QStringLiteral("ALTER TABLE PR_CIEL RENAME TO PR_CIEL_PRESUNUTA"));
    commit();
    EXPECT_FALSE(page->NAPLNBBROWSER());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.texts().constFirst().startsWith(QStringLiteral("Naplnenie pr_ciel browser  ")));
    // After the failed read the page holds no goal result, while the grids keep the two goals and
    // one indicator from before.
    EXPECT_EQ(page->OSEL(), nullptr);
    EXPECT_EQ(goals()->rowCount(), 2);
    EXPECT_EQ(indicators()->rowCount(), 1);

    // Without a result the goal commands find no goal.
    prompts.clear();
    // Moving to the bottom and asking for a change find no goal through the missing result, so
    // nothing opens and no message is shown.
    page->GOBOTTOM();
    page->ZMENA();
    EXPECT_TRUE(editors().isEmpty());
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(GoalsPage, GoalCommandsOpenTheEditorOnTheCurrentGoal)
{
    const auto a = build(5, 0, 0, 3, 0, 0);
    page->REFRESOKNA();
    struct Case {
        const char* command;
        int row;
        int irecno;   // IRECNO afterwards
    };
    // ZMENA and POHLAD store their row in IRECNO. VYMAZ on row 1 leaves the 3 stored by the POHLAD
    // case before it.
    const Case cases[] = {{"ZMENA", 2, 2}, {"POHLAD", 3, 3}, {"VYMAZ", 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        goals()->GOTO(c.row);
        // The commands are invoked by name, the way the page's own buttons reach them.
        QMetaObject::invokeMethod(page.get(), c.command);
        const auto open = editors();
        ASSERT_EQ(open.size(), 1);
        EXPECT_EQ(open[0]->OC_PR_CIEL().ID(), a[c.row - 1].id);
        EXPECT_EQ(open[0]->OC_PR_CIEL().AKCIA(), QString::fromLatin1(c.command));
        EXPECT_EQ(page->IRECNO(), c.irecno);
        // The editor is deleted so the next case finds exactly one open.
        delete open[0];
    }
}

TEST_F(GoalsPage, DoubleClickOpensTheGoalOnlyWhileThePageIsWritable)
{
    const auto a = build(5, 0, 0, 2, 0, 0);
    page->REFRESOKNA();
    aUserInfo().DEF_ZAPIS_POVOLENY = false;
    // While the page is not writable, the double click still moves the grid to row 2 but opens no
    // editor.
    clickRow(goals(), 2, true);
    EXPECT_TRUE(editors().isEmpty());
    EXPECT_EQ(goals()->RECNO(), 2);

    aUserInfo().DEF_ZAPIS_POVOLENY = true;
    clickRow(goals(), 1, true);
    const auto open = editors();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0]->OC_PR_CIEL().ID(), a[0].id);
    EXPECT_EQ(open[0]->OC_PR_CIEL().AKCIA(), QStringLiteral("ZMENA"));
    // The editor refreshes this page after saving.
    EXPECT_EQ(aUserInfo().DEF_AKT_OKNO.data(), page.get());
}

// What a modal dialog was opened with: its mode, its own id and the row it
// belongs to.
struct Opened {
    QString dialog;
    QString mode;
    QString id;
    QString parent;
    // Defaulted equality compares all four fields, so EXPECT_EQ checks the dialog, the mode, the
    // id and the parent together.
    bool operator==(const Opened&) const = default;
};

// Lets GoogleTest print an Opened value in failure messages.
std::ostream& operator<<(std::ostream& out, const Opened& o)
{
    return out << o.dialog.toStdString() << " " << o.mode.toStdString() << " id=" << o.id.toStdString()
               << " parent=" << o.parent.toStdString();
}

// Runs `press` and notes the indicator or monitoring dialog it shows,
// leaving it without saving.
Opened whatOpens(const std::function<void()>& press)
{
    // Both watchers live only while `press` runs. If no indicator or monitoring dialog shows, the
    // result stays all empty.
    Opened seen;
    WhenDialogShows<W_UKAZOVATEL_DIALOG> indicator([&seen](W_UKAZOVATEL_DIALOG& d) {
        const auto& r = d.OC_PR_UKAZOVATEL();
        seen = {QStringLiteral("W_UKAZOVATEL_DIALOG"), r.AKCIA(), r.ID(), r.ID_CIEL()};
        // Rejecting closes the modal dialog without saving, so `press` returns.
        d.reject();
    });
    WhenDialogShows<W_MONITOR_DIALOG> monitor([&seen](W_MONITOR_DIALOG& d) {
        const auto& r = d.OC_PR_MONITOR();
        seen = {QStringLiteral("W_MONITOR_DIALOG"), r.AKCIA(), r.ID(), r.ID_UKAZOVATEL()};
        d.reject();
    });
    press();
    return seen;
}

TEST_F(GoalsPage, NewIndicatorBelongsToTheGoalCurrentAfterAnyMove)
{
    const auto a = build(5, 0, 0, 3, 1, 0);
    page->REFRESOKNA();
    struct Case {
        const char* how;
        std::function<void()> move;
        int goal;
    };
    // Moves are cumulative from goal 1: next gives 2, last gives 3, and the up key gives 2.
    const Case cases[] = {
        {"next", [this] { page->SKIPNEXT(); }, 2},
        {"last", [this] { page->GOBOTTOM(); }, 3},
        {"arrow key up",
         [this] {
             goals()->view()->setFocus();
             QTest::keyClick(goals()->view(), Qt::Key_Up);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.move();
        const Opened o = whatOpens([this] { button("BTN_NOVYUKAZOVATEL")->click(); });
        EXPECT_EQ(o, (Opened{QStringLiteral("W_UKAZOVATEL_DIALOG"), QStringLiteral("NOVY"), QString(),
                             a[c.goal - 1].id}));
        // Pressing New indicator also stores the goal's position in IRECNO.
        EXPECT_EQ(page->IRECNO(), c.goal);
    }
}

TEST_F(GoalsPage, ButtonsOpenTheirDialogsOnTheCurrentRows)
{
    aUserInfo().DEF_CERPANIE_MES = 3;
    const auto a = build(5, 0, 0, 2, 2, 2);   // months 1 and 2: month 3 is free
    page->REFRESOKNA();
    goals()->GOTO(2);
    indicators()->GOTO(2);
    // Goal 2, indicator 2 and month 2 are made current, so each dialog must carry ids from these
    // rows and not from the first ones.
    monitoring()->GOTO(2);
    const QString indicator = a[1].indicators[1];
    // The monitoring row of month 2 is looked up by its indicator, because build does not return
    // monitoring ids.
    const QString month2 = value(QStringLiteral("SELECT ID FROM PR_MONITOR WHERE ID_UKAZOVATEL = ? AND MESIAC = 2"),
                                 {indicator}).toString();
    struct Case {
        const char* button;
        Opened opened;
    };
    const Case cases[] = {
        {"BTN_ZMENAUKAZOVATELA", {"W_UKAZOVATEL_DIALOG", "ZMENA", indicator, a[1].id}},
        {"BTN_ZRUSENIEUKAZOVATELA", {"W_UKAZOVATEL_DIALOG", "VYMAZ", indicator, a[1].id}},
        // New monitoring is opened with the indicator as its id.
        {"BTN_NOVYMONITOR", {"W_MONITOR_DIALOG", "NOVY", indicator, indicator}},
        {"BTN_ZMENAMONITOR", {"W_MONITOR_DIALOG", "ZMENA", month2, indicator}},
        {"BTN_ZRUSENIEMONITOR", {"W_MONITOR_DIALOG", "VYMAZ", month2, indicator}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // IRECNO is cleared before each button, so reading 2 afterwards proves that this button
        // set it.
        page->IRECNO(0);
        const Opened o = whatOpens([this, &c] { QMetaObject::invokeMethod(page.get(), c.button); });
        EXPECT_EQ(o, c.opened);
        EXPECT_EQ(page->IRECNO(), 2);
    }
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
}

TEST_F(GoalsPage, AfterAnIndicatorIsAddedThePageStandsOnTheSameGoal)
{
    const auto a = build(5, 0, 0, 3, 2, 0);
    page->REFRESOKNA();
    goals()->GOTO(2);
    indicators()->GOTO(2);
    // The watcher types a description into the indicator dialog and saves it while the dialog is
    // shown modally.
    WhenDialogShows<W_UKAZOVATEL_DIALOG> add([](W_UKAZOVATEL_DIALOG& d) {
        d.editor()->setPlainText(QStringLiteral("Počet nových lámp"));
        d.ZAPIS();
    });
    button("BTN_NOVYUKAZOVATEL")->click();
    // Fails the test if the dialog never appeared to be filled.
    ASSERT_TRUE(add.acted());
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(page->currentGoalId(), a[1].id);
    // After the save the page is still on goal 2 and indicator 2, and the new indicator is the
    // last row.
    EXPECT_EQ(indicators()->RECNO(), 2);
    EXPECT_EQ(column(indicators(), 1).last(), QStringLiteral("Počet nových lámp"));
    // Goal 2 was built with two indicators, so three means exactly one row was added to it.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_UKAZOVATEL WHERE ID_CIEL = ?"), {a[1].id}), 3);
}

} // namespace
