// The text pages inside the real start window, wired as the application
// wires them: the fill on a tab or node change, New through the start
// window, and the vision and mission tabs that the rights take away.

#include "textsfixture.h"

#include "mainwindow/startwindowharness.h"
#include "platform/grid/grid.h"
#include "texts/w_text.h"
#include "texts/w_text_dialog.h"

#include <QTabWidget>

using pr::core::aUserInfo;
using pr::mainwindow::STARTWINDOW;
using pr::texts::W_TEXT;
using pr::texts::W_TEXT_DIALOG;
namespace kinds = pr::texts::kinds;

namespace {

// Opens the real start window through StartWindowHarness, wired with the texts' page factory and
// their New handlers.
class TextsTab : public TextsDb {
protected:
    void TearDown() override
    {
        // The shell goes first, so its pages are gone before TextsDb tears down.
        harness.shell.reset();
        TextsDb::TearDown();
    }
    void open()
    {
        // The first callback builds a W_TEXT for a page class that names a text kind and null for
        // any other; the second registers, for every kind, New as the kind's editor opened on its
        // page.
        harness.open(
            [](const QString& pageClass, STARTWINDOW* start) -> QWidget* {
                const pr::texts::TextKind* kind = pr::texts::kindOfPage(pageClass);
                return kind ? new W_TEXT(*kind, start) : nullptr;
            },
            [](STARTWINDOW* window) {
                for (const pr::texts::TextKind* kind : pr::texts::allKinds())
                    window->setNewRecordEditor(kind->pageName(), [window, kind] {
                        W_TEXT_DIALOG::open(*kind, QString(), QStringLiteral("NOVY"), window->page(kind->pageName()));
                    });
            });
        // A QPointer reads null once the start window is destroyed.
        start = harness.start;
    }
    W_TEXT* page(const char* pageClass) { return qobject_cast<W_TEXT*>(start->page(QString::fromLatin1(pageClass))); }
    bool hasTab(const char* pageClass)
    {
        // indexOf gives -1 for a page not in the tab control, which is how a taken-away tab shows.
        return start->tabControl()->indexOf(start->page(QString::fromLatin1(pageClass))) >= 0;
    }

    StartWindowHarness harness;
    QPointer<STARTWINDOW> start;
};

TEST_F(TextsTab, PagesFillForTheSelectedNodeAndNewOpensTheKindsEditor)
{
    addNode(5, 0, 0);
    addNode(5, 1, 0);
    TextRow comment;
    comment.kod2 = 1;
    addTextRow(comment);
    open();
    // Nodes are selected by their key: the three codes, each right-aligned in three characters.
    harness.select(QStringLiteral("  5  1  0"));
    for (const char* removed : {"W_VIZIA", "W_POSLANIE"})
        EXPECT_FALSE(hasTab(removed)) << removed;
    for (const char* kept : {"W_ZAMER", "W_KOMENTAR", "W_ZODPOVEDNY", "W_KOMENTAR_ROZ", "W_KOMENTAR_MONITOR",
                             "W_KOMENTAR_PLNENIE"})
        EXPECT_TRUE(hasTab(kept)) << kept;
    // Making the comment page current fills it: node 5/1/0 has one comment.
    start->tabControl()->setCurrentWidget(page("W_KOMENTAR"));
    EXPECT_EQ(page("W_KOMENTAR")->BBROWSER1()->rowCount(), 1);
    // Selecting another node refills the current page; 5/0/0 has no comments.
    harness.select(QStringLiteral("  5  0  0"));
    EXPECT_EQ(page("W_KOMENTAR")->BBROWSER1()->rowCount(), 0);

    // New follows the current page: the comment editor, bound to that page and to the selected
    // node 5/0/0.
    start->NOVY();
    const QList<W_TEXT_DIALOG*> editors = harness.shell->findChildren<W_TEXT_DIALOG*>();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(editors.constFirst()->objectName(), QStringLiteral("W_KOMENTAR_DIALOG"));
    EXPECT_EQ(editors.constFirst()->page(), page("W_KOMENTAR"));
    EXPECT_EQ(aUserInfo().DEF_AKT_OKNO, page("W_KOMENTAR"));
    EXPECT_EQ(editors.constFirst()->KOD1(), 5);
    EXPECT_EQ(editors.constFirst()->KOD2(), 0);
}

} // namespace
