// The "Komplet" page inside the real start window: what it shows as the
// user selects nodes and ticks "Komplet", its exports and their opening,
// the font commands and the document buttons under the rights.

#include "combinedfixture.h"

#include "combined/w_komplet.h"
#include "core/messages/runword.h"
#include "mainwindow/startwindowharness.h"
#include "platform/richtext/plaintext.h"
#include "platform/text/cp1250.h"
#include "platform/ui/desktopservice.h"
#include "platform/ui/richeditor.h"

#include <QCheckBox>
#include <QMenu>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>

using namespace pr::combined;
using pr::core::aUserInfo;
using pr::mainwindow::STARTWINDOW;

namespace {

// Fixture that builds the budget and text towns and opens the real start window through a harness,
// keeping a guarded pointer to the Komplet page and a scripted desktop service that records each
// file it is asked to open.
class KompletPage : public CombinedDb {
protected:
    void SetUp() override
    {
        CombinedDb::SetUp();
        buildBudgetTown();
        buildTextTown();
        // No pause before the word processor opens the export.
        pr::core::setWaitFunction([](qint64) {});
        // Exports go under BELVAN/PR/DOC/<program>/<year>; this base folder must exist, or saving
        // fails as the missing-folder test shows.
        QDir().mkpath(dir.filePath(QStringLiteral("BELVAN/PR/DOC")));
    }
    void TearDown() override
    {
        // The start window shell is released before the wait hook is restored and the database
        // fixture is torn down.
        harness.shell.reset();
        pr::core::setWaitFunction({});
        CombinedDb::TearDown();
    }
    void open()
    {
        // Only the W_KOMPLET page class gets a widget; any other class yields null.
        harness.open([](const QString& pageClass, STARTWINDOW* start) -> QWidget* {
            return pageClass == QLatin1String("W_KOMPLET") ? new W_KOMPLET(start) : nullptr;
        });
        page = qobject_cast<W_KOMPLET*>(harness.start->page(QStringLiteral("W_KOMPLET")));
        // page is a QPointer, so it reads null if the window deletes the page; the assertion stops
        // the test when the page was not built.
        ASSERT_TRUE(page);
    }
    QString text() const { return page->RICHEDIT_KOMPLET()->toPlainText(); }
    QPushButton* button(const char* name) { return page->findChild<QPushButton*>(QLatin1String(name)); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    void tickKomplet() { QTest::mouseClick(page->findChild<QCheckBox*>(QStringLiteral("CKB_SPOLU")), Qt::LeftButton); }
    // Enabled states of the four Word document buttons in fixed order: the two budget buttons,
    // then the two drawing buttons.
    QList<bool> documentButtons()
    {
        QList<bool> states;
        for (const char* name : {"BTN_NAPLN_WORD_ZALOZKY", "BTN_NAPLN_WORD_ZALOZKY1", "BTN_NAPLN_WORD_ZALOZKY_CERPANIE",
                                 "BTN_NAPLN_WORD_ZALOZKY_CERPANIE1"})
            states << button(name)->isEnabled();
        return states;
    }
    QString exportPath(const QString& file) const
    {
        // Exports of program 5 in 2024 land in this folder.
        return dir.filePath(QStringLiteral("BELVAN/PR/DOC/5/2024/") + file);
    }

    StartWindowHarness harness;
    QPointer<W_KOMPLET> page;
    pr::ui::ScriptedDesktopService desktop;
};

// Expected results of documentButtons() when all four buttons are on or all are off.
const QList<bool> kEnabled{true, true, true, true};
const QList<bool> kDisabled{false, false, false, false};

TEST_F(KompletPage, ShowsTheOutlineTheNodeAndTheBranchAsTheUserChooses)
{
    open();
    EXPECT_EQ(harness.start->SELECTEDTAB(), QStringLiteral("W_KOMPLET"));
    // With no node selected the page shows an outline of all programs, indented by level, and
    // every document button is off.
    EXPECT_TRUE(text().startsWith(QStringLiteral("\n5- Doprava\n        1- Cesty")));
    EXPECT_EQ(documentButtons(), kDisabled);

    // The harness selects a node by its padded three-code key; the page then shows that program's
    // text with its heading selected.
    harness.select(QStringLiteral("  5  0  0"));
    EXPECT_TRUE(text().startsWith(QStringLiteral("Program 5: Doprava\n\nZámer:")));
    EXPECT_EQ(page->RICHEDIT_KOMPLET()->textCursor().selectedText(), QStringLiteral("Program 5: Doprava"));
    EXPECT_EQ(documentButtons(), kEnabled);

    // Ticking Komplet adds the node's branch, such as element 5.1.2; unticking drops it again.
    tickKomplet();
    EXPECT_TRUE(text().contains(QStringLiteral("Prvok 5.1.2: Zimná údržba")));
    tickKomplet();
    EXPECT_FALSE(text().contains(QStringLiteral("Prvok 5.1.2")));

    // An editor's save refills it whatever tab is current.
    addEntry(QStringLiteral("PR_KOMENTAR"), 5, 0, 0, 2, QStringLiteral("Nový komentár"));
    // Called on the start window rather than on the page, it refills the page's text so the new
    // comment, numbered 2, appears.
    harness.start->NAPLN_RICHEDIT_KOMPLET();
    EXPECT_TRUE(text().contains(QStringLiteral("2. Nový komentár")));
}

TEST_F(KompletPage, SavesTheTextIntoTheNodesFolderAndOpensIt)
{
    open();
    harness.select(QStringLiteral("  5  0  0"));
    // What the user typed goes into the file too.
    QTextCursor end(page->RICHEDIT_KOMPLET()->document());
    end.movePosition(QTextCursor::End);
    // The text is appended at the end of the document, and its ť exercises the letter conversion
    // of both exports.
    end.insertText(QStringLiteral("\nPoznámka ťava"));

    click("RTFSAVE");
    const QString rtf = exportPath(QStringLiteral("Komplet5_0_0.RTF"));
    ASSERT_TRUE(QFileInfo(rtf).isFile());
    EXPECT_EQ(page->CFNAME(), QStringLiteral("Komplet5_0_0.RTF"));
    // The saved RTF is handed to the desktop service to open; OWORD stays empty, so no Word object
    // was used.
    EXPECT_EQ(desktop.opened(), QStringList{rtf});
    EXPECT_FALSE(page->OWORD().has_value());
    // Another program reads the headings bold and the letters right.
    QProcess unrtf;
    // The check runs the external unrtf program, which must be on the path, and allows it ten
    // seconds.
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), rtf});
    ASSERT_TRUE(unrtf.waitForFinished(10000));
    const QString html = QString::fromUtf8(unrtf.readAllStandardOutput());
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Zodpovednos&#357;:<br>\n</b>1. Ing. J&aacute;n"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Koment&aacute;r:<br>\n</b>1. Koment&aacute;r k programu")));
    // unrtf may write ť either as an entity or as the letter itself, so both are accepted.
    EXPECT_TRUE(html.contains(QStringLiteral("&#357;ava")) || html.contains(QStringLiteral("ťava")));

    click("TXTSAVE");
    const QString txt = exportPath(QStringLiteral("Komplet5_0_0.TXT"));
    QFile file(txt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The TXT holds the editor's plain text in Windows-1250 with CRLF line ends, so á is the
    // single byte 0xE1.
    EXPECT_EQ(bytes, pr::text::toCp1250(pr::richtext::plainText(*page->RICHEDIT_KOMPLET()->document())));
    EXPECT_TRUE(bytes.startsWith("Program 5: Doprava\r\n\r\nZ\xe1mer:\r\n"));
    // The TXT is the second file the desktop was asked to open, after the RTF.
    EXPECT_EQ(desktop.opened().value(1), txt);
    EXPECT_TRUE(prompts.shown().isEmpty());

    // The node's branch goes under the node's own name; another node's file stays.
    harness.select(QStringLiteral("  5  1  0"));
    click("TXTSAVE");
    EXPECT_TRUE(QFileInfo(exportPath(QStringLiteral("Komplet5_1_0.TXT"))).isFile());
    // The earlier export of 5.0.0 is unchanged byte for byte after saving 5.1.0.
    QFile again(txt);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), bytes);
}

