/*
 * Tests the main shell window: its caption, menu, toolbar, command routing, child windows, printer
 * setup, status-bar clock and splash screen. The Shell fixture builds a fresh shown shell for each
 * test, clears the global aUserInfo before and after, and gives the shell a factory that makes
 * FakeStartWindow objects and records them in created. Tests trigger commands through the
 * CommandRouter's actions by numeric id, and FakeStartWindow records which of its slots ran.
 * describeMenu flattens the menu tree into text lines for comparison with an expected list. The
 * Splash tests use no fixture and answer dialogs from timers or WhenDialogShows.
 */
#include "core/shell/emptyshellmenu.h"
#include "core/shell/splashscreen.h"
#include "platform/ui/promptservice.h"
#include <QMessageBox>
#include "support/dialogdriver.h"
#include "core/shell/standardpadmenu.h"
#include "core/shell/standardshellwindow.h"
#include "core/config/userinfo.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/scriptedpromptservice.h"
#include "support/qtprinters.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace pr::core;

namespace {

// Stands in for the start window: answers a few commands and counts closes.
class FakeStartWindow : public QWidget {
    Q_OBJECT
public:
    // Starts as a child of the shell; the shell later puts it inside an MDI frame, which
    // StartWindowOpensOnce checks through parentWidget().
    explicit FakeStartWindow(STANDARDSHELLWINDOW* shell)
        : QWidget(shell)
        , m_shell(shell)
    {
    }
    // Slot names in the order they ran; tests compare the whole list, so both extra calls and
    // wrong order fail.
    QStringList calls;
    // Counts closeEvent deliveries, so a test can tell one close from a double close when both the
    // shell and the frame close the window.
    int closes = 0;

public Q_SLOTS:
    // The router reaches these slots by their names, so each must match the router's method string
    // exactly; a command with no matching slot here, such as ZMENA, is skipped.
    void NOVY() { calls << QStringLiteral("NOVY"); }
    void INFO() { calls << QStringLiteral("INFO"); }
    void FILEEXIT()
    {
        calls << QStringLiteral("FILEEXIT");
        // Records first, then hands over to the shell, so Zatvor sent to the start window still
        // ends with the shell hidden.
        m_shell->FILEEXIT();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        // The base handler keeps the default acceptance, so the close goes ahead after counting.
        QWidget::closeEvent(event);
    }

private:
    // Not owned; the shell owns this window through the Qt parent chain.
    STANDARDSHELLWINDOW* m_shell;
};

class Shell : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The caption and rights come from this global, so a value left by an earlier test would
        // change what this one sees.
        aUserInfo() = UserInfo{};
        shell = std::make_unique<STANDARDSHELLWINDOW>();
        // Each window is kept as a QPointer, so a window the shell has deleted reads as null
        // instead of dangling.
        shell->setStartWindowFactory([this](STANDARDSHELLWINDOW* owner) {
            auto* window = new FakeStartWindow(owner);
            created << window;
            return window;
        });
        shell->resize(900, 600);
        shell->show();
        // Waits for a real exposed window, because key clicks, activation and isVisible checks
        // need one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.get()));
    }
    void TearDown() override
    {
        // The shell and its child windows are destroyed first, and only then is the global info
        // cleared, so nothing left alive reads the cleared info.
        shell.reset();
        aUserInfo() = UserInfo{};
    }

    FakeStartWindow* openStartWindow()
    {
        shell->STARTWINDOW();
        // Returns the latest window the factory made, or nullptr if it never ran; when STARTWINDOW
        // reuses an open window, this is the same one as before.
        return created.isEmpty() ? nullptr : created.last().data();
    }

    pr::ui::ScriptedPromptService prompts;
    std::unique_ptr<STANDARDSHELLWINDOW> shell;
    QList<QPointer<FakeStartWindow>> created;
};

