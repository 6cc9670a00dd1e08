// The goal editor on the real widgets: opening in the shell, the form,
// saving in the node and year it was opened for, refusals that keep the
// input, the rights checked again at saving, and the text commands.

#include "goalsfixture.h"

#include "core/shell/standardpadmenu.h"
#include "core/shell/standardshellwindow.h"
#include "goals/w_ciel_dialog.h"
#include "platform/richtext/rtfreader.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/desktopservice.h"
#include "platform/ui/fieldedit.h"
#include "platform/ui/richeditor.h"
#include "support/dialogdriver.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

using pr::core::aUserInfo;
using pr::goals::W_CIEL_DIALOG;

// What the editor calls after a save: the goals page held in DEF_AKT_OKNO
// and the start window.
class CallRecorder : public QWidget {
    Q_OBJECT
public:
    // Names of the slots reached, in call order. Tests compare the whole list, so a slot called
    // twice or out of order makes them fail.
    QStringList calls;
public Q_SLOTS:
    // The comma expression appends the name and then yields true, so a caller that checks the
    // result sees success.
    bool NAPLNBBROWSER() { return calls << QStringLiteral("NAPLNBBROWSER"), true; }
    void REFRESOKNA() { calls << QStringLiteral("REFRESOKNA"); }
    void NAPLN_RICHEDIT_KOMPLET() { calls << QStringLiteral("NAPLN_RICHEDIT_KOMPLET"); }
};

namespace {

// Fixture that adds nodes 5/0/0 and 5/1/0, selects the second, and installs a shown standard shell
// plus two recorders in aUserInfo as the shell, the current page and the start window, so every
// editor opens against that state.
class GoalEditor : public GoalsDb {
protected:
    void SetUp() override
    {
        GoalsDb::SetUp();
        // A fatal failure in the base setup leaves nothing to add nodes to, so the rest of the
        // setup is skipped.
        if (HasFatalFailure())
            return;
        addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
        addNode(5, 1, 0, Y, QStringLiteral("Cesty"));
        selectNode(5, 1, 0);
        shell = std::make_unique<pr::core::STANDARDSHELLWINDOW>();
        // The editor finds its shell through DEF_SHELL; a test that swaps in a plain widget there
        // gets a top-level editor instead of an MDI subwindow.
        aUserInfo().DEF_SHELL = shell.get();
        aUserInfo().DEF_AKT_OKNO = &page;
        aUserInfo().DEF_STARTWINDOW = &start;
        shell->resize(1000, 800);
        shell->show();
    }
    void TearDown() override
    {
        // The shell goes first, taking any editor still in its area with it, before the base
        // fixture tears down.
        shell.reset();
        GoalsDb::TearDown();
    }

