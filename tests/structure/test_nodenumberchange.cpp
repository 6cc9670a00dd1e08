/*
 * Tests ZMENAPROGRAMU and its dialog. A node moves to a new number together with its subtree, from
 * the model's year onward. The move covers PR_PROGRAM, every following table and the two budget
 * tables, which hold the node code as KODEU and a sort key. The refusal tests check that every
 * refused input shows one box with the exact text and leaves the snapshot unchanged. A statement
 * that fails part way is undone as a whole. The dialog tests check the fields shown at each level,
 * the rights check, keeping the input after a refusal, and the refresh after a successful change.
 */
#include "structurefixture.h"

#include "structure/nodenumberchange.h"
#include "structure/w_zmenaprogramu.h"
#include "support/dialogdriver.h"

#include <QLabel>
#include <QPushButton>

using namespace pr::structure;
using pr::core::aUserInfo;

namespace {

// Every table whose rows follow their node, the grants included.
const char* const kFollowers[] = {"PR_LIMIT",   "PR_KOMENTAR",         "PR_KOMENTAR_ROZ",     "PR_ZODPOVEDNY",
                                  "PR_ZAMER",   "PR_CIEL",             "PR_UKAZOVATEL",       "PR_MONITOR",
                                  "PR_KOMENTAR_MONITOR", "PR_KOMENTAR_PLNENIE", "PR_PRISTUP"};

// The fixture is also the dialog owner, so it can count the tree refreshes the dialog asks for.
class NumberChange : public NodeModelDb, public StructureDialogOwner {
protected:
    void SetUp() override
    {
        NodeModelDb::SetUp();
        // Number changes start from the model's year, so Y is set here and the later years are
        // covered by the change itself.
        model.ROK(Y);
    }
    // Counted, so the dialog test can tell a successful change, which refreshes once, from a
    // refused one, which does not refresh.
    void REFRESTREEVIEWPROGRAM() override { ++refreshes; }

    // Program 5 with subprogram 5.1 and element 5.1.2 in the year before Y,
    // in Y and in the two later years, program 6 in the same years; each
    // node with a row in every following table and a budget line in both
    // budget tables.
    void structure()
    {
        // Y-1 is added so each test can check that the year before the model's year is left alone.
        for (int y : {Y - 1, Y, Y + 1, Y + 2}) {
            for (const auto& [a, b, c] : {std::tuple{5, 0, 0}, {5, 1, 0}, {5, 1, 2}, {6, 0, 0}}) {
                addNode(a, b, c, y, QStringLiteral("Uzol %1.%2.%3 – údržba").arg(a).arg(b).arg(c));
                // PR_LIMIT is skipped because addNode already gives each node its limit row.
                for (const char* t : kFollowers)
                    if (QLatin1String(t) != QLatin1String("PR_LIMIT"))
                        exec(QStringLiteral("INSERT INTO %1 (KOD1,KOD2,KOD3,ROK) VALUES(?,?,?,?)").arg(QLatin1String(t)),
                             {a, b, c, y});
                // The budget tables store the year as text, and both tables start with the same
                // sort key for the node.
                for (const char* t : {"ROZP3R", "ROZP2004"})
                    exec(QStringLiteral("INSERT INTO %1 (KODEU, TRIED, ROK, POPIS, UZIV) VALUES(?,?,?,?,'')")
                             .arg(QLatin1String(t)),
                         {*nodeCodeOf(a, b, c), sortKey(*nodeCodeOf(a, b, c)), QString::number(y),
                          QStringLiteral("Oprava chodníka")});
            }
        }
        // Exists only in the last year, to show that a change starting in Y also moves nodes that
        // appear only later.
        addNode(5, 3, 0, Y + 2, QStringLiteral("Ďalší podprogram len v poslednom roku"));
        commit();
    }

    // A sort key as the budget record dialog writes it: the code after 21 characters.
    static QString sortKey(const QString& code)
    {
        // For "  5 1 2" the key is the 21-character prefix, then "  5 1 2", then the suffix. A
        // moved row is found by building the key again with the new code.
        return QStringLiteral("04510635006      41  ") + code + QStringLiteral("0001   ŠK");
    }

