/*
 * Tests C_PR_MONITOR, the monthly monitoring value of an indicator, against the GoalsDb fixture.
 * The tests cover numbering within the indicator and year, prefill from the latest month, the
 * three-way month check, a change and a delete that touch only one row, and refused or missed
 * writes. SetUp creates a goal and one indicator. newRow fills a record as the dialog would, and
 * stored reads a row back for year Y. Results are checked both in the table and in the boxes
 * gathered in prompts.
 */
#include "goalsfixture.h"

#include "goals/c_pr_monitor.h"

using namespace pr::goals;
using pr::text::Money;
using Check = C_PR_MONITOR::MonthCheck;

namespace {

constexpr int Y = kGoalsYear;
const QString T = QStringLiteral("PR_MONITOR");

class MonitorRecord : public GoalsDb {
protected:
    void SetUp() override
    {
        GoalsDb::SetUp();
        // Every test starts with one indicator of a fresh goal; new rows are attached to it.
        indicator = addIndicator({.idCiel = addGoal()});
    }

    // The record of a new row of `indicator` at node 5, as the dialog fills it.
    C_PR_MONITOR newRow(int month, int year = Y)
    {
        C_PR_MONITOR m;
        m.AKCIA(QStringLiteral("NOVY"));
        m.KOD1(5);
        m.ROK(year);
        m.MESIAC(month);
        m.ID_UKAZOVATEL(indicator);
        // The value is given as money in euros, and the tests compare it in whole cents.
        m.HODNOTA(eur("1234.5"));
        m.HODNOTA_TEXT(QStringLiteral("opravené 'D1'"));
        m.HOD_SLOVNE(QStringLiteral("v pláne"));
        return m;
    }
    C_PR_MONITOR stored(const QString& id)
    {
        C_PR_MONITOR m;
        m.ID(id);
        EXPECT_TRUE(m.SELECT_PR_MONITOR(Y));
        return m;
    }

