// The text pages on the real widgets: what each kind lists and how, the
// row a change returns to, a failed refill, and the commands that open the
// editor.

#include "textsfixture.h"

#include "core/shell/standardshellwindow.h"
#include "platform/grid/grid.h"
#include "platform/sql/sqlselect.h"
#include "texts/w_text.h"
#include "texts/w_text_dialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>

using pr::core::aUserInfo;
using pr::texts::TextKind;
using pr::texts::W_TEXT;
using pr::texts::W_TEXT_DIALOG;
namespace kinds = pr::texts::kinds;

namespace {

// Installs a standard shell as DEF_SHELL, so editors opened from a page become its children and
// can be found there.
class TextPage : public TextsDb {
protected:
    void SetUp() override
    {
        TextsDb::SetUp();
        // If the base SetUp failed fatally there is no database to show, so no shell is made.
        if (HasFatalFailure())
            return;
        shell = std::make_unique<pr::core::STANDARDSHELLWINDOW>();
        aUserInfo().DEF_SHELL = shell.get();
    }
    void TearDown() override
    {
        shell.reset();
        TextsDb::TearDown();
    }

    static QString cell(W_TEXT& page, int recNo, int column)
    {
        auto* model = page.BBROWSER1()->model();
        // recNo counts from 1 as the grid does; the model row is one less.
        return model->data(model->index(recNo - 1, column)).toString();
    }
    static QStringList captions(W_TEXT& page)
    {
        QStringList out;
        for (int c = 0; c < page.BBROWSER1()->columnCount(); ++c)
            out << page.BBROWSER1()->column(c).caption;
        return out;
    }
    // Editors are looked up among the shell's children.
    QList<W_TEXT_DIALOG*> editors() const { return shell->findChildren<W_TEXT_DIALOG*>(); }

    std::unique_ptr<pr::core::STANDARDSHELLWINDOW> shell;
};

TEST_F(TextPage, EachKindListsTheNodesTextsOfTheYearInItsOwnColumns)
{
    struct Case {
        const TextKind* kind;
        QStringList captions;
        int frozen;
        const char* heading;   // nullptr: none shown
    };
    const Case cases[] = {
        {&kinds::KOMENTAR(), {"P.\r\nč.", "Komentár\r\n", "Skrátený popis\r\n"}, 2, "Komentár"},
        {&kinds::ZAMER(), {"P.\r\nč.", "Zámer\r\n", "Skrátený popis\r\n"}, 2, "Zámer"},
        {&kinds::VIZIA(), {"P.\r\nč.", "Vízia\r\n", "Skrátený popis\r\n"}, 2, "Vízia"},
        {&kinds::POSLANIE(), {"P.\r\nč.", "Poslanie\r\n", "Skrátený popis\r\n"}, 2, "Poslanie"},
        {&kinds::ZODPOVEDNY(), {"P.\r\nč.", "Zodpovedný\r\n", "Skrátený popis\r\n"}, 2, "Zodpovednosť"},
        {&kinds::KOMENTAR_ROZ(), {"P.\r\nč.", "Komentár\r\n", "Skrátený popis\r\n"}, 2, "Komentár pre rozpočet"},
        {&kinds::KOMENTAR_MONITOR(), {"Mesiac\r\n", "Komentár\r\n"}, 1, nullptr},
        {&kinds::KOMENTAR_PLNENIE(), {"Mesiac\r\n", "Komentár\r\n"}, 1, nullptr},
    };
    addNode(5, 1, 0);
    // Node 5/1/0 is selected, so the page lists its texts.
    selectNode(5, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->pageClass);
        // Order numbers 1, 2 and 5 (months 6, 2 and 3), another node, another year.
        const int porcis[] = {5, 1, 2};
        const int months[] = {3, 6, 2};
        for (int i = 0; i < 3; ++i) {
            TextRow t;
            t.kind = c.kind;
            t.kod2 = 1;
            t.porcis = porcis[i];
            t.mesiac = c.kind->isMonthly() ? months[i] : 0;
            t.popisTxt = QStringLiteral("Text %1").arg(porcis[i]);
            addTextRow(t);
        }
        // Rows that must stay out: one of the default node, one of KOD2 1 in Y+1.
        TextRow other;
        other.kind = c.kind;
        other.mesiac = 1;
        addTextRow(other);
        other.kod2 = 1;
        other.rok = Y + 1;
        addTextRow(other);

        W_TEXT page(*c.kind);
        EXPECT_EQ(page.objectName(), QString::fromLatin1(c.kind->pageClass));
        // A page lists nothing until NAPLNBBROWSER fills it.
        EXPECT_EQ(page.BBROWSER1()->rowCount(), 0);
        ASSERT_TRUE(page.NAPLNBBROWSER());
        EXPECT_EQ(captions(page), c.captions);
        EXPECT_EQ(page.BBROWSER1()->freeze(), c.frozen);
        EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("TXT_NADPIS"))->isVisibleTo(&page), c.heading != nullptr);
        if (c.heading) {
            EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("TXT_NADPIS"))->text(), QString::fromUtf8(c.heading));
        }
        // Only the three rows of 5/1/0 in year Y; the cursor starts on the first.
        ASSERT_EQ(page.BBROWSER1()->rowCount(), 3);
        EXPECT_EQ(page.BBROWSER1()->RECNO(), 1);
        if (c.kind->isMonthly()) {
            // By month, whatever the current monitoring month.
            EXPECT_EQ(cell(page, 1, 0) + cell(page, 2, 0) + cell(page, 3, 0), QStringLiteral("236"));
            EXPECT_EQ(cell(page, 1, 1), QStringLiteral("Text 2"));
        } else {
            // By order number, numbered by position.
            EXPECT_EQ(cell(page, 1, 0) + cell(page, 2, 0) + cell(page, 3, 0), QStringLiteral("123"));
            // Shown numbers come from position, 1 to 3; the first row is order 1, the third is the
            // stored 5.
            EXPECT_EQ(cell(page, 1, 1) + u'|' + cell(page, 3, 1), QStringLiteral("Text 1|Text 5"));
        }
        // Striped pages colour the first, third … row.
        auto* model = page.BBROWSER1()->model();
        const QVariant first = model->data(model->index(0, 1), Qt::BackgroundRole);
        const QVariant second = model->data(model->index(1, 1), Qt::BackgroundRole);
        // A striped kind colours the first and second rows differently; the other kinds colour
        // both alike.
        EXPECT_EQ(first != second, c.kind->listLook == pr::texts::ListLook::Striped);
    }
}