TEST_F(KompletPage, MissingFilesAndFoldersAreTold)
{
    open();
    harness.select(QStringLiteral("  5  0  0"));
    // Showing files that were never saved gives one "Otvorenie súboru" prompt per click and opens
    // nothing.
    click("ZOBRAZ_TXT");
    click("ZOBRAZ_WORD_RTF");
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.captions(), (QStringList{QStringLiteral("Otvorenie súboru"), QStringLiteral("Otvorenie súboru")}));
    EXPECT_TRUE(prompts.texts().value(0).endsWith(QStringLiteral("Komplet5_0_0.TXT neexistuje, operácia bude ukončená.")));
    EXPECT_TRUE(desktop.opened().isEmpty());

    // A text file that no program on the desktop opens is told, not dropped.
    prompts.clear();
    // The scripted desktop now answers that no program opened the file.
    desktop.setDefaultAnswer(false);
    click("TXTSAVE");
    ASSERT_EQ(prompts.captions(), QStringList{QStringLiteral("Otvorenie súboru")});
    EXPECT_TRUE(prompts.texts().value(0).contains(QStringLiteral("Komplet5_0_0.TXT neotvoril žiadny program")));
    // Answering is restored and the log of openings cleared, so the next check sees only new
    // openings.
    desktop.setDefaultAnswer(true);
    desktop.clear();

    // Without the installation's document folder nothing can be saved.
    prompts.clear();
    // Removing the base folder makes the RTF save fail.
    QDir(dir.filePath(QStringLiteral("BELVAN/PR/DOC"))).removeRecursively();
    click("RTFSAVE");
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Uloženie do súboru")});
    ASSERT_EQ(prompts.texts().size(), 1);
    // The prompt's first line names the file; the lines after it carry the error, which mentions
    // the file again.
    EXPECT_EQ(prompts.texts().first().section(u'\n', 0, 0), QStringLiteral("Súbor Komplet5_0_0.RTF nebol úspešňe uložený"));
    EXPECT_TRUE(prompts.texts().first().section(u'\n', 1).contains(QStringLiteral("Komplet5_0_0.RTF")));
    EXPECT_TRUE(desktop.opened().isEmpty());
}