    QString indicator;
};

TEST_F(MonitorRecord, NewRowsNumberWithinTheIndicatorAndYearWhateverTheMonth)
{
    // This row is in the previous year, so it does not count when new rows of year Y are numbered.
    addMonitor({.rok = Y - 1, .mesiac = 1, .idUkazovatel = indicator, .porcis = 6});

    C_PR_MONITOR may = newRow(5);
    ASSERT_TRUE(may.INSERT_PR_MONITOR());
    C_PR_MONITOR march = newRow(3);
    march.HODNOTA(eur("-0.5"));
    ASSERT_TRUE(march.INSERT_PR_MONITOR());

    // Rows are numbered in the order they are saved, not by month: May was saved first and gets 1,
    // March gets 2.
    EXPECT_EQ(may.PORCIS(), 1);
    EXPECT_EQ(march.PORCIS(), 2);
    EXPECT_EQ(may.ID().size(), 24);
    EXPECT_NE(may.ID(), march.ID()) << "two rows saved within one clock tick";

    const C_PR_MONITOR back = stored(march.ID());
    EXPECT_EQ(back.MESIAC(), 3);
    // -0.5 euro comes back as -50 cents.
    EXPECT_EQ(back.HODNOTA(), Money::fromCents(-50));
    EXPECT_EQ(back.HODNOTA_TEXT(), QStringLiteral("opravené 'D1'"));
    EXPECT_EQ(back.HOD_SLOVNE(), QStringLiteral("v pláne"));
    EXPECT_EQ(back.ID_UKAZOVATEL(), indicator);
    // newRow sets only KOD1, so KOD2 and KOD3 read back as 0.
    EXPECT_EQ((QList<int>{back.KOD1(), back.KOD2(), back.KOD3(), back.ROK()}), (QList<int>{5, 0, 0, Y}));
    EXPECT_EQ(stored(may.ID()).HODNOTA(), Money::fromCents(123450));
}

TEST_F(MonitorRecord, PrefillTakesTheLatestMonthOfTheYear)
{
    C_PR_MONITOR empty = newRow(3);
    empty.HODNOTA(Money());
    empty.HODNOTA_TEXT(QString());
    empty.HOD_SLOVNE(QString());
    // With no row to copy, the call succeeds and leaves the emptied values as they are.
    ASSERT_TRUE(empty.SELECT_PR_MONITOR_POSLEDNY_MESIAC(Y)) << "no row yet is no error";
    EXPECT_EQ(empty.HODNOTA(), Money());
    EXPECT_EQ(empty.HODNOTA_TEXT(), QString());

    // The latest month of this indicator in year Y is May (month 5). February is earlier, month 9
    // is in another year, and month 11 belongs to another indicator, so only May's values are
    // copied.
    addMonitor({.mesiac = 5, .hodnota = eur("5"), .hodnotaText = QStringLiteral("máj"),
                .hodSlovne = QStringLiteral("dobré"), .idUkazovatel = indicator, .porcis = 2});
    addMonitor({.mesiac = 2, .hodnota = eur("2"), .hodnotaText = QStringLiteral("február"),
                .idUkazovatel = indicator, .porcis = 1});
    addMonitor({.rok = Y + 1, .mesiac = 9, .hodnota = eur("9"), .idUkazovatel = indicator});
    addMonitor({.mesiac = 11, .hodnota = eur("11"), .idUkazovatel = addIndicator({.porcis = 2})});

    C_PR_MONITOR m = newRow(3);
    ASSERT_TRUE(m.SELECT_PR_MONITOR_POSLEDNY_MESIAC(Y));
    EXPECT_EQ(m.HODNOTA(), eur("5"));
    EXPECT_EQ(m.HODNOTA_TEXT(), QStringLiteral("máj"));
    EXPECT_EQ(m.HOD_SLOVNE(), QStringLiteral("dobré"));
    EXPECT_EQ(m.MESIAC(), 3) << "the month stays the new row's";
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(MonitorRecord, MonthCheckHasThreeAnswers)
{
    addMonitor({.mesiac = 4, .idUkazovatel = indicator});
    addMonitor({.rok = Y + 1, .mesiac = 5, .idUkazovatel = indicator});
    addMonitor({.mesiac = 6, .idUkazovatel = addIndicator({.porcis = 2})});

    // The month to check is given as an argument; the record's own month, 0 here, is not used.
    C_PR_MONITOR m = newRow(0);
    EXPECT_EQ(m.KONTROLA_NOVY_PR_MONITOR(Y, 4), Check::Taken);
    EXPECT_EQ(m.KONTROLA_NOVY_PR_MONITOR(Y, 5), Check::Free) << "the same month of another year";
    EXPECT_EQ(m.KONTROLA_NOVY_PR_MONITOR(Y, 6), Check::Free) << "another indicator's month";
    EXPECT_TRUE(prompts.shown().isEmpty());

    // With the table renamed, the read fails. The check then answers Failed and shows one box.
    exec(QStringLiteral("ALTER TABLE PR_MONITOR RENAME TO PR_MONITOR_OLD"));
    commit();
    EXPECT_EQ(m.KONTROLA_NOVY_PR_MONITOR(Y, 4), Check::Failed) << "an error is not an existing month";
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().first().startsWith(QStringLiteral("SELECT_PR_MONITOR - ")));
}

TEST_F(MonitorRecord, ChangeAndDeleteTouchOnlyTheRowOfTheYear)
{
    const QString id = addMonitor({.kod2 = 1, .mesiac = 4, .hodnota = eur("1"), .idUkazovatel = indicator,
                                   .porcis = 3});
    const QString other = addMonitor({.mesiac = 5, .hodnota = eur("1"), .idUkazovatel = indicator, .porcis = 4});

    C_PR_MONITOR m = stored(id);
    m.KOD2(9);
    m.PORCIS(8);
    // The largest amount tried, 999999999.99, must come back exactly as 99999999999 cents.
    m.HODNOTA(eur("999999999.99"));
    // 250 characters fit the value text.
    m.HODNOTA_TEXT(QString(250, QChar(u'ô')));
    m.HOD_SLOVNE(QStringLiteral("it's fine"));
    ASSERT_TRUE(m.UPDATE_PR_MONITOR(Y));
    const C_PR_MONITOR back = stored(id);
    EXPECT_EQ(back.HODNOTA(), Money::fromCents(99999999999));
    EXPECT_EQ(back.HODNOTA_TEXT().size(), 250);
    EXPECT_EQ(back.HOD_SLOVNE(), QStringLiteral("it's fine"));
    EXPECT_EQ(back.MESIAC(), 4);
    // The update writes the values and texts only; the changed KOD2 and PORCIS and the month keep
    // their stored values.
    EXPECT_EQ(back.KOD2(), 1) << "codes are never written";
    EXPECT_EQ(back.PORCIS(), 3);
    EXPECT_EQ(moneyOf(T, QStringLiteral("HODNOTA"), other), eur("1"));

    ASSERT_TRUE(m.DELETE_PR_MONITOR(Y));
    EXPECT_EQ(rowsOf(T, id), 0);
    EXPECT_EQ(rowsOf(T, other), 1);
}

TEST_F(MonitorRecord, RefusedAndMissedWritesAreToldOnceAndRolledBack)
{
    C_PR_MONITOR tooLong = newRow(3);
    // 251 characters are one over the limit, so the insert is refused before any write.
    tooLong.HOD_SLOVNE(QString(251, QChar(u'x')));
    EXPECT_FALSE(tooLong.INSERT_PR_MONITOR());
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Slovné hodnotenie môže mať najviac 250 znakov.")});

    const QString id = addMonitor({.mesiac = 3, .idUkazovatel = indicator});
    prompts.clear();
    refuse(T, QStringLiteral("INSERT"), Y);
    EXPECT_FALSE(newRow(4).INSERT_PR_MONITOR());
    EXPECT_EQ(prompts.shown().size(), 1);
    // A refused insert shows one box, and the only row left is the one added by the test.
    EXPECT_EQ(rows(T), 1);

    prompts.clear();
    C_PR_MONITOR gone = stored(id);
    exec(QStringLiteral("DELETE FROM PR_MONITOR"));
    commit();
    EXPECT_FALSE(gone.UPDATE_PR_MONITOR(Y));
    EXPECT_FALSE(gone.DELETE_PR_MONITOR(Y));
    // Reading a row that is gone fails without a box, so the two boxes come from the update and
    // the delete.
    EXPECT_FALSE(gone.SELECT_PR_MONITOR(Y));
    EXPECT_EQ(prompts.texts(),
              QStringList(2, QStringLiteral("Záznam medzitým vymazal iný používateľ, zmena nebola zapísaná.")));
}

} // namespace
