// The budget figures of the texts against sums worked out by hand from a
// small town: program 5 with lines on the program itself, a subprogram with
// elements and lines of its own, and a subprogram without elements; lines
// that never count; postings around the drawing cut-off.

#include "combinedfixture.h"

#include "combined/budgetfigures.h"
#include "combined/figuretext.h"
#include "combined/nodedrawing.h"
#include "budget/data/hiddenversions.h"
#include "core/db/spojenie.h"

using namespace pr::combined;
using pr::core::aUserInfo;
using pr::text::Money;

namespace {

// Turns the decimal text of a hand-worked sum, such as "13.00", into Money. The result of parse is
// unwrapped with value() and never checked, so each literal passed here must be a valid amount.
Money eurFrom(const char* text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

// Each test starts from the budget town, so every expected sum below is worked out from its lines
// and postings. Lines with an owner, with no kind, of a superseded version or of the previous year
// add 1000 to 4000 and would show at once if counted.
class Figures : public CombinedDb {
protected:
    void SetUp() override
    {
        CombinedDb::SetUp();
        buildBudgetTown();
    }

    // Row codes in table order, so one comparison checks both which rows appear and the order they
    // come in.
    static QStringList codes(const BudgetTable& t)
    {
        QStringList out;
        for (const BudgetRow& r : t.rows)
            out << r.code;
        return out;
    }
};

TEST_F(Figures, DrawingCountsPostingsAndOrganisationLinesUpToTheEndOfTheMonth)
{
    // Worked sums: 5.1 subtree is 3 + 2 + 0.75 + 6 = 11.75. The April posting, the posted (P), the
    // X-marked and the 512001 postings and the April organisation line of 60 all stay out. Kind B
    // takes only the 633006 posting (3) and K only the 717002 one (2). A blank kind counts like no
    // kind (5.00). Codes "  49999" and " 50" sit next to "  5" but count only under their own
    // programs.
    const struct {
        int k1, k2, k3;
        QString kind;
        DrawingScope scope;
        const char* expected;
    } cases[] = {
        {5, 0, 0, {}, DrawingScope::Subtree, "13.00"},   // 3 + 2 + 1.25 + 0.75 + 6 (organisation line)
        {5, 0, 0, {}, DrawingScope::OwnLines, "1.25"},
        {5, 1, 0, {}, DrawingScope::Subtree, "11.75"},
        {5, 1, 0, {}, DrawingScope::OwnLines, "0.75"},
        {5, 1, 1, {}, DrawingScope::Subtree, "5.00"},
        {5, 1, 1, QStringLiteral("B"), DrawingScope::Subtree, "3.00"},
        {5, 1, 1, QStringLiteral("K"), DrawingScope::Subtree, "2.00"},
        {5, 1, 1, QStringLiteral("F"), DrawingScope::Subtree, "0.00"},
        {5, 1, 1, QStringLiteral(" "), DrawingScope::Subtree, "5.00"},
        {5, 1, 2, QStringLiteral("F"), DrawingScope::Subtree, "6.00"},
        {5, 2, 0, {}, DrawingScope::Subtree, "0.00"},
        // Programs whose codes sort next to program 5's.
        {50, 0, 0, {}, DrawingScope::Subtree, "900.00"},
        {4, 0, 0, {}, DrawingScope::Subtree, "950.00"},
    };
    // Call by call, and from the sums of one batch read.
    for (const bool batched : {false, true}) {
        // Without a batch every call reads on its own. With a DrawingBatch alive, the same calls
        // must give the same sums from one shared read. The optional lets one loop cover both
        // modes.
        std::optional<DrawingBatch> batch;
        if (batched)
            batch.emplace();
        for (const auto& c : cases) {
            const auto drawing = VRATSUMCERPANIE(c.k1, c.k2, c.k3, Y, 3, c.kind, c.scope);
            // No value means a failed read, not a zero drawing, so the expected comparison below
            // would be meaningless without it.
            ASSERT_TRUE(drawing.has_value()) << c.k1 << c.k2 << c.k3;
            EXPECT_EQ(*drawing, eurFrom(c.expected))
                << c.k1 << '.' << c.k2 << '.' << c.k3 << ' ' << c.kind.toStdString() << (batched ? " batch" : "");
        }
    }
    // No case here may raise a box, in either mode.
    EXPECT_TRUE(prompts.shown().isEmpty());

    // A month later the April posting and the April organisation line count.
    EXPECT_EQ(VRATSUMCERPANIE(5, 1, 0, Y, 4), eurFrom("471.75"));
    // A user who is not an administrator: only the postings of nodes granted.
    aUserInfo().DEF_PRIVILEG = false;
    // With only 5.1.1 granted, program 5's March drawing drops to 3 + 2. The postings on 5 and 5.1
    // and the organisation line on 5.1.2 no longer count.
    pr::core::cUserProgramList() = {nodeCode(5, 1, 1)};
    EXPECT_EQ(VRATSUMCERPANIE(5, 0, 0, Y, 3), eurFrom("5.00"));
    // A batch opened after the restriction must apply it too. In April the 400 posting on 5.1.1
    // joins (3 + 2 + 400 = 405), while the April organisation line on 5.1.2 stays out.
    DrawingBatch batch;
    EXPECT_EQ(VRATSUMCERPANIE(5, 0, 0, Y, 3), eurFrom("5.00"));
    EXPECT_EQ(VRATSUMCERPANIE(5, 1, 0, Y, 4), eurFrom("405.00"));
}

// A month gives its last day, with 2024 a leap year, so February ends on the 29th. Month 0 gives
// the date passed in as today. Months 13 and -1 give no date.
TEST_F(Figures, DrawingCutOffIsTheLastDayCounted)
{
    const QDate today(2023, 7, 14);
    EXPECT_EQ(drawingCutOff(2023, 3, today), QDate(2023, 3, 31));
    EXPECT_EQ(drawingCutOff(2023, 12, today), QDate(2023, 12, 31));
    EXPECT_EQ(drawingCutOff(2024, 2, today), QDate(2024, 2, 29));
    EXPECT_EQ(drawingCutOff(2023, 0, today), today);
    EXPECT_EQ(drawingCutOff(2023, 13, today), std::nullopt);
    EXPECT_EQ(drawingCutOff(2023, -1, today), std::nullopt);
}

// A year without a postings table gives a zero amount and no box. An invalid month or a failed
// read instead gives no value and exactly one box.
TEST_F(Figures, DrawingFailuresAreFlagsNotAmounts)
{
    // A year without a postings table has no drawing, and says nothing.
    EXPECT_EQ(VRATSUMCERPANIE(5, 0, 0, Y - 1, 3), Money());
    EXPECT_TRUE(prompts.shown().isEmpty());

    EXPECT_EQ(VRATSUMCERPANIE(5, 0, 0, Y, 13), std::nullopt);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.captions().value(0), QStringLiteral("VratSumCerpanie Mesiac:13"));
    EXPECT_EQ(prompts.texts().value(0), QStringLiteral("Neexistujúci mesiac"));

    prompts.clear();
    // Renaming the summed column makes the postings read fail while the table itself still exists.
    exec(QStringLiteral("ALTER TABLE trans_ro2024 RENAME COLUMN SUMAro TO SUMA_X"));
    commit();
    EXPECT_EQ(VRATSUMCERPANIE(5, 0, 0, Y, 3), std::nullopt);
    EXPECT_EQ(prompts.shown().size(), 1);
    // A batch tells its failed read once, however many nodes ask.
    prompts.clear();
    {
        DrawingBatch batch;
        EXPECT_EQ(VRATSUMCERPANIE(5, 0, 0, Y, 3), std::nullopt);
        EXPECT_EQ(VRATSUMCERPANIE(5, 1, 0, Y, 3), std::nullopt);
    }
    EXPECT_EQ(prompts.shown().size(), 1);
    // The table built from it fails as a whole: no drawing shown as a figure.
    prompts.clear();
    // The drawing column fails as a whole table: status Failed, no rows, and one box for the read.
    const BudgetTable table = VRATROZPOCETTEXT(5, 0, 0, Y, 3, SecondColumn::Drawing);
    EXPECT_EQ(table.status, BudgetTable::Status::Failed);
    EXPECT_TRUE(table.rows.isEmpty());
    EXPECT_EQ(prompts.shown().size(), 1);
}

// Budget 223.50 = 100 (program's own) + 92.50 (5.1 = 50 + 35.50 + 7) + 31 (5.2 = 30 + 1). Row
// "5.0" holds the program's own lines. The node row carries its totals only as text.
TEST_F(Figures, ProgramFormRowsPerSubprogramAndTheProgramsOwnLines)
{
    const BudgetTable t = VRATROZPOCETTEXT(5, 0, 0, Y, 3, SecondColumn::Drawing);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(codes(t), (QStringList{"5", "5.0", "5.1", "5.2"}));
    const struct {
        const char* description;
        const char* budget;
        const char* drawing;
    } expected[] = {
        {"Doprava", "223.50", "13.00"},
        {"Doprava", "100.00", "1.25"},   // the program's own lines bear its name
        {"Cesty", "92.50", "11.75"},
        {"Chodníky", "31.00", "0.00"},
    };
    for (int i = 0; i < t.rows.size(); ++i) {
        const BudgetRow& r = t.rows[i];
        EXPECT_EQ(r.description, QString::fromUtf8(expected[i].description)) << i;
        EXPECT_EQ(r.budgetText, amountText(eurFrom(expected[i].budget)) + QStringLiteral(" Eur")) << i;
        EXPECT_EQ(r.secondText, amountText(eurFrom(expected[i].drawing)) + QStringLiteral(" Eur")) << i;
        EXPECT_EQ(r.secondShown, eurFrom(expected[i].drawing)) << i;
        // The node row's numbers stay 0.
        EXPECT_EQ(r.budget, i == 0 ? Money() : eurFrom(expected[i].budget)) << i;
        EXPECT_EQ(r.second, i == 0 ? Money() : eurFrom(expected[i].drawing)) << i;
    }
    // The amount text is 16 characters wide, right aligned under the fixture's UK locale, and "
    // Eur" follows it.
    EXPECT_EQ(t.rows[0].budgetText, QStringLiteral("          223.50 Eur"));
}

TEST_F(Figures, SubprogramAndKindForms)
{
    selectNode(5, 1, 0);
    BudgetTable t = VRATROZPOCETTEXT(5, 1, 0, Y, 3, SecondColumn::Drawing);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(codes(t), (QStringList{"5.1", "5.1.0", "5.1.1", "5.1.2"}));
    EXPECT_EQ(t.rows[0].description, QStringLiteral("Cesty"));
    EXPECT_EQ(t.rows[1].description, QStringLiteral("Cesty")) << "the subprogram's own lines bear its name";
    EXPECT_EQ(t.rows[2].description, QStringLiteral("Opravy ciest"));
    const char* budgets[] = {"92.50", "50.00", "35.50", "7.00"};
    const char* drawings[] = {"11.75", "0.75", "5.00", "6.00"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.rows[i].budgetText, amountText(eurFrom(budgets[i])) + QStringLiteral(" Eur")) << i;
        EXPECT_EQ(t.rows[i].secondShown, eurFrom(drawings[i])) << i;
    }

