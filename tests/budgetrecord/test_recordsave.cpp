// Saving one budget line: the writes and their layout, the duplicate and
// version checks, the program limit per year, three-year mode as one
// transaction, and the rights asked again at saving.

#include "budgetrecordfixture.h"

#include "budgetrecord/infopanel.h"
#include "budgetrecord/recordsave.h"
#include "support/boxwritecheck.h"
#include "support/dialogdriver.h"

using namespace pr::budgetrecord;
using pr::text::Money;

namespace {

class RecordSaveTest : public BudgetRecordDb {
protected:
    // Defaults describe a new line outside three-year mode, with no second or third year, loaded
    // on node 5.1.0, and with drawing not written.
    SaveOutcome save(const QString& op, const BudgetLine& line, qint64 id = -1, bool three = false, qint64 id2 = 0,
                     qint64 id3 = 0, pr::structure::NodeKey loaded = {5, 1, 0}, bool cerpanie = false)
    {
        SaveRequest r;
        r.operation = op;
        r.line = line;
        r.threeYears = three;
        r.id = id;
        r.id2 = id2;
        r.id3 = id3;
        r.loadedNode = loaded;
        r.writeCerpanie = cerpanie;
        // A new RecordSave for each call; run() returns whether the dialog may close and the
        // answer it gives the page.
        RecordSave s(nullptr, page);
        return s.run(r);
    }

    // The text of the limit panel the next save shows (closed at once).
    QString panelOf(const std::function<void()>& act)
    {
        QString text;
        // Checks the limit panel's title, keeps its text and presses OK so the save can return
        // with its refusal; the text stays empty if no panel shows.
        WhenDialogShows<INFOPANEL> close([&](INFOPANEL& p) {
            EXPECT_EQ(p.windowTitle(), QStringLiteral("Upozornenie - prekročený limit"));
            text = p.text();
            p.BTNOK();
        });
        act();
        return text;
    }
};

} // namespace

TEST_F(RecordSaveTest, NewLineWritesEveryColumnAndAnswersItsOwnId)
{
    LineSpec spec;
    // Quotes, an apostrophe and non-Latin-1 letters check that text is stored exactly as given.
    spec.popis = QStringLiteral("Oprava \"mosta\" v Ľubietovej's");
    spec.od = QStringLiteral("4");
    spec.pol.clear();
    spec.zdroj.clear();
    spec.ucet = QStringLiteral("Ľ'12");
    spec.datUcin = QStringLiteral("15/03/2024");
    spec.ru = eur("1234.5");
    BudgetLine f = fieldsOf(spec);
    f.druh.clear();
    const SaveOutcome out = save(mode::kNew, f);
    ASSERT_TRUE(out.close);
    EXPECT_EQ(prompts.shown().size(), 0);
    const qint64 id = out.answer;
    ASSERT_GT(id, 0);
    // The code is built from node 5.1, and OD, the cleared POL and ZDROJ, and UCET come back
    // zero-filled or padded as shown below.
    EXPECT_EQ(text(id, "KODEU"), QStringLiteral("  5 1  "));
    EXPECT_EQ(text(id, "POPIS"), spec.popis);
    EXPECT_EQ(text(id, "OD"), QStringLiteral("04"));
    EXPECT_EQ(text(id, "POL"), QStringLiteral("000000"));
    EXPECT_EQ(text(id, "ZDROJ"), QStringLiteral("0000"));
    EXPECT_EQ(text(id, "UCET"), QStringLiteral("Ľ'12  "));
    // The date of effect the checks used, not 1 January.
    EXPECT_EQ(text(id, "DAT_UCIN"), QStringLiteral("15/03/2024"));
    EXPECT_EQ(text(id, "ROK"), QStringLiteral("2024"));
    EXPECT_EQ(text(id, "PV"), QStringLiteral("V"));
    EXPECT_EQ(text(id, "DRUH"), QString());
    EXPECT_EQ(money(id, "RU"), eur("1234.50"));
    // With RS not blocked, the approved amount RS takes the same value as RU.
    EXPECT_EQ(money(id, "RS"), eur("1234.50"));
    EXPECT_EQ(text(id, "TRIED"), f.TRIED());
    // TRIED is written as BudgetLine::TRIED() builds it, 35 characters long.
    EXPECT_EQ(text(id, "TRIED").size(), 35);
}