// The menu as lines: "id|text|method|shortcut", "-" for a separator,
// ">name" and "<" around a submenu.
void describeMenu(const QMenu* menu, const pr::ui::CommandRouter* router, QStringList& out)
{
    // Recurses into submenus in action order, so the list also fixes nesting and separator
    // positions.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << QStringLiteral("-");
        } else if (a->menu()) {
            out << QStringLiteral(">") + a->text();
            describeMenu(a->menu(), router, out);
            out << QStringLiteral("<");
        } else {
            // The command id lives in the action's data(); the router maps it to the method name,
            // which the test checks as a byte string.
            const int id = a->data().toInt();
            // PortableText gives "Alt+F4" whatever the locale. An item with no shortcut ends in an
            // empty field, so Nový záznam becomes "1079|Nový záznam|NOVY|".
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(id)
                       .arg(a->text(), QString::fromLatin1(router->method(id)),
                            a->shortcut().toString(QKeySequence::PortableText));
        }
    }
}

} // namespace

TEST_F(Shell, CaptionNamesUserVersionLocksAndRights)
{
    // Before any NAPLN_CAPTION call the title is only the program name.
    EXPECT_EQ(shell->windowTitle(), QStringLiteral("Programový rozpočet"));
    EXPECT_FALSE(shell->windowIcon().isNull());

    struct Case {
        const char* user;
        bool komplet, strom, monitor, privileg;
        const char* caption;
    };
    // Each flag picks one of two fixed phrases for its part, and DEF_PRIVILEG adds ",Správca" at
    // the end. The caption starts with a space before the user, so an empty user gives two leading
    // spaces.
    const Case cases[] = {
        {"jan", false, false, false, false,
         " jan - Programový rozpočet 2023.0812 RP2 ,Atívna práca s programom ,Aktívna práca s prog. štruktúrou"
         " ,Aktívna práca s monitoringom"},
        {"jan", true, true, true, true,
         " jan - Programový rozpočet 2023.0812 RP2 ,Pasívna práca s programom ,Pasívna práca s prog. štruktúrou"
         " ,Pasívna práca s monitoringom ,Správca"},
        {"", false, true, false, true,
         "  - Programový rozpočet 2023.0812 RP2 ,Atívna práca s programom ,Pasívna práca s prog. štruktúrou"
         " ,Aktívna práca s monitoringom ,Správca"},
        {"Ľubomír Ťažký", false, false, true, false,
         " Ľubomír Ťažký - Programový rozpočet 2023.0812 RP2 ,Atívna práca s programom"
         " ,Aktívna práca s prog. štruktúrou ,Pasívna práca s monitoringom"},
    };
    for (const Case& c : cases) {
        UserInfo& info = aUserInfo();
        info.DEF_UZIVATEL = QString::fromUtf8(c.user);
        info.DEF_VERZIA = QStringLiteral("2023.0812");
        info.DEF_BLOKUJ_KOMPLET = c.komplet;
        info.DEF_BLOKUJ_STROM = c.strom;
        info.DEF_BLOKUJ_MONITOR = c.monitor;
        info.DEF_PRIVILEG = c.privileg;
        shell->NAPLN_CAPTION();
        EXPECT_EQ(shell->windowTitle(), QString::fromUtf8(c.caption)) << c.user;
        // The free function shellCaption must give the same text from the same info as the shell's
        // own caption.
        EXPECT_EQ(shellCaption(info), QString::fromUtf8(c.caption));
    }
    // A setting changed later shows only with the next call.
    const QString before = shell->windowTitle();
    aUserInfo().DEF_PRIVILEG = false;
    // The title is built only inside NAPLN_CAPTION, so changing the info alone leaves it
    // unchanged.
    EXPECT_EQ(shell->windowTitle(), before);
}