    // Only editors that opened are recorded, held by QPointer so isOpen and the later manual
    // deletes can tell when one has already been destroyed; a null result is not kept.
    W_CIEL_DIALOG* open(const QString& id, const QString& mode)
    {
        W_CIEL_DIALOG* d = W_CIEL_DIALOG::open(id, mode);
        if (d)
            editors << d;
        return d;
    }
    // Still on screen (a closed editor is deleted).
    bool isOpen(W_CIEL_DIALOG* d) const
    {
        // Only editors opened through the fixture are checked. A deleted one has a null QPointer
        // here, so it reports false instead of touching freed memory.
        for (const auto& e : editors)
            if (e == d)
                return e && e->isVisible();
        return false;
    }
    static void save(W_CIEL_DIALOG* d)
    {
        // The click runs the save at once. A successful save schedules deletion, and delivering
        // the posted DeferredDelete events here destroys the editor so isOpen sees it gone
        // immediately.
        QTest::mouseClick(control<QPushButton>(*d, "ZAPIS"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void typeText(W_CIEL_DIALOG* d, const QString& text, bool bold = false)
    {
        pr::ui::RichEditor* e = d->editor();
        // Clearing first replaces the whole text. Inserting through a cursor with an explicit
        // weight makes every character bold or normal, which tests read back at position 2.
        e->clear();
        QTextCharFormat f;
        f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        QTextCursor(e->document()).insertText(text, f);
    }
    QString storedPlain(const QString& id, int year = Y)
    {
        QTextDocument doc;
        QString stored = column(QStringLiteral("PR_CIEL"), QStringLiteral("POPIS"), id, year).toString();
        // Double quotes in the stored column become single quotes before the Latin-1 bytes reach
        // the RTF reader; tests compare only the plain text of the parsed document.
        pr::richtext::readRtf(stored.replace(u'"', u'\'').toLatin1(), &doc);
        return doc.toPlainText();
    }
    qint64 goalsOf(int k1, int k2, int k3, int year)
    {
        // Counts goal rows for one node and year, whatever their IDs.
        return count(QStringLiteral("SELECT count(*) FROM PR_CIEL WHERE KOD1=? AND KOD2=? AND KOD3=? AND ROK=?"),
                     {k1, k2, k3, year});
    }

    std::unique_ptr<pr::core::STANDARDSHELLWINDOW> shell;
    CallRecorder page;
    CallRecorder start;
    QList<QPointer<W_CIEL_DIALOG>> editors;
    // Records the files the editor asks the desktop to open; the export test reads them through
    // opened().
    pr::ui::ScriptedDesktopService desktop;
};

TEST_F(GoalEditor, NewGoalIsSavedInTheShellsAreaAndTheOwnersRefill)
{
    // With DEF_TRI_ROKY set, one save writes the goal for Y, Y+1 and Y+2, checked below as one row
    // per year under the same ID.
    aUserInfo().DEF_TRI_ROKY = true;
    W_CIEL_DIALOG* d = open(QString(), QStringLiteral("NOVY"));
    ASSERT_NE(d, nullptr);
    // Inside the standard shell the editor is wrapped in an MDI subwindow, and it is the only one
    // in the area.
    ASSERT_NE(qobject_cast<QMdiSubWindow*>(d->parentWidget()), nullptr);
    EXPECT_EQ(shell->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(d->KOD1(), 5);
    EXPECT_EQ(d->KOD2(), 1);
    EXPECT_EQ(d->ROK(), Y);
    EXPECT_EQ(d->CMB_CAS(), QStringLiteral("V"));
    EXPECT_EQ(control<QLabel>(*d, "TXT_PROGRAM")->text(), QStringLiteral("Doprava"));
    EXPECT_EQ(control<QLabel>(*d, "TXT_PODPROGRAM")->text(), QStringLiteral("Cesty"));
    // Node 5/1/0 has no third level, so the KOD3 field stays hidden.
    EXPECT_TRUE(control<pr::ui::FieldEdit>(*d, "KOD3")->isHidden());
    // The list by its texts.
    auto* types = control<QComboBox>(*d, "CMB_CAS");
    EXPECT_EQ(types->itemText(0) + u'|' + types->itemText(1) + u'|' + types->itemText(2),
              QStringLiteral("Krátkodobý|Strednodobý|Výstupový"));

    // An apostrophe, double quotes and a non-ASCII letter, all in bold, test the round trip
    // through the stored RTF.
    typeText(d, QStringLiteral("Mesto's \"nové\" cesty"), true);
    typeInto(control<QLineEdit>(*d, "SKR_POPIS"), QStringLiteral("Cesty do roku 2026"));
    // The combo is set through its data key K, and TYP later stores that key, not the shown text.
    types->setCurrentIndex(types->findData(QStringLiteral("K")));
    save(d);

    EXPECT_FALSE(isOpen(d));
    EXPECT_TRUE(shell->mdiArea()->subWindowList().isEmpty());
    // After a NOVY save the page gets only NAPLNBBROWSER and the start window only
    // NAPLN_RICHEDIT_KOMPLET, each once.
    EXPECT_EQ(page.calls, QStringList{QStringLiteral("NAPLNBBROWSER")});
    EXPECT_EQ(start.calls, QStringList{QStringLiteral("NAPLN_RICHEDIT_KOMPLET")});
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();

    const QString id = value(QStringLiteral("SELECT ID FROM PR_CIEL WHERE ROK = ?"), {Y}).toString();
    ASSERT_EQ(id.size(), 24);
    for (int year : {Y, Y + 1, Y + 2})
        EXPECT_EQ(rowsOf(QStringLiteral("PR_CIEL"), id, year), 1) << year;
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("TYP"), id).toString(), QStringLiteral("K"));
    // The first goal of an empty node and year gets PORCIS 1.
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("PORCIS"), id).toInt(), 1);
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("SKR_POPIS"), id).toString(),
              QStringLiteral("Cesty do roku 2026"));
    // POPIS_TXT keeps the plain text exactly as typed, double quotes included.
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("POPIS_TXT"), id).toString(),
              QStringLiteral("Mesto's \"nové\" cesty"));

    // Opened again, the text reads as it was typed, quotes and bold included.
    W_CIEL_DIALOG* again = open(id, QStringLiteral("ZMENA"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->editor()->toPlainText(), QStringLiteral("Mesto's \"nové\" cesty"));
    QTextCursor at(again->editor()->document());
    // Position 2 lies inside the first word, so its format shows whether the bold weight survived
    // storage.
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(again->SKR_POPIS(), QStringLiteral("Cesty do roku 2026"));
    EXPECT_EQ(again->CMB_CAS(), QStringLiteral("K"));
}