TEST_F(RecordSaveTest, BlockedApprovedAmountsKeepRsOnInsertAndChange)
{
    // With blok_rs2024 set to 'ano', RS stays empty on insert and on a change that raises RU to
    // 2000.
    setParameter(QStringLiteral("blok_rs2024"), QStringLiteral("ano"));
    LineSpec spec;
    const SaveOutcome out = save(mode::kNew, fieldsOf(spec));
    ASSERT_TRUE(out.close);
    EXPECT_EQ(money(out.answer, "RS"), Money());
    BudgetLine changed = fieldsOf(spec);
    changed.ru = eur("2000");
    ASSERT_TRUE(save(mode::kChange, changed, out.answer).close);
    EXPECT_EQ(money(out.answer, "RU"), eur("2000"));
    EXPECT_EQ(money(out.answer, "RS"), Money());
}

TEST_F(RecordSaveTest, ChecksRefuseDuplicatesAndAskBeforeANewVersion)
{
    LineSpec spec;
    const qint64 existing = addLine(spec);
    const qint64 other = addLine([] {
        LineSpec o;
        o.popis = QStringLiteral("Iná položka");
        return o;
    }());
    const qint64 before = lines();

    // New of the same line on the same date.
    EXPECT_FALSE(save(mode::kNew, fieldsOf(spec)).close);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Položka už existuje"));

    // New with another date asks, with the newest version described; No writes nothing.
    BudgetLine later = fieldsOf(spec);
    later.datUcin = QDate(2024, 6, 1);
    // Another date asks before making a new version, showing the newest existing one; No leaves
    // the line count at before.
    prompts.answer(pr::ui::IDNO);
    EXPECT_FALSE(save(mode::kNew, later).close);
    EXPECT_EQ(prompts.captions().last(),
              QStringLiteral("Existuje rovnaká položka s dátumom účinnosti 01/01/2024 - chceš "
                             "vytvoriť položku s novým dátumom účinnosti 01/06/2024 ?"));
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral(" Dátum účinnosti:01/01/2024")));
    EXPECT_EQ(lines(), before);
    prompts.answer(pr::ui::IDYES);
    // Yes writes the new version, one more line.
    EXPECT_TRUE(save(mode::kNew, later).close);
    EXPECT_EQ(lines(), before + 1);

    // A change into another existing line is refused; a change of the line
    // into itself is not.
    prompts.clear();
    BudgetLine into = fieldsOf(spec);
    // Changing the other line into this line's fields is refused, and that line's text is
    // untouched.
    EXPECT_FALSE(save(mode::kChange, into, other).close);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Položka už existuje v rozpočte")});
    EXPECT_EQ(text(other, "POPIS"), QStringLiteral("Iná položka"));
    into.ru = eur("5");
    // A line changed into its own fields is not a duplicate of itself.
    EXPECT_TRUE(save(mode::kChange, into, existing).close);
    EXPECT_EQ(money(existing, "RU"), eur("5"));
}