    // An element: one row a kind, in the fixed order, with the kind's drawing.
    selectNode(5, 1, 1);
    t = VRATROZPOCETTEXT(5, 1, 1, Y, 3, SecondColumn::Drawing);
    ASSERT_TRUE(t.ok());
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0].code, QStringLiteral("5.1.1"));
    EXPECT_EQ(t.rows[0].description, QStringLiteral("Bežné výdavky"));
    // The two B lines of 5.1.1 on different HS codes add up to 10 + 5.50. No row for F appears,
    // since 5.1.1 has no F line.
    EXPECT_EQ(t.rows[0].budget, eurFrom("15.50"));
    EXPECT_EQ(t.rows[0].second, eurFrom("3.00"));
    EXPECT_EQ(t.rows[1].description, QStringLiteral("Kapitálové výdavky"));
    EXPECT_EQ(t.rows[1].second, eurFrom("2.00"));

    // A subprogram without elements is shown by kind, coded p.s.
    selectNode(5, 2, 0);
    t = VRATROZPOCETTEXT(5, 2, 0, Y, 3, SecondColumn::Drawing);
    ASSERT_TRUE(t.ok());
    // 5.2 has no elements, so its kinds B (30) and F (1) each get a row carrying the subprogram's
    // own code.
    EXPECT_EQ(codes(t), (QStringList{"5.2", "5.2"}));
    EXPECT_EQ(t.rows[0].description, QStringLiteral("Bežné výdavky"));
    EXPECT_EQ(t.rows[1].description, QStringLiteral("Finančné výdavky"));
}

