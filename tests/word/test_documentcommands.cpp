// Making one document (questions, missing and broken templates), a branch
// run over a subtree with one failing node, and the "Komplet" page's
// buttons driving both.

#include "wordfixture.h"

#include "combined/w_komplet.h"
#include "mainwindow/startwindowharness.h"
#include "platform/office/docxpackage.h"
#include "structure/c_pr_program.h"
#include "word/documentcommand.h"
#include "word/documentframe.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace pr::word;
using pr::ui::IDNO;
using pr::ui::IDYES;

namespace {

class Commands : public WordDb {
protected:
    DocumentOutcome make(DocumentKind kind, const NodeCodes& node, const QString& variant = QStringLiteral("1"))
    {
        selectNode(node.kod1, node.kod2, node.kod3);
        pr::structure::C_PR_PROGRAM model;
        return makeDocument({kind, variant, node, Y}, model);
    }
    // Templates are read from the PR/DOC folder under the fixture's base directory, so tests that
    // delete or rewrite a template change what makeDocument finds there.
    QString templatePath(const QString& name) const { return base + QStringLiteral("/PR/DOC/") + name; }
    // Returns an empty array when the file cannot be opened, so a missing file and an empty file
    // compare the same here.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Commands, AnExistingDocumentIsMadeAgainOnlyWhenTheUserSaysSo)
{
    // output() gives the path the Budget document of node 5.1.0 is expected to take; its folder is
    // created so an older file can be placed beside it.
    const QString path = output(DocumentKind::Budget, {5, 1, 0});
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    // The older file is written under a lower-case name while the prompt names it in upper case,
    // so the test expects the existing document to be found whatever the case of its name.
    QFile old(QFileInfo(path).path() + QStringLiteral("/podprogram_05_01_00.docx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // The queued IDNO is the answer to the "already exists" question, so the run must return Kept
    // and leave the file alone.
    prompts.answer(IDNO);
    EXPECT_EQ(make(DocumentKind::Budget, {5, 1, 0}).state, DocumentOutcome::State::Kept);
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Dokument PODPROGRAM_05_01_00.DOCX už existuje, chcete ho opakovane vytvoriť ?")});
    // The bytes still read "old", showing that a Kept outcome writes nothing.
    EXPECT_EQ(read(old.fileName()), QByteArray("old"));

    // With IDYES the same call rebuilds the document, and the result must be a readable docx
    // package.
    prompts.answer(IDYES);
    const DocumentOutcome made = make(DocumentKind::Budget, {5, 1, 0});
    EXPECT_EQ(made.state, DocumentOutcome::State::Made);
    EXPECT_EQ(made.path, old.fileName());   // replaced under its own spelling
    EXPECT_TRUE(readDocx(made.path).ok);
}

TEST_F(Commands, AMissingOrOldTemplateIsToldAndNothingIsMade)
{
    // Only the .docx template is removed; the message still names it with an upper-case extension.
    QFile::remove(templatePath(QStringLiteral("PRVOK1C.docx")));
    EXPECT_EQ(make(DocumentKind::Drawing, {5, 1, 1}).state, DocumentOutcome::State::Failed);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Súbor %1 neexistuje, operácia bude ukončená.")
                                               .arg(templatePath(QStringLiteral("PRVOK1C.DOCX")))});
    // An empty .DOC file with the same base name is enough for the second attempt to report the
    // old format instead of a missing file.
    QFile doc(templatePath(QStringLiteral("PRVOK1C.DOC")));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    // Clearing here makes the size check below count only the second attempt's box.
    prompts.clear();
    EXPECT_EQ(make(DocumentKind::Drawing, {5, 1, 1}).state, DocumentOutcome::State::Failed);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("starom formáte .DOC")));
    // Neither failure may leave a document at the output path.
    EXPECT_FALSE(QFileInfo::exists(output(DocumentKind::Drawing, {5, 1, 1})));
}

