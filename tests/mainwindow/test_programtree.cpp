/*
 * Tests the start window's program tree on a CoreDb database. SetUp seeds eight PR_PROGRAM nodes
 * of 2024 under programs 1, 5 and 7. open() builds a real STANDARDSHELLWINDOW whose start window
 * gets a RecordingPage for the W_KOMPLET and W_CIEL tabs and no page for any other class. Tests
 * find tree items by the nine-character code kept in Qt::UserRole, then check the settings the
 * selection writes into aUserInfo and the calls the recording pages received. PR_PRISTUP grants
 * decide what an ordinary user sees, while DEF_PRIVILEG shows every node of the year. A standalone
 * test covers horizontal scrolling of MAILTREEVIEW.
 */
#include "mainwindow/mailtreeview.h"
#include "mainwindow/startwindow.h"
#include "mainwindow/recordingpage.h"
#include "mainwindow/screenrights.h"
#include "mainwindow/screenrightsapplier.h"

#include "structure/budgetcondition.h"
#include "core/corefixture.h"
#include "core/shell/images.h"
#include "core/shell/standardshellwindow.h"

#include <QApplication>
#include <QScrollBar>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <memory>

using pr::core::aUserInfo;
using pr::mainwindow::MAILTREEVIEW;
using pr::mainwindow::STARTWINDOW;
using pr::structure::NodeKey;

namespace {

class ProgramTree : public CoreDb {
protected:
    // The tree is filled for this year; nodes and grants of other years must not show.
    static constexpr int Y = 2024;

    void SetUp() override
    {
        CoreDb::SetUp();
        // If the base setup failed there is no database to seed, so the test stops here.
        if (HasFatalFailure())
            return;
        auto& info = aUserInfo();
        info.DEF_AKT_ROK = Y;
        // Same user as in the grant rows; the window title is expected to show it.
        info.DEF_UZIVATEL = QStringLiteral("jkováč");
        info.DEF_ROZP2004 = QStringLiteral("ROZP2004");
        addNode(1, 0, 0, Y, QStringLiteral("Doprava"));
        addNode(1, 1, 0, Y, QStringLiteral("Údržba ciest"));
        addNode(1, 1, 1, Y, QStringLiteral("Zimná údržba"));
        addNode(1, 2, 0, Y, QStringLiteral("Chodníky"));
        addNode(5, 0, 0, Y, QStringLiteral("Školstvo"));
        addNode(5, 3, 0, Y, QStringLiteral("Materské školy"));
        addNode(5, 3, 1, Y, QStringLiteral("Škôlka Ďumbierska"));
        addNode(7, 0, 0, Y, QStringLiteral("Šport a voľný čas"));
        commit();
    }
    void TearDown() override
    {
        // Destroys the shell first and clears the global program list, which would otherwise carry
        // this test's entries into the next one.
        shell.reset();
        pr::core::cUserProgramList().clear();
        CoreDb::TearDown();
    }

    // Code: KOD1 right-aligned in three characters, KOD2 and KOD3 each in two and left blank when
    // zero, so (5, 3, 0) gives "  5 3  ". The node type is 3 for an element, 2 for a subprogram
    // and 1 for a program.
    void addNode(int k1, int k2, int k3, int year, const QString& popis)
    {
        const QString code = QStringLiteral("%1%2%3")
                                 .arg(k1, 3)
                                 .arg(k2 ? QString::number(k2) : QString(), 2)
                                 .arg(k3 ? QString::number(k3) : QString(), 2);
        const QString typ = k3 ? QStringLiteral("3") : k2 ? QStringLiteral("2") : QStringLiteral("1");
        exec(QStringLiteral("INSERT INTO PR_PROGRAM VALUES(?,?,?,?,?,?,?)"), {code, k1, k2, k3, popis, typ, year});
    }
    // Inserts a grant of year Y for the test user with the given access kind; the counter, padded
    // to three digits, keeps the time column distinct for each grant.
    void grant(int k1, int k2, int k3, const QString& kind = QStringLiteral("T"))
    {
        exec(QStringLiteral("INSERT INTO PR_PRISTUP VALUES(?,?,?,?,?,?,'',?)"),
             {k1, k2, k3, Y, QStringLiteral("14 Dec 2026 06:00:00:%1").arg(++grants_, 3, 10, QLatin1Char('0')),
              QStringLiteral("jkováč"), kind});
    }

