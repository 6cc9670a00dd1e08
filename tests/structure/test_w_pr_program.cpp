/*
 * Checks W_PR_PROGRAM, which creates, renames or deletes a node according to the shared model's
 * AKCIA: NOVY_PROGRAM, NOVY_PODPROGRAM, NOVY_PRVOK, ZMENA or VYMAZ. The fixture stands in for the
 * start window. select() loads the chosen node and mode into the shared C_PR_PROGRAM, open()
 * builds and shows the dialog over it, and save() clicks BTN_ZAPIS. A save either refuses with a
 * prompt and keeps the dialog open with its input, or writes and closes. With DEF_TRI_ROKY set,
 * the work covers Y to Y+2.
 */
#include "structurefixture.h"

#include "platform/ui/fieldedit.h"
#include "structure/w_pr_program.h"
#include "support/dialogdriver.h"

#include <QLabel>
#include <QPushButton>

using namespace pr::structure;
using pr::core::aUserInfo;

namespace {

// Administrator with the three other flags off. The cases below show those flags making a user
// read-only, locking the structure, or blocking the working year.
const StructureRights kAdmin{true, false, false, false};

class NodeEditor : public NodeModelDb, public StructureDialogOwner {
protected:
    // The two refresh hooks log "strom" and "roky", so a test can tell which refreshes a save
    // asked for and in what order.
    void REFRESTREEVIEWPROGRAM() override { calls << QStringLiteral("strom"); }
    void NAPLN_CMB_ROK_ROZPOCET() override { calls << QStringLiteral("roky"); }

    // The start window's state: the node selected in the tree, loaded into
    // the shared model.
    void select(int k1, int k2, int k3, const QString& mode)
    {
        aUserInfo().DEF_KOD1 = k1;
        aUserInfo().DEF_KOD2 = k2;
        aUserInfo().DEF_KOD3 = k3;
        // Cleared first so values from an earlier case cannot remain in the shared model. "vybraný
        // uzol" marks the description that return must leave alone.
        shared.NULUJ_PR_PROGRAM();
        shared.KOD1(k1);
        shared.KOD2(k2);
        shared.KOD3(k3);
        shared.ROK(Y);
        shared.POPIS(QStringLiteral("vybraný uzol"));
        shared.AKCIA(mode);
    }

    std::unique_ptr<W_PR_PROGRAM> open(const StructureRights& rights = kAdmin)
    {
        // Shown at once, so isVisible afterwards tells whether a save or return closed it.
        auto d = std::make_unique<W_PR_PROGRAM>(nullptr, shared, this, rights);
        d->show();
        return d;
    }

    // Clicks BTN_ZAPIS as a user would.
    static void save(W_PR_PROGRAM& d) { QTest::mouseClick(control<QPushButton>(d, "BTN_ZAPIS"), Qt::LeftButton); }

    qint64 nodeRows(int k1, int k2, int k3, int year, const QString& table = QStringLiteral("PR_PROGRAM"))
    {
        // PR_LIMIT and PR_PRISTUP share these key columns, so the same query counts their rows.
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE ROK=? AND KOD1=? AND KOD2=? AND KOD3=?").arg(table),
                     {year, k1, k2, k3});
    }
    QString popis(int k1, int k2, int k3, int year)
    {
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("SELECT POPIS FROM PR_PROGRAM WHERE ROK=? AND KOD1=? AND "
                                                        "KOD2=? AND KOD3=?"),
                             {year, k1, k2, k3});
        EXPECT_TRUE(s.execute());
        // A missing row reads "<žiadny>", which tells it apart from an empty description.
        return s.eof() ? QStringLiteral("<žiadny>") : s.text(u"POPIS");
    }

    // Three years of a small structure: program 5 with subprogram 5.1.
    void threeYears()
    {
        // Six PR_PROGRAM rows in all, which SaveChecksTheRightsAgain checks stay untouched.
        for (int y : {Y, Y + 1, Y + 2}) {
            addNode(5, 0, 0, y, QStringLiteral("Doprava"));
            addNode(5, 1, 0, y, QStringLiteral("Údržba ciest"));
        }
    }

    C_PR_PROGRAM shared;
    QStringList calls;
};

