// The bulk change: the statement for the filled fields, the lines it may
// touch, one transaction, the limit of the programs that receive lines or
// amounts, and the count told to the user.

#include "budgetrecordfixture.h"

#include "budgetrecord/bulkchange.h"
#include "budgetrecord/infopanel.h"
#include "support/dialogdriver.h"

using namespace pr::budgetrecord;

namespace {

class BulkChangeTest : public BudgetRecordDb {
protected:
    // A fresh BulkChange for every run, with no parent and the fixture's page.
    bool run(const BudgetLine& fields, bool amountEdited = false)
    {
        BulkChange bulk(nullptr, page);
        return bulk.run(fields, amountEdited);
    }

    static LineSpec spec(int k1, int k2, const char* popis, const QString& uziv = QString())
    {
        LineSpec l;
        l.k1 = k1;
        l.k2 = k2;
        l.popis = QString::fromUtf8(popis);
        l.uziv = uziv;
        return l;
    }
};

} // namespace

TEST_F(BulkChangeTest, StatementReplacesOnlyTheFilledPartsOfTheNodeCode)
{
    // renderWithValues puts the bound values into the SQL text, so the statement can be compared
    // as one string.
    const pr::sql::Dialect& d = pr::sql::Dialect::sqlite();
    const pr::core::SqlCondition where{QStringLiteral(" rok=?"), {QStringLiteral("2024")}};
    BulkChange bulk(nullptr, page);
    BudgetLine f;
    // Nothing filled and the amount not edited give no statement at all.
    EXPECT_TRUE(bulk.statement(f, false, where).sql.isEmpty());

    f.ru = eur("10");
    // Only an edited amount is set.
    EXPECT_EQ(d.renderWithValues(bulk.statement(f, true, where).sql, bulk.statement(f, true, where).params),
              QStringLiteral("update ROZP3R set ru='10.00' where rok='2024'"));

    f = BudgetLine();
    f.podprogram = QStringLiteral("2");
    // KODEU keeps its characters 1–3 (program) and 6–7 (element), with the new subprogram " 2"
    // between them; TRIED is rebuilt from the stored columns with the same new node code.
    const auto s = bulk.statement(f, false, where);
    EXPECT_TRUE(
        d.renderWithValues(s.sql, s.params)
            .startsWith(QStringLiteral("update ROZP3R set KODEU=substring(kodeu,1,3)||' 2'||substring(kodeu,6,2),"
                                       "TRIED=OD||SK||TR||PT||POL||UCET||ZDROJ||substring(kodeu,1,3)||' 2'||"
                                       "substring(kodeu,6,2)||HS||'   '||coalesce(rtrim(ORG),'') where")))
        << d.renderWithValues(s.sql, s.params).toStdString();
}

TEST_F(BulkChangeTest, OnlyTheUsersListedLinesWithoutOwnerChangeInOneTransaction)
{
    // A selection wider than what the user may write: every line of the year
    // without owner.
    page.ownCondition = true;
    // The list condition covers every line of 2024 without an owner, including lines the user may
    // not write.
    page.condition = {QStringLiteral(" rok=? and len(uziv)=0"), {QStringLiteral("2024")}};
    const qint64 own1 = addLine(spec(5, 1, "Cesty A"));
    const qint64 own2 = addLine(spec(5, 1, "Cesty B"));
    const qint64 readOnly = addLine(spec(5, 2, "Mosty"));
    const qint64 owned = addLine(spec(5, 1, "Cesty užívateľa", QStringLiteral("iny")));
    const qint64 foreign = addLine(spec(7, 1, "Škôlky"));
    // 5.1.0 is granted with an empty kind and 5.2.0 with kind "P"; 7.x is not granted.
    asUser({{{5, 1, 0}, QString()}, {{5, 2, 0}, QStringLiteral("P")}});

    BudgetLine f;
    f.hs = QStringLiteral("0102");
    f.ek = QStringLiteral("717001");
    // The confirmation question is answered yes.
    prompts.answer(pr::ui::IDYES);
    ASSERT_TRUE(run(f));
    EXPECT_EQ(prompts.captions().first(),
              QStringLiteral("Upozornenie -chceš naozaj zmeniť zadané polia v aktuálnom výbere"));
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("'0102'")));
    // Of the five lines only own1 and own2 are counted: the 5.2 line, the line owned by "iny" and
    // the 7.1 line stay as they were.
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Počet zmenených položiek rozpočtu: 2"));
    for (qint64 id : {own1, own2}) {
        EXPECT_EQ(text(id, "HS"), QStringLiteral("0102"));
        EXPECT_EQ(text(id, "POL"), QStringLiteral("717001"));
        // With EK 717001 the kind is taken from the EK, as the change in BudgetLine does.
        EXPECT_EQ(text(id, "DRUH"), QStringLiteral("K"));
        EXPECT_EQ(text(id, "TRIED"), QStringLiteral("04510717001      41    5 1  0102   "));
    }
    for (qint64 id : {readOnly, owned, foreign})
        EXPECT_EQ(text(id, "HS"), QStringLiteral("0101"));
}

