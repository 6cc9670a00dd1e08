/*
 * Tests the shell's start window against a real shell over the core test database. The fixture
 * installs a factory that builds each start window and records it in a list, then opens one
 * through the shell. The tests cover its caption and single instance, and the run-log row written
 * once however it is closed. They also cover the info box, the layout of tree, choosers, buttons
 * and tabs, the legibility of disabled controls, and the rights pushes. The run log is read back
 * from the current year's protokol table as pipe-joined rows.
 */
#include "mainwindow/startwindow.h"
#include "mainwindow/mailtreeview.h"

#include "core/corefixture.h"
#include "core/db/dbfunctions.h"
#include "core/shell/standardshellwindow.h"
#include "platform/text/dates.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/palette.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStyle>
#include <QSysInfo>
#include <QTest>

#include <functional>

using pr::core::STANDARDSHELLWINDOW;
using pr::core::aUserInfo;
using pr::mainwindow::STARTWINDOW;

namespace {

// Fixture holding one shell and the start window it opened, with every window the factory made
// kept in creation order.
class StartWindowTest : public CoreDb {
protected:
    void SetUp() override
    {
        CoreDb::SetUp();
        if (HasFatalFailure())
            return;
        // The login carries spaces on both sides so the tests can tell the raw caption (kept as
        // is) from the trimmed name written to the run log.
        aUserInfo().DEF_UZIVATEL = QStringLiteral("  Ľuboš Šťastný ");
        aUserInfo().DEF_VERZIA = QStringLiteral("2023.0812");
        shell = std::make_unique<STANDARDSHELLWINDOW>();
        aUserInfo().DEF_SHELL = shell.get();
        // The factory hands each new window whatever infoText holds at that moment and appends it
        // to created, so tests can count how many windows the shell really built.
        shell->setStartWindowFactory([this](STANDARDSHELLWINDOW* owner) {
            auto* window = new STARTWINDOW(owner);
            window->setInfoText(infoText);
            created << window;
            return window;
        });
        shell->resize(900, 600);
        shell->show();
        // The shell must be exposed before the start window is opened inside it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.get()));
        shell->STARTWINDOW();
        // Exactly one window from the first open; later tests rely on start being this one.
        ASSERT_EQ(created.size(), 1);
        start = created.first();
    }
    void TearDown() override
    {
        // The shell and its child windows are destroyed while the database fixture is still up.
        shell.reset();
        CoreDb::TearDown();
    }

    // The run-log rows as "PROGRAM|STANICA|UZIVATEL|DATUM|CAS|TEXT".
    QStringList logRows()
    {
        pr::sql::RowCache rows;
        QStringList columns;
        pr::sql::SqlError error;
        // One run-log table per year, named protokol followed by the current year.
        const QString table = QStringLiteral("protokol%1").arg(QDate::currentDate().year());
        // EXPECT rather than ASSERT, so a failing query still returns an empty list and prints the
        // error text.
        EXPECT_TRUE(conn->query(QStringLiteral("select PROGRAM,STANICA,UZIVATEL,DATUM,CAS,TEXT from ") + table, {},
                                rows, columns, error))
            << error.message.toStdString();
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rows.columnCount(); ++c)
                cells << rows.variant(r, c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Checks that the log holds exactly one row: program PR, the trimmed host name, the trimmed
    // login, today's or yesterday's date, an hh:mm:ss time and the closing text with the version.
    void expectOneClosingRow()
    {
        const QStringList rows = logRows();
        // A failed ASSERT here leaves only this helper; all rows are printed to show what was
        // written instead.
        ASSERT_EQ(rows.size(), 1) << rows.join('\n').toStdString();
        const QStringList cells = rows.first().split(QLatin1Char('|'));
        ASSERT_EQ(cells.size(), 6);
        EXPECT_EQ(cells[0], QStringLiteral("PR"));
        EXPECT_EQ(cells[1], QSysInfo::machineHostName().trimmed());
        EXPECT_EQ(cells[2], QStringLiteral("Ľuboš Šťastný"));
        // Written a moment ago: today, or yesterday just after midnight.
        EXPECT_TRUE(cells[3] == pr::text::formatDate(QDate::currentDate())
                    || cells[3] == pr::text::formatDate(QDate::currentDate().addDays(-1)))
            << cells[3].toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(cells[4]).hasMatch());
        EXPECT_EQ(cells[5], QStringLiteral("KONIEC programu PR 2023.0812"));
    }

