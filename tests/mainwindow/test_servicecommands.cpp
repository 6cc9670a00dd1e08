/*
 * Tests the main window's service commands against a test database that holds one program and one
 * subprogram in year Y, with message-box answers scripted in advance. The year copy, data
 * snapshot, structure renumbering and structure lock are each judged by the captions and texts of
 * the boxes shown, in order, by the rows left in the tables and by whether the refresh callback
 * ran. The manual command runs without a database, against a temporary drive root and a scripted
 * desktop service.
 */
#include "mainwindow/servicecommands.h"

#include "core/db/dbfunctions.h"
#include "platform/text/dates.h"
#include "platform/ui/desktopservice.h"
#include "structure/c_pr_program.h"
#include "structure/structurefixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using pr::core::aUserInfo;
using pr::ui::IDNO;
using pr::ui::IDYES;

namespace {

class ServiceCommands : public NodeModelDb {
protected:
    void SetUp() override
    {
        NodeModelDb::SetUp();
        if (HasFatalFailure())
            return;
        aUserInfo().DEF_PRIVILEG = true;
        // Two nodes in year Y, so a full copy puts 2 rows into Y+1 and a snapshot puts 2 rows into
        // PR_PROGRAM_A.
        addNode(1, 0, 0, Y, QStringLiteral("Správa obce"));
        addNode(1, 1, 0, Y, QStringLiteral("Členstvo"));
        commit();
    }
    // Counts the table's rows for one year through SELECTPOCET.
    int inYear(const QString& table, int year) { return pr::core::SELECTPOCET(table, QStringLiteral("rok=%1").arg(year)); }

    QWidget owner;
};

TEST_F(ServiceCommands, YearCopyAsksTwiceAndCopiesWithoutASnapshotWhenTheArchiveIsDeclined)
{
    int refills = 0;
    // Scripted answers are used in the order the boxes appear: the first confirms the copy, the
    // second declines the snapshot.
    prompts.answer(IDYES); // copy
    prompts.answer(IDNO);  // no snapshot
    pr::mainwindow::copyYear(&owner, QStringLiteral("W_CIEL"), [&] { ++refills; });

    // Three boxes: the copy question, the snapshot question with today's date, and the success
    // notice. With the snapshot declined, PR_PROGRAM_A stays empty and the refresh runs once.
    ASSERT_EQ(prompts.shown().size(), 3) << prompts.texts().join('\n').toStdString();
    EXPECT_EQ(prompts.shown()[0].caption, QStringLiteral("Kópia rozpočtu "));
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Skutočne chcete vytvoriť kópiu rozpočtu do nasledujúceho roka ?"));
    EXPECT_EQ(prompts.shown()[1].caption, QStringLiteral("Archivácia údajov "));
    EXPECT_EQ(prompts.shown()[1].text, QStringLiteral("Skutočne chcete vytvoriť kópiu údajov k dátumu ")
                                           + pr::text::formatDate(QDate::currentDate()) + QStringLiteral(" ?"));
    EXPECT_EQ(prompts.shown()[2].text, QStringLiteral("kópia rozpočtu do nasledujúceho roka bola úspešne vytvorená."));
    EXPECT_EQ(inYear(QStringLiteral("PR_PROGRAM"), Y + 1), 2);
    EXPECT_EQ(rows(QStringLiteral("PR_PROGRAM_A")), 0);
    EXPECT_EQ(refills, 1);
}

TEST_F(ServiceCommands, YearCopyStopsWhenTheSnapshotFails)
{
    // Without this archive table the snapshot fails, the copy is abandoned, nothing reaches Y+1
    // and the refresh never runs.
    exec(QStringLiteral("drop table PR_MONITOR_A"));
    commit();
    int refills = 0;
    prompts.answer(IDYES);
    prompts.answer(IDYES);
    pr::mainwindow::copyYear(&owner, QStringLiteral("W_KOMPLET"), [&] { ++refills; });

    EXPECT_EQ(prompts.texts().last(), QStringLiteral("kópia údajov nebola úspešne vytvorená, kópia rozpočtu do "
                                                     "nasledujúceho roka bude prerušná."));
    EXPECT_EQ(inYear(QStringLiteral("PR_PROGRAM"), Y + 1), 0);
    EXPECT_EQ(refills, 0);
}

TEST_F(ServiceCommands, YearCopyOnTheBudgetTabCopiesBudgetLinesInsteadOfAskingAboutTheStructure)
{
    // With this setting the budget page copies budget lines, so the structure question never
    // appears and PR_PROGRAM gets no Y+1 rows.
    aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP2004");
    pr::mainwindow::copyYear(&owner, QStringLiteral("W_ROZPOCET"), {});
    EXPECT_FALSE(prompts.texts().contains(
        QStringLiteral("Skutočne chcete vytvoriť kópiu rozpočtu do nasledujúceho roka ?")));
    EXPECT_EQ(inYear(QStringLiteral("PR_PROGRAM"), Y + 1), 0);
}

TEST_F(ServiceCommands, ArchiveDeclinedIsNoFailure)
{
    // With no answer scripted the snapshot is not made, yet the call still returns true, while a
    // yes writes both nodes to the archive.
    EXPECT_TRUE(pr::mainwindow::archiveWithQuestion(&owner));
    EXPECT_EQ(rows(QStringLiteral("PR_PROGRAM_A")), 0);
    prompts.answer(IDYES);
    EXPECT_TRUE(pr::mainwindow::archiveWithQuestion(&owner));
    EXPECT_EQ(rows(QStringLiteral("PR_PROGRAM_A")), 2);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("kópia údajov bola úspešne vytvorená."));
}

