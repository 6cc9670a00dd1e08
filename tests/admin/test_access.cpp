// The access window and the access-kind dialog on the real widgets: the
// two trees, grant and revoke over three levels, the question before a
// revoke that would open a parent's other children, the kind of a node and
// the return to the employee list.

#include "adminfixture.h"

#include "admin/w_pr_adresy.h"
#include "admin/w_pr_pristup.h"
#include "admin/w_pristup.h"
#include "mainwindow/mailtreeview.h"
#include "platform/grid/grid.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/windowfit.h"
#include "support/dialogdriver.h"

#include <QPointer>
#include <QPushButton>

#include <array>
#include <QTreeWidgetItemIterator>

using pr::admin::W_PR_ADRESY;
using pr::admin::W_PR_PRISTUP;
using pr::admin::W_PRISTUP;
using pr::ui::IDNO;
using pr::ui::IDYES;

namespace {

// The fixture builds programs 5 and 6, where program 5 has subprograms 5.1 and 5.2 and 5.1 has
// elements 1 and 2. It opens the employee list, selects the second employee, opens the access
// window for that employee and loads the granted tree.
class AccessWindow : public AdminDb {
protected:
    void SetUp() override
    {
        AdminDb::SetUp();
        addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
        addNode(5, 1, 0, Y, QStringLiteral("Cesty"));
        addNode(5, 1, 1, Y, QStringLiteral("Opravy"));
        addNode(5, 1, 2, Y, QStringLiteral("Zimná údržba"));
        addNode(5, 2, 0, Y, QStringLiteral("Chodníky"));
        addNode(6, 0, 0, Y, QStringLiteral("Školstvo"));
        addEmployee(QStringLiteral("spravca"), QStringLiteral("Adam"));
        // The apostrophe in the login and name must survive every SQL statement, which grants()
        // shows by doubling it.
        addEmployee(QStringLiteral("o'hara"), QStringLiteral("Peter O'Hara"));
        commit();
        list = W_PR_ADRESY::open(nullptr);
        ASSERT_TRUE(list);
        list->BBROWSER1()->GOTO(2);
        list->record().C_RECNO(2);
        window = std::make_unique<W_PR_PRISTUP>(list, list->record());
        ASSERT_TRUE(window->isPrepared());
        window->SID_ZAM(QStringLiteral("o'hara"), QStringLiteral("Peter O'Hara"));
        ASSERT_TRUE(window->REFRESTREEVIEWPROGRAM1());
    }
    void TearDown() override
    {
        // The window is destroyed before the list it was built from, and QPointer leaves a null to
        // delete if the list is already gone.
        window.reset();
        delete list.data();
        AdminDb::TearDown();
    }

    // Every item's text, indented by its depth.
    static QStringList texts(QTreeWidget* tree)
    {
        QStringList out;
        // Walks the tree in pre-order, counting parents for depth and indenting two spaces per
        // level.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            int depth = 0;
            for (auto* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            out << QString(depth * 2, u' ') + (*it)->text(0);
        }
        return out;
    }
    // Items are matched on their Qt::UserRole code, such as "  5  1  2". FAIL returns only from
    // this helper, but it marks the test as failed.
    static void choose(QTreeWidget* tree, const QString& code)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == code) {
                tree->setCurrentItem(*it);
                return;
            }
        FAIL() << code.toStdString();
    }
    QStringList grants()
    {
        // Each grant reads as "KOD1.KOD2.KOD3:PAR1", sorted by the codes.
        return column(QStringLiteral("select KOD1||'.'||KOD2||'.'||KOD3||':'||PAR1 from PR_PRISTUP where "
                                     "ID_ZAM='o''hara' order by KOD1,KOD2,KOD3"));
    }

    QPointer<W_PR_ADRESY> list;
    std::unique_ptr<W_PR_PRISTUP> window;
};

} // namespace