TEST_F(GoalEditor, KeepsTheNodeAndYearItWasOpenedFor)
{
    // The goal with PORCIS 3 exists in Y and, under the same ID, in Y+1.
    const QString old = addGoal({5, 1, 0, Y, 3});
    GoalRow later{5, 1, 0, Y + 1, 3};
    later.id = old;
    addGoal(later);
    W_CIEL_DIALOG* added = open(QString(), QStringLiteral("NOVY"));
    W_CIEL_DIALOG* changed = open(old, QStringLiteral("ZMENA"));
    ASSERT_TRUE(added && changed);
    // The file name joins the node codes and PORCIS. For 5/1/0 with PORCIS 3 that gives
    // CIEL5_1_0_3.RTF, while the unsaved NOVY goal puts 0 in that place.
    EXPECT_EQ(changed->CFNAME(), QStringLiteral("CIEL5_1_0_3.RTF"));
    EXPECT_EQ(added->CFNAME(), QStringLiteral("CIEL5_1_0_0.RTF"));

    // The user moves on to another node and year meanwhile.
    addNode(6, 0, 0, Y + 1);
    // Another node and year become selected while both editors are still open.
    selectNode(6, 0, 0, Y + 1);
    typeText(added, QStringLiteral("Nový cieľ"));
    save(added);
    typeText(changed, QStringLiteral("Zmenený cieľ"));
    save(changed);

    // Y now holds the earlier goal and the new one. Nothing went to node 6 or to the year now
    // selected, and without DEF_TRI_ROKY the new goal gets no Y+1 row.
    EXPECT_EQ(goalsOf(5, 1, 0, Y), 2);
    EXPECT_EQ(goalsOf(5, 1, 0, Y + 1), 1);
    EXPECT_EQ(goalsOf(6, 0, 0, Y + 1), 0);
    EXPECT_EQ(storedPlain(old, Y), QStringLiteral("Zmenený cieľ"));
    // Only the Y row of the shared ID changed; the Y+1 copy keeps the text addGoal gave it.
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("POPIS_TXT"), old, Y + 1).toString(),
              QStringLiteral("Zvýšiť bezpečnosť na cestách"));
    // The NOVY save refills the list and the ZMENA save refreshes the window, in that order.
    EXPECT_EQ(page.calls, QStringList({QStringLiteral("NAPLNBBROWSER"), QStringLiteral("REFRESOKNA")}));
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
}

TEST_F(GoalEditor, ExportGoesToTheNodesYearFolderMadeWhenMissing)
{
    addNode(12, 2, 1, Y);
    const QString id = addGoal({12, 2, 1, Y, 3});
    selectNode(12, 2, 1);
    W_CIEL_DIALOG* d = open(id, QStringLiteral("POHLAD"));
    ASSERT_NE(d, nullptr);
    // POHLAD opens the goal with ZAPIS disabled, yet export still works.
    EXPECT_FALSE(control<QPushButton>(*d, "ZAPIS")->isEnabled());
    selectNode(5, 0, 0, Y + 1);   // later moves leave the export where it was

    QTest::mouseClick(control<QPushButton>(*d, "RTFSAVE"), Qt::LeftButton);
    // Expected path: start folder, PR/DOC, the program code, the year the goal was opened in, then
    // the file name for node 12/2/1 with PORCIS 3. Only the program code names a folder level.
    const QString file = aUserInfo().DEF_START_ADRESAR + QStringLiteral("/PR/DOC/12/%1/CIEL12_2_1_3.RTF").arg(Y);
    EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    // The written file is handed to the desktop service to open, exactly once.
    EXPECT_EQ(desktop.opened(), QStringList{file});
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
    // Exporting does not close the editor.
    EXPECT_TRUE(isOpen(d));
}