TEST_F(KompletPage, DocumentButtonsFollowTheRightsAndCallTheWordOutput)
{
    QStringList made;
    open();
    // A recorder stands in for the document command; each click passes the page, the document kind
    // and a variant, and CKB_SPOLU tells whether the node or its branch is meant.
    page->setDocumentCommand([&made](W_KOMPLET& p, W_KOMPLET::Document d, const QString& variant) {
        made << QStringLiteral("%1 %2 %3").arg(d == W_KOMPLET::Document::Budget ? "rozpočet" : "čerpanie", variant,
                                              p.CKB_SPOLU() ? "vetva" : "uzol");
    });
    harness.select(QStringLiteral("  5  1  0"));
    click("BTN_NAPLN_WORD_ZALOZKY");
    click("BTN_NAPLN_WORD_ZALOZKY_CERPANIE1");
    tickKomplet();
    click("BTN_NAPLN_WORD_ZALOZKY1");
    // Buttons without the trailing 1 give variant 1, those with it variant 2; ticking Komplet
    // before the third click makes that one a branch.
    EXPECT_EQ(made, (QStringList{QStringLiteral("rozpočet 1 uzol"), QStringLiteral("čerpanie 2 uzol"),
                                 QStringLiteral("rozpočet 2 vetva")}));
    EXPECT_EQ(documentButtons(), kEnabled);

    // A locked year binds every user but the administrator, whatever refills.
    aUserInfo().DEF_BLOKUJ_KOMPLET = true;
    aUserInfo().DEF_PRIVILEG = false;
    // The non-administrator is granted 5.0.0 and it is committed, so only the lock keeps the
    // buttons off.
    grant(5, 0, 0, QString());
    commit();
    harness.select(QStringLiteral("  5  0  0"));
    EXPECT_EQ(documentButtons(), kDisabled);
    // Ticking twice refills the page twice, and the buttons stay off after each refill.
    tickKomplet();
    tickKomplet();
    EXPECT_EQ(documentButtons(), kDisabled);

    // A read-only user never gets them.
    aUserInfo().DEF_BLOKUJ_KOMPLET = false;
    // Read-only turns the buttons off even on 5.1.0, where they were on before.
    aUserInfo().DEF_READ_ONLY = true;
    harness.select(QStringLiteral("  5  1  0"));
    EXPECT_EQ(documentButtons(), kDisabled);
}