// A new-node input that must be refused, with the message it must give.
struct Refusal {
    const char* mode;
    int k1, k2, k3;          // typed numbers (the parent's are preset)
    const char* popis;
    const char* text;
};

TEST_F(NodeEditor, NewNodeRefusalsLeaveDialogOpenAndWriteNothing)
{
    threeYears();
    commit();
    // In order: no program number; a description of only spaces, which counts as none; no
    // subprogram or element number; subprogram 120 and element 100, outside 1 to 99; and
    // subprogram 5.1, which already exists.
    const Refusal cases[] = {
        {"NOVY_PROGRAM", 0, 0, 0, "Školstvo", "Nie je zadaný program, zadajte číslo programu."},
        {"NOVY_PROGRAM", 7, 0, 0, "   ", "Nie je zadaný popis programu, zadajte popis programu."},
        {"NOVY_PODPROGRAM", 5, 0, 0, "Chodníky", "Nie je zadaný podprogram, zadajte číslo podprogramu."},
        {"NOVY_PRVOK", 5, 1, 0, "Mosty", "Nie je zadaný prvok, zadajte číslo prvku."},
        {"NOVY_PODPROGRAM", 5, 120, 0, "Chodníky",
         "Číslo podprogramu musí byť od 1 do 99. Záznam nie je možné zapísať."},
        {"NOVY_PRVOK", 5, 1, 100, "Mosty", "Číslo prvku musí byť od 1 do 99. Záznam nie je možné zapísať."},
        {"NOVY_PODPROGRAM", 5, 1, 0, "Ďalšia údržba",
         "Zadaný program,podprogram alebo prvok už existuje v evidencii, záznam nie je možné zapísať."},
    };
    const qint64 before = rows(QStringLiteral("PR_PROGRAM"));
    for (const Refusal& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.text);
        prompts.clear();
        select(5, 1, 0, QString::fromLatin1(c.mode));
        auto d = open();
        // KOD2 and KOD3 are typed in every case, KOD1 only for a new program.
        d->KOD2(c.k2);
        d->KOD3(c.k3);
        if (QString::fromLatin1(c.mode) == u"NOVY_PROGRAM")
            d->KOD1(c.k1);
        d->POPIS(QString::fromUtf8(c.popis));
        save(*d);
        // Exactly one prompt with the "Zápis záznamu" caption. The dialog stays open with the
        // typed description, and no row is written.
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Zápis záznamu")});
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->POPIS(), QString::fromUtf8(c.popis));
        EXPECT_EQ(rows(QStringLiteral("PR_PROGRAM")), before);
    }
    // No refusal refreshed the tree or the years.
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(NodeEditor, NewProgramInThreeYearsSkipsTheYearThatHasIt)
{
    aUserInfo().DEF_TRI_ROKY = true;
    // Program 8 already exists in Y+1 with another description.
    addNode(8, 0, 0, Y + 1, QStringLiteral("Šport z minulosti"));
    commit();
    select(5, 0, 0, QStringLiteral("NOVY_PROGRAM"));
    auto d = open();
    // The header lists the three years from Y, so Y is 2024.
    EXPECT_EQ(control<QLabel>(*d, "TXT_POPIS")->text(),
              QStringLiteral("   Programový rozpočet - nový program - zadávanie súčasne do 2024,2025,2026"));
    EXPECT_EQ(d->ROK(), Y);
    d->KOD1(8);
    // Typed through the widget with surrounding spaces, which the stored description loses.
    typeInto(control<pr::ui::FieldEdit>(*d, "POPIS"), QStringLiteral("  Šport a voľný čas  "));
    save(*d);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(popis(8, 0, 0, Y), QStringLiteral("Šport a voľný čas"));
    // Y+1 keeps its existing program 8. Only Y and Y+2 get the new one, each with a PR_LIMIT row.
    EXPECT_EQ(popis(8, 0, 0, Y + 1), QStringLiteral("Šport z minulosti"));
    EXPECT_EQ(popis(8, 0, 0, Y + 2), QStringLiteral("Šport a voľný čas"));
    EXPECT_EQ(nodeRows(8, 0, 0, Y + 2, QStringLiteral("PR_LIMIT")), 1);
    // The tree is refreshed before the year list.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("strom"), QStringLiteral("roky")}));
    EXPECT_EQ(shared.KOD1(), 8);   // the saved node is left in the caller's model
    EXPECT_TRUE(prompts.shown().isEmpty());

    // Committed: a rollback on the connection keeps the rows.
    conn->rollback();
    EXPECT_EQ(nodeRows(8, 0, 0, Y), 1);
}