TEST_F(GoalEditor, FailedSavesKeepTheEditorOpenWithTheInput)
{
    struct Case {
        const char* what;
        const char* mode;
        std::function<void(const QString& id)> before;   // after opening
        const char* box;   // start of the one box shown
    };
    // Each case leaves its change behind: the later ones do not need what
    // the earlier ones broke.
    const Case cases[] = {
        {"a goal deleted meanwhile", "ZMENA",
         [this](const QString& id) {
             // Removes the row under the open ZMENA editor, so the save finds nothing to update.
             exec(QStringLiteral("DELETE FROM PR_CIEL WHERE ID = ?"), {id});
             commit();
         },
         "Záznam medzitým vymazal iný používateľ, zmena nebola zapísaná."},
        {"a goal with indicators", "VYMAZ",
         [this](const QString& id) {
             // An indicator pointing at the goal blocks its deletion in VYMAZ mode.
             IndicatorRow i;
             i.kod2 = 1;
             i.idCiel = id;
             addIndicator(i);
         },
         "Cieľ nie je možné vymazať pokiaľ existujú ukazovateľe pre tento cieľ."},
        {"a commit the database refuses", "ZMENA",
         [this](const QString&) {
             // A deferred reference that no row satisfies fails at commit.
             pr::sql::RowCache rows;
             QStringList columns;
             pr::sql::SqlError error;
             // Without foreign_keys on, SQLite ignores the REFERENCES clause and the commit would
             // pass.
             ASSERT_TRUE(conn->query(QStringLiteral("PRAGMA foreign_keys = ON"), {}, rows, columns, error));
             exec(QStringLiteral("CREATE TABLE NIKDE(ID TEXT PRIMARY KEY)"));
             exec(QStringLiteral("CREATE TABLE KOTVA(ID TEXT REFERENCES NIKDE(ID) DEFERRABLE INITIALLY DEFERRED)"));
             // The trigger inserts the goal's ID into KOTVA on every update of PR_CIEL. NIKDE
             // stays empty, so the reference is never met.
             exec(QStringLiteral("CREATE TRIGGER PR_CIEL_KOTVA AFTER UPDATE ON PR_CIEL "
                                 "BEGIN INSERT INTO KOTVA VALUES(NEW.ID); END"));
             commit();
         },
         nullptr},
        {"a statement the database refuses", "NOVY",
         [this](const QString&) {
             // With the table renamed, the write of a NOVY save fails at the statement itself.
             exec(QStringLiteral("ALTER TABLE PR_CIEL RENAME TO PR_CIEL_INE"));
             commit();
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh goal with PORCIS 1 in the same node.
        const QString id = addGoal({5, 1, 0, Y, 1});
        // NOVY opens with no ID; the other modes open the goal just added.
        W_CIEL_DIALOG* d = open(QString::fromLatin1(c.mode) == u"NOVY" ? QString() : id, QString::fromLatin1(c.mode));
        ASSERT_NE(d, nullptr);
        // "Zápis" deletes without a question: the caption says so beforehand.
        EXPECT_EQ(d->windowTitle().endsWith(QStringLiteral(" - vymazanie")), QString::fromLatin1(c.mode) == u"VYMAZ");
        // The change comes after opening, so the editor has already read the row it will try to
        // save.
        c.before(id);
        typeText(d, QStringLiteral("Text, ktorý sa nesmie stratiť"));
        d->SKR_POPIS(QStringLiteral("Krátky"));
        // Clearing here leaves only the boxes the save itself shows.
        prompts.clear();
        save(d);
        ASSERT_TRUE(isOpen(d));
        EXPECT_EQ(d->editor()->toPlainText(), QStringLiteral("Text, ktorý sa nesmie stratiť"));
        EXPECT_EQ(d->SKR_POPIS(), QStringLiteral("Krátky"));
        EXPECT_TRUE(page.calls.isEmpty());
        EXPECT_TRUE(start.calls.isEmpty());
        // Exactly one box: at least one through the fatal assertion, at most one through the next.
        ASSERT_GE(prompts.shown().size(), 1);
        EXPECT_LE(prompts.shown().size(), 1) << prompts.texts().join('|').toStdString();
        if (c.box) {
            EXPECT_EQ(prompts.texts().constFirst(), QString::fromUtf8(c.box));
        }
        // A failed save leaves no transaction open, so the next case starts from committed data.
        EXPECT_FALSE(conn->inTransaction());
        // Whatever was there stays as it was.
        if (QString::fromLatin1(c.mode) != u"NOVY" && conn->tableExists(QStringLiteral("PR_CIEL"))) {
            // A surviving row keeps the short text addGoal wrote, not Krátky; a row the first case
            // deleted reads as empty.
            EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("SKR_POPIS"), id).toString(),
                      rowsOf(QStringLiteral("PR_CIEL"), id) ? QStringLiteral("Bezpečné cesty") : QString());
        }
        // A refused editor stays open, so it is deleted by hand before the next case opens
        // another.
        delete editors.last().data();
    }
}