TEST_F(RecordSaveTest, ProgramLimitHoldsPerYearForTheTargetProgram)
{
    setLimit(5, 0, 0, eur("3000"));
    setLimit(7, 0, 0, eur("1000"));
    LineSpec spec;
    spec.ru = eur("2000");
    // Program 5 has a limit of 3000, and this line already holds 2000 of it.
    const qint64 id = addLine(spec);

    const struct {
        const char* amount;
        bool passes;
    } cases[] = {{"3000.00", true}, {"3000.01", false}};
    for (const auto& c : cases) {
        BudgetLine f = fieldsOf(spec);
        f.ru = eur(c.amount);
        // The line's own stored amount leaves the sum: 3000 is exactly the limit.
        QString panel;
        if (c.passes) {
            EXPECT_TRUE(save(mode::kChange, f, id).close) << c.amount;
        } else {
            panel = panelOf([&] { EXPECT_FALSE(save(mode::kChange, f, id).close); });
            // The panel names the target program, and the difference is 3000 - 3000.01 = -0.01.
            EXPECT_TRUE(panel.contains(QStringLiteral("PROGRAM:5 -  Doprava"))) << panel.toStdString();
            EXPECT_TRUE(panel.contains(QStringLiteral("Rozdiel     :            -0.01")));
        }
    }
    // Moved to program 7 the line counts there, under program 7's limit,
    // whatever the tree shows.
    BudgetLine moved = fieldsOf(spec);
    moved.program = QStringLiteral("7");
    moved.ru = eur("1000.01");
    const QString panel = panelOf([&] { EXPECT_FALSE(save(mode::kChange, moved, id).close); });
    EXPECT_TRUE(panel.contains(QStringLiteral("PROGRAM:7 -  Školstvo")));
    // The refused move left RU at the 3000 from the passing case.
    EXPECT_EQ(money(id, "RU"), eur("3000"));
    moved.ru = eur("1000");
    const SaveOutcome out = save(mode::kChange, moved, id);
    EXPECT_TRUE(out.close);
    // A move to another program answers -2 instead of the line's id, and the code becomes 7.1.
    EXPECT_EQ(out.answer, -2);
    EXPECT_EQ(text(id, "KODEU"), QStringLiteral("  7 1  "));
}

TEST_F(RecordSaveTest, ThreeYearNewSkipsALaterYearThatHasTheLineAndDatesLaterYearsFirstOfJanuary)
{
    LineSpec spec;
    spec.rok = QStringLiteral("2025");
    spec.datUcin = QStringLiteral("01.01.2025"); // as the concept copy writes it
    // 2025 already has the line, dated with dots as the concept copy writes it.
    addLine(spec);
    spec.rok = QStringLiteral("2024");
    spec.datUcin = QStringLiteral("01/02/2024");
    BudgetLine f = fieldsOf(spec);
    f.ru2 = eur("20");
    f.ru3 = eur("30");
    const SaveOutcome out = save(mode::kNew, f, -1, true);
    ASSERT_TRUE(out.close);
    // The 2025 copy is skipped with one message, while the save still closes.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Rok 2025 - položka už existuje v rozpočte")});
    EXPECT_EQ(text(out.answer, "DAT_UCIN"), QStringLiteral("01/02/2024"));
    EXPECT_EQ(lines(QStringLiteral("ROK='2025'")), 1);
    // The first year keeps its own date, the 2025 line stays alone, and 2026 is inserted dated 1
    // January 2026 with RU 30.
    EXPECT_EQ(lines(QStringLiteral("ROK='2026' AND DAT_UCIN='01/01/2026' AND RU=30")), 1);
}

TEST_F(RecordSaveTest, ThreeYearChangeIsOneTransaction)
{
    LineSpec spec;
    const QList<qint64> ids = addLineInThreeYears(spec);
    // A trigger refuses UPDATE in 2025, the second year.
    refuse(QStringLiteral("UPDATE"), 2025);
    BudgetLine f = fieldsOf(spec);
    f.popis = QStringLiteral("Nový text");
    f.ru = eur("1");
    EXPECT_FALSE(save(mode::kChange, f, ids[0], true, ids[1], ids[2]).close);
    for (qint64 id : ids) {
        // The refusal rolls back the first year too: every copy keeps its old text and its RU of
        // 1000.
        EXPECT_EQ(text(id, "POPIS"), spec.popis);
        EXPECT_EQ(money(id, "RU"), eur("1000"));
    }
    exec(QStringLiteral("DROP TRIGGER refuse_UPDATE_2025"));
    commit();
    // Without the refusal every year changes; the later years keep their dates.
    const SaveOutcome out = save(mode::kChange, f, ids[0], true, ids[1], ids[2]);
    EXPECT_TRUE(out.close);
    EXPECT_EQ(out.answer, ids[0]);
    for (qint64 id : ids)
        EXPECT_EQ(text(id, "POPIS"), QStringLiteral("Nový text"));
    // The later years keep their own dates, such as 2026's 1 January.
    EXPECT_EQ(text(ids[2], "DAT_UCIN"), QStringLiteral("01/01/2026"));
}

