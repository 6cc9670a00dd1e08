// Handing documents to the word processor, and the menus of the rich-text
// editors that lead there.

#include "core/messages/runword.h"
#include "core/shell/standardpadmenu.h"
#include "core/config/userinfo.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/desktopservice.h"
#include "platform/ui/richeditor.h"
#include "platform/ui/scriptedpromptservice.h"
#include "support/qtprinters.h"

#include <QAction>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace pr::core;

namespace {

class RunWord : public ::testing::Test {
protected:
    // Each test gets a temporary folder holding a small RTF document, a scripted prompt service
    // that records boxes, and a scripted desktop service that records the paths it is asked to
    // open.
    void SetUp() override
    {
        aUserInfo() = UserInfo{};
        document = dir.filePath(QStringLiteral("Komentár1_2_3_0.RTF"));
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Only the existence of the file matters to RUNWORD here; the missing-file test covers the
        // other case.
        file.write("{\\rtf1\\ansi\\ansicpg1250 Rozpo\\'e8et}");
        // The real wait is swapped for a recorder. Each wait logs its milliseconds and how many
        // documents had been opened at that moment, which lets a test prove that the wait came
        // before the open.
        setWaitFunction([this](qint64 msecs) {
            waits << msecs;
            openedWhenWaiting << int(desktop.opened().size());
        });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it is cleared before the fixture goes away.
        setWaitFunction({});
        aUserInfo() = UserInfo{};
    }

    QTemporaryDir dir;
    QString document;
    QList<qint64> waits;
    QList<int> openedWhenWaiting;
    pr::ui::ScriptedPromptService prompts;
    pr::ui::ScriptedDesktopService desktop;
};

TEST_F(RunWord, CombinedTextPageWaitsAsTheSettingsSayBeforeOpening)
{
    // DEF_SECONDS decides what happens before opening. 5 gives one wait of 5010 ms, and 0 gives
    // 2010 ms, as if two seconds were asked. -1 gives no wait at all but one box showing the
    // document's path.
    const struct {
        int seconds;
        QList<qint64> waits;
        QStringList boxes;
    } cases[] = {
        {5, {5010}, {}},
        {0, {2010}, {}},
        {-1, {}, {QStringLiteral("Vytvorenie dokumentu")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        waits.clear();
        openedWhenWaiting.clear();
        prompts.clear();
        desktop.clear();
        aUserInfo().DEF_SECONDS = c.seconds;
        // An empty reference lets RUNWORD start a client.
        WordReference oword;
        EXPECT_TRUE(RUNWORD(oword, document, nullptr, RunWordWait::BySettings));
        EXPECT_EQ(waits, c.waits);
        // Each recorded wait saw zero documents opened.
        EXPECT_EQ(openedWhenWaiting, QList<int>(c.waits.size(), 0));   // the wait comes first
        EXPECT_EQ(prompts.captions(), c.boxes);
        if (!c.boxes.isEmpty()) {
            EXPECT_EQ(prompts.texts(), QStringList{document});   // the path, to read before going on
        }
        EXPECT_EQ(desktop.opened(), QStringList{document});
        ASSERT_TRUE(oword.has_value());
        EXPECT_TRUE(oword->FINIT);
        // After a successful start the reference holds a started client for this document.
        EXPECT_EQ(oword->document, document);
    }
}

TEST_F(RunWord, DocumentPageOpensAtOnceWhateverTheSettingsSay)
{
    // RunWordWait::None skips the wait and the box for every DEF_SECONDS, and this call without a
    // reference opens the document each time: three calls, three opens.
    for (const int seconds : {5, 0, -1}) {
        aUserInfo().DEF_SECONDS = seconds;
        EXPECT_TRUE(RUNWORD(document, nullptr, RunWordWait::None));
    }
    EXPECT_TRUE(waits.isEmpty());
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(desktop.opened().size(), 3);
}

TEST_F(RunWord, HeldReferenceOpensNothingButStillWaits)
{
    aUserInfo().DEF_SECONDS = 3;
    // A reference that already holds a started client, here for another file, makes RUNWORD return
    // false and open nothing. The settings wait of 3010 ms still runs, and the held client keeps
    // its own document.
    WordReference oword = WordClient{QStringLiteral("iný.rtf"), true};
    EXPECT_FALSE(RUNWORD(oword, document, nullptr, RunWordWait::BySettings));
    EXPECT_EQ(waits, QList<qint64>{3010});
    EXPECT_TRUE(desktop.opened().isEmpty());
    EXPECT_EQ(oword->document, QStringLiteral("iný.rtf"));

    // Once the reference is empty, the next call opens the document again.
    oword.reset();   // the page is done with its document
    EXPECT_TRUE(RUNWORD(oword, document, nullptr, RunWordWait::None));
    EXPECT_EQ(desktop.opened(), QStringList{document});
}

TEST_F(RunWord, NothingToOpenTheFileWithShowsTheWarningEveryTime)
{
    // Every open request now fails, as when no program is set to open the file.
    desktop.setDefaultAnswer(false);
    WordReference oword;
    EXPECT_FALSE(RUNWORD(oword, document, nullptr, RunWordWait::None));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().at(0).caption, QStringLiteral("Start MS-Word"));
    // The user learns where the file lies and that nothing opened it.
    const QString text = prompts.shown().at(0).text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(document))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("neotvoril žiadny program"))) << text.toStdString();
    EXPECT_EQ(prompts.shown().at(0).icon, pr::ui::BoxIcon::Warning);
    // The client that did not start stays until the page empties it.
    ASSERT_TRUE(oword.has_value());
    EXPECT_FALSE(oword->FINIT);
    // While the failed client is still held, another call returns false without a second box.
    EXPECT_FALSE(RUNWORD(oword, document, nullptr, RunWordWait::None));
    EXPECT_EQ(prompts.shown().size(), 1);

    oword.reset();
    EXPECT_FALSE(RUNWORD(oword, document, nullptr, RunWordWait::None));
    // After the reference is emptied, a new attempt fails and warns again, so the box shows once
    // per started client.
    EXPECT_EQ(prompts.captions(), (QStringList{QStringLiteral("Start MS-Word"), QStringLiteral("Start MS-Word")}));
}

