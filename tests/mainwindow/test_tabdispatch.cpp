/*
 * Tests how shell commands reach the start window's pages. routeCommand maps a page and a command
 * to a target: nothing, a new structure node, a new record editor or a page method. It also gives
 * the method name and whether the page becomes the active window. pageFillCalls lists the fill
 * methods a page gets on a tab change, a node selection or a year change. The second fixture opens
 * the real start window with a RecordingPage on every tab and checks that commands, current rights
 * and the root's rights reach the pages the same way.
 */
#include "mainwindow/tabdispatch.h"

#include "mainwindow/recordingpage.h"
#include "mainwindow/screenrights.h"
#include "mainwindow/startwindow.h"
#include "mainwindow/startwindowharness.h"

#include "platform/ui/commandrouter.h"
#include "structure/structurefixture.h"
#include "structure/w_pr_novy.h"
#include "support/dialogdriver.h"

#include <QPushButton>
#include <QTabWidget>


using pr::core::aUserInfo;
using pr::mainwindow::CommandRoute;
using pr::mainwindow::PageCall;
using pr::mainwindow::PageFill;
using pr::mainwindow::STARTWINDOW;

namespace {

using Target = CommandRoute::Target;

TEST(TabDispatch, EachCommandGoesWhereThePageTakesIt)
{
    struct Case {
        const char* page;
        const char* command;
        Target target;
        const char* method;
        bool recordsPage;
    };
    // Page methods need not match the command: HLADAJ on W_CIEL calls ZMENA, and on W_ROZPOCET
    // BTN_TLAC calls TLAC, GOBOTTOM calls BGOBOTTOM and REFRESOKNA calls NAPLNDATALISTWIEW; an
    // unknown page routes to Nothing.
    const Case cases[] = {
        {"W_KOMPLET", "NOVY", Target::NewStructureNode, "", false},
        {"W_KOMPLET", "ZMENA", Target::Nothing, "", false},
        {"W_KOMPLET", "REFRESOKNA", Target::Nothing, "", false},
        {"W_DOKUMENT", "NOVY", Target::Nothing, "", false},
        {"W_DOKUMENT", "POHLAD", Target::Nothing, "", false},
        {"W_DOKUMENT", "REFRESOKNA", Target::Page, "REFRESOKNA", false},
        {"W_VIZIA", "NOVY", Target::NewRecordEditor, "", true},
        {"W_VIZIA", "VYMAZ", Target::Page, "VYMAZ", true},
        {"W_POSLANIE", "POHLAD", Target::Nothing, "", false},
        {"W_ZAMER", "POHLAD", Target::Page, "POHLAD", true},
        {"W_ZODPOVEDNY", "REFRESOKNA", Target::Page, "REFRESOKNA", false},
        {"W_KOMENTAR_PLNENIE", "NOVY", Target::NewRecordEditor, "", true},
        {"W_KOMENTAR_ROZ", "HLADAJ", Target::Nothing, "", false},
        {"W_CIEL", "NOVY", Target::NewRecordEditor, "", true},
        {"W_CIEL", "HLADAJ", Target::Page, "ZMENA", true},
        {"W_CIEL", "BTN_TLAC", Target::Nothing, "", false},
        {"W_CIEL", "SKIPNEXT", Target::Page, "SKIPNEXT", false},
        {"W_ROZPOCET", "NOVY", Target::Page, "NOVY", false},
        {"W_ROZPOCET", "ZMENA", Target::Page, "ZMENA", false},
        {"W_ROZPOCET", "HLADAJ", Target::Page, "HLADAJ", false},
        {"W_ROZPOCET", "BTN_TLAC", Target::Page, "TLAC", false},
        {"W_ROZPOCET", "GOBOTTOM", Target::Page, "BGOBOTTOM", false},
        {"W_ROZPOCET", "REFRESOKNA", Target::Page, "NAPLNDATALISTWIEW", false},
        {"W_NEZNAMA", "ZMENA", Target::Nothing, "", false},
    };
    for (const Case& c : cases) {
        const CommandRoute route = pr::mainwindow::routeCommand(QLatin1String(c.page), c.command);
        SCOPED_TRACE(std::string(c.page) + " " + c.command);
        EXPECT_EQ(route.target, c.target);
        EXPECT_EQ(route.call.method, QByteArray(c.method));
        EXPECT_EQ(route.recordsPage, c.recordsPage);
        // Only the NAPLNDATALISTWIEW call is flagged to carry the budget fill arguments.
        EXPECT_EQ(route.call.budgetFillArguments, QByteArray(c.method) == "NAPLNDATALISTWIEW");
    }
}

TEST(TabDispatch, PageFillOfEachOccasion)
{
    struct Case {
        const char* page;
        PageFill occasion;
        bool noNode;
        QList<QByteArray> methods;
    };
    // noNode picks the program variant of the W_KOMPLET fill; a year change on W_KOMPLET adds
    // EXISTUJESUBOR after the fill; an unknown page gets no calls.
    const Case cases[] = {
        {"W_CIEL", PageFill::TabChange, false, {"REFRESOKNA"}},
        {"W_CIEL", PageFill::YearChanged, true, {"REFRESOKNA"}},
        {"W_ZAMER", PageFill::NodeSelected, false, {"NAPLNBBROWSER"}},
        {"W_DOKUMENT", PageFill::YearChanged, false, {"NAPLNBBROWSER"}},
        {"W_ROZPOCET", PageFill::TabChange, true, {"NAPLNDATALISTWIEW"}},
        {"W_KOMPLET", PageFill::TabChange, true, {"NAPLN_RICHEDIT_KOMPLET_PROGRAM"}},
        {"W_KOMPLET", PageFill::TabChange, false, {"NAPLN_RICHEDIT_KOMPLET"}},
        {"W_KOMPLET", PageFill::NodeSelected, false, {"NAPLN_RICHEDIT_KOMPLET"}},
        {"W_KOMPLET", PageFill::YearChanged, true, {"NAPLN_RICHEDIT_KOMPLET_PROGRAM", "EXISTUJESUBOR"}},
        {"W_KOMPLET", PageFill::YearChanged, false, {"NAPLN_RICHEDIT_KOMPLET", "EXISTUJESUBOR"}},
        {"W_NEZNAMA", PageFill::TabChange, false, {}},
    };
    for (const Case& c : cases) {
        QList<QByteArray> methods;
        for (const PageCall& call : pr::mainwindow::pageFillCalls(QLatin1String(c.page), c.occasion, c.noNode))
            methods << call.method;
        EXPECT_EQ(methods, c.methods) << c.page << " " << int(c.occasion) << " " << c.noNode;
    }
}

// The real start window with a recording page on every tab.
class StartWindowDispatch : public NodeModelDb {
protected:
    void SetUp() override
    {
        NodeModelDb::SetUp();
        if (HasFatalFailure())
            return;
        aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP2004");
        // Two nodes are added for the dispatch tests to select: "Doprava" and "Údržba ciest".
        addNode(1, 0, 0, Y, QStringLiteral("Doprava"));
        addNode(1, 1, 0, Y, QStringLiteral("Údržba ciest"));
        commit();
    }
    void TearDown() override
    {
        harness.shell.reset();
        NodeModelDb::TearDown();
    }