    qint64 at(const QString& table, int k1, int k2, int k3, int year)
    {
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE ROK=? AND KOD1=? AND KOD2=? AND KOD3=?").arg(table),
                     {year, k1, k2, k3});
    }
    qint64 budget(const QString& table, int k1, int k2, int k3, int year)
    {
        // Budget rows are matched by node code and the year as text, not by key columns.
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE KODEU=? AND ROK=?").arg(table),
                     {*nodeCodeOf(k1, k2, k3), QString::number(year)});
    }
    // Every stored row, to prove that nothing was written.
    QString snapshot()
    {
        QString all;
        for (const QString& t : {QStringLiteral("PR_PROGRAM"), QStringLiteral("PR_CIEL"), QStringLiteral("PR_PRISTUP"),
                                 QStringLiteral("PR_LIMIT")}) {
            pr::sql::SqlSelect s(conn.get(), QStringLiteral("SELECT KOD1,KOD2,KOD3,ROK FROM %1 ORDER BY 4,1,2,3").arg(t));
            EXPECT_TRUE(s.execute());
            for (; !s.eof(); s.skip())
                all += QStringLiteral("%1:%2.%3.%4/%5 ").arg(t).arg(s.integer(u"KOD1")).arg(s.integer(u"KOD2"))
                           .arg(s.integer(u"KOD3")).arg(s.integer(u"ROK"));
        }
        pr::sql::SqlSelect b(conn.get(), QStringLiteral("SELECT KODEU||ROK AS V FROM ROZP3R ORDER BY 1"));
        EXPECT_TRUE(b.execute());
        for (; !b.eof(); b.skip())
            all += b.text(u"V");
        return all;
    }

    C_PR_PROGRAM model;
    int refreshes = 0;
};

TEST_F(NumberChange, ProgramMovesWithItsSubtreeInEveryLaterYearAndEveryTable)
{
    structure();
    // The target is a program, so its 9.9 lower part is ignored and the move lands on 7.0.0.
    ASSERT_TRUE(ZMENAPROGRAMU(model, {5, 0, 0}, {7, 9, 9}));   // lower numbers of a program are ignored
    EXPECT_TRUE(prompts.shown().isEmpty());
    // Had the change left its work uncommitted, this rollback would undo it and the checks below
    // would fail.
    conn->rollback();   // committed: nothing left to undo

    for (int y : {Y, Y + 1, Y + 2}) {
        SCOPED_TRACE(y);
        // Each level of the subtree is checked, in every table and in both budget tables, for Y
        // and the two years after it.
        for (const auto& [b, c] : {std::pair{0, 0}, {1, 0}, {1, 2}}) {
            EXPECT_EQ(at(QStringLiteral("PR_PROGRAM"), 5, b, c, y), 0);
            EXPECT_EQ(at(QStringLiteral("PR_PROGRAM"), 7, b, c, y), 1);
            for (const char* t : kFollowers) {
                EXPECT_EQ(at(QLatin1String(t), 7, b, c, y), 1) << t;
                EXPECT_EQ(at(QLatin1String(t), 5, b, c, y), 0) << t;
            }
            for (const char* t : {"ROZP3R", "ROZP2004"}) {
                EXPECT_EQ(budget(QLatin1String(t), 7, b, c, y), 1) << t;
                EXPECT_EQ(budget(QLatin1String(t), 5, b, c, y), 0) << t;
            }
        }
    }
    // The concept budget's sort key follows the code; the regular budget's stays.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ROZP3R WHERE ROK=? AND TRIED=?"),
                    {QString::number(Y), sortKey(QStringLiteral("  7 1 2"))}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ROZP2004 WHERE ROK=? AND TRIED=?"),
                    {QString::number(Y), sortKey(QStringLiteral("  5 1 2"))}),
              1);
    // A node under the program only in a later year moves as well.
    EXPECT_EQ(at(QStringLiteral("PR_PROGRAM"), 7, 3, 0, Y + 2), 1);
    // The year before stays as it was.
    EXPECT_EQ(at(QStringLiteral("PR_PROGRAM"), 5, 1, 2, Y - 1), 1);
    EXPECT_EQ(at(QStringLiteral("PR_PRISTUP"), 5, 1, 2, Y - 1), 1);
    EXPECT_EQ(budget(QStringLiteral("ROZP3R"), 5, 1, 2, Y - 1), 1);

    // In year Y+1 the moved element's KOD text is rebuilt for the new number and its level stays
    // 3. The description is copied unchanged, so it still names 5.1.2.
    pr::sql::SqlSelect s(conn.get(), QStringLiteral("SELECT KOD, TYP, POPIS FROM PR_PROGRAM WHERE ROK=? AND KOD1=7 "
                                                    "AND KOD2=1 AND KOD3=2"),
                         {Y + 1});
    ASSERT_TRUE(s.execute());
    EXPECT_EQ(s.text(u"KOD"), QStringLiteral("  7 1 2"));
    EXPECT_EQ(s.text(u"TYP"), QStringLiteral("3"));
    EXPECT_EQ(s.text(u"POPIS"), QStringLiteral("Uzol 5.1.2 – údržba"));
}