TEST_F(RunWord, MissingFileIsReportedAndNothingIsStarted)
{
    const QString missing = dir.filePath(QStringLiteral("Vízia_5_0_0.RTF"));
    WordReference oword;
    // A path that does not exist and an empty path are both reported with the path set into the
    // text; for the empty path the text holds two blanks where the name would be.
    for (const QString& path : {missing, QString()}) {
        prompts.clear();
        EXPECT_FALSE(RUNWORD(oword, path, nullptr, RunWordWait::None));
        EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Otvorenie súboru")});
        EXPECT_EQ(prompts.texts(),
                  QStringList{QStringLiteral("Súbor ") + path + QStringLiteral(" neexistuje, operácia bude ukončená.")});
    }
    // The reference stays empty and nothing is opened, so no client exists for a file that is not
    // there.
    EXPECT_FALSE(oword.has_value());
    EXPECT_TRUE(desktop.opened().isEmpty());
}

TEST_F(RunWord, MyWaitAsksForMoreThanTheGivenSeconds)
{
    const struct {
        double seconds;
        qint64 msecs;
    } cases[] = {{0, 10}, {1.5, 1510}, {-4, 10}, {86400, 86400010}};
    for (const auto& c : cases) {
        waits.clear();
        MYWAIT(c.seconds);
        EXPECT_EQ(waits, QList<qint64>{c.msecs}) << c.seconds;
    }
}

// Runs the real wait with no recorder installed.
TEST(MyWaitLoop, KeepsTheEventLoopRunningUntilItsDeadline)
{
    bool timerRan = false;
    // A zero-delay timer queued beforehand can only fire if the wait serves the event loop.
    QTimer::singleShot(0, [&timerRan] { timerRan = true; });
    const QDeadlineTimer deadline(40);
    waitResponsively(40);
    EXPECT_TRUE(timerRan);             // the windows went on being served
    EXPECT_TRUE(deadline.hasExpired()); // and it did not end early
}

// An editor window as the later issues build them: the menu's methods as slots.
class EditorWindow : public QWidget {
    Q_OBJECT
public:
    // A line edit and a rich editor give the clipboard test a control to focus and the font-menu
    // test an editor to attach to.
    EditorWindow()
    {
        setObjectName(QStringLiteral("W_KOMENTAR_DIALOG"));
        auto* layout = new QVBoxLayout(this);
        line = new QLineEdit(this);
        line->setObjectName(QStringLiteral("SKR_POPIS"));
        editor = new pr::ui::RichEditor(this);
        editor->setObjectName(QStringLiteral("POPIS"));
        layout->addWidget(line);
        layout->addWidget(editor);
    }
    // Names of the slots called, in order, so a test can see which target a command reached.
    QStringList calls;
    QLineEdit* line = nullptr;
    pr::ui::RichEditor* editor = nullptr;

public slots:
    void RTFSAVE() { calls << QStringLiteral("RTFSAVE"); }
    void FILEOPEN() { calls << QStringLiteral("FILEOPEN"); }
    void FILEPRINT() { calls << QStringLiteral("FILEPRINT"); }
    void FILEEXIT() { calls << QStringLiteral("FILEEXIT"); }
    void SETFONT() { calls << QStringLiteral("SETFONT"); }
    void SETMARGINS() { calls << QStringLiteral("SETMARGINS"); }
    // The alignment commands call this with 1 for left, 3 for center and 2 for right, as the
    // routing test shows.
    void RTFALIGN(int n) { calls << QStringLiteral("RTFALIGN %1").arg(n); }
};