// The third year refused after two were written: the two are rolled back
// before the refusal is shown, so other workstations may write meanwhile.
TEST_F(RecordSaveTest, AFailedThreeYearChangeReleasesTheDatabaseBeforeItsBox)
{
    LineSpec spec;
    const QList<qint64> ids = addLineInThreeYears(spec);
    refuse(QStringLiteral("UPDATE"), 2026);
    BudgetLine f = fieldsOf(spec);
    f.ru = eur("1");
    // BoxWriteCheck opens the database file from a second connection, notes each box's text and
    // writes while the box shows.
    BoxWriteCheck boxes(dir.filePath(QStringLiteral("SQL_PR.sqlite")));
    EXPECT_FALSE(save(mode::kChange, f, ids[0], true, ids[1], ids[2]).close);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("Zápis odmietnutý"))) << boxes.texts().first().toStdString();
    // No write was blocked while the box showed: the two written years were already rolled back.
    EXPECT_EQ(boxes.whileLocked(), QStringList());
    for (qint64 id : ids)
        EXPECT_EQ(money(id, "RU"), eur("1000"));
    // The single INA_STANICA row is the second connection's write, made while the box was up.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INA_STANICA")), 1);
}

TEST_F(RecordSaveTest, ThreeYearDeleteReachesOnlyTheYearsWithACopy)
{
    LineSpec spec;
    const QList<qint64> ids = addLineInThreeYears(spec);
    prompts.answer(pr::ui::IDNO);
    // id2 is 0, so the 2025 copy is not in the request; No deletes nothing.
    EXPECT_FALSE(save(mode::kDelete, fieldsOf(spec), ids[0], true, 0, ids[2]).close);
    EXPECT_EQ(lines(), 3);
    prompts.answer(pr::ui::IDYES);
    EXPECT_TRUE(save(mode::kDelete, fieldsOf(spec), ids[0], true, 0, ids[2]).close);
    EXPECT_EQ(prompts.captions().last(), QStringLiteral("Vymazanie položky rozpočtu"));
    // Yes deletes 2024 and 2026; the 2025 line remains.
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(text(ids[1], "ROK"), QStringLiteral("2025"));
}

TEST_F(RecordSaveTest, AChangeOfALineGoneMeanwhileIsToldAndNotTakenForSuccess)
{
    LineSpec spec;
    const qint64 id = addLine(spec);
    // The line disappears after loading, as if another user had deleted it.
    exec(QStringLiteral("DELETE FROM ROZP3R"));
    commit();
    EXPECT_FALSE(save(mode::kChange, fieldsOf(spec), id).close);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Záznam medzitým vymazal iný používateľ, zmena nebola zapísaná."));
}

TEST_F(RecordSaveTest, DrawingIsWrittenOnlyFromAShownDrawingField)
{
    LineSpec spec;
    spec.org = QStringLiteral("12");
    spec.cerp = eur("50");
    const qint64 id = addLine(spec);
    BudgetLine f = fieldsOf(spec);
    f.cerpanie = eur("70");
    ASSERT_TRUE(save(mode::kChange, f, id).close);
    // writeCerpanie off: CERP_RS keeps 50 although the field says 70.
    EXPECT_EQ(money(id, "CERP_RS"), eur("50"));
    ASSERT_TRUE(save(mode::kChange, f, id, false, 0, 0, {5, 1, 0}, true).close);
    EXPECT_EQ(money(id, "CERP_RS"), eur("70"));
}

