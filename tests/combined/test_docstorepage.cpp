// The document page's operations on a real folder tree: what each does to
// the files, what it asks and tells, and how it fails.

#include "docstorefixture.h"

#include "combined/docstoredialog.h"
#include "platform/grid/grid.h"
#include "support/dialogdriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace pr::combined;
using pr::ui::IDNO;
using pr::ui::IDYES;

namespace {

// The page works on the fixture's working, final and archive folders; its grids count rows from
// one, as the selections below show.
class DocStorePage : public DocStore {
protected:
    void fill()
    {
        // Filling reads the folders again. Its prompts are cleared so each test counts only the
        // boxes its own steps raise.
        page.NAPLNBBROWSER();
        prompts.clear();
    }
    // The first row moves the grid to it, and each further row is added to the selection, the way
    // a user picks several documents.
    void select(pr::grid::Grid* grid, std::initializer_list<int> rows)
    {
        bool first = true;
        for (int row : rows) {
            if (first)
                grid->GOTO(row);
            else
                grid->selectAlso(row);
            first = false;
        }
    }
    // Buttons are found by object name, so a name that matches no button gives null.
    QPushButton* button(const char* name) { return page.findChild<QPushButton*>(QLatin1String(name)); }

    // Renames the working list's first document through the dialog, the
    // name typed as the user would; whether the dialog came.
    bool renameFirstWorkingTo(const QString& typed)
    {
        fill();
        select(page.BBROWSER1(), {1});
        // The queued Yes answers the page's confirmation box.
        prompts.answer(IDYES);
        // Once the rename dialog shows, the callback types the name key by key and presses OK;
        // acted tells whether the dialog ever showed.
        WhenDialogShows<W_DIALOG> act([&](W_DIALOG& dialog) {
            auto* edit = control<QLineEdit>(dialog, "NAZOV");
            edit->clear();
            typeInto(edit, typed);
            control<QPushButton>(dialog, "BTN_OK")->click();
        });
        page.BTN_PREMENOVAT_PRACOVNY();
        return act.acted();
    }

    W_DOKUMENT page;
};

TEST_F(DocStorePage, ListsTheProgramsThreeFoldersWithTheirColours)
{
    put(working, QStringLiteral("PRVOK_07_01_02.docx"));
    put(working, QStringLiteral("PROGRAM_07_00_00.docx"));
    put(working, QStringLiteral("PODPROGRAM_07_01_00.docx"));
    put(finals, QStringLiteral("SpojenyDokument_admin.DOCX"));
    put(archive, QStringLiteral("Iné.docx"));
    pr::core::aUserInfo().DEF_KOD2 = 1;   // a subprogram shows its program's folder
    fill();
    // Working documents come in code order, not in the order they were written.
    EXPECT_EQ(names(page.aPracovnyKatalog()),
              (QStringList{QStringLiteral("PROGRAM_07_00_00.docx"), QStringLiteral("PODPROGRAM_07_01_00.docx"),
                           QStringLiteral("PRVOK_07_01_02.docx")}));
    EXPECT_EQ(page.BBROWSERF()->rowCount(), 1);
    // The final and archive folders each list their one document.
    EXPECT_EQ(page.BBROWSERA()->rowCount(), 1);
    const auto background = [](pr::grid::Grid* g, int row) {
        return g->model()->data(g->model()->index(row, 0), Qt::BackgroundRole).value<QBrush>().color();
    };
    // Working rows are coloured by kind, so program, subprogram and element each get their own
    // colour. The merged document in the final folder gets another colour, which archive rows do
    // not share.
    EXPECT_EQ(background(page.BBROWSER1(), 0), QColor(255, 251, 151));
    EXPECT_EQ(background(page.BBROWSER1(), 1), QColor(202, 255, 202));
    EXPECT_EQ(background(page.BBROWSER1(), 2), QColor(227, 239, 255));
    EXPECT_EQ(background(page.BBROWSERF(), 0), QColor(255, 200, 200));
    EXPECT_NE(background(page.BBROWSERA(), 0), QColor(255, 200, 200));

    pr::core::aUserInfo().DEF_AKT_ROK = 2025;   // another year: its own, empty folders
    fill();
    EXPECT_EQ(page.BBROWSER1()->rowCount(), 0);
    // Opening with an empty list tells the user that no row is selected.
    page.BTN_OTVOR_PRACOVNY();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Žiadny riadok nebol označený")});
}

TEST_F(DocStorePage, OpensTheSelectedDocumentAndTellsAMissingOne)
{
    const QString file = put(finals, QStringLiteral("PROGRAM_07_00_00.docx"));
    fill();
    select(page.BBROWSERF(), {1});
    // A double click on the final grid opens the selected document through the desktop.
    page.CELLDOUBLECLICK(QStringLiteral("bBrowserF"));
    EXPECT_EQ(desktop.opened(), QStringList{file});
    QFile::remove(file);
    // Once the file is gone, opening shows one box with its full path and leaves OWORD empty.
    page.BTN_OTVOR_FIN();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.texts().first(), QStringLiteral("Súbor %1 neexistuje, operácia bude ukončená.").arg(file));
    EXPECT_FALSE(page.OWORD().has_value());
}