TEST_F(NodeEditor, HeaderWithoutThreeYearsHasNoYears)
{
    select(5, 0, 0, QStringLiteral("NOVY_PODPROGRAM"));
    auto d = open();
    // Without DEF_TRI_ROKY set, the header names the mode only.
    EXPECT_EQ(control<QLabel>(*d, "TXT_POPIS")->text(), QStringLiteral("   Programový rozpočet - nový podprogram"));
}

TEST_F(NodeEditor, NewSubprogramIsRefusedWhereItsProgramIsMissingInALaterYear)
{
    // Program 5 exists in Y and Y+1 but not in Y+2, which is 2026. A three-year subprogram is
    // therefore refused with that year named, and nothing is written in any year.
    aUserInfo().DEF_TRI_ROKY = true;
    addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
    addNode(5, 0, 0, Y + 1, QStringLiteral("Doprava"));
    commit();
    select(5, 0, 0, QStringLiteral("NOVY_PODPROGRAM"));
    auto d = open();
    d->KOD2(3);
    d->POPIS(QStringLiteral("Cyklotrasy"));
    save(*d);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("V roku 2026 neexistuje program 5, záznam nie je možné "
                                                          "zapísať.")});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_PROGRAM WHERE KOD2=3")), 0);
}

TEST_F(NodeEditor, NewElementBesideTheSelectedElement)
{
    addNode(5, 0, 0, Y);
    addNode(5, 1, 0, Y);
    addNode(5, 1, 2, Y, QStringLiteral("Chodníky"));
    commit();
    select(5, 1, 2, QStringLiteral("NOVY_PRVOK"));
    auto d = open();
    // With element 5.1.2 selected, the dialog takes 5.1 as the parent, clears the element number
    // and locks KOD2.
    EXPECT_EQ(d->KOD1(), 5);
    EXPECT_EQ(d->KOD2(), 1);
    EXPECT_EQ(d->KOD3(), 0);
    EXPECT_FALSE(control<QWidget>(*d, "KOD2")->isEnabled());
    d->KOD3(3);
    d->POPIS(QStringLiteral("Osvetlenie ulíc"));
    save(*d);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(popis(5, 1, 3, Y), QStringLiteral("Osvetlenie ulíc"));
    pr::sql::SqlSelect s(conn.get(), QStringLiteral("SELECT KOD, TYP FROM PR_PROGRAM WHERE KOD3=3"));
    ASSERT_TRUE(s.execute());
    // KOD is the formatted code "  5 1 3", and TYP is 3 for an element.
    EXPECT_EQ(s.text(u"KOD"), QStringLiteral("  5 1 3"));
    EXPECT_EQ(s.text(u"TYP"), QStringLiteral("3"));
    EXPECT_EQ(nodeRows(5, 1, 3, Y + 1), 0);   // one year only without three-year work
}

