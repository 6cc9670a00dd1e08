// The text editor on the real widgets: each kind's form, saving in the node,
// year and page it was opened for, refusals that keep the input, the rights
// checked again at saving, the monthly rules and the export.

#include "textsfixture.h"

#include "core/messages/textfilecommands.h"
#include "core/shell/standardpadmenu.h"
#include "core/shell/standardshellwindow.h"
#include "platform/text/cp1250.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/desktopservice.h"
#include "platform/ui/fieldedit.h"
#include "platform/ui/richeditor.h"
#include "support/dialogdriver.h"
#include "texts/w_text_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTextCursor>

#include <functional>

using pr::core::aUserInfo;
using pr::texts::TextKind;
using pr::texts::W_TEXT_DIALOG;
namespace kinds = pr::texts::kinds;

// The page an editor refills and the start window.
class TextCallRecorder : public QWidget {
    Q_OBJECT
public:
    // Names of the slots called, in the order they came.
    QStringList calls;
public Q_SLOTS:
    // Reports success as a page's fill does; the comma records the call and gives true in one
    // expression.
    bool NAPLNBBROWSER() { return calls << QStringLiteral("NAPLNBBROWSER"), true; }
    void NASTAVRECNO() { calls << QStringLiteral("NASTAVRECNO"); }
    void NAPLN_RICHEDIT_KOMPLET() { calls << QStringLiteral("NAPLN_RICHEDIT_KOMPLET"); }
};

namespace {

// Mode strings that W_TEXT_DIALOG::open takes.
const QString kNew = QStringLiteral("NOVY");
const QString kChange = QStringLiteral("ZMENA");

// Node 5/0/0 named Doprava and 5/1/0 named Cesty with 5/1/0 selected, monitoring month 3, a shown
// 1000×800 shell, and recorders standing in for the page and the start window.
class TextEditor : public TextsDb {
protected:
    void SetUp() override
    {
        TextsDb::SetUp();
        if (HasFatalFailure())
            return;
        addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
        addNode(5, 1, 0, Y, QStringLiteral("Cesty"));
        selectNode(5, 1, 0);
        // Monitoring month 3: a new monthly text takes this month.
        aUserInfo().DEF_CERPANIE_MES = 3;
        shell = std::make_unique<pr::core::STANDARDSHELLWINDOW>();
        aUserInfo().DEF_SHELL = shell.get();
        aUserInfo().DEF_STARTWINDOW = &start;
        // The shell is sized and shown so that the visibility checks on controls are real.
        shell->resize(1000, 800);
        shell->show();
    }
    void TearDown() override
    {
        shell.reset();
        TextsDb::TearDown();
    }