TEST_F(GoalEditor, RightsAreCheckedAgainWhenSaving)
{
    struct Case {
        const char* what;
        std::function<void()> after;   // what changed while the editor was open
        const char* refusal;                       // nullptr: the save goes through
    };
    const Case cases[] = {
        {"nothing", [] {}, nullptr},
        {"became read-only", [] { aUserInfo().DEF_READ_ONLY = true; },
         "Máte právo len na čítanie, cieľ nie je možné zapísať."},
        {"the node became numbers only",
         [] { aUserInfo().DEF_PRISTUP_PAR1 = {{QStringLiteral("  5  1  0"), QStringLiteral("C")}}; },
         "Ciele tohto programu, podprogramu alebo prvku v roku 2024 nemáte právo meniť, cieľ nie je možné zapísať."},
        {"another node selected, the editor's still open to texts",
         [] {
             // Selecting node 7/0/0 with its own access kind does not refuse the save of a goal
             // opened for 5/1/0.
             aUserInfo().DEF_PRISTUP_PAR1 << qMakePair(QStringLiteral("  7  0  0"), QStringLiteral("P"));
             aUserInfo().DEF_KOD1 = 7;
             aUserInfo().DEF_KOD2 = 0;
             aUserInfo().DEF_PRISTUP_TEXT_CISLO = QStringLiteral("P");
         },
         nullptr},
        {"another year shown, this one locked on screen only",
         [] {
             // Another shown year and the in-memory lock do not refuse the save; only the lock
             // parameter stored for the goal's year does, as the last case shows.
             aUserInfo().DEF_AKT_ROK = Y + 1;
             aUserInfo().DEF_BLOKUJ_KOMPLET = true;
             aUserInfo().DEF_PRISTUP_PAR1.clear();
         },
         nullptr},
        // Last: the lock stays in the parameters.
        {"the year got locked",
         [this] {
             // A BLOKUJ_KOMPLET_ parameter for the goal's year with value A refuses the save. It
             // stays in PARAMVEX, so this case has to run last.
             exec(QStringLiteral("INSERT INTO PARAMVEX (KOD, HODNOTA, POPIS, PROG) VALUES (?, 'A', '', 'PR')"),
                  {QStringLiteral("BLOKUJ_KOMPLET_%1").arg(Y)});
             commit();
         },
         "Práca s programom je v roku 2024 zablokovaná, cieľ nie je možné zapísať."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Selection, user and both flags are reset because earlier cases change them in aUserInfo.
        selectNode(5, 1, 0);
        asUser();
        aUserInfo().DEF_READ_ONLY = false;
        aUserInfo().DEF_BLOKUJ_KOMPLET = false;
        const QString id = addGoal({5, 1, 0, Y, 1});
        W_CIEL_DIALOG* d = open(id, QStringLiteral("ZMENA"));
        ASSERT_NE(d, nullptr);
        c.after();
        d->SKR_POPIS(QStringLiteral("Nový popis"));
        prompts.clear();
        page.calls.clear();
        save(d);
        const QString stored = column(QStringLiteral("PR_CIEL"), QStringLiteral("SKR_POPIS"), id).toString();
        if (c.refusal) {
            // A refusal shows one box captioned Prístup, keeps the editor open and leaves the
            // short text addGoal wrote.
            EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Prístup")});
            EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_TRUE(isOpen(d));
            EXPECT_EQ(stored, QStringLiteral("Bezpečné cesty"));
            delete editors.last().data();
        } else {
            EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
            EXPECT_FALSE(isOpen(d));
            EXPECT_EQ(stored, QStringLiteral("Nový popis"));
        }
    }
}

TEST_F(GoalEditor, LongTextsAreCutOrRefusedBeforeTheSave)
{
    W_CIEL_DIALOG* d = open(QString(), QStringLiteral("NOVY"));
    ASSERT_NE(d, nullptr);
    auto* shortText = control<QLineEdit>(*d, "SKR_POPIS");
    // Typing 120 characters keeps 100, so the short-text field caps its length before any save.
    typeInto(shortText, QString(120, u'š'));
    EXPECT_EQ(shortText->text().size(), 100);

    // 6200 characters save without a box: POPIS_TXT keeps the first 5000, while the RTF in POPIS
    // holds all of them.
    const QString longText = QString(6200, u'ž');
    typeText(d, longText);
    save(d);
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
    const QString id = value(QStringLiteral("SELECT ID FROM PR_CIEL WHERE ROK = ?"), {Y}).toString();
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("POPIS_TXT"), id).toString(), longText.left(5000));
    EXPECT_EQ(storedPlain(id), longText);
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("SKR_POPIS"), id).toString(), QString(100, u'š'));
}