    // Pages are created lazily by the start window and remembered by class. Since insert replaces
    // an older entry, a reopened window's pages overwrite those of the previous one.
    void open()
    {
        shell = std::make_unique<pr::core::STANDARDSHELLWINDOW>();
        aUserInfo().DEF_SHELL = shell.get();
        shell->setStartWindowFactory([this](pr::core::STANDARDSHELLWINDOW* owner) {
            return new STARTWINDOW(owner, [this](const QString& pageClass, STARTWINDOW*) -> QWidget* {
                if (pageClass != QLatin1String("W_KOMPLET") && pageClass != QLatin1String("W_CIEL"))
                    return nullptr;
                auto* page = new RecordingPage;
                pages.insert(pageClass, page);
                return page;
            });
        });
        shell->resize(1100, 700);
        shell->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.get()));
        // Builds the start window through the factory set above; the test then takes it from the
        // shell.
        shell->STARTWINDOW();
        start = qobject_cast<STARTWINDOW*>(shell->startWindow());
        ASSERT_TRUE(start);
    }

    // The tree as indented lines "text [code]".
    QStringList treeLines() const
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(start->treeView()); *it; ++it) {
            int depth = 0;
            for (auto* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            lines << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0);
        }
        return lines;
    }
    // Linear search over all items; returns nullptr when no item has the code.
    QTreeWidgetItem* item(const QString& treeCode) const
    {
        for (QTreeWidgetItemIterator it(start->treeView()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == treeCode)
                return *it;
        return nullptr;
    }
    QTreeWidgetItem* selected() const
    {
        const auto items = start->treeView()->selectedItems();
        return items.isEmpty() ? nullptr : items.first();
    }
    // The "no node" state: all three codes zero, the root (code "PR") selected and the W_KOMPLET
    // tab current.
    void expectNoNode()
    {
        EXPECT_EQ(aUserInfo().DEF_KOD1, 0);
        EXPECT_EQ(aUserInfo().DEF_KOD2, 0);
        EXPECT_EQ(aUserInfo().DEF_KOD3, 0);
        ASSERT_TRUE(selected());
        EXPECT_EQ(selected()->data(0, Qt::UserRole).toString(), QStringLiteral("PR"));
        EXPECT_EQ(start->SELECTEDTAB(), QStringLiteral("W_KOMPLET"));
    }

    std::unique_ptr<pr::core::STANDARDSHELLWINDOW> shell;
    QPointer<STARTWINDOW> start;
    QHash<QString, RecordingPage*> pages;
    // Numbers the grants for their distinct time values.
    int grants_ = 0;
};