    W_TEXT_DIALOG* open(const TextKind& kind, const QString& id, const QString& mode)
    {
        // open gives null when it refuses, for an unknown ID or a taken month; only editors that
        // opened are tracked.
        W_TEXT_DIALOG* d = W_TEXT_DIALOG::open(kind, id, mode, &page);
        if (d)
            opened << d;
        return d;
    }
    bool isOpen(W_TEXT_DIALOG* d) const
    {
        // A QPointer turns null once its editor is deleted, so a closed editor counts as not open.
        for (const auto& e : opened)
            if (e == d)
                return e && e->isVisible();
        return false;
    }
    static void save(W_TEXT_DIALOG* d)
    {
        // A click on ZAPIS, then a flush of deferred deletes, so an editor that closed after
        // saving is gone.
        QTest::mouseClick(control<QPushButton>(*d, "ZAPIS"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void typeText(W_TEXT_DIALOG* d, const QString& text)
    {
        // Replaces the editor's whole content.
        d->editor()->clear();
        QTextCursor(d->editor()->document()).insertText(text);
    }
    static bool zapisEnabled(W_TEXT_DIALOG* d) { return control<QPushButton>(*d, "ZAPIS")->isEnabled(); }
    // A stored text of 5/1/0 with order number and month; the default month 3 equals the
    // monitoring month the fixture sets.
    TextRow textOf(const TextKind& kind, int porcis = 1, int mesiac = 3)
    {
        TextRow t;
        t.kind = &kind;
        t.kod2 = 1;
        t.porcis = porcis;
        t.mesiac = mesiac;
        return t;
    }
    QString exportFile(int kod1, const QString& name) const
    {
        // The start folder, then PR/DOC, the node's KOD1 and the year: for KOD1 5 the file lies in
        // PR/DOC/5/<Y>/.
        return aUserInfo().DEF_START_ADRESAR + QStringLiteral("/PR/DOC/%1/%2/").arg(kod1).arg(Y) + name;
    }

    std::unique_ptr<pr::core::STANDARDSHELLWINDOW> shell;
    TextCallRecorder page;
    TextCallRecorder start;
    QList<QPointer<W_TEXT_DIALOG>> opened;
    pr::ui::ScriptedDesktopService desktop;
};

TEST_F(TextEditor, EachKindOpensWithItsOwnFormAndHeader)
{
    // Per kind: the window title, the label text, whether there is a pad menu, and whether the
    // subprogram name is hidden.
    struct Case {
        const TextKind* kind;
        const char* caption;
        const char* label;
        bool menu;
        bool namesOfMissingLevelsHidden;
    };
    const Case cases[] = {
        {&kinds::KOMENTAR(), "Komentár - podrobnosti", "Komentár", true, false},
        {&kinds::ZAMER(), "Zámer - podrobnosti", "Zámer", true, false},
        {&kinds::VIZIA(), "Vízia - podrobnosti", "Vízia", true, true},
        {&kinds::POSLANIE(), "Poslanie - podrobnosti", "Poslanie", false, true},
        {&kinds::ZODPOVEDNY(), "Zodpovedný - podrobnosti", "Zodpovedný", true, true},
        {&kinds::KOMENTAR_ROZ(), "Komentár - podrobnosti", "Komentár", true, false},
        {&kinds::KOMENTAR_MONITOR(), "Komentár - podrobnosti", "Monitoring", true, false},
        {&kinds::KOMENTAR_PLNENIE(), "Komentár - podrobnosti", "Plnenie rozpočtu", true, false},
    };
    // Program 5/0/0 selected, so KOD2 is 0 and there is no subprogram.
    selectNode(5, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->pageClass);
        W_TEXT_DIALOG* d = open(*c.kind, QString(), kNew);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName(), QString::fromLatin1(c.kind->editorClass));
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(control<QLabel>(*d, "FIXEDTEXT8")->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(d->padMenu() != nullptr, c.menu);
        EXPECT_EQ(d->menuBar()->actions().isEmpty(), !c.menu);
        EXPECT_EQ(d->KOD1(), 5);
        EXPECT_EQ(d->ROK(), Y);
        EXPECT_EQ(control<QLabel>(*d, "TXT_PROGRAM")->text(), QStringLiteral("Doprava"));
        EXPECT_TRUE(control<pr::ui::FieldEdit>(*d, "KOD2")->isHidden());
        EXPECT_TRUE(control<pr::ui::FieldEdit>(*d, "KOD1")->isReadOnly());
        // Vision, mission and responsibility hide the name of the missing subprogram; the other
        // kinds show it.
        EXPECT_EQ(control<QLabel>(*d, "TXT_PODPROGRAM")->isHidden(), c.namesOfMissingLevelsHidden);
        // A monthly text shows its month, which no one changes, and no short description.
        const bool monthly = c.kind->isMonthly();
        EXPECT_EQ(control<QComboBox>(*d, "CMBMESIAC")->isVisible(), monthly);
        EXPECT_EQ(control<QLineEdit>(*d, "SKR_POPIS")->isVisible(), !monthly);
        if (monthly) {
            EXPECT_FALSE(control<QComboBox>(*d, "CMBMESIAC")->isEnabled());
            EXPECT_EQ(control<QComboBox>(*d, "CMBMESIAC")->currentText(), QStringLiteral("03"));
        }
        // Export name: the kind's prefix, node 5_0_0 and order number 0 of a new text, then .RTF.
        EXPECT_EQ(d->CFNAME(), c.kind->exportPrefix + QStringLiteral("5_0_0_0.RTF"));
        // FILEEXIT closes; flushing the deferred deletes removes its subwindow, so none is left at
        // the end.
        d->FILEEXIT();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(shell->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
}

TEST_F(TextEditor, SavesWhereItWasOpenedAndRefillsItsOwnPage)
{
    // A comment numbered 3 in Y and a copy with the same ID in Y+1.
    const QString old = addTextRow(textOf(kinds::KOMENTAR(), 3));
    TextRow later = textOf(kinds::KOMENTAR(), 3);
    later.rok = Y + 1;
    later.id = old;
    addTextRow(later);
    W_TEXT_DIALOG* added = open(kinds::KOMENTAR(), QString(), kNew);
    W_TEXT_DIALOG* changed = open(kinds::KOMENTAR(), old, kChange);
    ASSERT_TRUE(added && changed);
    // Each editor lives in an MDI subwindow of the shell.
    ASSERT_NE(qobject_cast<QMdiSubWindow*>(added->parentWidget()), nullptr);
    // The changed text has order number 3, so its file ends in 5_1_0_3.
    EXPECT_EQ(changed->CFNAME(), QStringLiteral("Komentar5_1_0_3.RTF"));

    // The user moves on to another node and year, and another page is the last one commanded.
    addNode(6, 0, 0, Y + 1);
    // The selection moves to 6/0/0 of Y+1 and another page becomes active; both editors must still
    // save to 5/1/0 of Y and refill their own page.
    selectNode(6, 0, 0, Y + 1);
    TextCallRecorder other;
    aUserInfo().DEF_AKT_OKNO = &other;
    typeText(added, QStringLiteral("Nový komentár"));
    added->SKR_POPIS(QStringLiteral("Nový"));
    save(added);
    typeText(changed, QStringLiteral("Zmenený komentár"));
    save(changed);

    EXPECT_FALSE(isOpen(added));
    EXPECT_FALSE(isOpen(changed));
    // The old comment and the new one, both in 5/1/0 of Y.
    EXPECT_EQ(textsOf(kinds::KOMENTAR(), 5, 1, 0, Y), 2);
    EXPECT_EQ(textsOf(kinds::KOMENTAR(), 6, 0, 0, Y + 1), 0);
    EXPECT_EQ(storedPlain(kinds::KOMENTAR(), old, Y), QStringLiteral("Zmenený komentár"));
    EXPECT_EQ(storedPlain(kinds::KOMENTAR(), old, Y + 1), QStringLiteral("Uložený text"));
    // The only number stored in Y is 3, so the new text gets 4.
    EXPECT_EQ(value(QStringLiteral("SELECT PORCIS FROM PR_Komentar WHERE SKR_POPIS = ?"), {QStringLiteral("Nový")}).toInt(),
              4);
    // The opening page is refilled twice and returned to its row once; the other page gets no
    // call.
    EXPECT_EQ(page.calls, QStringList({QStringLiteral("NAPLNBBROWSER"), QStringLiteral("NAPLNBBROWSER"),
                                       QStringLiteral("NASTAVRECNO")}));
    EXPECT_TRUE(other.calls.isEmpty());
    // The start window gets two calls, one for each save.
    EXPECT_EQ(start.calls.size(), 2);
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
}

TEST_F(TextEditor, FailedSavesKeepTheEditorOpenWithTheInput)
{
    // Each case: the mode opened, what goes wrong before saving, and the expected box, null where
    // the database words it.
    struct Case {
        const char* what;
        const char* mode;
        std::function<void(W_TEXT_DIALOG* d, const QString& id)> before;
        const char* box;   // nullptr: the database's own message
    };
    const Case cases[] = {
        {"a text deleted meanwhile", "ZMENA",
         [this](W_TEXT_DIALOG*, const QString& id) {
             // The row is deleted and committed after the editor opened, so the change finds
             // nothing to write.
             exec(QStringLiteral("DELETE FROM PR_ZAMER WHERE ID = ?"), {id});
             commit();
         },
         "Záznam medzitým vymazal iný používateľ, zmena nebola zapísaná."},
        {"a short description too long", "NOVY",
         [](W_TEXT_DIALOG* d, const QString&) { d->SKR_POPIS(QString(120, u'š')); },
         "Skrátený popis môže mať najviac 100 znakov."},
        {"a statement the database refuses", "VYMAZ",
         [this](W_TEXT_DIALOG*, const QString&) { refuse(QStringLiteral("PR_ZAMER"), QStringLiteral("DELETE"), Y); },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString mode = QString::fromLatin1(c.mode);
        const QString id = addTextRow(textOf(kinds::ZAMER()));
        W_TEXT_DIALOG* d = open(kinds::ZAMER(), mode == kNew ? QString() : id, mode);
        ASSERT_NE(d, nullptr);
        typeText(d, QStringLiteral("Text, ktorý sa nesmie stratiť"));
        if (mode != kNew)
            d->SKR_POPIS(QStringLiteral("Krátky"));
        c.before(d, id);
        // Kept to show that the failed save leaves the short description as typed.
        const QString shortText = d->SKR_POPIS();
        prompts.clear();
        page.calls.clear();
        save(d);
        ASSERT_TRUE(isOpen(d));
        EXPECT_EQ(d->editor()->toPlainText(), QStringLiteral("Text, ktorý sa nesmie stratiť"));
        EXPECT_EQ(d->SKR_POPIS(), shortText);
        // A failed save refills no page.
        EXPECT_TRUE(page.calls.isEmpty());
        ASSERT_EQ(prompts.shown().size(), 1) << prompts.texts().join('|').toStdString();
        if (c.box) {
            EXPECT_EQ(prompts.texts().constFirst(), QString::fromUtf8(c.box));
        }
        EXPECT_FALSE(conn->inTransaction());
        // The editor stays open after the failure, so it is deleted here before the next case
        // opens another.
        delete opened.last().data();
    }
    // Every stored ZAMER still has the default short description: no failed save wrote one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_ZAMER WHERE SKR_POPIS <> 'Krátky popis'")), 0);
}

TEST_F(TextEditor, RightsAreCheckedAgainWhenSaving)
{
    struct Case {
        const char* what;
        const TextKind* kind;
        std::function<void()> after;   // what changed while the editor was open
        const char* refusal;           // nullptr: the save goes through
    };
    // Each case changes something after the editor opened and before ZAPIS, with the expected
    // refusal or null for a save that goes through.
    const Case cases[] = {
        {"nothing", &kinds::KOMENTAR(), [] {}, nullptr},
        {"became read-only", &kinds::KOMENTAR(), [] { aUserInfo().DEF_READ_ONLY = true; },
         "Máte právo len na čítanie, text nie je možné zapísať."},
        {"the node became numbers only", &kinds::ZODPOVEDNY(),
         [] { aUserInfo().DEF_PRISTUP_PAR1 = {{QStringLiteral("  5  1  0"), QStringLiteral("C")}}; },
         "Texty tohto programu, podprogramu alebo prvku v roku 2024 nemáte právo meniť, text nie je možné zapísať."},
        {"the node became texts only, the budget comment is numbers", &kinds::KOMENTAR_ROZ(),
         [] { aUserInfo().DEF_PRISTUP_PAR1 = {{QStringLiteral("  5  1  0"), QStringLiteral("T")}}; },
         "Texty tohto programu, podprogramu alebo prvku v roku 2024 nemáte právo meniť, text nie je možné zapísať."},
        {"another node selected meanwhile", &kinds::ZAMER(),
         [] {
             // Moving the global node and its access after opening neither blocks nor redirects
             // the save to 5/1/0.
             aUserInfo().DEF_KOD1 = 7;
             aUserInfo().DEF_KOD2 = 0;
             aUserInfo().DEF_PRISTUP_TEXT_CISLO = QStringLiteral("P");
         },
         nullptr},
        {"the year got locked", &kinds::KOMENTAR(),
         [this] { setParameter(QStringLiteral("BLOKUJ_KOMPLET_%1").arg(Y), QStringLiteral("A")); },
         "Práca s programom je v roku 2024 zablokovaná, text nie je možné zapísať."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Node, user and read-only state are reset, since the previous case's after changed them.
        selectNode(5, 1, 0);
        asUser();
        aUserInfo().DEF_READ_ONLY = false;
        const QString id = addTextRow(textOf(*c.kind));
        W_TEXT_DIALOG* d = open(*c.kind, id, kChange);
        ASSERT_NE(d, nullptr);
        c.after();
        d->SKR_POPIS(QStringLiteral("Nový popis"));
        prompts.clear();
        save(d);
        const QString stored = textColumn(*c.kind, QStringLiteral("SKR_POPIS"), id).toString();
        if (c.refusal) {
            // A refusal is one box captioned Prístup.
            EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Prístup")});
            EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_TRUE(isOpen(d));
            EXPECT_EQ(stored, QStringLiteral("Krátky popis"));
            // A refused editor stays open and is deleted here before the next case.
            delete opened.last().data();
        } else {
            EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
            EXPECT_FALSE(isOpen(d));
            EXPECT_EQ(stored, QStringLiteral("Nový popis"));
        }
    }
}

TEST_F(TextEditor, ANodeSeenOnlyAsThePathToAGrantIsNotWritten)
{
    // The user's grant is subprogram 5/1; program 5 is only the way to it.
    asUser();
    // An entry with empty access for 5/0/0 makes program 5 visible only as the way to 5/1/0.
    aUserInfo().DEF_PRISTUP_PAR1 << qMakePair(QStringLiteral("  5  0  0"), QString());
    for (const TextKind* kind : {&kinds::ZAMER(), &kinds::KOMENTAR_MONITOR()}) {
        SCOPED_TRACE(kind->pageClass);
        selectNode(5, 0, 0);
        TextRow t = textOf(*kind);
        // KOD2 0: the text belongs to program 5 itself.
        t.kod2 = 0;
        const QString id = addTextRow(t);
        W_TEXT_DIALOG* d = open(*kind, id, kChange);
        ASSERT_NE(d, nullptr);
        typeText(d, QStringLiteral("Zmena programu"));
        prompts.clear();
        save(d);
        EXPECT_TRUE(isOpen(d));
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Túto časť programovej štruktúry vidíte len ako cestu k "
                                                              "časti, ku ktorej máte prístup. Zmeny v nej nie je možné "
                                                              "zapísať.")});
        // The stored text is untouched.
        EXPECT_EQ(storedPlain(*kind, id), QStringLiteral("Uložený text"));
        d->FILEEXIT();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(TextEditor, MonthlyCommentsFollowTheMonthRules)
{
    struct Case {
        const char* what;
        bool administrator;
        int month;        // of the comment opened for a change
        bool locked;      // BLOKUJ_MONITOR of the year
        bool readOnly;
        bool saves;
    };
    // From the table: ZAPIS is enabled for a user only in the current month, unlocked and not
    // read-only; an administrator may write any month and under the lock, but not read-only.
    const Case cases[] = {
        {"user, current month", false, 3, false, false, true},
        {"user, another month", false, 2, false, false, false},
        {"user, monitoring locked", false, 3, true, false, false},
        {"user, read-only", false, 3, false, true, false},
        {"administrator, another month", true, 2, false, false, true},
        {"administrator, monitoring locked", true, 3, true, false, true},
        {"administrator, read-only", true, 3, false, true, false},
    };
    for (const TextKind* kind : {&kinds::KOMENTAR_MONITOR(), &kinds::KOMENTAR_PLNENIE()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind->pageClass) + ": " + c.what);
            // Removes the monitoring lock of the year that an earlier case stored.
            exec(QStringLiteral("DELETE FROM PARAMVEX WHERE KOD = ?"), {QStringLiteral("BLOKUJ_MONITOR_%1").arg(Y)});
            commit();
            // Each case starts as administrator; cases for a plain user switch with asUser.
            aUserInfo().DEF_PRIVILEG = true;
            if (!c.administrator)
                asUser();
            aUserInfo().DEF_READ_ONLY = c.readOnly;
            // DEF_BLOKUJ_MONITOR is the lock as known when the editor opens.
            aUserInfo().DEF_BLOKUJ_MONITOR = c.locked;
            const QString id = addTextRow(textOf(*kind, 1, c.month));
            W_TEXT_DIALOG* d = open(*kind, id, kChange);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->CMBMESIAC(), c.month);
            EXPECT_EQ(zapisEnabled(d), c.saves);
            if (c.saves) {
                // The lock set meanwhile counts for a user.
                if (!c.administrator)
                    setParameter(QStringLiteral("BLOKUJ_MONITOR_%1").arg(Y), QStringLiteral("A"));
                typeText(d, QStringLiteral("Hodnotenie"));
                prompts.clear();
                save(d);
                // A lock set after opening stops a user, whose editor stays open; an administrator
                // saves and the editor closes.
                EXPECT_EQ(isOpen(d), !c.administrator);
                EXPECT_EQ(storedPlain(*kind, id) == u"Hodnotenie", c.administrator);
                if (!c.administrator) {
                    EXPECT_EQ(prompts.texts(),
                              QStringList{QStringLiteral("Monitoring je v roku 2024 zablokovaný, komentár nie je možné "
                                                         "zapísať.")});
                }
                // The month of a comment never changes.
                EXPECT_EQ(textColumn(*kind, QStringLiteral("MESIAC"), id).toInt(), c.month);
            }
            // The kind's table is emptied so that each case stands alone.
            exec(QStringLiteral("DELETE FROM %1").arg(kind->tableName()));
            commit();
            delete opened.last().data();
        }
    }
}

TEST_F(TextEditor, NewMonthlyCommentIsOneAMonthAndStartsFromTheLatest)
{
    const TextKind& kind = kinds::KOMENTAR_MONITOR();
    // February with order number 1 and May with 2, so March, the current month, is free.
    TextRow feb = textOf(kind, 1, 2);
    feb.popis = QStringLiteral("Február");
    addTextRow(feb);
    TextRow may = textOf(kind, 2, 5);
    may.popis = QStringLiteral("Máj");
    may.skrPopis = QStringLiteral("K máju");
    addTextRow(may);

    W_TEXT_DIALOG* d = open(kind, QString(), kNew);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->CMBMESIAC(), 3);
    // A new comment starts from the text of the latest month, May.
    EXPECT_EQ(d->editor()->toPlainText(), QStringLiteral("Máj"));
    // Another workstation writes March meanwhile.
    pr::sql::SqlError error;
    // A second connection to the same database file acts as another workstation.
    auto second = pr::sql::Connection::openEmbedded(dir.filePath(QStringLiteral("SQL_PR.sqlite")),
                                                    pr::sql::Connection::OpenMode::MustExist, &error);
    ASSERT_TRUE(second);
    // That workstation writes March with order number 3 and commits before the save.
    ASSERT_TRUE(second->execute(QStringLiteral("INSERT INTO PR_Komentar_Monitor (KOD1,KOD2,KOD3,ROK,MESIAC,SKR_POPIS,"
                                               "POPIS,POPIS_TXT,ID,PORCIS) VALUES(5,1,0,?,3,'','','iný',?,3)"),
                                {Y, nextId()})
                    .ok);
    ASSERT_TRUE(second->commit());
    save(d);
    EXPECT_TRUE(isOpen(d));
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Hodnotenie (monitoring) k mesiacu 3 už existuje. Použite voľbu Zmena.")});
    // Three rows: February, May and the other workstation's March.
    EXPECT_EQ(textsOf(kind, 5, 1, 0), 3);
    d->FILEEXIT();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Now the month is taken: New says so and opens nothing.
    prompts.clear();
    // March is now taken, so open returns null after one box captioned Monitoring.
    EXPECT_EQ(open(kind, QString(), kNew), nullptr);
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Monitoring")});
    EXPECT_TRUE(shell->mdiArea()->subWindowList().isEmpty());

    // A free month saves the copy of the latest month under the current month.
    aUserInfo().DEF_CERPANIE_MES = 4;
    // April is free; the new comment opens with May's copy and is saved without edits.
    W_TEXT_DIALOG* april = open(kind, QString(), kNew);
    ASSERT_NE(april, nullptr);
    save(april);
    EXPECT_FALSE(isOpen(april));
    const QString id =
        value(QStringLiteral("SELECT ID FROM PR_Komentar_Monitor WHERE MESIAC = 4 AND ROK = ?"), {Y}).toString();
    EXPECT_EQ(storedPlain(kind, id), QStringLiteral("Máj"));
    EXPECT_EQ(textColumn(kind, QStringLiteral("SKR_POPIS"), id).toString(), QStringLiteral("K máju"));
    // Order number 4, after 1, 2 and 3.
    EXPECT_EQ(textColumn(kind, QStringLiteral("PORCIS"), id).toInt(), 4);
}

TEST_F(TextEditor, ExportsGoToTheYearFolderAndDoNotReplaceAnotherTextsFile)
{
    const QString id = addTextRow(textOf(kinds::ZAMER(), 3));
    // POHLAD opens for viewing: ZAPIS is disabled, yet the export works.
    W_TEXT_DIALOG* d = open(kinds::ZAMER(), id, QStringLiteral("POHLAD"));
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(zapisEnabled(d));
    // The export still uses node 5 and year Y the text was opened for.
    selectNode(6, 0, 0, Y + 1);   // later moves leave the export where it was

    QTest::mouseClick(control<QPushButton>(*d, "RTFSAVE"), Qt::LeftButton);
    // File name from the opened text: prefix, node 5_1_0 and order number 3.
    const QString file = exportFile(5, QStringLiteral("ZAMER5_1_0_3.RTF"));
    EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    // Twice: its own file is replaced without a question.
    typeText(d, QStringLiteral("Druhý vývoz"));
    EXPECT_TRUE(d->RTFSAVE());
    // Both exports are handed to the desktop service, each time the same file.
    EXPECT_EQ(desktop.opened(), QStringList({file, file}));
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();

    // Two new texts of the node share order number 0: the second asks.
    selectNode(5, 1, 0);
    W_TEXT_DIALOG* first = open(kinds::ZAMER(), QString(), kNew);
    W_TEXT_DIALOG* second = open(kinds::ZAMER(), QString(), kNew);
    // Both new texts have order number 0, so their exports share one file name.
    ASSERT_TRUE(first && second);
    typeText(first, QStringLiteral("Prvý"));
    typeText(second, QStringLiteral("Druhý"));
    ASSERT_TRUE(first->RTFSAVE());
    const QString newFile = exportFile(5, QStringLiteral("ZAMER5_1_0_0.RTF"));
    // exportIdentity tells which text wrote the file; its value starts with the table name.
    const QString firstIdentity = pr::core::exportIdentity(newFile);
    EXPECT_TRUE(firstIdentity.startsWith(QStringLiteral("PR_ZAMER:"))) << firstIdentity.toStdString();
    prompts.answer(pr::ui::IDNO);
    // Answering No to the replace question keeps the first text's file, and RTFSAVE returns false.
    EXPECT_FALSE(second->RTFSAVE());
    ASSERT_EQ(prompts.captions(), QStringList{QStringLiteral("Uloženie do súboru")});
    QTextDocument doc;
    QFile f(newFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    pr::richtext::readRtf(f.readAll(), &doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Prvý"));
    prompts.answer(pr::ui::IDYES);
    // Answering Yes replaces the file, and its identity changes with it.
    EXPECT_TRUE(second->RTFSAVE());
    EXPECT_NE(pr::core::exportIdentity(newFile), firstIdentity);
    f.close();
    // Reopened to read the replaced content.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    pr::richtext::readRtf(f.readAll(), &doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Druhý"));
}

TEST_F(TextEditor, ALongPlainTextIsCutWithAMessageAndTheRichTextKeptWhole)
{
    W_TEXT_DIALOG* d = open(kinds::KOMENTAR(), QString(), kNew);
    ASSERT_NE(d, nullptr);
    // 6000 characters, more than the 5000 the plain column holds.
    const QString longText = QString(6000, u'ž');
    typeText(d, longText);
    save(d);
    // The save still closes the editor; the box only informs.
    EXPECT_FALSE(isOpen(d));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Text má 6000 znakov. Celý je uložený ako formátovaný text, do "
                                                          "zoznamu sa uložilo len jeho prvých 5000 znakov.")});
    const QString id = value(QStringLiteral("SELECT ID FROM PR_Komentar WHERE ROK = ?"), {Y}).toString();
    EXPECT_EQ(textColumn(kinds::KOMENTAR(), QStringLiteral("POPIS_TXT"), id).toString(), longText.left(5000));
    EXPECT_EQ(storedPlain(kinds::KOMENTAR(), id), longText);
}

TEST_F(TextEditor, TextCommandsWorkWhereSavingIsNotAllowed)
{
    // Read-only: ZAPIS is disabled, while the commands on the text keep working.
    aUserInfo().DEF_READ_ONLY = true;
    const QString id = addTextRow(textOf(kinds::KOMENTAR()));
    W_TEXT_DIALOG* d = open(kinds::KOMENTAR(), id, kChange);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(zapisEnabled(d));

    // An old .TXT file in code page 1250, found by its ending in any case.
    const QString txt = dir.filePath(QStringLiteral("poznamka.txt"));
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // CP1250 with CRLF line ends; the .txt ending picks this decoding, and the CRLF becomes one
    // paragraph break.
    f.write(pr::text::toCp1250(QStringLiteral("Prvý odsek ťažký\r\nDruhý odsek")));
    f.close();
    EXPECT_TRUE(d->DOOPENFILE(txt));
    EXPECT_EQ(d->editor()->toPlainText(), QStringLiteral("Prvý odsek ťažký\nDruhý odsek"));
    // A .doc file is refused with an opening-error box.
    EXPECT_FALSE(d->DOOPENFILE(dir.filePath(QStringLiteral("list.doc"))));
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Chyba otvorenia súbora")});

    d->padMenu()->router()->action(20782)->trigger();   // toolbar "Center"
    EXPECT_EQ(d->editor()->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The context menu's command removes the paragraph breaks, joining the two paragraphs.
    for (QAction* a : d->editor()->contextMenu()->actions())
        if (a->text() == u"Enter - odstránenie")
            a->trigger();
    EXPECT_EQ(d->editor()->toPlainText(), QStringLiteral("Prvý odsek ťažkýDruhý odsek"));
    // ZAPIS refuses, so the stored text stays as it was.
    EXPECT_FALSE(d->ZAPIS());
    EXPECT_EQ(storedPlain(kinds::KOMENTAR(), id), QStringLiteral("Uložený text"));
}

TEST_F(TextEditor, UnreadableTextOpensNothing)
{
    for (const TextKind* kind : pr::texts::allKinds()) {
        SCOPED_TRACE(kind->pageClass);
        // For an ID with no row neither a change nor a delete opens an editor, and no box shows.
        EXPECT_EQ(open(*kind, QStringLiteral("nie je taký"), kChange), nullptr);
        EXPECT_EQ(open(*kind, QStringLiteral("nie je taký"), QStringLiteral("VYMAZ")), nullptr);
    }
    EXPECT_TRUE(shell->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(prompts.shown().isEmpty());
}

} // namespace

#include "test_w_text_dialog.moc"