TEST_F(BulkChangeTest, AFailureChangesNothingAndNothingFilledIsTold)
{
    addLine(spec(5, 1, "Cesty A"));
    addLine(spec(5, 1, "Cesty B"));
    EXPECT_FALSE(run(BudgetLine()));
    // An empty line is refused before any question, with this single message.
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Žiadna položka nebola vyplnená")});

    // The trigger refuses only the update of "Cesty B".
    exec(QStringLiteral("CREATE TRIGGER refuse_b BEFORE UPDATE ON ROZP3R WHEN NEW.POPIS = 'Cesty B' "
                        "BEGIN SELECT RAISE(ABORT, 'Zápis odmietnutý'); END"));
    commit();
    BudgetLine f;
    f.ana = QStringLiteral("99");
    prompts.answer(pr::ui::IDYES);
    EXPECT_FALSE(run(f));
    // "Cesty A" did not keep UCET 99 either: the two updates succeed or fail together.
    EXPECT_EQ(lines(QStringLiteral("UCET='99'")), 0);
}

TEST_F(BulkChangeTest, ProgramsReceivingLinesStayWithinTheirLimits)
{
    // Each default line carries 1000, so moving both into program 7 makes 2000 against a limit of
    // 1500.
    setLimit(7, 0, 0, eur("1500"));
    addLine(spec(5, 1, "Cesty A"));
    addLine(spec(5, 1, "Cesty B"));
    selectNode(5, 1, 0);
    BudgetLine f;
    f.program = QStringLiteral("7");
    prompts.answer(pr::ui::IDYES);
    QString panel;
    // Reads the limit panel and closes it, so the run can return.
    WhenDialogShows<INFOPANEL> close([&](INFOPANEL& p) {
        panel = p.text();
        p.BTNOK();
    });
    EXPECT_FALSE(run(f));
    EXPECT_TRUE(panel.contains(QStringLiteral("PROGRAM:7 -  Školstvo")));
    EXPECT_TRUE(panel.contains(QStringLiteral("Rozpočtované:          2000.00")));
    // The refused move leaves both lines under 5.1.
    EXPECT_EQ(lines(QStringLiteral("KODEU='  5 1  '")), 2);

    // A total equal to the limit is accepted.
    setLimit(7, 0, 0, eur("2000"));
    prompts.answer(pr::ui::IDYES);
    EXPECT_TRUE(run(f));
    EXPECT_EQ(lines(QStringLiteral("KODEU='  7 1  '")), 2);
}

TEST_F(BulkChangeTest, TheRootIsTheAdministratorsAndTargetsMustExist)
{
    addLine(spec(5, 1, "Cesty A"));
    selectNode(5, 1, 0);
    BudgetLine f;
    // Node 5.1.4 does not exist in any working year, so the move is refused and the message names
    // the missing target.
    f.prvok = QStringLiteral("4");
    EXPECT_FALSE(run(f));
    EXPECT_TRUE(prompts.texts().last().startsWith(QStringLiteral("Položky by prešli na program, podprogram alebo prvok "
                                                                 "5.1.4")));
    // With the root selected, a user who is not an administrator is refused even though 5.0.0 is
    // granted.
    selectNode(0, 0, 0);
    asUser({{{5, 0, 0}, QString()}});
    prompts.clear();
    f = BudgetLine();
    f.ana = QStringLiteral("1");
    EXPECT_FALSE(run(f));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Hromadnú zmenu celého rozpočtu môže urobiť len správca.")});
}

// The question shows the statement that runs: the year and the lines
// without owner once, as the page's list has them.
TEST_F(BulkChangeTest, TheQuestionNamesTheYearAndTheOwnerOnce)
{
    addLine(spec(5, 1, "Cesty A"));
    BudgetLine f;
    f.ana = QStringLiteral("12");
    // The question is answered no: false is returned and nothing is written.
    prompts.answer(pr::ui::IDNO);
    EXPECT_FALSE(run(f));
    ASSERT_FALSE(prompts.texts().isEmpty());
    const QString question = prompts.texts().first();
    EXPECT_EQ(question.count(QStringLiteral("len(uziv)=0")), 1) << question.toStdString();
    EXPECT_EQ(question.count(QStringLiteral("rok=")), 1) << question.toStdString();
    EXPECT_EQ(lines(QStringLiteral("UCET='12'")), 0);
}

// Lines go only where New makes them: not under a subprogram with elements.
TEST_F(BulkChangeTest, TargetsMustTakeLinesAsNewWould)
{
    // Subprogram 5.2 has the element 5.2.1 from SetUp, so moving lines to subprogram 2 is refused
    // with the same message NOVY gives.
    addLine(spec(5, 1, "Cesty A"));
    selectNode(5, 1, 0);
    BudgetLine f;
    f.podprogram = QStringLiteral("2");
    EXPECT_FALSE(run(f));
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Nie je možné vytvoriť rozpočtový záznam pre podprogram, ktorý obsahuje prvok")});
    EXPECT_EQ(lines(QStringLiteral("KODEU='  5 1  '")), 1);
}