TEST_F(ProgramTree, AdministratorSeesEveryNodeOfTheYearUnderTheRoot)
{
    aUserInfo().DEF_PRIVILEG = true;
    // A node of the next year must not appear in the tree.
    addNode(9, 0, 0, Y + 1, QStringLiteral("Iný rok"));
    commit();
    open();

    EXPECT_EQ(treeLines(), (QStringList{
                               QStringLiteral("Programový rozpočet"),
                               QStringLiteral("  1- Doprava"),
                               QStringLiteral("    1- Údržba ciest"),
                               QStringLiteral("      1- Zimná údržba"),
                               QStringLiteral("    2- Chodníky"),
                               QStringLiteral("  5- Školstvo"),
                               QStringLiteral("    3- Materské školy"),
                               QStringLiteral("      1- Škôlka Ďumbierska"),
                               QStringLiteral("  7- Šport a voľný čas"),
                           }));
    QTreeWidgetItem* root = start->treeView()->topLevelItem(0);
    EXPECT_TRUE(root->font(0).bold());
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(root->child(0)->isExpanded());
    // One nine-character code per node in tree order, each part right-aligned in three characters;
    // the root has none.
    EXPECT_EQ(aUserInfo().DEF_KODY_STROMU,
              (QStringList{QStringLiteral("  1  0  0"), QStringLiteral("  1  1  0"), QStringLiteral("  1  1  1"),
                           QStringLiteral("  1  2  0"), QStringLiteral("  5  0  0"), QStringLiteral("  5  3  0"),
                           QStringLiteral("  5  3  1"), QStringLiteral("  7  0  0")}));
    // An administrator gets no user program list and no access entries.
    EXPECT_TRUE(pr::core::cUserProgramList().isEmpty());
    EXPECT_TRUE(aUserInfo().DEF_PRISTUP_PAR1.isEmpty());
    expectNoNode();
    ASSERT_FALSE(pages[QStringLiteral("W_KOMPLET")]->calls.isEmpty());
    // Opening with the root selected fills the page for the whole program budget.
    EXPECT_EQ(pages[QStringLiteral("W_KOMPLET")]->calls.last().method, QStringLiteral("NAPLN_RICHEDIT_KOMPLET_PROGRAM"));
    EXPECT_EQ(start->windowTitle(), QStringLiteral("jkováč"));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// Each case starts over: shell closed, prompts and grants cleared, window opened again.
TEST_F(ProgramTree, OrdinaryUserSeesHisGrantsWithThePathToThem)
{
    struct Case {
        const char* name;
        QList<NodeKey> grants;
        QStringList tree;
        QStringList userList;
        bool warned;
    };
    // Parent nodes of a grant show as the path to it. A program grant brings its subprograms and
    // elements, so 5/0/0 adds 5/3 and 5/3/1 to the list. A grant of program 7 alone is expected to
    // leave the list empty and raise one warning.
    const QList<Case> cases = {
        {"one element", {{5, 3, 1}},
         {QStringLiteral("Programový rozpočet"), QStringLiteral("  5- Školstvo"),
          QStringLiteral("    3- Materské školy"), QStringLiteral("      1- Škôlka Ďumbierska")},
         {QStringLiteral("  5 3  "), QStringLiteral("  5 3 1")}, false},
        {"a subprogram and a program", {{1, 2, 0}, {5, 0, 0}},
         {QStringLiteral("Programový rozpočet"), QStringLiteral("  1- Doprava"), QStringLiteral("    2- Chodníky"),
          QStringLiteral("  5- Školstvo"), QStringLiteral("    3- Materské školy"),
          QStringLiteral("      1- Škôlka Ďumbierska")},
         {QStringLiteral("  1 2  "), QStringLiteral("  5 3  "), QStringLiteral("  5 3 1")}, false},
        {"a program alone", {{7, 0, 0}},
         {QStringLiteral("Programový rozpočet"), QStringLiteral("  7- Šport a voľný čas")}, {}, true},
        {"nothing", {}, {QStringLiteral("Programový rozpočet")}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.reset();
        prompts.clear();
        exec(QStringLiteral("delete from PR_PRISTUP"));
        for (const auto& g : c.grants)
            grant(g.kod1, g.kod2, g.kod3);
        commit();
        open();

        EXPECT_EQ(treeLines(), c.tree);
        EXPECT_EQ(pr::core::cUserProgramList(), c.userList);
        // One access entry for each tree code.
        EXPECT_EQ(aUserInfo().DEF_PRISTUP_PAR1.size(), aUserInfo().DEF_KODY_STROMU.size());
        if (c.warned) {
            ASSERT_EQ(prompts.shown().size(), 1);
            EXPECT_EQ(prompts.shown()[0].caption, QStringLiteral("Upozornenie"));
            EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Užívateľ nemá pre rok 2024 pridelené žiadne prístupové práva"));
        } else {
            EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('\n').toStdString();
        }
        expectNoNode();
    }
}

TEST_F(ProgramTree, SelectingANodeMakesItTheCurrentNodeAndTheRootClearsIt)
{
    aUserInfo().DEF_PRIVILEG = false;
    // Program 5 gets kind C and element 5/3/1 kind T; subprogram 5/3 has no grant of its own.
    grant(5, 0, 0, QStringLiteral("C"));
    grant(5, 3, 1, QStringLiteral("T"));
    commit();
    open();
    // Tab index 4 is the W_CIEL page, as the assertion below confirms.
    start->tabControl()->setCurrentIndex(4);
    ASSERT_EQ(start->SELECTEDTAB(), QStringLiteral("W_CIEL"));
    RecordingPage* goals = pages[QStringLiteral("W_CIEL")];
    goals->calls.clear();

    struct Case {
        const char* code;
        int kod1, kod2, kod3;
        const char* kind;
    };
    const Case cases[] = {
        {"  5  3  1", 5, 3, 1, "T"},
        {"  5  0  0", 5, 0, 0, "C"},
        {"  5  3  0", 5, 3, 0, "P"},   // shown only as the path to element 5.3.1
    };
    // Selecting a node sets the codes, the remembered tree code, the model and the access kind. By
    // the time W_CIEL gets REFRESOKNA, the new KOD3 is already in the settings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        start->treeView()->setCurrentItem(item(QLatin1String(c.code)));
        EXPECT_EQ(aUserInfo().DEF_KOD1, c.kod1);
        EXPECT_EQ(aUserInfo().DEF_KOD2, c.kod2);
        EXPECT_EQ(aUserInfo().DEF_KOD3, c.kod3);
        EXPECT_EQ(start->SKOD_STROMU(), QLatin1String(c.code));
        EXPECT_EQ(start->OC_PR_PROGRAM().KOD(), QLatin1String(c.code));
        EXPECT_EQ(start->OC_PR_PROGRAM().key(), (pr::structure::NodeKey{c.kod1, c.kod2, c.kod3}));
        EXPECT_EQ(start->OC_PR_PROGRAM().ROK(), Y);
        EXPECT_EQ(aUserInfo().DEF_PRISTUP_TEXT_CISLO, QLatin1String(c.kind));
        ASSERT_FALSE(goals->calls.isEmpty());
        EXPECT_EQ(goals->calls.last().method, QStringLiteral("REFRESOKNA"));
        EXPECT_EQ(goals->calls.last().kod3, c.kod3);
        EXPECT_EQ(start->SELECTEDTAB(), QStringLiteral("W_CIEL"));
    }

    const int goalFills = goals->calls.size();
    // Selecting the root clears the codes and switches to W_KOMPLET without calling W_CIEL again.
    start->treeView()->setCurrentItem(start->treeView()->topLevelItem(0));
    expectNoNode();
    EXPECT_EQ(goals->calls.size(), goalFills);
    EXPECT_EQ(pages[QStringLiteral("W_KOMPLET")]->calls.last().method, QStringLiteral("NAPLN_RICHEDIT_KOMPLET_PROGRAM"));
    // The model and the remembered code stay on the node selected before.
    EXPECT_EQ(start->OC_PR_PROGRAM().key(), (pr::structure::NodeKey{5, 3, 0}));
    EXPECT_EQ(start->SKOD_STROMU(), QStringLiteral("  5  3  0"));
}

TEST_F(ProgramTree, RefillSelectsTheNodeAgainWithTheNewAccessListsOrTheRootWhenItIsGone)
{
    grant(5, 3, 1);
    commit();
    open();
    start->treeView()->setCurrentItem(item(QStringLiteral("  5  3  1")));
    ASSERT_EQ(aUserInfo().DEF_KOD3, 1);

    // A grant added meanwhile: the page filled for the reselected node
    // already sees the lists of the new tree.
    grant(1, 2, 0);
    commit();
    RecordingPage* komplet = pages[QStringLiteral("W_KOMPLET")];
    komplet->calls.clear();
    ASSERT_TRUE(start->REFRESTREEVIEWPROGRAM());
    ASSERT_TRUE(selected());
    EXPECT_EQ(selected()->data(0, Qt::UserRole).toString(), QStringLiteral("  5  3  1"));
    ASSERT_EQ(komplet->calls.size(), 1);
    EXPECT_EQ(komplet->calls[0].method, QStringLiteral("NAPLN_RICHEDIT_KOMPLET"));
    EXPECT_EQ(komplet->calls[0].userList,
              (QStringList{QStringLiteral("  1 2  "), QStringLiteral("  5 3  "), QStringLiteral("  5 3 1")}));
    // Five entries: nodes 1, 1/2, 5, 5/3 and 5/3/1 of the refilled tree.
    EXPECT_EQ(komplet->calls[0].accessEntries, 5);

    // The node deleted: the root, no codes, the Komplet tab.
    start->tabControl()->setCurrentIndex(4);
    exec(QStringLiteral("delete from PR_PROGRAM where KOD1=5 and KOD2=3 and KOD3=1"));
    commit();
    komplet->calls.clear();
    ASSERT_TRUE(start->REFRESTREEVIEWPROGRAM());
    expectNoNode();
    ASSERT_EQ(komplet->calls.size(), 1);
    EXPECT_EQ(komplet->calls[0].method, QStringLiteral("NAPLN_RICHEDIT_KOMPLET_PROGRAM"));
    // The page is filled after the codes were cleared.
    EXPECT_EQ(komplet->calls[0].kod1, 0);
}

TEST_F(ProgramTree, RefillKeepsTheNodeCommandsOfTheReselectedNode)
{
    aUserInfo().DEF_PRIVILEG = true;
    open();
    // Applies screen rights to the node buttons as the application does, so their enabled state
    // can be checked.
    start->setRightsPush([this](const QString& what) { pr::mainwindow::applyScreenRights(*start, *shell, what); });
    auto* change = start->findChild<QPushButton*>(pr::mainwindow::kZmenaPr);
    auto* remove = start->findChild<QPushButton*>(pr::mainwindow::kVymazPr);
    ASSERT_TRUE(change && remove);
    start->treeView()->setCurrentItem(item(QStringLiteral("  1  1  0")));
    ASSERT_TRUE(change->isEnabled());

    // A node saved or the year changed: the tree is filled again and the
    // same node selected, its commands still on.
    ASSERT_TRUE(start->REFRESTREEVIEWPROGRAM());
    ASSERT_TRUE(selected());
    EXPECT_EQ(selected()->data(0, Qt::UserRole).toString(), QStringLiteral("  1  1  0"));
    EXPECT_TRUE(change->isEnabled());
    EXPECT_TRUE(remove->isEnabled());

    // The node gone: the root, without them.
    exec(QStringLiteral("delete from PR_PROGRAM where KOD1=1 and KOD2=1"));
    commit();
    ASSERT_TRUE(start->REFRESTREEVIEWPROGRAM());
    expectNoNode();
    EXPECT_FALSE(change->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
}

TEST_F(ProgramTree, AFailedReadKeepsTheTreeAndTheNode)
{
    aUserInfo().DEF_PRIVILEG = true;
    open();
    start->treeView()->setCurrentItem(item(QStringLiteral("  5  3  1")));
    const QStringList before = treeLines();
    prompts.clear();

    exec(QStringLiteral("alter table PR_PROGRAM rename to PR_PROGRAM_STARY"));
    commit();
    // A failed read returns false with one prompt and leaves the tree, the selection and the codes
    // as they were.
    EXPECT_FALSE(start->REFRESTREEVIEWPROGRAM());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("Naplnenie TREEVIEW "))) << prompts.texts()[0].toStdString();
    EXPECT_EQ(treeLines(), before);
    EXPECT_EQ(selected()->data(0, Qt::UserRole).toString(), QStringLiteral("  5  3  1"));
    EXPECT_EQ(aUserInfo().DEF_KOD3, 1);

    prompts.clear();
    // Without a connection the refill fails with the connection prompt.
    aUserInfo().SPOJENIE = nullptr;
    EXPECT_FALSE(start->REFRESTREEVIEWPROGRAM());
    // Restored before the assertions, since a failing ASSERT would end the test with the
    // connection still null.
    aUserInfo().SPOJENIE = conn.get();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].caption, QStringLiteral("Chyba spojenia  - naplnenie treeview "));
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Opakujte operáciu ..."));
    EXPECT_EQ(treeLines(), before);
}