    void open()
    {
        // Each page class gets a fresh RecordingPage, kept by class in pages; the W_CIEL
        // new-record editor only notes that it was opened.
        harness.open(
            [this](const QString& pageClass, STARTWINDOW*) -> QWidget* {
                auto* page = new RecordingPage;
                pages.insert(pageClass, page);
                return page;
            },
            [this](STARTWINDOW* window) {
                window->setNewRecordEditor(QStringLiteral("W_CIEL"),
                                           [this] { editorsOpened << QStringLiteral("W_CIEL"); });
            });
        shell = harness.shell.get();
        start = harness.start;
    }
    void select(const QString& code) { harness.select(code); }
    void showTab(const QString& pageClass)
    {
        QTabWidget* tabs = start->tabControl();
        tabs->setCurrentWidget(start->page(pageClass));
        // Fails the test if the tab change did not take.
        ASSERT_EQ(start->SELECTEDTAB(), pageClass);
    }
    // What every page received since the last call, "PAGE.METHOD".
    QStringList received()
    {
        QStringList out;
        for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
            for (const QString& m : it.value()->methods())
                out << it.key() + QLatin1Char('.') + m;
            it.value()->calls.clear();
        }
        out.sort();
        return out;
    }

    StartWindowHarness harness;
    pr::core::STANDARDSHELLWINDOW* shell = nullptr;
    QPointer<STARTWINDOW> start;
    QHash<QString, RecordingPage*> pages;
    QStringList editorsOpened;
};