TEST_F(TextPage, ChangeReturnsToItsRowAndAFailedRefillActsOnNothing)
{
    addNode(5, 0, 0);
    QStringList ids;
    // Three comments of 5/0/0, numbered 1 to 3, their IDs kept in order.
    for (int i = 1; i <= 3; ++i) {
        TextRow t;
        t.porcis = i;
        ids << addTextRow(t);
    }
    W_TEXT page(kinds::KOMENTAR());
    // The page is the active window, which the editor refills after saving.
    aUserInfo().DEF_AKT_OKNO = &page;
    ASSERT_TRUE(page.NAPLNBBROWSER());
    page.BBROWSER1()->GOTO(2);
    // ZMENA opens the editor for the row under the cursor, row 2, and IRECNO keeps that row.
    page.ZMENA();
    EXPECT_EQ(page.IRECNO(), 2);
    ASSERT_EQ(editors().size(), 1);
    W_TEXT_DIALOG* editor = editors().constFirst();
    EXPECT_EQ(editor->record().ID(), ids.at(1));
    EXPECT_EQ(editor->page(), &page);
    editor->SKR_POPIS(QStringLiteral("Zmenený"));
    ASSERT_TRUE(editor->ZAPIS());
    // The saved editor is deleted later; flushing the deferred deletes lets the page refill and
    // return to its row first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page.BBROWSER1()->RECNO(), 2);
    EXPECT_EQ(page.currentId(), ids.at(1));
    EXPECT_EQ(textColumn(kinds::KOMENTAR(), QStringLiteral("SKR_POPIS"), ids.at(1)).toString(), QStringLiteral("Zmenený"));

    // The table is gone: the grid keeps its rows, the commands find none.
    exec(QStringLiteral("ALTER TABLE PR_Komentar RENAME TO PR_INE"));
    commit();
    prompts.clear();
    // The refill fails with one box whose text starts with the page's fill name.
    EXPECT_FALSE(page.NAPLNBBROWSER());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.texts().constFirst().startsWith(QStringLiteral("Naplnenie pr_Komentar browser  ")));
    // The rows shown before stay but no current ID is known, so ZMENA and VYMAZ find nothing to
    // open.
    EXPECT_EQ(page.BBROWSER1()->rowCount(), 3);
    EXPECT_TRUE(page.currentId().isEmpty());
    page.ZMENA();
    page.VYMAZ();
    EXPECT_TRUE(editors().isEmpty());
}

TEST_F(TextPage, DoubleClickChangesOnlyAWritablePageAndVisionHasNoView)
{
    addNode(5, 0, 0);
    // One vision of the node.
    addTextRow({&kinds::VIZIA()});
    W_TEXT page(kinds::VIZIA());
    ASSERT_TRUE(page.NAPLNBBROWSER());
    page.show();
    QTableView* view = page.BBROWSER1()->view();
    // A cell of the first row, where the double clicks land.
    const QRect cellRect = view->visualRect(view->model()->index(0, 2));

    // With writing forbidden the double click does nothing, and POHLAD opens nothing for a vision
    // either.
    aUserInfo().DEF_ZAPIS_POVOLENY = false;
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cellRect.center());
    page.POHLAD();
    EXPECT_TRUE(editors().isEmpty());

    aUserInfo().DEF_ZAPIS_POVOLENY = true;
    // With writing allowed the same double click opens the editor in ZMENA mode and makes the page
    // the active window.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cellRect.center());
    ASSERT_EQ(editors().size(), 1);
    EXPECT_EQ(aUserInfo().DEF_AKT_OKNO, &page);
    EXPECT_EQ(editors().constFirst()->record().AKCIA(), QStringLiteral("ZMENA"));
}

} // namespace