TEST_F(DocStorePage, DeletesAfterTheQuestionAndTellsAFailure)
{
    const QString kept = put(working, QStringLiteral("PROGRAM_07_00_00.docx"));
    const QString gone = put(archive, QStringLiteral("PRVOK_07_01_01.docx"));
    fill();
    select(page.BBROWSER1(), {1});
    // No keeps the file, and the call returns false.
    prompts.answer(IDNO);
    EXPECT_FALSE(page.BTN_ZRUSIT_PRACOVNY());
    EXPECT_TRUE(exists(kept));

    select(page.BBROWSERA(), {1});
    prompts.answer(IDYES);
    // Yes deletes the file, the archive list is read again and the success is told.
    EXPECT_TRUE(page.BTN_ZRUSIT_ARCH());
    EXPECT_FALSE(exists(gone));
    EXPECT_EQ(page.BBROWSERA()->rowCount(), 0);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Dokument PRVOK_07_01_01.docx bol úspešne vymazaný."));

    // With removal refused for this name, the call returns false, tells the failure and the file
    // stays.
    FailingFiles files;
    files.refuseRemove.insert(QStringLiteral("PROGRAM_07_00_00.docx"));
    prompts.clear();
    select(page.BBROWSER1(), {1});
    prompts.answer(IDYES);
    EXPECT_FALSE(page.BTN_ZRUSIT_PRACOVNY());
    EXPECT_EQ(prompts.texts().last(),
              QStringLiteral("Dokument PROGRAM_07_00_00.docx nie je možné vymazať, operácia bude ukončená."));
    EXPECT_TRUE(exists(kept));
}

TEST_F(DocStorePage, MovesOneOrSeveralWorkingDocumentsIntoTheFinalFolder)
{
    for (const char* name : {"PROGRAM_07_00_00.docx", "PODPROGRAM_07_01_00.docx", "PRVOK_07_01_01.docx"})
        put(working, QString::fromLatin1(name));
    fill();
    select(page.BBROWSER1(), {1});
    prompts.answer(IDYES);
    page.BTN_PRESUN_FIN__PRACOVNY();
    // A single selected row moves under one caption; several rows move under another.
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Presun dokumentu")});
    EXPECT_TRUE(exists(finals + QStringLiteral("PROGRAM_07_00_00.docx")));
    EXPECT_FALSE(exists(working + QStringLiteral("PROGRAM_07_00_00.docx")));

    prompts.clear();
    // After the first move, the remaining two documents are rows 1 and 2.
    select(page.BBROWSER1(), {1, 2});
    prompts.answer(IDYES);
    page.BTN_PRESUN_FIN__PRACOVNY();
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Hromadný presun dokumentu")});
    EXPECT_EQ(names(page.aFinKatalog()),
              (QStringList{QStringLiteral("PROGRAM_07_00_00.docx"), QStringLiteral("PODPROGRAM_07_01_00.docx"),
                           QStringLiteral("PRVOK_07_01_01.docx")}));
    EXPECT_TRUE(page.aPracovnyKatalog().isEmpty());
}