TEST_F(NodeEditor, ReturnLeavesTheSharedModelAsItWas)
{
    addNode(5, 1, 0, Y);
    commit();
    for (const char* mode : {"NOVY_PROGRAM", "NOVY_PRVOK", "ZMENA"}) {
        SCOPED_TRACE(mode);
        select(5, 1, 0, QString::fromLatin1(mode));
        auto d = open();
        // The edit is made in the dialog only, and return must not copy it back into the shared
        // model.
        d->POPIS(QStringLiteral("niečo iné"));
        QTest::mouseClick(control<QPushButton>(*d, "FILEEXIT"), Qt::LeftButton);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(shared.key(), (NodeKey{5, 1, 0}));
        EXPECT_EQ(shared.ROK(), Y);
        EXPECT_EQ(shared.POPIS(), QStringLiteral("vybraný uzol"));
    }
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(NodeEditor, FailedSaveRollsBackKeepsInputAndModel)
{
    aUserInfo().DEF_TRI_ROKY = true;
    threeYears();
    // The limit table refuses the third year's row: the first two years must go too.
    exec(QStringLiteral("CREATE TRIGGER limit_zamok BEFORE INSERT ON PR_LIMIT WHEN NEW.ROK = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'limit zamknutý'); END")
             .arg(Y + 2));
    commit();
    select(5, 1, 0, QStringLiteral("NOVY_PRVOK"));
    auto d = open();
    d->KOD3(4);
    d->POPIS(QStringLiteral("Oprava mosta cez Váh"));
    save(*d);
    // The dialog stays open with the typed number and description. No year has the element in
    // PR_PROGRAM or PR_LIMIT, the shared key is still the selected 5.1, and nothing was refreshed.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->KOD3(), 4);
    EXPECT_EQ(d->POPIS(), QStringLiteral("Oprava mosta cez Váh"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_PROGRAM WHERE KOD3=4")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PR_LIMIT WHERE KOD3=4")), 0);
    EXPECT_EQ(shared.key(), (NodeKey{5, 1, 0}));
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_FALSE(prompts.shown().isEmpty());   // the database's refusal
    // The last prompt carries the trigger's message.
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral("limit zamknutý")));
}

TEST_F(NodeEditor, ChangeStoresDescriptionInItsYearsAndTheYearIsOnlyShown)
{
    aUserInfo().DEF_TRI_ROKY = true;
    addNode(5, 0, 0, Y - 1, QStringLiteral("Doprava"));
    threeYears();
    commit();
    select(5, 0, 0, QStringLiteral("ZMENA"));
    auto d = open();
    auto* year = control<pr::ui::FieldEdit>(*d, "ROK");
    // The year is only shown: setting it to Y-1 below still saves into the model's year Y and the
    // later years, never into Y-1.
    EXPECT_TRUE(year->isReadOnly());
    EXPECT_EQ(d->POPIS(), QStringLiteral("Doprava"));
    EXPECT_FALSE(control<QWidget>(*d, "KOD2")->isVisible());   // a program: no lower levels
    EXPECT_FALSE(control<QWidget>(*d, "KOD3")->isVisible());
    d->ROK(Y - 1);   // whatever the field shows, the node's year is the model's
    d->POPIS(QStringLiteral("Doprava a komunikácie"));
    save(*d);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(popis(5, 0, 0, Y - 1), QStringLiteral("Doprava"));
    for (int y : {Y, Y + 1, Y + 2})
        EXPECT_EQ(popis(5, 0, 0, y), QStringLiteral("Doprava a komunikácie"));
    // A change refreshes the tree but not the year list.
    EXPECT_EQ(calls, QStringList{QStringLiteral("strom")});

    // A cleared description is stored empty.
    select(5, 1, 0, QStringLiteral("ZMENA"));
    auto e = open();
    e->POPIS(QString());
    save(*e);
    // An empty string, not the "<žiadny>" of a missing row.
    EXPECT_EQ(popis(5, 1, 0, Y), QString());
}