TEST_F(NumberChange, SubprogramMovesToAnotherProgramWithItsElements)
{
    structure();
    // Only the subprogram and its elements move: 5.1.2 becomes 6.4.2 in both structure and budget
    // rows, and program 5 and its other subprogram stay.
    ASSERT_TRUE(ZMENAPROGRAMU(model, {5, 1, 0}, {6, 4, 0}));
    for (int y : {Y, Y + 2}) {
        EXPECT_EQ(at(QStringLiteral("PR_PROGRAM"), 6, 4, 2, y), 1);
        EXPECT_EQ(at(QStringLiteral("PR_CIEL"), 6, 4, 2, y), 1);
        EXPECT_EQ(at(QStringLiteral("PR_PRISTUP"), 6, 4, 0, y), 1);
        EXPECT_EQ(budget(QStringLiteral("ROZP2004"), 6, 4, 2, y), 1);
        EXPECT_EQ(budget(QStringLiteral("ROZP3R"), 6, 4, 0, y), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ROZP3R WHERE ROK=? AND TRIED=?"),
                        {QString::number(y), sortKey(QStringLiteral("  6 4 2"))}),
                  1);
        EXPECT_EQ(at(QStringLiteral("PR_PROGRAM"), 5, 0, 0, y), 1);   // the old program stays
        EXPECT_EQ(budget(QStringLiteral("ROZP3R"), 5, 0, 0, y), 1);
    }
    EXPECT_EQ(at(QStringLiteral("PR_PROGRAM"), 5, 3, 0, Y + 2), 1);   // a sibling stays
    EXPECT_EQ(at(QStringLiteral("PR_PROGRAM"), 5, 1, 2, Y - 1), 1);
}