TEST_F(Shell, MenuCarriesEveryItemWithItsIdTextAndCommand)
{
    const QStringList expected = {
        "1077|Zatvor|FILEEXIT|Alt+F4", "-",
        "1079|Nový záznam|NOVY|", "1080|Aktualizácia|ZMENA|", "1081|Zrušenie záznamu|VYMAZ|", "1082|Pohľad|POHLAD|", "-",
        "1084|Tlačové zostavy|BTN_TLAC|", "-",
        "1086|Hľadaj |HLADAJ|", "-",
        "1088|Prvý|GOTOP|", "1089|Dolu|SKIPNEXT|", "1090|Hore|SKIPPREVIOUS|", "1091|Posledný|GOBOTTOM|",
        "1092|Refreš|REFRESOKNA|", "-",
        ">Číselník",
            "1095|Zoznam zamestnancov|CISELNIK_ADRESY|", "-", "1097|Zmena limitu|BTNZMENALIMITU|",
        "<", "-",
        ">Servis",
            "1100|Tlačová knižnica|SERVISTLACOVAKNIZNICA|", "-",
            "1102|Kópia rozpočtu do nového roku|KOPIAROZPOCTU|", "-",
            "1104|Archivácia údajov|ZAPISDOARCHIVU|", "-",
            "1106|Prečíslovanie programov|PRECISLOVANIE|", "1107|Zmena čísla programu|ZMENACISLAPROGRAMU|", "-",
            ">Prístup",
                "1110|Aktívna práca s programovou štruktúrou|POVOL_BLOKUJ_STROM|",
                "1111|Pasívna práca s programovou štruktúrou|ZAKAZ_BLOKUJ_STROM|", "-",
                "1113|Práca s programom Programový rozpočet|CISELNIK_PARAMVEX_BLOKUJ_KOMPLET|", "-",
                ">Monitoring",
                    "1116|Aktívna/pasívna práca s monitoringom|CISELNIK_PARAMVEX_BLOKUJ_MONITOR|", "-",
                    "1118|Mesiac monitoringu |CISELNIK_PARAMVEX_PR_CERPANIE_MES|",
                "<",
            "<", "-",
            "1120|Zmena dátumu rozpočtu|ZMENADATUMUROZPOCTU|", "-",
            "1124|Kontrola databázy|KONTROLADATABAZY|",
        "<", "-",
        "1122|Príručka|ZOBRAZPRIRUCKU|", "1123|Info|INFO|",
    };
    const QList<QAction*> bar = shell->menuBar()->actions();
    // Exactly one top-level menu; its "&" marks the mnemonic letter.
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar.first()->text(), QStringLiteral("&Rôzne"));
    QStringList actual;
    describeMenu(bar.first()->menu(), shell->commandRouter(), actual);
    // One list comparison checks ids, texts, method names, shortcuts, separators and submenu
    // nesting all at once, including 1124 sitting before 1122.
    EXPECT_EQ(actual, expected);

}

TEST_F(Shell, ToolBarButtonsCarryTitlesTipsAndSeparators)
{
    // id|title|tip of each button in order; "-" is a separator.
    const QStringList expected{
        "1077|Zatvor|Zatvor", "-",
        "1079|Nový|Nový", "1080|Zmena|Zmena", "1081|Vymaz|Vymaz", "1082|Pohľad|Preview", "1084|Tlač|Tlač",
        "1086|Hľadaj|Find", "1088|Začiatok|Skok na prvý záznam", "1089|Nasle.|Nasledujúci záznam",
        "1090|Pred.|Predchádzajúci", "1091|Posledný|Poslený záznam", "1092|Refreš|Refreš",
        "1122|Príručka|Príručka",
    };
    QToolBar* bar = shell->shellMenu()->toolBar();
    // Text under the icon, since each button shows a title beside its icon.
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QStringList actual;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator()) {
            actual << QStringLiteral("-");
            continue;
        }
        const int id = a->data().toInt();
        actual << QStringLiteral("%1|%2|%3").arg(id).arg(a->text(), a->toolTip());
        EXPECT_FALSE(a->icon().isNull()) << id;
        // The router's lookup by id must return the very action placed in the bar, not a copy.
        EXPECT_EQ(a, shell->commandRouter()->toolButton(id));
    }
    EXPECT_EQ(actual, expected);

    // A button follows its item: disabled with it, and it runs the item's command.
    pr::ui::CommandRouter* router = shell->commandRouter();
    // Enabling by id through the router must reach the toolbar button too.
    router->setEnabled(1080, false);
    EXPECT_FALSE(router->toolButton(1080)->isEnabled());
    router->setEnabled(1080, true);
    EXPECT_TRUE(router->toolButton(1080)->isEnabled());
}