TEST_F(RecordSaveTest, RightsAreAskedAgainAtSaving)
{
    LineSpec spec;
    const qint64 id = addLine(spec);
    BudgetLine f = fieldsOf(spec);
    f.ru = eur("1");
    const struct {
        const char* what;
        std::function<void()> arrange;
        const char* refusal;
    } cases[] = {
        {"grant withdrawn",
         [this] {
             exec(QStringLiteral("DELETE FROM PR_PRISTUP"));
             commit();
         },
         "Rozpočet tohto programu, podprogramu alebo prvku v roku 2024 nemáte právo meniť, položku rozpočtu nie je "
         "možné zapísať."},
        {"texts only",
         [this] {
             // 'T' grants texts only, which is refused just as if there were no grant.
             exec(QStringLiteral("UPDATE PR_PRISTUP SET PAR1='T'"));
             commit();
         },
         "Rozpočet tohto programu, podprogramu alebo prvku v roku 2024 nemáte právo meniť, položku rozpočtu nie je "
         "možné zapísať."},
        {"path to a grant below",
         [this] {
             exec(QStringLiteral("DELETE FROM PR_PRISTUP"));
             // Empty grants on 5.1.0 and 5.0.0 with a C grant on element 5.2.1.
             grant(5, 1, 0, QString());
             grant(5, 0, 0, QString());
             grant(5, 2, 1, QStringLiteral("C"));
             commit();
         },
         nullptr},
        {"year locked", [this] { setParameter(QStringLiteral("BLOKUJ_KOMPLET_2024"), QStringLiteral("A")); },
         "Práca s programom je v roku 2024 zablokovaná, položku rozpočtu nie je možné zapísať."},
        {"read only", [] { pr::core::aUserInfo().DEF_READ_ONLY = true; },
         "Máte právo len na čítanie, položku rozpočtu nie je možné zapísať."},
        {"regular budget", [] { pr::core::aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP2004"); },
         "Úprava riadnehom rozpočtu je možná iba v programe PLANOR KV "},
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM PR_PRISTUP"));
        exec(QStringLiteral("DELETE FROM PARAMVEX"));
        commit();
        asUser({{{5, 1, 0}, QStringLiteral("C")}});
        c.arrange();
        prompts.clear();
        const bool refused = !save(mode::kChange, f, id).close;
        if (c.refusal) {
            EXPECT_TRUE(refused) << c.what;
            EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.refusal)}) << c.what;
        } else {
            // A subprogram granted together with its program and an element
            // of another subprogram stays writable.
            EXPECT_FALSE(refused) << c.what;
        }
        // Refused saves keep RU at 1000; the one that passes stores 1.
        EXPECT_EQ(money(id, "RU"), refused ? eur("1000") : eur("1")) << c.what;
        // The user flags and RU are restored so that the next case starts alike.
        pr::core::aUserInfo().DEF_READ_ONLY = false;
        pr::core::aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R");
        exec(QStringLiteral("UPDATE ROZP3R SET RU=1000"));
        commit();
    }
}

TEST_F(RecordSaveTest, ANodeSeenOnlyOnTheWayToAGrantIsNotWritable)
{
    LineSpec spec;
    spec.k2 = 2;
    const qint64 id = addLine(spec);
    // Program 5 granted, narrowed by a grant on element 5.2.1: subprogram
    // 5.2 is only the path to it.
    asUser({{{5, 0, 0}, QString()}, {{5, 2, 1}, QStringLiteral("C")}});
    selectNode(5, 2, 0);
    BudgetLine f = fieldsOf(spec);
    f.ru = eur("1");
    EXPECT_FALSE(save(mode::kChange, f, id, false, 0, 0, {5, 2, 0}).close);
    EXPECT_EQ(money(id, "RU"), eur("1000"));
    // The element itself is the user's.
    f.prvok = QStringLiteral("1");
    // Even with element 5.2.1 as the target, the line's own node 5.2.0 is not writable, so the
    // save is refused and RU stays 1000.
    EXPECT_FALSE(save(mode::kChange, f, id, false, 0, 0, {5, 2, 0}).close); // the source node is not
    EXPECT_EQ(money(id, "RU"), eur("1000"));
}