TEST_F(Figures, CrownsVariant)
{
    addNode(7, 0, 0, Y, QStringLiteral("Šport"));
    addNode(7, 1, 0, Y, QStringLiteral("Ihriská"));
    addBudgetLine({.kod1 = 7, .kod2 = 1, .druh = "B", .ru = "10.00"});
    addBudgetLine({.kod1 = 7, .kod2 = 1, .druh = "K", .pol = "717001", .ru = "0.01"});
    selectNode(7, 1, 0);
    // Month 0 with the Crowns column: the second column comes from the budget, not from drawing.
    const BudgetTable t = VRATROZPOCETTEXT(7, 1, 0, Y, 0, SecondColumn::Crowns);
    ASSERT_TRUE(t.ok());
    ASSERT_EQ(t.rows.size(), 2);
    // 10 × 30.126 = 301.26, whole crowns 301; 0.01 gives none.
    EXPECT_EQ(t.rows[0].second, Money::fromCents(30100));
    EXPECT_EQ(t.rows[0].secondText, QStringLiteral("          301.00 Sk"));
    EXPECT_EQ(t.rows[1].second, Money());
}

TEST_F(Figures, NoLinesAndFailedReads)
{
    // A program whose lines are all booked on the program itself.
    addNode(8, 0, 0, Y);
    // Program 8 has lines only on itself, so its table has just the node row and the own-lines row
    // "8.0".
    addBudgetLine({.kod1 = 8, .ru = "5.00"});
    selectNode(8, 0, 0);
    const BudgetTable own = VRATROZPOCETTEXT(8, 0, 0, Y, 3, SecondColumn::Drawing);
    EXPECT_EQ(codes(own), (QStringList{"8", "8.0"}));
    EXPECT_EQ(own.rows.value(0).budgetText, amountText(eurFrom("5.00")) + QStringLiteral(" Eur"));

    // Program 9 has no node and no lines: NoLines, with no box, unlike a failed read.
    selectNode(9, 0, 0);
    EXPECT_EQ(VRATROZPOCETTEXT(9, 0, 0, Y, 3, SecondColumn::Drawing).status, BudgetTable::Status::NoLines);
    EXPECT_TRUE(prompts.shown().isEmpty());

    // A table that does not exist, and a table name carrying an extra statement. Both must fail
    // with one box each. The row count of PR_PROGRAM afterwards shows the extra statement was not
    // run.
    for (const QString& table : {QStringLiteral("ROZP2005"), QStringLiteral("ROZP2004;drop table PR_PROGRAM")}) {
        prompts.clear();
        aUserInfo().DEF_ROZP2004 = table;
        EXPECT_EQ(VRATROZPOCETTEXT(5, 0, 0, Y, 3, SecondColumn::Drawing).status, BudgetTable::Status::Failed);
        EXPECT_EQ(prompts.shown().size(), 1) << table.toStdString();
    }
    EXPECT_GT(rows(QStringLiteral("PR_PROGRAM")), 0);
}