TEST_F(StartWindowDispatch, ShellCommandsReachTheSelectedPageAndRecordIt)
{
    aUserInfo().DEF_PRIVILEG = true;
    open();
    select(QStringLiteral("  1  1  0"));
    showTab(QStringLiteral("W_CIEL"));
    // Discards the fills caused by opening, selecting and changing the tab.
    received();

    pr::ui::CommandRouter* router = shell->commandRouter();
    router->trigger(pr::mainwindow::MenuId::ZMENA);
    EXPECT_EQ(received(), QStringList{QStringLiteral("W_CIEL.ZMENA")});
    // A command routed with recordsPage makes its page the active window.
    EXPECT_EQ(aUserInfo().DEF_AKT_OKNO, start->page(QStringLiteral("W_CIEL")));

    // Find has no menu item on this page; called, it changes the goal.
    aUserInfo().DEF_AKT_OKNO = nullptr;
    EXPECT_FALSE(router->isEnabled(pr::mainwindow::MenuId::HLADAJ));
    // Called directly although its menu item is disabled; on W_CIEL it runs the page's ZMENA.
    start->HLADAJ();
    EXPECT_EQ(received(), QStringList{QStringLiteral("W_CIEL.ZMENA")});
    EXPECT_EQ(aUserInfo().DEF_AKT_OKNO, start->page(QStringLiteral("W_CIEL")));

    // NOVY on W_CIEL opens the registered editor instead of calling the page.
    router->trigger(pr::mainwindow::MenuId::NOVY);
    EXPECT_EQ(editorsOpened, QStringList{QStringLiteral("W_CIEL")});
    router->trigger(pr::mainwindow::MenuId::GOBOTTOM);
    router->trigger(pr::mainwindow::MenuId::REFRESOKNA);
    EXPECT_EQ(received(), (QStringList{QStringLiteral("W_CIEL.GOBOTTOM"), QStringLiteral("W_CIEL.REFRESOKNA")}));

    // The budget page takes its own commands and leaves DEF_AKT_OKNO alone.
    showTab(QStringLiteral("W_ROZPOCET"));
    // Changing to the budget tab fills it with NAPLNDATALISTWIEW; received() also clears that
    // call, which the next line checks.
    ASSERT_EQ(received(), QStringList{QStringLiteral("W_ROZPOCET.NAPLNDATALISTWIEW")});
    EXPECT_EQ(pages[QStringLiteral("W_ROZPOCET")]->calls.isEmpty(), true);
    start->ZMENA();
    start->BTN_TLAC();
    start->SKIPNEXT();
    start->REFRESOKNA();
    // Sorted, so SKIPNEXT shows up as BSKIPNEXT, REFRESOKNA as NAPLNDATALISTWIEW and BTN_TLAC as
    // TLAC.
    EXPECT_EQ(received(), (QStringList{QStringLiteral("W_ROZPOCET.BSKIPNEXT"),
                                       QStringLiteral("W_ROZPOCET.NAPLNDATALISTWIEW"),
                                       QStringLiteral("W_ROZPOCET.TLAC"), QStringLiteral("W_ROZPOCET.ZMENA")}));
    // Budget routes do not record their page, so the active window is still W_CIEL from before.
    EXPECT_EQ(aUserInfo().DEF_AKT_OKNO, start->page(QStringLiteral("W_CIEL")));

    // The limit change and the combined text go to their pages from any tab.
    showTab(QStringLiteral("W_DOKUMENT"));
    received();
    start->BTNZMENALIMITU();
    start->NAPLN_RICHEDIT_KOMPLET();
    // ZMENA on the document page reaches no page, so the only calls are the two aimed at fixed
    // pages.
    start->ZMENA();
    EXPECT_EQ(received(), (QStringList{QStringLiteral("W_KOMPLET.NAPLN_RICHEDIT_KOMPLET"),
                                       QStringLiteral("W_ROZPOCET.BTNZMENALIMITU")}));
    // Dispatch shows no message box on any of these paths.
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('\n').toStdString();
}