TEST_F(RecordSaveTest, TheTargetNodeMustExistInTheYear)
{
    LineSpec spec;
    const qint64 id = addLine(spec);
    BudgetLine f = fieldsOf(spec);
    // Target 5.9.0 does not exist in 2024; it is refused with a warning, and the line stays on
    // 5.1.
    f.podprogram = QStringLiteral("9");
    EXPECT_FALSE(save(mode::kChange, f, id).close);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Program, podprogram alebo prvok 5.9.0 v roku 2024 neexistuje."));
    // No matter of rights: the line itself cannot go there.
    EXPECT_EQ(prompts.captions().last(), QStringLiteral("Upozornenie"));
    EXPECT_EQ(text(id, "KODEU"), QStringLiteral("  5 1  "));
}

// A new line, or one a change moves, goes only where New on the budget page
// makes lines: not directly under a program, nor directly under a
// subprogram with elements. A line already standing there may be changed.
TEST_F(RecordSaveTest, ALineGoesOnlyWhereNewMakesLines)
{
    const QString onProgram =
        QStringLiteral("Nie je možné vytvoriť rozpočtový záznam pre program, je nutné vytvoriť aspoň jeden podprogram");
    const QString onSubprogram =
        QStringLiteral("Nie je možné vytvoriť rozpočtový záznam pre podprogram, ktorý obsahuje prvok");
    LineSpec spec;
    const qint64 id = addLine(spec); // on 5.1
    LineSpec old = spec;
    old.k2 = 2;
    old.popis = QStringLiteral("Lávky pred prvkami");
    const qint64 onParent = addLine(old); // on 5.2, which has element 5.2.1

    const struct {
        const char* op;
        const char* podprogram;
        const char* prvok;
        qint64 line;
        pr::structure::NodeKey loaded;
        // An empty podprogram targets the program itself, "2" with no prvok targets subprogram
        // 5.2, which has element 5.2.1, and "2" with "1" targets that element.
        QString told; // empty: saved
    } cases[] = {
        {"ZMENA", "", "", id, {5, 1, 0}, onProgram},
        {"ZMENA", "2", "", id, {5, 1, 0}, onSubprogram},
        {"NOVY", "", "", -1, {5, 1, 0}, onProgram},
        {"NOVY", "2", "", -1, {5, 1, 0}, onSubprogram},
        {"ZMENA", "2", "", onParent, {5, 2, 0}, QString()},
        {"ZMENA", "2", "1", id, {5, 1, 0}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.podprogram + "." + c.prvok);
        prompts.clear();
        const qint64 before = count(QStringLiteral("SELECT count(*) FROM ROZP3R"));
        // The line already on 5.2 is rebuilt from its own fields, so only the code parts vary.
        BudgetLine f = fieldsOf(c.line == onParent ? old : spec);
        f.podprogram = QString::fromLatin1(c.podprogram);
        f.prvok = QString::fromLatin1(c.prvok);
        // The changed text keeps new lines from matching the existing ones as duplicates.
        f.popis += QStringLiteral(" nová");
        const SaveOutcome out = save(QString::fromLatin1(c.op), f, c.line, false, 0, 0, c.loaded);
        EXPECT_EQ(out.close, c.told.isEmpty());
        if (c.told.isEmpty()) {
            EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('\n').toStdString();
            continue;
        }
        EXPECT_EQ(prompts.texts(), QStringList{c.told});
        EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Upozornenie")});
        // A refused case writes no line.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ROZP3R")), before);
    }
    // The last case moved the line to element 5.2.1.
    EXPECT_EQ(text(id, "KODEU"), QStringLiteral("  5 2 1"));
}