TEST_F(DocStorePage, AMoveAsksBeforeReplacingAndReportsAnEraseThatFailed)
{
    put(working, QStringLiteral("PROGRAM_07_00_00.docx"), "new");
    // The final folder holds the same name in another letter case, which counts as the same
    // document.
    put(finals, QStringLiteral("program_07_00_00.DOCX"), "old");
    fill();
    select(page.BBROWSER1(), {1});
    prompts.answer(IDYES);   // move it
    // The second answer refuses the replacement, so the working file stays where it was.
    prompts.answer(IDNO);    // but keep the final one
    page.BTN_PRESUN_FIN__PRACOVNY();
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral("program_07_00_00.DOCX už existuje")));
    EXPECT_TRUE(exists(working + QStringLiteral("PROGRAM_07_00_00.docx")));

    FailingFiles files;
    // Here the replacement is accepted but the working file cannot be removed. The final copy
    // holds the new content, and the last box tells the user that the working file could not be
    // erased.
    files.refuseRemove.insert(QStringLiteral("PROGRAM_07_00_00.docx"));
    prompts.clear();
    select(page.BBROWSER1(), {1});
    prompts.answer(IDYES);
    // The two Yes answers confirm the move and then the replacement.
    prompts.answer(IDYES);
    page.BTN_PRESUN_FIN__PRACOVNY();
    QFile replaced(finals + QStringLiteral("program_07_00_00.DOCX"));
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(replaced.readAll(), QByteArray("new"));
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral("ho nie je možné vymazať")));
    // Both folders show it: the lists were read again.
    EXPECT_EQ(page.aPracovnyKatalog().size(), 1);
    EXPECT_EQ(page.aFinKatalog().size(), 1);

    // With copying refused as well, the move fails and the box says the document cannot be moved.
    files.refuseCopy.insert(QStringLiteral("PROGRAM_07_00_00.docx"));
    prompts.clear();
    select(page.BBROWSER1(), {1});
    prompts.answer(IDYES);
    prompts.answer(IDYES);
    page.BTN_PRESUN_FIN__PRACOVNY();
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral("nie je možné presunúť")));
}

TEST_F(DocStorePage, CopiesAFinalDocumentIntoTheArchiveAndKeepsIt)
{
    const QString file = put(finals, QStringLiteral("PROGRAM_07_00_00.docx"));
    fill();
    select(page.BBROWSERF(), {1});
    prompts.answer(IDYES);
    page.BTN_PRESUN_ARCH();
    // Copying to the archive keeps the final document in place.
    EXPECT_TRUE(exists(file));
    EXPECT_TRUE(exists(archive + QStringLiteral("PROGRAM_07_00_00.docx")));
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Dokument PROGRAM_07_00_00.docx bol úspešne presunutý."));
    // Again: the archive copy is replaced only when the user says so.
    prompts.clear();
    select(page.BBROWSERF(), {1});
    prompts.answer(IDYES);
    // Yes answers the copy and No answers replacing the archive copy, so exactly two boxes appear.
    prompts.answer(IDNO);
    page.BTN_PRESUN_ARCH();
    EXPECT_EQ(prompts.shown().size(), 2);
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral("už existuje v archíve")));
}

TEST_F(DocStorePage, RenamesThroughTheDialogKeepingTheExtension)
{
    put(working, QStringLiteral("PROGRAM_07_00_00.DOCX"));
    put(working, QStringLiteral("Obsadené.docx"));
    fill();
    select(page.BBROWSER1(), {1});
    prompts.answer(IDYES);
    QString shown;
    // The dialog first gets a name that is taken in another letter case. That name must be
    // refused, with the dialog kept open and the typed text in place. Then it gets a free name.
    WhenDialogShows<W_DIALOG> act([&](W_DIALOG& dialog) {
        shown = dialog.NAZOV();
        auto* edit = control<QLineEdit>(dialog, "NAZOV");
        edit->clear();
        typeInto(edit, QStringLiteral("obsadené"));   // taken, in another letter case
        control<QPushButton>(dialog, "BTN_OK")->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.NAZOV(), QStringLiteral("obsadené"));
        edit->clear();
        typeInto(edit, QStringLiteral("Rozpočet 2024"));
        control<QPushButton>(dialog, "BTN_OK")->click();
    });
    page.BTN_PREMENOVAT_PRACOVNY();
    EXPECT_TRUE(act.acted());
    // The dialog offers the stem without its extension.
    EXPECT_EQ(shown, QStringLiteral("PROGRAM_07_00_00"));
    EXPECT_TRUE(prompts.texts().contains(QStringLiteral("Dokument Obsadené.docx už existuje, zvoľte iný názov.")));
    // The new name receives the document's own extension in its original case.
    EXPECT_TRUE(exists(working + QStringLiteral("Rozpočet 2024.DOCX")));
    EXPECT_TRUE(names(page.aPracovnyKatalog()).contains(QStringLiteral("Rozpočet 2024.DOCX")));
}