// Fallback target of the router: it gets only commands the editor window has no slot for. Its
// FILEEXIT records a different text so a test can tell the two exits apart.
class Shell : public QObject {
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void FILEPRINTERSETUP() { calls << QStringLiteral("FILEPRINTERSETUP"); }
    void WINDOWCASCADE() { calls << QStringLiteral("WINDOWCASCADE"); }
    void WINDOWTILE() { calls << QStringLiteral("WINDOWTILE"); }
    void FILEEXIT() { calls << QStringLiteral("shell FILEEXIT"); }
};

// Renders each action as its text plus a tab and the shortcut when it has one, or as a dash for a
// separator, e.g. E&xit with Alt+F4.
QStringList entries(const QMenu* menu)
{
    QStringList list;
    for (QAction* a : menu->actions())
        list << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->shortcut().isEmpty() ? QString() : QLatin1Char('\t') + a->shortcut().toString()));
    return list;
}

class EditorMenus : public ::testing::Test {
protected:
    EditorMenus()
    {
        // Commands go first to the window and otherwise to the shell; the menu is built over that
        // router and its bar placed in the window's layout.
        router.setTarget(&window);
        router.setFallback(&shell);
        menu = new STANDARDPADMENU(&window, &router);
        window.layout()->setMenuBar(menu->menuBar());
    }

    EditorWindow window;
    Shell shell;
    pr::ui::CommandRouter router;
    STANDARDPADMENU* menu = nullptr;
};

TEST_F(EditorMenus, MenusHoldTheirItemsWithMethodsAndAccelerators)
{
    const QList<QAction*> bar = menu->menuBar()->actions();
    QStringList titles;
    for (QAction* a : bar)
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Window", "&Help"}));
    EXPECT_EQ(entries(bar.at(0)->menu()),
              (QStringList{"&New", "&Save", "&Open...", "-", "&Print...", "P&rint Setup...", "Page Set&up", "-",
                           "E&xit\tAlt+F4"}));
    EXPECT_EQ(entries(bar.at(1)->menu()),
              (QStringList{"F&ont", "-", "&Margins", "&AlignMent", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C",
                           "&Paste\tCtrl+V", "-", "&Find\tAlt+F3", "Find Ne&xt\tF3"}));
    EXPECT_EQ(entries(bar.at(2)->menu()), (QStringList{"&Cascade", "&Tile", "-", "C&lose", "Close &All"}));
    EXPECT_EQ(entries(bar.at(3)->menu()), (QStringList{"&Index", "-", "&About..."}));
    EXPECT_EQ(entries(menu->alignmentMenu()), (QStringList{"Left", "Center", "Right"}));
    // The alignment submenu exists but is disabled.
    EXPECT_FALSE(menu->alignmentMenu()->menuAction()->isEnabled());

    // Each command id is paired with the method name the router looks for.
    const struct {
        int id;
        const char* method;
    } methods[] = {
        {20767, "FILENEW"},        {20768, "RTFSAVE"},        {20769, "FILEOPEN"},
        {20771, "FILEPRINT"},      {20772, "FILEPRINTERSETUP"}, {20773, "RTFPAGESETUP"},
        {20775, "FILEEXIT"},       {20777, "SETFONT"},        {20779, "SETMARGINS"},
        {20781, "EDIT_ALIGNMENT_LEFT"}, {20782, "EDIT_ALIGNMENT_CENTER"}, {20783, "EDIT_ALIGNMENT_RIGHT"},
        {20785, "CUT"},            {20786, "COPY"},           {20787, "PASTE"},
        {20789, "EDIT_FIND"},      {20790, "EDIT_FIND_NEXT"}, {20792, "WINDOWCASCADE"},
        {20793, "WINDOWTILE"},     {20795, "CLOSE"},          {20796, "CLOSEALL"},
        {20798, "HELPINDEX"},      {20800, "HELPABOUT"},
    };
    for (const auto& m : methods)
        EXPECT_EQ(router.method(m.id), QByteArray(m.method)) << m.id;
}