TEST_F(Shell, CommandsGoToTheStartWindowAndUnknownOnesAreIgnored)
{
    pr::ui::CommandRouter* router = shell->commandRouter();
    // Before any start window only the shell's own commands run.
    router->action(1079)->trigger();
    router->action(1123)->trigger();
    EXPECT_TRUE(shell->isVisible());

    FakeStartWindow* start = openStartWindow();
    ASSERT_NE(start, nullptr);
    router->action(1079)->trigger();
    router->action(1123)->trigger();
    // 1080 and 1116 name methods that FakeStartWindow lacks, so they add nothing to calls.
    router->action(1080)->trigger();   // nobody answers ZMENA
    router->action(1116)->trigger();
    EXPECT_EQ(start->calls, (QStringList{"NOVY", "INFO"}));
    EXPECT_TRUE(shell->isVisible());

    // Zatvor: the start window's own close, which ends with the shell's.
    router->action(1077)->trigger();
    EXPECT_EQ(start->calls.last(), QStringLiteral("FILEEXIT"));
    EXPECT_FALSE(shell->isVisible());
}

TEST_F(Shell, ZatvorWithoutStartWindowClosesTheShell)
{
    // Without a start window, the shell handles FILEEXIT itself and closes.
    shell->commandRouter()->action(1077)->trigger();
    EXPECT_FALSE(shell->isVisible());
}