TEST_F(DocStorePage, ATypedTrailingDotDoesNotDoubleTheExtensionDot)
{
    put(working, QStringLiteral("PROGRAM_07_00_00.DOCX"));
    EXPECT_TRUE(renameFirstWorkingTo(QStringLiteral("Rozpocet.")));
    EXPECT_EQ(names(page.aPracovnyKatalog()), QStringList{QStringLiteral("Rozpocet.DOCX")});
}

TEST_F(DocStorePage, ATypedExtensionOfTheDocumentsKindIsKeptOnce)
{
    const struct {
        const char* typed;
        const char* file;
    } cases[] = {
        {"Test.docx", "Test.docx"},
        {"Test.DOCX", "Test.DOCX"},
        {"Test.doc", "Test.doc.DOCX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The working folder is emptied before each case, so the one document is always row 1.
        for (const QString& name : QDir(working).entryList(QDir::Files))
            QFile::remove(working + name);
        put(working, QStringLiteral("PROGRAM_07_00_00.DOCX"));
        EXPECT_TRUE(renameFirstWorkingTo(QString::fromUtf8(c.typed)));
        EXPECT_EQ(names(page.aPracovnyKatalog()), QStringList{QString::fromUtf8(c.file)});
    }
}

TEST_F(DocStorePage, ARefusedNameKeepsTheDialogOpenAndTheFileAsItWas)
{
    const QString file = put(working, QStringLiteral("a.docx"));
    // A slash, dot-dot, a device name and an empty name are each refused by the dialog's OK alone,
    // without the page.
    for (const QString& typed : {QStringLiteral("x/y"), QStringLiteral(".."), QStringLiteral("CON"), QString()}) {
        prompts.clear();
        W_DIALOG dialog(&page);
        dialog.NAZOV(typed);
        dialog.SSTARYNAZOV(QStringLiteral("a.docx"));
        dialog.SCESTA(working);
        dialog.SPRIPONA(QStringLiteral(".docx"));
        dialog.BTN_OK();
        // The dialog's result stays Rejected, one box explains why, and the file is untouched.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << typed.toStdString();
        EXPECT_EQ(prompts.shown().size(), 1) << typed.toStdString();
        EXPECT_TRUE(exists(file));
    }
}

// A document that is the program's own database under another name (a hard
// link, a link) is neither moved, nor renamed, nor deleted: one box says why.
TEST_F(DocStorePage, TheDatabaseUnderADocumentsNameIsLeftAlone)
{
    const QString database = dir.filePath(QStringLiteral("SQL_PR.sqlite"));
    // A hard link and a symbolic link give the database two document names in the working folder.
    ASSERT_EQ(::link(QFile::encodeName(database).constData(),
                     QFile::encodeName(working + QStringLiteral("PROGRAM_07_00_00.docx")).constData()),
              0);
    ASSERT_EQ(::symlink(QFile::encodeName(database).constData(),
                        QFile::encodeName(working + QStringLiteral("PRVOK_07_01_01.docx")).constData()),
              0);
    const auto refusal = [](const QString& path) {
        return QStringLiteral("Súbor %1 patrí otvorenej databáze. Program ho neprepíše.").arg(path);
    };
    fill();
    for (const char* name : {"PROGRAM_07_00_00.docx", "PRVOK_07_01_01.docx"}) {
        SCOPED_TRACE(name);
        const QString path = working + QString::fromLatin1(name);
        // The grid row is the list position plus one, since rows count from one.
        const int row = int(names(page.aPracovnyKatalog()).indexOf(QString::fromLatin1(name))) + 1;
        ASSERT_GT(row, 0);

        prompts.clear();
        select(page.BBROWSER1(), {row});
        prompts.answer(IDYES);
        page.BTN_PRESUN_FIN__PRACOVNY();
        // A move is refused with the box saying the program will not open the file, and nothing
        // reaches the final folder.
        EXPECT_EQ(prompts.texts().last(),
                  QStringLiteral("Súbor %1 patrí otvorenej databáze. Program ho neotvorí.").arg(path));
        EXPECT_FALSE(exists(finals + QString::fromLatin1(name)));

        prompts.clear();
        select(page.BBROWSER1(), {row});
        prompts.answer(IDYES);
        // Deleting is refused with the box saying the program will not overwrite the file.
        EXPECT_FALSE(page.BTN_ZRUSIT_PRACOVNY());
        EXPECT_EQ(prompts.texts().last(), refusal(path));
        EXPECT_TRUE(QFileInfo(path).exists());

        prompts.clear();
        // Renaming through the dialog directly meets the same refusal.
        W_DIALOG dialog(&page);
        dialog.NAZOV(QStringLiteral("iny"));
        dialog.SSTARYNAZOV(QString::fromLatin1(name));
        dialog.SCESTA(working);
        dialog.SPRIPONA(QStringLiteral(".docx"));
        dialog.BTN_OK();
        EXPECT_EQ(prompts.texts(), QStringList{refusal(path)});
        EXPECT_TRUE(QFileInfo(path).exists());
    }
    // The database itself is as it was and still answers.
    exec(QStringLiteral("UPDATE PR_PROGRAM SET POPIS=POPIS"));
    commit();
    EXPECT_TRUE(conn->execute(QStringLiteral("PRAGMA integrity_check")).ok);
}

TEST_F(DocStorePage, AnOrdinaryUserGetsOnlyTheWorkingListAndOpenWithoutSightOfTheWholeProgram)
{
    auto& info = pr::core::aUserInfo();
    info.DEF_PRIVILEG = false;
    info.DEF_UZIVATEL = QStringLiteral("jkováč");   // the user of the grants
    addNode(7, 0, 0, Y);
    addNode(7, 1, 0, Y);
    addNode(7, 2, 0, Y);
    grant(7, 0, 0, QString());
    commit();
    put(finals, QStringLiteral("PROGRAM_07_00_00.docx"));
    fill();
    // With the program granted, the user may delete working documents. The user may neither move
    // them to the final folder nor open final ones, and a double click on a final row opens
    // nothing.
    EXPECT_TRUE(button("BTN_ZRUSIT_PRACOVNY")->isEnabled());
    EXPECT_FALSE(button("BTN_PRESUN_FIN__PRACOVNY")->isEnabled());
    EXPECT_FALSE(button("BTN_OTVOR_FIN")->isEnabled());
    select(page.BBROWSERF(), {1});
    page.CELLDOUBLECLICK(QStringLiteral("bBrowserF"));
    EXPECT_TRUE(desktop.opened().isEmpty());

    // A grant of one subprogram alone: the other's documents are out of reach.
    exec(QStringLiteral("DELETE FROM PR_PRISTUP"));
    grant(7, 1, 0, QString());
    commit();
    fill();
    // Opening stays on while deleting and renaming are off.
    EXPECT_TRUE(button("BTN_OTVOR_PRACOVNY")->isEnabled());
    EXPECT_FALSE(button("BTN_ZRUSIT_PRACOVNY")->isEnabled());
    EXPECT_FALSE(button("BTN_PREMENOVAT_PRACOVNY")->isEnabled());

    // Both subprograms granted, the program only their path: every node is
    // in sight, but the program's folder is not the user's to change.
    grant(7, 2, 0, QString());
    commit();
    fill();
    EXPECT_TRUE(button("BTN_OTVOR_PRACOVNY")->isEnabled());
    EXPECT_FALSE(button("BTN_ZRUSIT_PRACOVNY")->isEnabled());
}

TEST_F(DocStorePage, AGrantWithdrawnAfterTheFillStopsAChangeOfFiles)
{
    auto& info = pr::core::aUserInfo();
    info.DEF_PRIVILEG = false;
    info.DEF_UZIVATEL = QStringLiteral("jkováč");
    addNode(7, 0, 0, Y);
    grant(7, 0, 0, QString());
    commit();
    put(working, QStringLiteral("PROGRAM_07_00_00.docx"));
    fill();
    ASSERT_TRUE(button("BTN_ZRUSIT_PRACOVNY")->isEnabled());

    // The grant is withdrawn after the buttons were enabled. The delete checks access again, shows
    // one box captioned Prístup, returns false and keeps the file.
    exec(QStringLiteral("DELETE FROM PR_PRISTUP"));
    commit();
    select(page.BBROWSER1(), {1});
    prompts.clear();
    EXPECT_FALSE(page.BTN_ZRUSIT_PRACOVNY());
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Prístup")});
    EXPECT_TRUE(exists(working + QStringLiteral("PROGRAM_07_00_00.docx")));
}

} // namespace