TEST_F(StartWindowDispatch, TheBudgetPageFillCarriesTheStartWindowAsCaller)
{
    aUserInfo().DEF_PRIVILEG = true;
    open();
    showTab(QStringLiteral("W_ROZPOCET"));
    ASSERT_FALSE(pages[QStringLiteral("W_ROZPOCET")]->calls.isEmpty());
    // The budget fill names the start window as its caller.
    EXPECT_EQ(pages[QStringLiteral("W_ROZPOCET")]->calls.last().caller, QStringLiteral("StartWindow"));
}

TEST_F(StartWindowDispatch, ACommandTheRightsForbidNowDoesNothingEvenWithItsItemOn)
{
    aUserInfo().DEF_PRIVILEG = true;
    open();
    select(QStringLiteral("  1  1  0"));
    showTab(QStringLiteral("W_CIEL"));
    received();
    // The user became read-only after the rights were last applied: the
    // items still show enabled, the commands do not run.
    aUserInfo().DEF_READ_ONLY = true;
    ASSERT_TRUE(shell->commandRouter()->isEnabled(pr::mainwindow::MenuId::ZMENA));
    start->ZMENA();
    start->VYMAZ();
    start->NOVY();
    EXPECT_TRUE(received().isEmpty());
    EXPECT_TRUE(editorsOpened.isEmpty());
    // A refused command does not set the active window either.
    EXPECT_EQ(aUserInfo().DEF_AKT_OKNO, nullptr);
    // Viewing stays allowed.
    start->POHLAD();
    EXPECT_EQ(received(), QStringList{QStringLiteral("W_CIEL.POHLAD")});
}

TEST_F(StartWindowDispatch, NewOnTheCombinedTextOpensTheLevelChooser)
{
    aUserInfo().DEF_PRIVILEG = true;
    open();
    select(QStringLiteral("  1  0  0"));
    showTab(QStringLiteral("W_KOMPLET"));
    // New is off on the Komplet page; the structure button is not.
    EXPECT_FALSE(shell->commandRouter()->isEnabled(pr::mainwindow::MenuId::NOVY));
    bool chooserShown = false;
    // The chooser is closed from inside its own show through FILEEXIT.
    WhenDialogShows<pr::structure::W_PR_NOVY> close([&](pr::structure::W_PR_NOVY& chooser) {
        chooserShown = true;
        chooser.FILEEXIT();
    });
    start->findChild<QPushButton*>(QStringLiteral("NOVY_PR"))->click();
    EXPECT_TRUE(chooserShown);
    // New structure nodes do not record a page, so the active window stays null.
    EXPECT_EQ(aUserInfo().DEF_AKT_OKNO, nullptr);
}

} // namespace

namespace {

// The rights at the root are the user's own: the access kind of the node
// visited before does not linger there.
TEST_F(StartWindowDispatch, TheRootOffersTheSameWhicheverNodeWasVisitedBefore)
{
    addNode(2, 0, 0, Y, QStringLiteral("Kultúra"));
    addNode(2, 1, 0, Y, QStringLiteral("Knižnica"));
    // Node 1 is granted with an empty access kind, node 2 with "T"; the user is not an
    // administrator.
    grant(1, 0, 0, QString());
    grant(2, 0, 0, QStringLiteral("T"));
    commit();
    aUserInfo().DEF_PRIVILEG = false;
    open();
    // Visits a node, goes to the root "PR" on the budget tab, then reads the edit and delete items
    // and whether writing is allowed.
    const auto atTheRootAfter = [this](const QString& visited) {
        select(visited);
        showTab(QStringLiteral("W_ROZPOCET"));
        select(QStringLiteral("PR"));
        showTab(QStringLiteral("W_ROZPOCET"));
        pr::ui::CommandRouter* router = shell->commandRouter();
        return QList<bool>{router->isEnabled(pr::mainwindow::MenuId::ZMENA),
                           router->isEnabled(pr::mainwindow::MenuId::VYMAZ), aUserInfo().DEF_ZAPIS_POVOLENY};
    };
    const QList<bool> afterTexts = atTheRootAfter(QStringLiteral("  2  0  0"));
    const QList<bool> afterBoth = atTheRootAfter(QStringLiteral("  1  1  0"));
    EXPECT_EQ(afterTexts, afterBoth);
    EXPECT_EQ(afterBoth, (QList<bool>{true, true, true}));
    // Visiting node 2 again after node 1 still gives the same result at the root, so the check
    // holds in both orders.
    EXPECT_EQ(atTheRootAfter(QStringLiteral("  2  0  0")), afterBoth);
}

} // namespace