TEST_F(AccessWindow, TreesOfTheYearAndOfTheGrants)
{
    EXPECT_EQ(texts(window->TREEVIEWPROGRAM()),
              (QStringList{QStringLiteral("Programový rozpočet"), QStringLiteral("  5- Doprava"),
                           QStringLiteral("    1- Cesty"), QStringLiteral("      1- Opravy"),
                           QStringLiteral("      2- Zimná údržba"), QStringLiteral("    2- Chodníky"),
                           QStringLiteral("  6- Školstvo")}));
    // Without grants the root alone; the root cannot be granted.
    EXPECT_EQ(texts(window->TREEVIEWPROGRAM1()), QStringList{QStringLiteral("Programový rozpočet")});
    // With only the root in the granted tree, neither the three commands nor the prompts touch
    // PR_PRISTUP.
    window->BTN_POVOL();
    window->BTN_ZAKAZ();
    window->ZMENAPRISTUPU();
    EXPECT_EQ(rows(QStringLiteral("PR_PRISTUP")), 0);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(AccessWindow, GrantOfAnElementBringsItsAncestorsTagged)
{
    // The program's existing "C" row stays as it is. Granting element 5.1.2 adds it and its
    // subprogram 5.1 with "P", and the tree shows the "C" program as "(R)".
    grant(5, 0, 0, QStringLiteral("C"), Y, QStringLiteral("o'hara"));
    commit();
    choose(window->TREEVIEWPROGRAM(), QStringLiteral("  5  1  2"));
    window->BTN_POVOL();
    EXPECT_EQ(grants(), (QStringList{QStringLiteral("5.0.0:C"), QStringLiteral("5.1.0:P"), QStringLiteral("5.1.2:P")}));
    EXPECT_EQ(texts(window->TREEVIEWPROGRAM1()),
              (QStringList{QStringLiteral("Programový rozpočet"), QStringLiteral("  5- (R) Doprava"),
                           QStringLiteral("    1- (P) Cesty"), QStringLiteral("      2- (P) Zimná údržba")}));
    // The newly granted element becomes the current item of the granted tree.
    EXPECT_EQ(window->TREEVIEWPROGRAM1()->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("  5  1  2"));
}

TEST_F(AccessWindow, RevokingTheLastChildAsksAboutTheParent)
{
    for (const auto& g : {std::array{5, 0, 0}, std::array{5, 1, 0}, std::array{5, 1, 2}})
        grant(g[0], g[1], g[2], QStringLiteral("P"), Y, QStringLiteral("o'hara"));
    commit();
    ASSERT_TRUE(window->REFRESTREEVIEWPROGRAM1());

    // No: the element alone goes, and the subprogram then shows all its elements.
    choose(window->TREEVIEWPROGRAM1(), QStringLiteral("  5  1  2"));
    // Answering No revokes only the element, and the subprogram's grant stays.
    prompts.answer(IDNO);
    window->BTN_ZAKAZ();
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Zákaz prístupu")});
    EXPECT_EQ(grants(), (QStringList{QStringLiteral("5.0.0:P"), QStringLiteral("5.1.0:P")}));

    // Yes to the subprogram, then yes to the program it leaves without one.
    grant(5, 1, 2, QStringLiteral("P"), Y, QStringLiteral("o'hara"));
    commit();
    ASSERT_TRUE(window->REFRESTREEVIEWPROGRAM1());
    choose(window->TREEVIEWPROGRAM1(), QStringLiteral("  5  1  2"));
    prompts.clear();
    // Two answers are queued, one for the question about the subprogram and one for the question
    // about the program.
    prompts.answer(IDYES);
    prompts.answer(IDYES);
    window->BTN_ZAKAZ();
    EXPECT_EQ(prompts.shown().size(), 2);
    EXPECT_TRUE(grants().isEmpty());
}

TEST_F(AccessWindow, RevokingAProgramTakesItAllWithoutAQuestion)
{
    for (const auto& g : {std::array{5, 0, 0}, std::array{5, 1, 0}, std::array{5, 1, 2}, std::array{6, 0, 0}})
        grant(g[0], g[1], g[2], QStringLiteral("P"), Y, QStringLiteral("o'hara"));
    commit();
    ASSERT_TRUE(window->REFRESTREEVIEWPROGRAM1());
    // Revoking the program removes its subprogram and element rows without asking, and program 6
    // is untouched.
    choose(window->TREEVIEWPROGRAM1(), QStringLiteral("  5  0  0"));
    window->BTN_ZAKAZ();
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(grants(), QStringList{QStringLiteral("6.0.0:P")});
}

TEST_F(AccessWindow, KindOfAGrantedNode)
{
    // Program 5 is granted "t" in two years, and the dialog changes only the row of year Y, which
    // sorts first by ROK.
    grant(5, 0, 0, QStringLiteral("t"), Y, QStringLiteral("o'hara"));
    grant(5, 0, 0, QStringLiteral("t"), Y + 1, QStringLiteral("o'hara"));
    commit();
    ASSERT_TRUE(window->REFRESTREEVIEWPROGRAM1());
    choose(window->TREEVIEWPROGRAM1(), QStringLiteral("  5  0  0"));

    // The handler is set up before the command runs, and acted() proves the dialog actually
    // appeared.
    WhenDialogShows<W_PRISTUP> act([](W_PRISTUP& dialog) {
        EXPECT_GE(dialog.width(), pr::ui::titleBarWidth(&dialog)) << "the caption is shown whole";
        EXPECT_TRUE(dialog.CHB_TEXT());
        EXPECT_FALSE(dialog.CHB_CISLO());
        dialog.CHB_TEXT(false);
        QTest::mouseClick(control<QPushButton>(dialog, "BTN_OK"), Qt::LeftButton);
    });
    // The context menu's item reaches the same command.
    pr::ui::CommandRouter::call(window.get(), "ZMENAPRISTUPU");
    EXPECT_TRUE(act.acted());
    EXPECT_EQ(column(QStringLiteral("select PAR1 from PR_PRISTUP order by ROK")),
              (QStringList{QStringLiteral("P"), QStringLiteral("t")}));
    EXPECT_EQ(window->TREEVIEWPROGRAM1()->currentItem()->text(0), QStringLiteral("5- (P) Doprava"));
}

TEST_F(AccessWindow, AKindThatCannotBeReadIsNotOffered)
{
    grant(5, 0, 0, QStringLiteral("C"), Y, QStringLiteral("o'hara"));
    commit();
    ASSERT_TRUE(window->REFRESTREEVIEWPROGRAM1());
    choose(window->TREEVIEWPROGRAM1(), QStringLiteral("  5  0  0"));
    // The grant is deleted after the node is chosen, so the dialog finds no row, is not prepared
    // and shows its message.
    exec(QStringLiteral("DELETE FROM PR_PRISTUP"));
    commit();
    W_PRISTUP dialog(window.get(), QStringLiteral("  5  0  0"));
    EXPECT_FALSE(dialog.isPrepared());
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Prístup k uzlu medzitým zrušil iný používateľ.")});
}

TEST_F(AccessWindow, ClosingReloadsTheListOnTheEmployeesRow)
{
    // The first employee's name is changed behind the list and the list is moved to row 1.
    // Rejecting the window then reloads the list back on row 2 with the new data.
    exec(QStringLiteral("UPDATE PR_ADRESY SET POPIS_ZAM='Zuzana' WHERE ID_ZAM='spravca'"));
    commit();
    list->BBROWSER1()->GOTO(1);
    window->reject();
    EXPECT_EQ(list->result()->recNo(), 2);
    EXPECT_EQ(list->result()->text(u"POPIS_ZAM"), QStringLiteral("Zuzana"));
}