TEST_F(Shell, AltF4ClosesTheShellAndItsChildrenOnce)
{
    FakeStartWindow* start = openStartWindow();
    ASSERT_NE(start, nullptr);
    // The shortcut fires only in the active window, so the shell is activated and the test waits
    // for it.
    QApplication::setActiveWindow(shell.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    QTest::keyClick(shell.get(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(shell->isVisible());
    // The start window must still exist, because the next lines read its counters.
    ASSERT_FALSE(created.first().isNull());
    EXPECT_EQ(start->calls, QStringList{"FILEEXIT"});
    // One FILEEXIT and one closeEvent: closing the shell and its children does not close the start
    // window twice.
    EXPECT_EQ(start->closes, 1);
}

// An editor in the frame, with the editors' menu and its own exit.
class FakeEditor : public QMainWindow {
    Q_OBJECT
public:
    // The menu object takes the editor as its Qt parent and is destroyed with it.
    FakeEditor() { new STANDARDPADMENU(this); }
    int exits = 0;
public Q_SLOTS:
    void FILEEXIT()
    {
        ++exits;
        // Closes only the editor widget; the shell stays up.
        close();
    }
};

TEST_F(Shell, AltF4InAnActiveEditorClosesTheEditorAndLeavesTheShell)
{
    FakeStartWindow* start = openStartWindow();
    ASSERT_NE(start, nullptr);
    auto* editor = new FakeEditor;
    QMdiSubWindow* frame = shell->mdiArea()->addSubWindow(editor);
    frame->show();
    shell->mdiArea()->setActiveSubWindow(frame);
    QApplication::setActiveWindow(shell.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    // Focus in the editor puts the key press inside it, where its own menu's binding should take
    // it instead of the shell's.
    editor->setFocus();

    QTest::keyClick(editor, Qt::Key_F4, Qt::AltModifier);
    // Exactly one exit, and the start window got no FILEEXIT, so the shell's Zatvor did not also
    // fire.
    EXPECT_EQ(editor->exits, 1);
    EXPECT_TRUE(shell->isVisible());
    EXPECT_TRUE(start->calls.isEmpty());

    // With the start window active again the key is the shell's once more.
    shell->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(start->parentWidget()));
    // With the start window's frame active again, the shell's Zatvor item must carry Alt+F4.
    EXPECT_EQ(shell->commandRouter()->action(1077)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
}

TEST_F(Shell, StartWindowOpensOnceWhileVisibleAndAgainAfterClosing)
{
    FakeStartWindow* first = openStartWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // The global info, the shell and the router's target must all point at the same new window.
    EXPECT_EQ(aUserInfo().DEF_STARTWINDOW.data(), first);
    EXPECT_EQ(shell->startWindow(), first);
    EXPECT_EQ(shell->commandRouter()->target(), first);
    auto* frame = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    ASSERT_NE(frame, nullptr);
    // The start window opens in a normal frame, neither maximized nor minimized.
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_FALSE(frame->isMinimized());

    // A second call while the window is open makes no new window or frame; it only activates the
    // existing one.
    shell->STARTWINDOW();
    EXPECT_EQ(created.size(), 1);
    EXPECT_EQ(shell->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(shell->mdiArea()->activeSubWindow(), frame);

    // Closed through its frame: the next call opens a new one.
    frame->close();
    EXPECT_EQ(first->closes, 1);
    shell->STARTWINDOW();
    ASSERT_EQ(created.size(), 2);
    EXPECT_TRUE(created.last()->isVisible());
    EXPECT_EQ(aUserInfo().DEF_STARTWINDOW.data(), created.last().data());
    EXPECT_EQ(shell->commandRouter()->target(), created.last().data());
}

TEST_F(Shell, ClosingTheShellClosesEveryChild)
{
    FakeStartWindow* start = openStartWindow();
    QWidget* other = new QWidget;
    // addSubWindow wraps the widget in a frame owned by the MDI area.
    shell->mdiArea()->addSubWindow(other)->show();
    ASSERT_TRUE(other->isVisible());
    shell->close();
    EXPECT_FALSE(shell->isVisible());
    EXPECT_EQ(start->closes, 1);
    // A direct close reaches every child's closeEvent but never runs the FILEEXIT command.
    EXPECT_TRUE(start->calls.isEmpty());
}

TEST_F(Shell, CascadeAndTileArrangeTheChildren)
{
    QList<QMdiSubWindow*> frames;
    for (int i = 0; i < 3; ++i) {
        auto* frame = shell->mdiArea()->addSubWindow(new QWidget);
        // All frames start on the same rectangle, so they overlap before tiling.
        frame->setGeometry(10, 10, 200, 150);
        frame->show();
        frames << frame;
    }
    shell->WINDOWTILE();
    for (int a = 0; a < frames.size(); ++a)
        for (int b = a + 1; b < frames.size(); ++b)
            EXPECT_FALSE(frames[a]->geometry().intersects(frames[b]->geometry())) << a << " " << b;

    shell->WINDOWCASCADE();
    QSet<int> lefts, tops;
    for (QMdiSubWindow* frame : frames) {
        lefts << frame->x();
        tops << frame->y();
    }
    // Cascading must give each of the three frames its own x and y offset.
    EXPECT_EQ(lefts.size(), 3);
    EXPECT_EQ(tops.size(), 3);
}

TEST_F(Shell, PrinterSetupWorksOnTheShellsOnePrinter)
{
    QList<QPrinter*> printers;
    QList<QWidget*> owners;
    // The hook replaces the printer dialog, so the test can see which printer and which owner each
    // call gets.
    shell->setPrinterSetup([&](QPrinter* printer, QWidget* owner) {
        printers << printer;
        owners << owner;
    });
    shell->FILEPRINTERSETUP();
    shell->FILEPRINTERSETUP();
    // The standard menu of the editors reaches it by name.
    EXPECT_TRUE(shell->commandRouter()->dispatch("FILEPRINTERSETUP"));
    ASSERT_EQ(printers.size(), 3);
    EXPECT_EQ(printers[0], shell->printer());
    // All three calls get the same QPrinter as shell->printer(), so settings carry over between
    // calls.
    EXPECT_EQ(printers[1], printers[0]);
    EXPECT_EQ(printers[2], printers[0]);
    EXPECT_EQ(owners[0], shell.get());
    EXPECT_NE(printers[0], nullptr);
}

TEST_F(Shell, StatusBarClockShowsTheTimeOfDay)
{
    ASSERT_NE(shell->clock(), nullptr);
    EXPECT_TRUE(shell->clock()->isVisible());
    // A 24-hour hh:mm:ss time, hours 00 to 23.
    static const QRegularExpression time(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"));
    EXPECT_TRUE(time.match(shell->clock()->text()).hasMatch()) << shell->clock()->text().toStdString();
}

TEST(Splash, ShowsOnTopAndClosesItselfWhileAModalDialogRuns)
{
    const QPointer<SPLASHSCREEN> splash = showSplash(QStringLiteral("2023.0812"));
    ASSERT_FALSE(splash.isNull());
    EXPECT_TRUE(splash->isVisible());
    // The splash stays above other windows and has no frame.
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);

    // The start-up goes on with a login dialog of its own; the splash goes
    // away meanwhile and the dialog stays.
    QDialog login;
    bool dialogOpenWhenSplashWent = false;
    // Polls every 50 ms while login.exec() blocks. The connection's context is login, so the
    // handler goes away with the dialog.
    QTimer poll;
    // After ten seconds the dialog is rejected, so a splash that never goes away fails the test
    // instead of hanging it.
    QDeadlineTimer giveUp(10000);
    QObject::connect(&poll, &QTimer::timeout, &login, [&] {
        if (splash.isNull()) {
            // The splash counts as gone only once its QPointer is null, meaning the object was
            // deleted; at that moment the dialog must still be showing.
            dialogOpenWhenSplashWent = login.isVisible();
            login.accept();
        } else if (giveUp.hasExpired()) {
            login.reject();
        }
    });
    poll.start(50);
    login.exec();
    EXPECT_TRUE(dialogOpenWhenSplashWent);
    EXPECT_TRUE(splash.isNull());
}

// A message box of the start-up is never covered by the splash: the splash
// closes before the box's window shows.
TEST(Splash, ClosesBeforeAMessageBoxShows)
{
    const QPointer<SPLASHSCREEN> splash = showSplash(QStringLiteral("2023.0812"));
    ASSERT_TRUE(splash && splash->isVisible());
    bool splashShownWithTheBox = true;
    // Runs when a QMessageBox shows. It records whether the splash is still visible at that
    // moment, then accepts the box so showBox returns.
    WhenDialogShows<QMessageBox> box([&](QMessageBox& b) {
        splashShownWithTheBox = splash && splash->isVisible();
        b.accept();
    });
    pr::ui::QtPromptService().showBox({QStringLiteral("Nastavenia"), QStringLiteral("Súbor PR.ini nemáte právo čítať."),
                                       pr::ui::BoxIcon::Error, pr::ui::BoxButtons::Ok, nullptr});
    // acted() confirms the box really appeared, so the false below is not just the untouched
    // initial value.
    EXPECT_TRUE(box.acted());
    EXPECT_FALSE(splashShownWithTheBox);
    // The splash is deleted through deferred deletion, so pending deletes are run before checking
    // that the pointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

TEST(Splash, PictureShowsTheProgram)
{
    // A static drawing at the requested size, with no window shown.
    const QPixmap a = SPLASHSCREEN::picture(QSize(675, 426), QStringLiteral("2023.0812"));
    const QPixmap b = SPLASHSCREEN::picture(QSize(675, 426), QStringLiteral("2024.0101"));
    EXPECT_EQ(a.size(), QSize(675, 426));
    // The version is part of the picture.
    EXPECT_NE(a.toImage(), b.toImage());
}

#include "test_shell.moc"
