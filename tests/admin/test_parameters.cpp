// The parameter editor: the rows of one family matched exactly, the
// colour of active work, the change through its dialog (only this
// program's row, the reader then sees it), and refusals that keep the input.

#include "adminfixture.h"

#include "admin/w_pr_paramvex.h"
#include "admin/w_pr_paramvex_dialog.h"
#include "core/db/dbfunctions.h"
#include "core/shell/codelistmenus.h"
#include "platform/grid/grid.h"
#include "platform/ui/commandrouter.h"
#include "support/dialogdriver.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

using pr::admin::W_PR_PARAMVEX;
using pr::admin::W_PR_PARAMVEX_DIALOG;
using pr::ui::IDYES;

namespace {

// Six PARAMVEX rows. Two keys of the BLOKUJ_MONITOR family belong to this program. The 2024 key
// has a second row under "UC". Two keys only resemble the family, one with X for the underscore
// and one with an X prefix. One key is a month.
class ParameterEditor : public AdminDb {
protected:
    void SetUp() override
    {
        AdminDb::SetUp();
        addParam(QStringLiteral("BLOKUJ_MONITOR_2023"), QStringLiteral("A"), QStringLiteral("Monitoring 2023"));
        // A lower-case "n" checks that active work is recognised in any case.
        addParam(QStringLiteral("BLOKUJ_MONITOR_2024"), QStringLiteral("n"), QStringLiteral("Monitoring 2024"));
        addParam(QStringLiteral("BLOKUJ_MONITOR_2024"), QStringLiteral("A"), QStringLiteral("Cudzí program"),
                 QStringLiteral("UC"));
        addParam(QStringLiteral("BLOKUJXMONITOR_2025"), QStringLiteral("N"));
        addParam(QStringLiteral("XBLOKUJ_MONITOR_2025"), QStringLiteral("N"));
        addParam(QStringLiteral("PR_CERPANIE_MES_2024"), QStringLiteral("12"), QStringLiteral("Mesiac 2024"));
        commit();
    }
    void TearDown() override
    {
        // QPointer gives null if the window is already gone, and deleting null does nothing. The
        // window is removed before the database fixture.
        delete window.data();
        AdminDb::TearDown();
    }

    W_PR_PARAMVEX* openEditor(const QString& family)
    {
        // open returns nullptr when it refuses, as OnlyAnAdministratorOpensIt expects.
        window = W_PR_PARAMVEX::open(family);
        return window;
    }
    // Collects the text of column 0 from every grid row, in grid order.
    QStringList keys()
    {
        QStringList out;
        for (int row = 0; row < window->BBROWSER1()->rowCount(); ++row)
            out << window->BBROWSER1()->model()->index(row, 0).data().toString();
        return out;
    }

    QPointer<W_PR_PARAMVEX> window;
};

} // namespace

TEST_F(ParameterEditor, TheWholeKeyShowsSoThatTwoYearsDiffer)
{
    addParam(QStringLiteral("PR_CERPANIE_MES_2026"), QStringLiteral("3"), QStringLiteral("Mesiac 2026"));
    commit();
    ASSERT_TRUE(openEditor(QStringLiteral("PR_CERPANIE_MES")));
    // The size is set first so that column widths are measured at a known window width.
    window->resize(760, 450);
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("PR_CERPANIE_MES_2024"), QStringLiteral("PR_CERPANIE_MES_2026")}));
    QTableView* view = window->BBROWSER1()->view();
    // The focus-frame margin plus one is allowed on each side of the text. Hence twice the margin
    // below.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (const QString& key : keys())
        EXPECT_GE(view->columnWidth(0), QFontMetrics(view->font()).horizontalAdvance(key) + 2 * margin)
            << key.toStdString() << " would be cut to \"PR_CERPANIE_MES_2…\"";
}

TEST_F(ParameterEditor, OnlyAnAdministratorOpensIt)
{
    signOnAs(QStringLiteral("referent"), false);
    EXPECT_EQ(openEditor(QStringLiteral("BLOKUJ_MONITOR")), nullptr);
}

TEST_F(ParameterEditor, ListsTheFamilysKeysOfThisProgramExactly)
{
    ASSERT_TRUE(openEditor(QStringLiteral("BLOKUJ_MONITOR")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nastavenie parametrov"));
    // The near-miss keys are left out, and so is the "UC" row of 2024, so only this program's two
    // keys remain.
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("BLOKUJ_MONITOR_2023"), QStringLiteral("BLOKUJ_MONITOR_2024")}));
    auto* router = window->menu()->router();
    EXPECT_TRUE(router->isEnabled(7703));
    // Of the command ids checked here, only 7703 is enabled.
    for (int id : {7702, 7704, 7705, 7706})
        EXPECT_FALSE(router->isEnabled(id)) << id;
    // Active work ("N", any case) in the value's colour.
    const QColor active(225, 135, 136);
    // Row 0 holds "A" and keeps the normal colour. Row 1 holds "n" and gets the active colour.
    EXPECT_NE(window->BBROWSER1()->model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), active);
    EXPECT_EQ(window->BBROWSER1()->model()->index(1, 2).data(Qt::BackgroundRole).value<QColor>(), active);
}