TEST_F(KompletPage, FontOfTheSelectionAndTheSearch)
{
    open();
    harness.select(QStringLiteral("  5  0  0"));
    pr::ui::RichEditor* view = page->RICHEDIT_KOMPLET();

    // The search finds the match regardless of case, as the selected text starts with a capital K,
    // and gives it the requested 12-point underlined font.
    EXPECT_TRUE(page->FIND(true, QStringLiteral("komentár k programu"), 12, QStringLiteral("Tahoma"), true, true));
    EXPECT_EQ(view->textCursor().selectedText(), QStringLiteral("Komentár k programu"));
    EXPECT_EQ(view->textCursor().charFormat().font().pointSize(), 12);
    EXPECT_TRUE(view->textCursor().charFormat().font().underline());

    // A size the rule does not know gives 10 points, plain.
    page->ZMENFONT(9, QStringLiteral("Tahoma"), true, false);
    EXPECT_EQ(view->textCursor().charFormat().font().pointSize(), 10);
    EXPECT_FALSE(view->textCursor().charFormat().font().bold());

    // Nothing found: the status bar says so and the selection stays.
    EXPECT_FALSE(page->FIND(false, QStringLiteral("neexistuje nikde"), 14, QStringLiteral("Tahoma"), true, true));
    EXPECT_EQ(harness.shell->statusBar()->currentMessage(), QStringLiteral("Text not found"));
    EXPECT_EQ(view->textCursor().selectedText(), QStringLiteral("Komentár k programu"));
}

TEST_F(KompletPage, MarginsPrintAndTheContextMenu)
{
    open();
    harness.select(QStringLiteral("  5  0  0"));
    pr::ui::RichEditor* view = page->RICHEDIT_KOMPLET();
    // By default the left margin is 250 twips and the right none; SETMARGINS(5) gives a two-inch
    // and SETMARGINS(3) a seven-inch right margin, at 1440 twips an inch.
    EXPECT_EQ(view->leftMarginTwips(), 250);
    EXPECT_EQ(view->rightMarginTwips(), 0);
    page->SETMARGINS(5);
    EXPECT_EQ(view->rightMarginTwips(), 2 * 1440);
    page->SETMARGINS(3);
    EXPECT_EQ(view->rightMarginTwips(), 7 * 1440);

    // "Tlač textu" prints the whole text through the printer dialog.
    int asked = 0;
    // The hook counts calls and answers false, so the dialog is cancelled and nothing prints; it
    // is cleared right after the click.
    pr::ui::RichEditor::setPrintDialog([&asked](QPrinter*, QWidget*) {
        ++asked;
        return false;
    });
    click("FILEPRINT");
    pr::ui::RichEditor::setPrintDialog({});
    EXPECT_EQ(asked, 1);

    // The page has no line-break removal: its menu item changes nothing.
    const QString before = text();
    // The item is found by its text and triggered only if the menu has it.
    QMenu* menu = view->contextMenu();
    ASSERT_TRUE(menu);
    for (QAction* action : menu->actions())
        if (action->text() == u"Enter - odstránenie")
            action->trigger();
    EXPECT_EQ(text(), before);
}

TEST_F(KompletPage, TheOutlineSavesUnderProgramZero)
{
    open();
    // Saving the outline with no node selected uses program 0 in both the folder and the file
    // name.
    click("RTFSAVE");
    const QString rtf = dir.filePath(QStringLiteral("BELVAN/PR/DOC/0/2024/Komplet0_0_0.RTF"));
    EXPECT_TRUE(QFileInfo(rtf).isFile());
    EXPECT_EQ(desktop.opened(), QStringList{rtf});
    // Without a node the box only changes its mark.
    tickKomplet();
    // The box is checked while the text still starts with the outline.
    EXPECT_TRUE(page->CKB_SPOLU());
    EXPECT_TRUE(text().startsWith(QStringLiteral("\n5- Doprava")));
}

} // namespace