TEST_F(Commands, ATemplateWithoutABookmarkFailsWithOneBoxAndSavesNothing)
{
    pr::office::DocxPackage package;
    ASSERT_TRUE(package.load(templatePath(QStringLiteral("PROGRAM1.docx")), nullptr));
    QByteArray document = package.bytes(QStringLiteral("word/document.xml"));
    // Renaming the bookmark inside document.xml leaves the template otherwise valid, so the
    // failure can only come from the missing komentar_Roz bookmark.
    document.replace("w:name=\"komentar_Roz\"", "w:name=\"iny\"");
    package.setBytes(QStringLiteral("word/document.xml"), document);
    // The changed package overwrites the template in place, so the Budget run for 5.0.0 below
    // reads it.
    ASSERT_TRUE(package.saveAs(templatePath(QStringLiteral("PROGRAM1.docx")), nullptr));

    EXPECT_EQ(make(DocumentKind::Budget, {5, 0, 0}).state, DocumentOutcome::State::Failed);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("PROGRAM1.docx nemá záložku komentar_Roz")));
    EXPECT_FALSE(QFileInfo::exists(output(DocumentKind::Budget, {5, 0, 0})));
}

TEST_F(Commands, ABranchRunMakesEveryNodesDocumentAndNamesTheOneThatFailed)
{
    // Nothing can be written where a folder stands under the document's name.
    ASSERT_TRUE(QDir().mkpath(output(DocumentKind::Budget, {5, 1, 2})));
    // The branch starts at the selected node, so 6.0.0 lies outside it and gets no document.
    selectNode(5, 0, 0);
    const BranchReport report = runBranch(DocumentKind::Budget, QStringLiteral("2"));
    EXPECT_EQ(report.made, 4);
    // Failed nodes are named by their dotted number, so codes 5, 1, 2 appear as "5.1.2".
    EXPECT_EQ(report.failed, QStringList{QStringLiteral("5.1.2")});
    // Every other node of the branch still gets its document after 5.1.2 fails.
    for (const NodeCodes& node : {NodeCodes{5, 0, 0}, NodeCodes{5, 1, 0}, NodeCodes{5, 1, 1}, NodeCodes{5, 2, 0}})
        EXPECT_TRUE(QFileInfo(output(DocumentKind::Budget, node)).isFile()) << node.number().toStdString();
    EXPECT_FALSE(QFileInfo::exists(output(DocumentKind::Budget, {6, 0, 0})));
    // The selection is the one before the run.
    EXPECT_EQ(pr::core::aUserInfo().DEF_KOD1, 5);
    EXPECT_EQ(pr::core::aUserInfo().DEF_KOD2, 0);
    EXPECT_EQ(pr::core::aUserInfo().DEF_KOD3, 0);

    prompts.clear();
    // One box sums up the run: the count made and the numbers of the nodes that failed.
    reportBranch(report);
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Hromadné vytvorenie dokumentov ")});
    EXPECT_EQ(prompts.texts().first(),
              QStringLiteral("Hromadné vytvorenie dokumenty bolo úspešne ukončené.\nVytvorené dokumenty: 4.\n"
                             "Dokumenty uzlov 5.1.2 neboli vytvorené."));
}

TEST_F(Commands, ABranchRunOfAUserSkipsTheNodesTheUserMayNotSee)
{
    auto& u = pr::core::aUserInfo();
    // Without the privilege flag, which nodes are visible depends on the grants given below.
    u.DEF_PRIVILEG = false;
    grant(5, 1, 0, QString());
    // The grant is committed before the run, so the run can see it.
    commit();
    selectNode(5, 1, 0);
    BranchReport report = runBranch(DocumentKind::Drawing, QStringLiteral("1"));
    EXPECT_EQ(report.made, 3);   // 5.1, 5.1.1, 5.1.2
    EXPECT_TRUE(report.notVisible.isEmpty());
    // From the program: the path to the grant is visible, 5.2 is not.
    selectNode(5, 0, 0);
    // One IDNO for each of the three documents that already exist, taken in the order the run
    // asks.
    for (int i = 0; i < 3; ++i)
        prompts.answer(IDNO);   // keep the three documents made above
    report = runBranch(DocumentKind::Drawing, QStringLiteral("1"));
    // Four nodes are visible; three are kept, so the one made is 5.0, which lies on the path to
    // the grant.
    EXPECT_EQ(report.made, 1);
    EXPECT_EQ(report.kept, (QStringList{QStringLiteral("5.1"), QStringLiteral("5.1.1"), QStringLiteral("5.1.2")}));
    EXPECT_EQ(report.notVisible, QStringList{QStringLiteral("5.2")});
}