TEST_F(ParameterEditor, AFamilyWithoutRowsOffersNoChange)
{
    // No PARAMVEX key belongs to this family, so the list is empty and ZMENA is disabled.
    ASSERT_TRUE(openEditor(QStringLiteral("BLOKUJ_KOMPLET")));
    EXPECT_EQ(window->BBROWSER1()->rowCount(), 0);
    EXPECT_FALSE(window->menu()->router()->isEnabled(7703));
    // Called directly past the disabled command, ZMENA still shows nothing.
    window->ZMENA();
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(ParameterEditor, ChangeWritesThisProgramsRowWhichTheReaderSees)
{
    ASSERT_TRUE(openEditor(QStringLiteral("BLOKUJ_MONITOR")));
    // Row 2 is BLOKUJ_MONITOR_2024. Its stored "n" is offered in the dialog as "N".
    window->BBROWSER1()->GOTO(2);
    WhenDialogShows<W_PR_PARAMVEX_DIALOG> act([this](W_PR_PARAMVEX_DIALOG& dialog) {
        EXPECT_EQ(dialog.CMB_HODNOTA(), QStringLiteral("N"));
        EXPECT_EQ(dialog.POPIS(), QStringLiteral("Monitoring 2024"));
        auto* values = control<QListWidget>(dialog, "CMB_HODNOTA");
        EXPECT_EQ(values->count(), 2);
        // The first of the two values is written as "A", as the query below shows.
        values->setCurrentRow(0);
        auto* popis = control<QLineEdit>(dialog, "POPIS");
        popis->clear();
        typeInto(popis, QStringLiteral("Monitoring '24 uzavretý"));
        prompts.answer(IDYES);
        QTest::mouseClick(control<QPushButton>(dialog, "BTN_OK"), Qt::LeftButton);
    });
    window->menu()->router()->trigger(7703);
    EXPECT_TRUE(act.acted());
    // Only the PR row changed. The UC row keeps "A" and its own description, and the quote in the
    // new description is stored as typed.
    EXPECT_EQ(column(QStringLiteral("select PROG||':'||HODNOTA||':'||POPIS from PARAMVEX where KOD='BLOKUJ_MONITOR_2024' "
                                    "order by PROG")),
              (QStringList{QStringLiteral("PR:A:Monitoring '24 uzavretý"), QStringLiteral("UC:A:Cudzí program")}));
    // The grid is back on row 2 after the change.
    EXPECT_EQ(window->BBROWSER1()->RECNO(), 2);
    // The reader of the working year's lock takes this program's row.
    exec(QStringLiteral("UPDATE PARAMVEX SET HODNOTA='N' WHERE PROG='UC'"));
    commit();
    EXPECT_EQ(pr::core::SELECTPARAMVEX(QStringLiteral("BLOKUJ_MONITOR_2024")), QStringLiteral("A"));
}

TEST_F(ParameterEditor, MonthValuesAndRefusalsThatKeepTheInput)
{
    ASSERT_TRUE(openEditor(QStringLiteral("PR_CERPANIE_MES")));
    auto& record = window->OC_PR_PARAMVEX();
    record.C_AKCIA(QStringLiteral("ZMENA"));
    // Row 1 is PR_CERPANIE_MES_2024 with the stored value "12", which the list shows selected.
    record.SELECT_PR_PARAMVEX(*window->rows(), 1);
    W_PR_PARAMVEX_DIALOG dialog(window, record);
    EXPECT_EQ(dialog.findChild<QListWidget*>(QStringLiteral("CMB_HODNOTA"))->currentItem()->text(),
              QStringLiteral("12 - December"));
    // The description field accepts at most 70 characters.
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("POPIS"))->maxLength(), 70);

    // Answering No writes nothing and keeps everything.
    dialog.POPIS(QString());
    // No Yes is queued, so only the confirmation appears. Then, with Yes, the empty description is
    // refused and BTN_OK returns false.
    dialog.BTN_OK();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Skutočne chcete zaznamenať prevedené zmeny")});
    prompts.answer(IDYES);
    EXPECT_FALSE(dialog.BTN_OK());
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Nie je určený popis ..."));

    // A row gone meanwhile: told, the dialog stays with the input.
    dialog.CMB_HODNOTA(QStringLiteral("7"));
    dialog.POPIS(QStringLiteral("Júl"));
    // The row is deleted after the dialog was filled, so the update below finds nothing to change.
    exec(QStringLiteral("DELETE FROM PARAMVEX WHERE KOD='PR_CERPANIE_MES_2024'"));
    commit();
    prompts.answer(IDYES);
    dialog.BTN_OK();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(prompts.captions().last(), QStringLiteral("Zmena nebola zapísaná"));
    // The dialog stays open with the chosen value and the typed description.
    EXPECT_EQ(dialog.CMB_HODNOTA(), QStringLiteral("7"));
    EXPECT_EQ(dialog.POPIS(), QStringLiteral("Júl"));
}

TEST_F(ParameterEditor, ANonAdministratorChangesNothing)
{
    ASSERT_TRUE(openEditor(QStringLiteral("PR_CERPANIE_MES")));
    auto& record = window->OC_PR_PARAMVEX();
    // The row is loaded while the administrator is signed on. Signing on as referent afterwards
    // leaves only the right check in UPDATE_SQL_PR_PARAMVEX to refuse.
    record.SELECT_PR_PARAMVEX(*window->rows(), 1);
    record.C_HODNOTA(QStringLiteral("3"));
    signOnAs(QStringLiteral("referent"), false);
    EXPECT_FALSE(record.UPDATE_SQL_PR_PARAMVEX());
    EXPECT_EQ(text(QStringLiteral("select HODNOTA from PARAMVEX where KOD='PR_CERPANIE_MES_2024'")),
              QStringLiteral("12"));
}