TEST_F(NumberChange, RefusalsNameTheLimitAndWriteNothing)
{
    structure();
    // Program 8 exists only in Y+1, so moving 5 to 8 is refused even though year Y has no 8.
    // Program 9 exists only in Y, so moving a subprogram under it is refused because a later year
    // has no 9.
    addNode(8, 0, 0, Y + 1, QStringLiteral("Program len v nasledujúcom roku"));
    addNode(9, 0, 0, Y, QStringLiteral("Program bez ďalších rokov"));
    commit();
    struct Case {
        int year;
        NodeKey from, to;
        const char* text;
    };
    // Each row triggers one refusal: a year at or before the limit, a missing new number at the
    // node's level, a subprogram outside 1 to 99, a target that already exists, and a target
    // parent missing in some year.
    const Case cases[] = {
        {2010, {5, 0, 0}, {7, 0, 0}, "Pre rok 2010 a skoršie roky prečíslovanie programu nie je povolené."},
        {Y, {5, 0, 0}, {0, 0, 0}, "Nie je zadané nové číslo programu, prečíslovanie programu bude ukončené."},
        {Y, {5, 1, 0}, {6, 0, 0}, "Nie je zadané nové číslo podprogramu, prečíslovanie programu bude ukončené."},
        {Y, {5, 1, 2}, {5, 1, 0}, "Nie je zadané číslo prvku, prečíslovanie programu bude ukončené."},
        {Y, {5, 1, 0}, {6, 120, 0}, "Číslo podprogramu musí byť od 1 do 99, prečíslovanie programu bude ukončené."},
        {Y, {5, 0, 0}, {5, 0, 0}, "Zadaný program už existuje, prečíslovanie programu bude ukončené."},
        {Y, {5, 0, 0}, {8, 0, 0}, "Zadaný program už existuje v roku 2025, prečíslovanie programu bude ukončené."},
        {Y, {5, 1, 0}, {7, 1, 0}, "Zadaný program 7 neexistuje, prečíslovanie programu bude ukončené."},
        {Y, {5, 1, 0}, {9, 1, 0}, "Zadaný program 9 v roku 2025 neexistuje, prečíslovanie programu bude ukončené."},
        {Y, {5, 1, 2}, {6, 3, 1},
         "Zadaný program 6 a podprogram 3 neexistuje, prečíslovanie programu bude ukončené."},
    };
    const QString before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prompts.clear();
        model.ROK(c.year);
        // The caption, the single text and an unchanged snapshot are required for every case; no
        // refusal may leave a partial write.
        EXPECT_FALSE(ZMENAPROGRAMU(model, c.from, c.to));
        EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Zmena programu")});
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(snapshot(), before);
    }
    // A node that is not in the year: no box, nothing written.
    prompts.clear();
    model.ROK(Y);
    // There is no node 4.0.0 in Y, so the change returns false without a box.
    EXPECT_FALSE(ZMENAPROGRAMU(model, {4, 0, 0}, {7, 0, 0}));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(NumberChange, FirstYearAfterTheLimitIsAllowed)
{
    addNode(5, 0, 0, 2011);
    commit();
    model.ROK(2011);
    // The year right after the limit in the refusal text is accepted.
    EXPECT_TRUE(ZMENAPROGRAMU(model, {5, 0, 0}, {7, 0, 0}));
    EXPECT_EQ(at(QStringLiteral("PR_PROGRAM"), 7, 0, 0, 2011), 1);
}

TEST_F(NumberChange, FailureHalfWayUndoesEverything)
{
    structure();
    // The trigger aborts any update of PR_CIEL, so the change fails inside its own run of writes.
    exec(QStringLiteral("CREATE TRIGGER ciel_zamok BEFORE UPDATE ON PR_CIEL BEGIN SELECT RAISE(ABORT, 'cieľ zamknutý'); END"));
    commit();
    const QString before = snapshot();
    EXPECT_FALSE(ZMENAPROGRAMU(model, {5, 0, 0}, {7, 0, 0}));
    EXPECT_EQ(snapshot(), before);
    // Rows in other following tables are still under the old number, so the writes made before the
    // failure were undone.
    EXPECT_EQ(at(QStringLiteral("PR_LIMIT"), 5, 1, 0, Y), 1);
    EXPECT_EQ(at(QStringLiteral("PR_KOMENTAR"), 5, 1, 0, Y), 1);
    ASSERT_FALSE(prompts.texts().isEmpty());
    // The database's abort message reaches the last box.
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral("cieľ zamknutý")));
}