TEST_F(EditorMenus, ToolbarButtonsInOrderWithTheirTips)
{
    QStringList tips;
    for (QAction* a : menu->toolBar()->actions())
        tips << (a->isSeparator() ? QStringLiteral("-") : a->toolTip());
    EXPECT_EQ(tips, (QStringList{"Close File", "-", QStringLiteral("Načítanie textu zo súboru (RTF,TXT)"),
                                 QStringLiteral("Uloženie textu do súboru (RTF,TXT)"), "-", "Print", "-", "Font", "-",
                                 "Cut", "Copy", "Paste", "Left", "Center", "Right"}));
    for (QAction* a : menu->toolBar()->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().isNull()) << a->toolTip().toStdString();
        }
    }
    // The eleven ids match, in order, the eleven toolbar tips that are not separators.
    EXPECT_EQ(STANDARDPADMENU::toolBarIds(),
              (QList<int>{20775, 20769, 20768, 20771, 20777, 20785, 20786, 20787, 20781, 20782, 20783}));
}

TEST_F(EditorMenus, CommandsReachTheEditorTheShellOrNobody)
{
    // A command reaches the window when the router finds a target for it there, and otherwise the
    // shell. Some reach neither and do nothing. 20775 reaches only the window's FILEEXIT even
    // though the shell has a slot of the same name.
    const struct {
        int id;
        QStringList window;
        QStringList shell;
    } cases[] = {
        {20768, {"RTFSAVE"}, {}},
        {20769, {"FILEOPEN"}, {}},
        {20771, {"FILEPRINT"}, {}},
        {20775, {"FILEEXIT"}, {}},   // the editor's own exit, not the shell's
        {20777, {"SETFONT"}, {}},
        {20779, {"SETMARGINS"}, {}},
        {20781, {"RTFALIGN 1"}, {}},
        {20782, {"RTFALIGN 3"}, {}},
        {20783, {"RTFALIGN 2"}, {}},
        {20772, {}, {"FILEPRINTERSETUP"}},
        {20792, {}, {"WINDOWCASCADE"}},
        {20793, {}, {"WINDOWTILE"}},
        {20767, {}, {}},
        {20773, {}, {}},
        {20789, {}, {}},
        {20790, {}, {}},
        {20796, {}, {}},
        {20798, {}, {}},
        {20800, {}, {}},
    };
    for (const auto& c : cases) {
        window.calls.clear();
        shell.calls.clear();
        router.action(c.id)->trigger();
        EXPECT_EQ(window.calls, c.window) << c.id;
        EXPECT_EQ(shell.calls, c.shell) << c.id;
    }
}

TEST_F(EditorMenus, ClipboardCommandsActOnTheFocusedControlAndCloseClosesTheWindow)
{
    // Cut and paste act on the focused control, so the window must be active and the line edit
    // must really hold focus.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.line->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.line->hasFocus(); }));

    QGuiApplication::clipboard()->setText(QStringLiteral("Žilina"));
    // Paste puts the clipboard text into the focused line.
    router.action(20787)->trigger();
    EXPECT_EQ(window.line->text(), QStringLiteral("Žilina"));
    window.line->selectAll();
    // Cut of the whole selection empties the line and leaves the text on the clipboard.
    router.action(20785)->trigger();
    EXPECT_TRUE(window.line->text().isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Žilina"));

    // The accelerator gives the same command as the menu item.
    QTest::keyClick(&window, Qt::Key_F4, Qt::AltModifier);
    // Alt+F4 reaches the window's FILEEXIT, not the shell's.
    EXPECT_EQ(window.calls, QStringList{"FILEEXIT"});

    // Close needs no slot in the window: the window is hidden.
    router.action(20795)->trigger();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(EditorMenus, FontMenuOfTheControlCallsTheWindow)
{
    // MENUFONT becomes the editor's context menu and brings its own router, with its own command
    // ids and a one-button toolbar.
    MENUFONT font(&window, window.editor);
    EXPECT_EQ(window.editor->contextMenu(), font.menu());
    EXPECT_EQ(font.menu()->title(), QStringLiteral("Edit"));
    EXPECT_EQ(entries(font.menu()), (QStringList{"F&ont", "-", QStringLiteral("Enter - odstránenie")}));
    EXPECT_EQ(font.router()->method(30197), QByteArray("SETFONT"));
    EXPECT_EQ(font.router()->method(30199), QByteArray("ODSTRANENTER"));
    ASSERT_EQ(font.toolBar()->actions().size(), 1);
    EXPECT_EQ(font.toolBar()->actions().at(0)->toolTip(), QStringLiteral("Font"));

    // Two lines give two blocks, so any change the next command made to the text would show in the
    // block count below.
    window.editor->setPlainText(QStringLiteral("prvý riadok\ndruhý riadok"));
    font.router()->action(30197)->trigger();
    EXPECT_EQ(window.calls, QStringList{"SETFONT"});
    // This window has no ODSTRANENTER: the item does nothing here.
    font.router()->action(30199)->trigger();
    EXPECT_EQ(window.editor->document()->blockCount(), 2);
}

} // namespace

#include "test_runword.moc"
