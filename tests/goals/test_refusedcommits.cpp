// The goal, indicator and monitoring saves when the database refuses their
// commit: the dialog stays open and nothing of the save reaches the next
// unrelated commit.

#include "goalsfixture.h"

#include "core/shell/standardshellwindow.h"
#include "goals/w_ciel_dialog.h"
#include "goals/w_monitor_dialog.h"
#include "goals/w_ukazovatel_dialog.h"

#include <QCoreApplication>
#include <QPointer>

using pr::core::aUserInfo;

namespace {

// Fixture with program 5 holding one goal and one indicator. Its two SaveListener members stand as
// the active window and the start window, so the test can see whether a refused save still asked
// either of them to refresh.
class RefusedSave : public GoalsDb {
protected:
    void SetUp() override
    {
        GoalsDb::SetUp();
        addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
        goal = addGoal();
        indicator = addIndicator({.idCiel = goal});
        aUserInfo().DEF_CERPANIE_MES = 3;
        aUserInfo().DEF_TRI_ROKY = true;   // the goal goes into three years: several statements
        // The shell and both listeners are registered in the shared user info because the dialogs
        // reach the current window and the start window through DEF_AKT_OKNO and DEF_STARTWINDOW,
        // not through the fixture.
        shell = std::make_unique<pr::core::STANDARDSHELLWINDOW>();
        aUserInfo().DEF_SHELL = shell.get();
        aUserInfo().DEF_AKT_OKNO = &page;
        aUserInfo().DEF_STARTWINDOW = &start;
    }
    void TearDown() override
    {
        // The shell is released before the base teardown runs.
        shell.reset();
        GoalsDb::TearDown();
    }
    qint64 rows(const QString& table) { return count(QStringLiteral("SELECT count(*) FROM ") + table); }

    std::unique_ptr<pr::core::STANDARDSHELLWINDOW> shell;
    SaveListener page;
    SaveListener start;
    QString goal;
    QString indicator;
};

TEST_F(RefusedSave, NothingOfTheSaveReachesTheNextCommit)
{
    // Each case names the table its dialog writes and a save that returns true when the dialog
    // survived the refused commit.
    const struct {
        const char* table;
        std::function<bool()> save;   // true when the dialog is still open
    } cases[] = {
        {"PR_CIEL",
         [] {
             // A null editor returns false, which fails the expectation below instead of crashing
             // the test.
             QPointer<pr::goals::W_CIEL_DIALOG> d = pr::goals::W_CIEL_DIALOG::open(QString(), QStringLiteral("NOVY"));
             if (!d)
                 return false;
             d->SKR_POPIS(QStringLiteral("Nový cieľ"));
             d->ZAPIS();
             // A closed editor is removed by a deferred delete, so posted deletions must be
             // processed before the QPointer can tell whether the editor closed.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             const bool open = !d.isNull();   // a closed editor is deleted
             delete d.data();
             return open;
         }},
        {"PR_UKAZOVATEL",
         [this] {
             pr::goals::W_UKAZOVATEL_DIALOG d(&page, QString(), QStringLiteral("NOVY"));
             d.OC_PR_UKAZOVATEL().ID_CIEL(goal);
             d.show();
             // Open here means ZAPIS reported failure and the modal result never became Accepted.
             return !d.ZAPIS() && d.result() != QDialog::Accepted;
         }},
        {"PR_MONITOR",
         [this] {
             pr::goals::W_MONITOR_DIALOG d(&page, indicator, QStringLiteral("NOVY"));
             d.OC_PR_MONITOR().ID_UKAZOVATEL(indicator);
             d.show();
             return !d.ZAPIS() && d.result() != QDialog::Accepted;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        const qint64 before = rows(table);
        // Only commits that follow changes to this case's table are refused, so the unrelated
        // commit further down can still succeed.
        refuseCommitsAfterChangesTo(table);
        prompts.clear();
        EXPECT_TRUE(c.save()) << "the dialog closed after a refused save";
        EXPECT_FALSE(prompts.shown().isEmpty());
        // A refused save must leave no transaction open; otherwise its statements would ride along
        // with the next commit.
        EXPECT_FALSE(conn->inTransaction());
        commitUnrelatedWork();
        // The row count matches the one taken before the save, so none of the save's statements,
        // including the several three-year goal rows, reached the unrelated commit.
        EXPECT_EQ(rows(table), before);
        // Zero refreshes on the page and zero combined texts on the start window: a refused save
        // notifies neither of them.
        EXPECT_EQ((QList<int>{page.refreshes, start.combinedTexts}), (QList<int>{0, 0}));
    }
}

} // namespace