TEST_F(NumberChange, DialogOffersTheFieldsOfTheNodesLevel)
{
    structure();
    aUserInfo().DEF_AKT_ROK = Y;
    struct Case {
        NodeKey selected;
        bool subprogramField, elementField;
        int presetProgram, presetSubprogram;
    };
    QSize size;
    for (const Case& c : {Case{{5, 0, 0}, false, false, 0, 0}, Case{{5, 1, 0}, true, false, 5, 0},
                          Case{{5, 1, 2}, true, true, 5, 1}}) {
        // The dialog reads the selected node from the user info. Each case selects one level:
        // program, subprogram or element.
        aUserInfo().DEF_KOD1 = c.selected.kod1;
        aUserInfo().DEF_KOD2 = c.selected.kod2;
        aUserInfo().DEF_KOD3 = c.selected.kod3;
        // The first right is the one whose absence makes the confirm button refuse in the next
        // test.
        W_ZMENAPROGRAMU d(nullptr, model, this, StructureRights{true, false, false, false});
        d.show();
        EXPECT_EQ(control<QLabel>(d, "TXT_POVODNYPROGRAM")->text(), QStringLiteral("5 - Uzol 5.0.0 – údržba"));
        EXPECT_EQ(control<QWidget>(d, "EDT_NOVYPODPROGRAM")->isVisible(), c.subprogramField);
        EXPECT_EQ(control<QWidget>(d, "EDT_NOVYPRVOK")->isVisible(), c.elementField);
        // The program field is preset with 5 only when a lower level is selected. The subprogram
        // field gets the element's own subprogram, 1, and stays 0 otherwise.
        EXPECT_EQ(d.EDT_NOVYPROGRAM(), c.presetProgram);
        EXPECT_EQ(d.EDT_NOVYPODPROGRAM(), c.presetSubprogram);
        if (c.elementField) {
            EXPECT_EQ(control<QLabel>(d, "TXT_POVODNYPRVOK")->text(), QStringLiteral("2 - Uzol 5.1.2 – údržba"));
        }
        // The same dialog at every level, each number right beside its label.
        if (size.isValid()) {
            // The dialog keeps one size whatever the level, so hidden fields must not shrink it.
            EXPECT_EQ(d.size(), size);
        }
        size = d.size();
        const struct {
            const char* label;
            const char* edit;
        } rows[] = {{"FIXEDTEXT3", "EDT_NOVYPROGRAM"}, {"FIXEDTEXT6", "EDT_NOVYPODPROGRAM"},
                    {"FIXEDTEXT7", "EDT_NOVYPRVOK"}};
        for (const auto& r : rows) {
            const QWidget* label = control<QWidget>(d, r.label);
            const QWidget* edit = control<QWidget>(d, r.edit);
            // Each edit must start less than 40 pixels right of its label's right edge.
            EXPECT_LT(edit->x() - label->geometry().right(), 40) << r.edit;
        }
    }
}

TEST_F(NumberChange, DialogConfirmsKeepsInputOnRefusalAndChecksRights)
{
    structure();
    aUserInfo().DEF_KOD1 = 5;
    aUserInfo().DEF_KOD2 = 1;

    // Without the first right, BTN_OK returns false with the administrator-only box and the dialog
    // stays open.
    W_ZMENAPROGRAMU user(nullptr, model, this, StructureRights{false, false, false, false});
    user.show();
    user.EDT_NOVYPODPROGRAM(4);
    EXPECT_FALSE(user.BTN_OK());
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Zmenu čísla programu môže vykonať len správca.")});
    EXPECT_TRUE(user.isVisible());

    prompts.clear();
    W_ZMENAPROGRAMU d(nullptr, model, this, StructureRights{true, false, false, false});
    d.show();
    d.EDT_NOVYPROGRAM(7);
    d.EDT_NOVYPODPROGRAM(4);
    // Program 7 does not exist, so the move of 5.1.0 to 7.4.0 is refused. The dialog stays open
    // with both numbers kept, and no refresh is asked for.
    QTest::mouseClick(control<QPushButton>(d, "BTN_OK"), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.EDT_NOVYPROGRAM(), 7);
    EXPECT_EQ(d.EDT_NOVYPODPROGRAM(), 4);
    EXPECT_EQ(refreshes, 0);

    prompts.clear();
    // Only the program number is changed; the kept subprogram 4 makes the target 6.4.0. The move
    // succeeds, closes the dialog, refreshes once and shows the success box.
    d.EDT_NOVYPROGRAM(6);
    QTest::mouseClick(control<QPushButton>(d, "BTN_OK"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Prečíslovanie programu bolo úspešňe ukončené.")});
    EXPECT_EQ(at(QStringLiteral("PR_PROGRAM"), 6, 4, 2, Y), 1);
}

} // namespace