TEST_F(Figures, BudgetOfAYearByItsParameter)
{
    // The padded lower-case value for 2024 still yields the regular table's figures. The 2025
    // value selects the ROZP3R line of the next year.
    setParameter(QStringLiteral("PR_ROZP_MENO_2024"), QStringLiteral(" riadny "));
    setParameter(QStringLiteral("PR_ROZP_MENO_2025"), QStringLiteral("KONCEPT"));
    addBudgetLine({.kod1 = 5, .kod2 = 1, .kod3 = 1, .druh = "K", .ru = "70.00", .table = "ROZP3R", .rok = Y + 1});

    // Preset so the test shows the out-parameter is overwritten with the program's 223.50.
    Money amount = eurFrom("9.99");
    EXPECT_EQ(VRAT3ROKY(QStringLiteral("2024"), 5, 0, 0, QString(), &amount), amountText(eurFrom("223.50")));
    EXPECT_EQ(amount, eurFrom("223.50"));
    // 5.1 kind K: 50 on the subprogram plus 20 on 5.1.1.
    EXPECT_EQ(budgetOfYear(QStringLiteral("2024"), 5, 1, 0, QStringLiteral("K")), eurFrom("70.00"));
    EXPECT_EQ(budgetOfYear(QStringLiteral("2024"), 5, 1, 1, QStringLiteral("B")), eurFrom("15.50"));
    EXPECT_EQ(budgetOfYear(QStringLiteral("2025"), 5, 0, 0, QString()), eurFrom("70.00"));
    // No parameter: no budget, and no box.
    EXPECT_EQ(VRAT3ROKY(QStringLiteral("2026"), 5, 0, 0, QString()), amountText(Money()));
    // A year with no parameter gives the text of a zero amount and raises no box.
    EXPECT_TRUE(prompts.shown().isEmpty());

    // An unknown kind is a failure, told once; the amount stays.
    amount = eurFrom("1.00");
    // The failed call leaves the out-parameter at its previous 1.00.
    EXPECT_EQ(VRAT3ROKY(QStringLiteral("2024"), 5, 0, 0, QStringLiteral("X"), &amount), std::nullopt);
    EXPECT_EQ(amount, eurFrom("1.00"));
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Druh:X")});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Neznámy druh")});
}