TEST(BranchReport, ARunThatMadeNothingSaysSo)
{
    pr::ui::ScriptedPromptService prompts;
    BranchReport report;
    // listed marks a branch that was read; with nothing made, the box says so and lists the kept
    // nodes.
    report.listed = true;
    report.kept = QStringList{QStringLiteral("5.1")};
    reportBranch(report);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Nebol vytvorený žiadny dokument.\nDokumenty uzlov 5.1 "
                                                          "zostali bez zmeny.")});
    prompts.clear();
    // A default report has listed unset, and the test expects no box at all.
    reportBranch(BranchReport{});   // the branch could not be read: told already
    EXPECT_TRUE(prompts.shown().isEmpty());
}

class KompletButtons : public Commands {
protected:
    void SetUp() override
    {
        Commands::SetUp();
        // The factory builds only the W_KOMPLET page and wires it to runDocumentCommand; for any
        // other page class it returns nullptr.
        harness.open([](const QString& pageClass, pr::mainwindow::STARTWINDOW* start) -> QWidget* {
            if (pageClass != QLatin1String("W_KOMPLET"))
                return nullptr;
            auto* page = new pr::combined::W_KOMPLET(start);
            page->setDocumentCommand(&runDocumentCommand);
            return page;
        });
        // A QPointer becomes null if the page is deleted, and the assert stops setup when the page
        // was not made.
        page = qobject_cast<pr::combined::W_KOMPLET*>(harness.start->page(QStringLiteral("W_KOMPLET")));
        ASSERT_TRUE(page);
    }
    void TearDown() override
    {
        // The shell is reset first, so the window and its page are gone before Commands::TearDown
        // runs.
        harness.shell.reset();
        Commands::TearDown();
    }
    void click(const char* name)
    {
        QTest::mouseClick(page->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }

    StartWindowHarness harness;
    QPointer<pr::combined::W_KOMPLET> page;
};

TEST_F(KompletButtons, ANodesDocumentOpensAndTheBranchAsksFirst)
{
    // The node is chosen by its padded code text, as the start window lists it.
    harness.select(QStringLiteral("  5  1  0"));
    prompts.clear();
    click("BTN_NAPLN_WORD_ZALOZKY_CERPANIE");
    const QString drawing = output(DocumentKind::Drawing, {5, 1, 0});
    // A single node's Drawing document is opened on the desktop, and no question is asked.
    EXPECT_EQ(desktop.opened(), QStringList{drawing});
    EXPECT_FALSE(page->OWORD().has_value());
    EXPECT_TRUE(prompts.shown().isEmpty());

    // Checking CKB_SPOLU turns the next Budget click into a branch run that asks before it starts.
    QTest::mouseClick(page->findChild<QCheckBox*>(QStringLiteral("CKB_SPOLU")), Qt::LeftButton);
    prompts.clear();
    prompts.answer(IDNO);
    click("BTN_NAPLN_WORD_ZALOZKY1");
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Hromadné Vytvorenie dokumentu")});
    // With IDNO to the first question, the branch run never starts and no Budget document is made.
    EXPECT_FALSE(QFileInfo::exists(output(DocumentKind::Budget, {5, 1, 0})));

    prompts.clear();
    prompts.answer(IDYES);
    click("BTN_NAPLN_WORD_ZALOZKY1");
    // With IDYES, the run from 5.1.0 makes documents for 5.1.0 and both of its children.
    for (const NodeCodes& node : {NodeCodes{5, 1, 0}, NodeCodes{5, 1, 1}, NodeCodes{5, 1, 2}})
        EXPECT_TRUE(QFileInfo(output(DocumentKind::Budget, node)).isFile()) << node.number().toStdString();
    EXPECT_EQ(prompts.captions().last(), QStringLiteral("Hromadné vytvorenie dokumentov "));
    // Only the Drawing document opened earlier appears in the opened list.
    EXPECT_EQ(desktop.opened().size(), 1);   // a branch run opens nothing
    // After the run the selection is back at 5.1.
    EXPECT_EQ(pr::core::aUserInfo().DEF_KOD2, 1);
}

} // namespace