TEST_F(GoalEditor, UnreadableGoalOpensNothing)
{
    for (const char* mode : {"ZMENA", "VYMAZ", "POHLAD"}) {
        SCOPED_TRACE(mode);
        // An ID that matches no row and an empty ID both give null in every mode but NOVY, with no
        // subwindow and no box.
        EXPECT_EQ(open(QStringLiteral("nie je taký"), QString::fromLatin1(mode)), nullptr);
        EXPECT_EQ(open(QString(), QString::fromLatin1(mode)), nullptr);
    }
    EXPECT_TRUE(shell->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(GoalEditor, AnotherShellGetsTheEditorAsAWindowOfItsOwn)
{
    QWidget plain;
    // With a shell that is not the standard window, the editor becomes a top-level window parented
    // to it.
    aUserInfo().DEF_SHELL = &plain;
    W_CIEL_DIALOG* d = open(QString(), QStringLiteral("NOVY"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isWindow());
    EXPECT_EQ(d->parentWidget(), &plain);
    EXPECT_TRUE(d->isVisible());
    // FILEEXIT closes without saving; after the deferred delete the editor is gone and no row with
    // an empty ID exists.
    QTest::mouseClick(control<QPushButton>(*d, "FILEEXIT"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(isOpen(d));
    EXPECT_EQ(rowsOf(QStringLiteral("PR_CIEL"), QString()), 0);
}

TEST_F(GoalEditor, MenuCommandsReachTheText)
{
    // The goal's stored TYP is X, which is none of the combo's keys.
    const QString id = addGoal({5, 1, 0, Y, 1, QStringLiteral("x"), QString(), QStringLiteral("x"),
                                QStringLiteral("X")});
    W_CIEL_DIALOG* d = open(id, QStringLiteral("ZMENA"));
    ASSERT_NE(d, nullptr);
    // A stored type outside the list shows none and is kept.
    EXPECT_EQ(control<QComboBox>(*d, "CMB_CAS")->currentIndex(), -1);
    EXPECT_EQ(d->CMB_CAS(), QStringLiteral("X"));

    typeText(d, QStringLiteral("Prvý odsek\nDruhý odsek"), true);
    // Commands reach the text editor through the pad menu's router, looked up by numeric action
    // ID.
    d->padMenu()->router()->action(20782)->trigger();   // toolbar "Center"
    EXPECT_EQ(d->editor()->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    auto* fontMenu = d->editor()->contextMenu();
    ASSERT_NE(fontMenu, nullptr);
    // The action is found by its text in the editor's context menu. As checked below, it joins the
    // paragraphs and drops the bold weight as well.
    for (QAction* a : fontMenu->actions())
        if (a->text() == u"Enter - odstránenie")
            a->trigger();
    EXPECT_EQ(d->editor()->toPlainText(), QStringLiteral("Prvý odsekDruhý odsek"));
    QTextCursor at(d->editor()->document());
    at.setPosition(2);
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);

    // Closing through the router discards the edits, and TYP stays X, so an unlisted type is not
    // lost.
    d->padMenu()->router()->action(20775)->trigger();   // Exit
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(isOpen(d));
    EXPECT_EQ(column(QStringLiteral("PR_CIEL"), QStringLiteral("TYP"), id).toString(), QStringLiteral("X"));
}

} // namespace

#include "test_w_ciel_dialog.moc"