TEST_F(Figures, AsOfAPastBudgetDateOnlyTheVersionInForceCounts)
{
    addNode(7, 0, 0, Y, QStringLiteral("Šport"));
    addNode(7, 1, 0, Y, QStringLiteral("Ihriská"));
    // One budget line in three dated versions; the budget date is 31 March.
    addBudgetLine({.kod1 = 7, .kod2 = 1, .ru = "10.00", .datUcin = QStringLiteral("01/01/2024"), .akt = ""});
    addBudgetLine({.kod1 = 7, .kod2 = 1, .ru = "12.00", .datUcin = QStringLiteral("01/03/2024"), .akt = ""});
    addBudgetLine({.kod1 = 7, .kod2 = 1, .ru = "99.00", .datUcin = QStringLiteral("01/05/2024"), .akt = "A"});
    aUserInfo().DEF_DATUM_ROZPOCTU = QDate(Y, 3, 31);
    // The user's name is part of the table's name.
    aUserInfo().DEF_UZIVATEL = QStringLiteral("jkovac");
    selectNode(7, 1, 0);

    const BudgetTable table = VRATROZPOCETTEXT(7, 1, 0, Y, 3, SecondColumn::Drawing);
    ASSERT_TRUE(table.ok());
    ASSERT_EQ(table.rows.size(), 1);
    EXPECT_EQ(table.rows[0].budget, eurFrom("12.00"));
    setParameter(QStringLiteral("PR_ROZP_MENO_2024"), QStringLiteral("RIADNY"));
    EXPECT_EQ(budgetOfYear(QStringLiteral("2024"), 7, 1, 0, QString()), eurFrom("12.00"));
    // Working out the version in force leaves a mark and a session table. That table's name comes
    // from the dialect and, per the comment above, includes the user. After these two computations
    // it holds one row.
    EXPECT_FALSE(pr::core::cHiddenVersionsMark().isEmpty());
    const QString hidden = pr::core::hiddenVersionsTable(conn->dialect());
    EXPECT_EQ(count(QStringLiteral("select count(*) from ") + hidden), 1);

    // A reconnect loses the session's table and with it what remembered it.
    pr::core::setSessionRenewedHandler(&pr::budget::resetHiddenVersions);
    conn->markDropped();
    ASSERT_NE(pr::core::VRATSPOJENIE(), nullptr);
    pr::core::setSessionRenewedHandler({});
    EXPECT_TRUE(pr::core::cHiddenVersionsMark().isEmpty());
    EXPECT_EQ(VRATROZPOCETTEXT(7, 1, 0, Y, 3, SecondColumn::Drawing).rows.value(0).budget, eurFrom("12.00"));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST(FigureText, AmountsFollowTheLocale)
{
    const QLocale previous;
    // amountText pads to 16 characters and uses the locale's grouping and decimal mark: Slovak
    // groups with a no-break space and uses a comma. numberText has no grouping and no padding.
    // The sign of -0.05 survives. The default locale is restored at the end.
    const struct {
        QLocale locale;
        const char* amount;
        const char* expected;
        const char* number;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "1234567.5", "    1,234,567.50", "1234567.50"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "0", "            0.00", "0.00"},
        {QLocale(QLocale::Slovak, QLocale::Slovakia), "1234567.5", "    1\u00a0234\u00a0567,50", "1234567,50"},
        {QLocale(QLocale::Slovak, QLocale::Slovakia), "-0.05", "           -0,05", "-0,05"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        const Money m = eurFrom(c.amount);
        EXPECT_EQ(amountText(m), QString::fromUtf8(c.expected)) << c.amount;
        EXPECT_EQ(amountText(m).size(), 16);
        EXPECT_EQ(numberText(m), QString::fromUtf8(c.number)) << c.amount;
    }
    QLocale::setDefault(previous);
}

} // namespace