    std::unique_ptr<STANDARDSHELLWINDOW> shell;
    std::function<QString()> infoText;
    // QPointer entries turn null when a window is deleted, so tests can tell a deleted window from
    // a hidden one.
    QList<QPointer<STARTWINDOW>> created;
    QPointer<STARTWINDOW> start;
};

} // namespace

TEST_F(StartWindowTest, OpensAsANormalChildOnceCaptionedWithTheLogin)
{
    // The caption is the login untrimmed, spaces included.
    EXPECT_EQ(start->windowTitle(), QStringLiteral("  Ľuboš Šťastný "));
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(aUserInfo().DEF_STARTWINDOW.data(), start.data());
    // The window sits in an MDI sub-window frame, and that frame is not maximized.
    auto* frame = qobject_cast<QMdiSubWindow*>(start->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isMaximized());

    // A second open reuses the existing window: no new factory call, still one sub-window, and
    // opening writes nothing to the run log.
    shell->STARTWINDOW();
    EXPECT_EQ(created.size(), 1);
    EXPECT_EQ(shell->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(StartWindowTest, EveryWayOfClosingWritesTheClosingRowOnce)
{
    // One way of closing: how to do it, and whether it also closes the shell.
    struct Way {
        const char* name;
        std::function<void(STANDARDSHELLWINDOW*, STARTWINDOW*)> close;
        bool shellCloses;
    };
    const Way ways[] = {
        {"menu item Zatvor", [](STANDARDSHELLWINDOW* shell, STARTWINDOW*) { shell->commandRouter()->action(1077)->trigger(); }, true},
        {"Alt+F4",
         [](STANDARDSHELLWINDOW* shell, STARTWINDOW*) {
             // The key press only reaches the shell when it is the active window.
             QApplication::setActiveWindow(shell);
             ASSERT_TRUE(QTest::qWaitForWindowActive(shell));
             QTest::keyClick(shell, Qt::Key_F4, Qt::AltModifier);
         },
         true},
        {"its frame's close box", [](STANDARDSHELLWINDOW*, STARTWINDOW* start) { start->parentWidget()->close(); }, false},
        {"the start window's own close", [](STANDARDSHELLWINDOW*, STARTWINDOW* start) { start->close(); }, false},
        {"the shell closing", [](STANDARDSHELLWINDOW* shell, STARTWINDOW*) { shell->close(); }, true},
        {"the shell's Close command", [](STANDARDSHELLWINDOW* shell, STARTWINDOW*) { shell->FILEEXIT(); }, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Each pass starts with an empty run log, committed so the check below sees only this
        // pass's row.
        exec(QStringLiteral("delete from protokol%1").arg(QDate::currentDate().year()));
        commit();
        // An earlier way may have closed the shell; it is shown again before a window is opened in
        // it.
        if (!shell->isVisible()) {
            shell->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.get()));
        }
        shell->STARTWINDOW();
        // On the first pass the window from SetUp is still open, so the open reuses it and
        // created.last() is that window; later passes get a newly built one.
        start = created.last();
        ASSERT_TRUE(start && start->isVisible());

        way.close(shell.get(), start.data());
        // A null pointer counts as closed, since some ways delete the window.
        EXPECT_FALSE(start && start->isVisible());
        // The ways marked shellCloses take the shell down as well; the others leave it visible.
        EXPECT_EQ(shell->isVisible(), !way.shellCloses);
        // Whatever follows (the shell closing too, its children deleted) adds nothing.
        shell->close();
        // Flushing deferred deletes destroys the closed windows now, so any row written on
        // destruction would show up in the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        expectOneClosingRow();
        // The closing write leaves no transaction open.
        EXPECT_FALSE(conn->inTransaction());
    }
}

TEST_F(StartWindowTest, ClosesEvenWhenTheRunLogCannotBeWritten)
{
    // With the year's table dropped, the closing row cannot be written.
    exec(QStringLiteral("drop table protokol%1").arg(QDate::currentDate().year()));
    commit();
    // Closing still goes through: both the shell and the start window end up hidden.
    shell->commandRouter()->action(1077)->trigger();
    EXPECT_FALSE(shell->isVisible());
    EXPECT_FALSE(start && start->isVisible());
}

TEST_F(StartWindowTest, InfoShowsTheSettingsTextWithoutOwner)
{
    // The info text comes from a provider function set on the window, not from a fixed string.
    infoText = [] { return QStringLiteral("DEF_UZIVATEL: Ľuboš Šťastný\nDEF_AKT_ROK: 2024"); };
    start->setInfoText(infoText);
    shell->commandRouter()->action(1123)->trigger();
    // With no provider the command still shows an Info box, with empty text; shown[1] checks this.
    start->setInfoText(nullptr);
    start->INFO();

    // Two boxes were recorded: the first from the menu action, the second from calling INFO()
    // directly.
    const auto& shown = prompts.shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Info"));
    EXPECT_EQ(shown[0].text, QStringLiteral("DEF_UZIVATEL: Ľuboš Šťastný\nDEF_AKT_ROK: 2024"));
    // The info box has no owner window.
    EXPECT_TRUE(shown[0].owner.isNull());
    EXPECT_EQ(shown[0].icon, pr::ui::BoxIcon::Information);
    EXPECT_EQ(shown[1].caption, QStringLiteral("Info"));
    EXPECT_TRUE(shown[1].text.isEmpty());
}

TEST_F(StartWindowTest, LaysOutTheTreeTheChoosersTheButtonsAndTwelvePagesWithKompletSelected)
{
    ASSERT_TRUE(start->findChild<pr::mainwindow::MAILTREEVIEW*>(QStringLiteral("TREEVIEWPROGRAM")));
    const struct {
        const char* name;
        const char* text;
    } buttons[] = {
        {"NOVY_PR", "Nový program, podprogram alebo prvok"},
        {"ZMENA_PR", "Zmena programu, podprogramu a prvku"},
        {"VYMAZ_PR", "Zrušenie"},
    };
    for (const auto& b : buttons) {
        auto* button = start->findChild<QPushButton*>(QLatin1String(b.name));
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.text));
    }
    EXPECT_EQ(start->findChild<QLabel*>(QStringLiteral("FIXEDTEXT1"))->text(), QStringLiteral("Rok:"));
    EXPECT_EQ(start->findChild<QLabel*>(QStringLiteral("TXTMONITORING"))->text(), QStringLiteral("Monitoring k mesiacu:"));
    // The year and month choosers found by object name are the same objects the accessors return.
    EXPECT_EQ(start->findChild<QComboBox*>(QStringLiteral("CMBROK")), start->yearCombo());
    EXPECT_EQ(start->findChild<QComboBox*>(QStringLiteral("CMBMESIAC")), start->monthCombo());

    const QStringList names = {"W_KOMPLET", "W_VIZIA", "W_POSLANIE", "W_ZAMER", "W_CIEL", "W_KOMENTAR_MONITOR",
                               "W_KOMENTAR", "W_ZODPOVEDNY", "W_ROZPOCET", "W_KOMENTAR_ROZ", "W_KOMENTAR_PLNENIE",
                               "W_DOKUMENT"};
    const QStringList captions = {"Komplet", "Vízia", "Poslanie", "Zámer", "Ciele a ukazovatele", "Monitoring",
                                  "Komentár", "Zodpovedný", "Rozpočet", "Komentár k rozpočtu",
                                  "Komentár k plneniu rozpočtu", "Dokument"};
    // Twelve pages, each with a fixed object name and caption at a fixed index; the first,
    // W_KOMPLET, is selected.
    QTabWidget* tabs = start->tabControl();
    ASSERT_EQ(tabs->objectName(), QStringLiteral("TABCONTROL1"));
    ASSERT_EQ(tabs->count(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(tabs->widget(i)->objectName(), names[i]);
        EXPECT_EQ(tabs->tabText(i), captions[i]);
    }
    EXPECT_EQ(start->SELECTEDTAB(), QStringLiteral("W_KOMPLET"));

    // A page of a later subsystem takes the place and caption of its placeholder.
    auto* page = new QWidget;
    // setPage puts the widget at the placeholder's index, gives it the placeholder's object name
    // and keeps the tab caption.
    EXPECT_TRUE(start->setPage(QStringLiteral("W_ZAMER"), page));
    EXPECT_EQ(tabs->widget(3), page);
    EXPECT_EQ(page->objectName(), QStringLiteral("W_ZAMER"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Zámer"));
    EXPECT_EQ(start->page(QStringLiteral("W_ZAMER")), page);
    // Parented to the window so it is deleted with it even though setPage refuses it.
    auto* stray = new QWidget(start);
    // An unknown page name is refused and leaves the selected tab as it was.
    EXPECT_FALSE(start->setPage(QStringLiteral("W_NEZNAMY"), stray));
    EXPECT_EQ(start->SELECTEDTAB(), QStringLiteral("W_KOMPLET"));
}

TEST_F(StartWindowTest, DisabledControlsStayLegibleAndTheSelectedNodeKeepsItsArrow)
{
    std::vector<QWidget*> controls;
    for (const char* name : {"NOVY_PR", "ZMENA_PR", "VYMAZ_PR"})
        controls.push_back(start->findChild<QPushButton*>(QLatin1String(name)));
    controls.push_back(start->monthCombo());
    // Each disabled control must keep a contrast ratio of at least 3.0 for all nine text and
    // background pairs of its disabled palette.
    for (QWidget* w : controls) {
        ASSERT_TRUE(w);
        w->setEnabled(false);
        const QPalette p = w->palette();
        for (auto text : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
            for (auto background : {QPalette::Button, QPalette::Window, QPalette::Base})
                EXPECT_GE(pr::ui::contrastRatio(p.color(QPalette::Disabled, text),
                                                p.color(QPalette::Disabled, background)),
                          3.0)
                    << w->objectName().toStdString() << " " << text << " on " << background;
    }
    // The selection covers the node's text, not the expand arrow left of it.
    QTreeWidget* tree = start->treeView();
    // A style hint of 0 means the selection highlight does not extend over the branch decoration.
    EXPECT_EQ(tree->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, tree), 0);
}

TEST_F(StartWindowTest, RightsAreAppliedTwiceAtStartAndOnceMoreForAnOrdinaryUser)
{
    for (bool administrator : {true, false}) {
        SCOPED_TRACE(administrator ? "administrator" : "ordinary user");
        aUserInfo().DEF_PRIVILEG = administrator;
        QStringList pushes;
        // Built directly with a callback that records each rights push, so every push can be
        // counted.
        STARTWINDOW window(shell.get(), {}, [&pushes](const QString& what) { pushes << what; });
        // Construction pushes "PR" twice; an ordinary user gets a third push, "UZIVATEL".
        QStringList expected = {QStringLiteral("PR"), QStringLiteral("PR")};
        if (!administrator)
            expected << QStringLiteral("UZIVATEL");
        EXPECT_EQ(pushes, expected);

        pushes.clear();
        // Index 4 is W_CIEL; changing to it is one tab change and one "PR" push.
        window.tabControl()->setCurrentIndex(4);
        EXPECT_EQ(pushes, QStringList{QStringLiteral("PR")});
        // Taking away a tab before the selected one is no tab change.
        pushes.clear();
        // Removing W_VIZIA at index 1 moves W_CIEL from index 4 to 3, but the current widget stays
        // the same, so no push happens.
        window.tabControl()->removeTab(1);
        EXPECT_EQ(window.SELECTEDTAB(), QStringLiteral("W_CIEL"));
        EXPECT_TRUE(pushes.isEmpty());
    }
}