TEST_F(ServiceCommands, RenumberingNeedsBothAnswersAndReportsItsOutcome)
{
    prompts.answer(IDYES);
    prompts.answer(IDNO);
    // A no to the second question stops renumbering before any backup is written.
    EXPECT_FALSE(pr::mainwindow::renumberStructure(&owner));
    EXPECT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(rows(QStringLiteral("PR_PROGRAM_A")), 0);

    // The daily backups carry the user's name in theirs.
    aUserInfo().DEF_UZIVATEL = QStringLiteral("jkovac");
    // Starts a fresh record of boxes for the second run.
    prompts.clear();
    prompts.answer(IDYES);
    prompts.answer(IDYES);
    EXPECT_TRUE(pr::mainwindow::renumberStructure(&owner)) << prompts.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(prompts.captions().first(), QStringLiteral("Prečíslovanie programovej štruktúty "));
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Prečíslovanie programovej štruktúty bolo úspešne vykonané. "
                                                     "Program bude automaticky ukončený."));
    // A completed renumbering leaves a backup of both nodes in the archive table.
    EXPECT_EQ(rows(QStringLiteral("PR_PROGRAM_A")), 2);
}

TEST_F(ServiceCommands, StructureLockIsReadBackAndTheCaptionRefreshedBeforeTheLastBox)
{
    pr::structure::C_PR_PROGRAM model;
    qsizetype boxesAtCaption = -1;
    prompts.answer(IDYES);
    prompts.answer(IDYES);
    // The callback records how many boxes were shown when the caption is refreshed; 2 proves it
    // runs after the questions and before the closing notice.
    pr::mainwindow::switchStructureLock(&owner, model, true, [&] { boxesAtCaption = prompts.shown().size(); });
    EXPECT_TRUE(aUserInfo().DEF_BLOKUJ_STROM);
    EXPECT_EQ(boxesAtCaption, 2);
    EXPECT_EQ(prompts.shown()[1].text, QStringLiteral("Skutočne chcete zakazať prácu s programovou štruktúrou ?"));
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Práca s programovou štruktúrou bola zakázaná."));

    // Declined: nothing written, nothing refreshed.
    prompts.clear();
    boxesAtCaption = -1;
    prompts.answer(IDNO);
    pr::mainwindow::switchStructureLock(&owner, model, false, [&] { boxesAtCaption = 0; });
    EXPECT_TRUE(aUserInfo().DEF_BLOKUJ_STROM);
    EXPECT_EQ(boxesAtCaption, -1);
    // The lock is read back from the database parameter, which still holds A after the decline.
    EXPECT_EQ(pr::core::SELECTPARAMVEX(QStringLiteral("BLOKUJ_STROM")), QStringLiteral("A"));
}

// Redirects PR_DRIVE_ROOT to a temporary directory and resets the user info on both sides. The
// Windows path of the manual resolves under that root, as the lowercase c/belvan/pr/doc created
// below shows.
class Manual : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        savedRoot = qgetenv("PR_DRIVE_ROOT");
        qputenv("PR_DRIVE_ROOT", root.path().toUtf8());
        pr::core::aUserInfo() = {};
    }
    void TearDown() override
    {
        qputenv("PR_DRIVE_ROOT", savedRoot);
        pr::core::aUserInfo() = {};
    }
    QTemporaryDir root;
    QByteArray savedRoot;
    pr::ui::ScriptedPromptService prompts;
    pr::ui::ScriptedDesktopService desktop;
    QWidget owner;
};

TEST_F(Manual, OpensEachTimeAndReportsWhatIsMissing)
{
    // The file does not exist yet, so the desktop is never asked and a single box names the
    // missing path.
    pr::mainwindow::showManual(&owner);
    EXPECT_TRUE(desktop.opened().isEmpty());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].caption, QStringLiteral("Otvorenie príručky"));
    EXPECT_EQ(prompts.shown()[0].text,
              QStringLiteral("Súbor C:\\BELVAN\\PR\\DOC\\Prirucka.doc neexistuje, operácia bude ukončená."));

    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("c/belvan/pr/doc")));
    QFile manual(root.filePath(QStringLiteral("c/belvan/pr/doc/Prirucka.doc")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    prompts.clear();
    pr::mainwindow::showManual(&owner);
    // Two calls open the file twice; each call opens it again.
    pr::mainwindow::showManual(&owner);
    EXPECT_EQ(desktop.opened().size(), 2);
    EXPECT_TRUE(prompts.shown().isEmpty());

    // When the desktop reports failure, exactly one box appears with the shared not-opened text
    // for the manual's path.
    desktop.answer(false);
    pr::mainwindow::showManual(&owner);
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Start MS-Word")});
    EXPECT_EQ(prompts.texts(), QStringList{pr::ui::notOpenedText(manual.fileName())});
}

} // namespace