TEST_F(NodeEditor, DeleteChecksEveryYearItDeletesFrom)
{
    aUserInfo().DEF_TRI_ROKY = true;
    threeYears();
    addText(QStringLiteral("PR_CIEL"), 5, 1, 0, Y + 2, 1);   // a goal only in the last year
    grant(5, 1, 0);
    commit();
    select(5, 1, 0, QStringLiteral("VYMAZ"));
    auto d = open();
    EXPECT_FALSE(control<QWidget>(*d, "POPIS")->isVisible());
    save(*d);
    // A goal in the third year alone blocks the deletion. Two prompts appear, the one naming the
    // table first, and the node stays in Y.
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("Existujú záznamy v tabuľke cieľ."),
                                            QStringLiteral("Vymazanie nie je možné, na zadaný záznam existujú "
                                                           "evidované položky ...")}));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(nodeRows(5, 1, 0, Y), 1);

    // Without the goal the node goes from every year, with its grants.
    exec(QStringLiteral("DELETE FROM PR_CIEL"));
    commit();
    prompts.clear();
    // The same dialog saves again once the goal is gone, and this time closes.
    save(*d);
    EXPECT_FALSE(d->isVisible());
    for (int y : {Y, Y + 1, Y + 2}) {
        EXPECT_EQ(nodeRows(5, 1, 0, y), 0);
        EXPECT_EQ(nodeRows(5, 1, 0, y, QStringLiteral("PR_LIMIT")), 0);
    }
    // Parent program 5 stays, and the grant for 5.1 goes with the node.
    EXPECT_EQ(nodeRows(5, 0, 0, Y), 1);
    EXPECT_EQ(nodeRows(5, 1, 0, Y, QStringLiteral("PR_PRISTUP")), 0);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Záznam bol úspešne vymazaný ...")});
    EXPECT_EQ(calls, QStringList{QStringLiteral("strom")});
}

TEST_F(NodeEditor, SaveChecksTheRightsAgain)
{
    threeYears();
    commit();
    struct Case {
        const char* mode;
        StructureRights rights;
        const char* text;
    };
    // Each rights set refuses its mode before anything is written. A read-only administrator
    // cannot change, a locked user cannot delete, and a blocked year stops a new element. An
    // ordinary user cannot add a program, and a per-subprogram grant in program 5 stops a new
    // subprogram.
    const Case cases[] = {
        {"ZMENA", {true, true, false, false}, "Máte právo len na čítanie, programovú štruktúru nie je možné meniť."},
        {"VYMAZ", {false, false, true, false}, "Práca s programovou štruktúrou je zakázaná."},
        {"NOVY_PRVOK", {false, false, false, true}, "Práca s programom je v pracovnom roku zablokovaná."},
        {"NOVY_PROGRAM", {false, false, false, false}, "Nový program môže zaevidovať len správca."},
        {"NOVY_PODPROGRAM", {false, false, false, false},
         "Prístup k programu 5 máte len po podprogramoch, nový podprogram nie je možné zaevidovať."},
    };
    grant(5, 1, 0);   // the user's access in program 5 is granted per subprogram
    commit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        prompts.clear();
        select(5, 1, 0, QString::fromLatin1(c.mode));
        auto d = open(c.rights);
        // Numbers and a description are entered so that a missed check would write or rename
        // something.
        d->KOD1(9);
        d->KOD3(2);
        d->POPIS(QStringLiteral("Nový názov"));
        save(*d);
        // A single prompt with the "Prístup" caption each time, and the dialog stays open.
        EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Prístup")});
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_TRUE(d->isVisible());
    }
    EXPECT_EQ(popis(5, 1, 0, Y), QStringLiteral("Údržba ciest"));
    // Still the six rows of threeYears in each table.
    EXPECT_EQ(rows(QStringLiteral("PR_PROGRAM")), 6);
    EXPECT_EQ(rows(QStringLiteral("PR_LIMIT")), 6);

    // An administrator is not bound by the locks.
    prompts.clear();
    select(5, 1, 0, QStringLiteral("ZMENA"));
    // Both locks are set and read-only is off: the rename goes through and the dialog closes.
    auto d = open({true, false, true, true});
    d->POPIS(QStringLiteral("Údržba ciest a chodníkov"));
    save(*d);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(popis(5, 1, 0, Y), QStringLiteral("Údržba ciest a chodníkov"));
}

} // namespace