TEST_F(ProgramTree, UnreadableGrantsShowOnceAndOpenNothing)
{
    grant(1, 0, 0);
    exec(QStringLiteral("alter table PR_PRISTUP rename to PR_PRISTUP_STARY"));
    commit();
    open();
    // Once for the tree and once for the access list, not once a node.
    EXPECT_EQ(prompts.texts().filter(QRegularExpression(QStringLiteral("^VratPristup - "))).size(), 2)
        << prompts.texts().join('\n').toStdString();
    EXPECT_EQ(treeLines(), QStringList{QStringLiteral("Programový rozpočet")});
    EXPECT_TRUE(aUserInfo().DEF_KODY_STROMU.isEmpty());
    EXPECT_TRUE(pr::core::cUserProgramList().isEmpty());
    expectNoNode();
}

TEST_F(ProgramTree, ImagesFollowTheLevelAndTheSelectionStaysWhiteOnNavyWithoutFocus)
{
    aUserInfo().DEF_PRIVILEG = true;
    open();
    const pr::core::TreeImageList images;
    auto pixels = [](const QIcon& icon, QIcon::Mode mode) { return icon.pixmap(QSize(16, 16), mode).toImage(); };
    struct Case {
        const char* code;
        int image;
    };
    // Programs use image 4, subprograms 3 and elements 2; every level shows image 1 when selected,
    // and the root has no icon.
    for (const Case& c : {Case{"  1  0  0", 4}, Case{"  1  1  0", 3}, Case{"  1  1  1", 2}}) {
        SCOPED_TRACE(c.code);
        const QIcon icon = item(QLatin1String(c.code))->icon(0);
        EXPECT_EQ(pixels(icon, QIcon::Normal), images.image(c.image).toImage());
        EXPECT_EQ(pixels(icon, QIcon::Selected), images.image(1).toImage());
    }
    EXPECT_TRUE(start->treeView()->topLevelItem(0)->icon(0).isNull());

    MAILTREEVIEW* tree = start->treeView();
    QTreeWidgetItem* program = item(QStringLiteral("  5  0  0"));
    tree->setCurrentItem(program);
    // Moves focus to the year combo; processEvents lets the focus change take effect before the
    // grab.
    start->yearCombo()->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(tree->hasFocus());

    const QImage shot = tree->viewport()->grab().toImage();
    auto countIn = [&](const QRect& rect, auto matches) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (matches(shot.pixelColor(x, y)))
                    ++n;
        return n;
    };
    auto navy = [](const QColor& c) { return c == QColor(0, 0, 128); };
    // Text pixels, smoothed at their edges towards the background.
    auto whiteText = [](const QColor& c) { return c.red() > 200 && c.green() > 200; };
    const QRect selectedRow = tree->visualItemRect(program).adjusted(20, 1, -1, -1);
    const QRect otherRow = tree->visualItemRect(item(QStringLiteral("  1  0  0"))).adjusted(20, 1, -1, -1);
    // More than half of the selected row's pixels must be navy and some near white, even without
    // focus, while the other row has no navy and has dark text.
    EXPECT_GT(countIn(selectedRow, navy), selectedRow.width() * selectedRow.height() / 2);
    EXPECT_GT(countIn(selectedRow, whiteText), 10);
    EXPECT_EQ(countIn(otherRow, navy), 0);
    EXPECT_GT(countIn(otherRow, [](const QColor& c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }), 10);
}

// A 160-pixel-wide tree must give the long item its full text width and a horizontal scroll range
// instead of eliding the text.
TEST(ProgramTreeView, ALongNodeNameScrollsInsteadOfBeingCutOff)
{
    MAILTREEVIEW tree;
    auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("Programový rozpočet")});
    auto* node = new QTreeWidgetItem(root, {QStringLiteral("4- Členstvo v samosprávnych organizáciách a združeniach")});
    tree.expandAll();
    tree.resize(160, 200);
    tree.show();
    QApplication::processEvents();
    const int textWidth = tree.fontMetrics().horizontalAdvance(node->text(0));
    EXPECT_GE(tree.visualItemRect(node).width(), textWidth);
    EXPECT_GT(tree.horizontalScrollBar()->maximum(), 0);
}

} // namespace
