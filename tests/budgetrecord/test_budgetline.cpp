// The values a budget line writes, derived from the dialog's fields, and
// the texts of the limit panel and the limits' row codes.

#include "budgetrecord/budgetline.h"
#include "budgetrecord/d_limit.h"
#include "budgetrecord/programlimit.h"

#include <gtest/gtest.h>

using namespace pr::budgetrecord;
using pr::text::Money;

namespace {

BudgetLine sample()
{
    // Node 7.3.15 with every classification filled.
    BudgetLine l;
    l.program = QStringLiteral("7");
    l.podprogram = QStringLiteral("3");
    l.prvok = QStringLiteral("15");
    l.od = QStringLiteral("04");
    l.sk = QStringLiteral("5");
    l.tr = QStringLiteral("1");
    l.pt = QStringLiteral("0");
    l.ek = QStringLiteral("633006");
    l.ana = QStringLiteral("12");
    l.zdroj = QStringLiteral("41");
    l.hs = QStringLiteral("0101");
    return l;
}

} // namespace

TEST(BudgetLine, NodeCodeKeepsBlanksForMissingParts)
{
    BudgetLine l = sample();
    // The program takes three characters, the subprogram two and the element two, each
    // right-aligned: "  7", " 3" and "15".
    EXPECT_EQ(l.KODEU(), QStringLiteral("  7 315"));
    l.podprogram.clear();
    l.prvok.clear();
    // Empty parts keep their width as blanks: "  7" and four blanks.
    EXPECT_EQ(l.KODEU(), QStringLiteral("  7    "));
}

TEST(BudgetLine, SortKeyIsThirtyTwoCharactersThreeBlanksAndTheOrganisation)
{
    BudgetLine l = sample();
    // 5 + 6 + 6 + 4 + 7 + 4 = 32 characters, then three blanks.
    EXPECT_EQ(l.TRIED(),
              QStringLiteral("04510633006") + QStringLiteral("12    ") + QStringLiteral("41  ")
                  + QStringLiteral("  7 315") + QStringLiteral("0101") + QStringLiteral("   "));
    EXPECT_EQ(l.TRIED().size(), 35);
    l.org = QStringLiteral("12");
    EXPECT_TRUE(l.TRIED().endsWith(QStringLiteral("0101   12")));
}

TEST(BudgetLine, EmptyClassificationsAreStoredAsZerosButKeyedAsBlanks)
{
    BudgetLine l = sample();
    l.ek.clear();
    l.zdroj.clear();
    l.od.clear(); // SK, TR and PT stay filled
    EXPECT_EQ(l.storedPol(), QStringLiteral("000000"));
    EXPECT_EQ(l.storedZdroj(), QStringLiteral("0000"));
    EXPECT_EQ(l.storedOd() + l.storedSk() + l.storedTr() + l.storedPt(), QStringLiteral("00000"));
    // In the key the empty OD and EK are blanks: two blanks, "510", then six blanks in place of
    // the EK.
    EXPECT_TRUE(l.TRIED().startsWith(QStringLiteral("  510      ")));
}

TEST(BudgetLine, OneDigitOdIsPaddedWithZeroForTableAndKey)
{
    BudgetLine l = sample();
    l.od = QStringLiteral("4");
    EXPECT_EQ(l.storedOd(), QStringLiteral("04"));
    EXPECT_TRUE(l.TRIED().startsWith(QStringLiteral("04")));
}

TEST(BudgetLine, ExpenditureKindFollowsTheEconomicClassification)
{
    const struct {
        const char* ek;
        const char* druh;
        const char* inserted;
        const char* updated;
    } cases[] = {
        {"633006", "", "", "B"}, // the change derives it from the EK
        {"717001", "K Kapitálové výdavky", "K", "K"},
        {"821005", "F Finančné výdavky", "F", "F"},
        {"", "B Bežné výdavky", "B", ""}, // no EK: the change writes no kind
        {"000000", "B Bežné výdavky", "B", ""},
    };
    for (const auto& c : cases) {
        BudgetLine l = sample();
        l.ek = QString::fromLatin1(c.ek);
        l.druh = QString::fromUtf8(c.druh);
        EXPECT_EQ(l.insertedDruh(), QString::fromLatin1(c.inserted)) << c.ek;
        EXPECT_EQ(l.updatedDruh(), QString::fromLatin1(c.updated)) << c.ek;
    }
    // Only the first digit matters: 6, 7 and 8 map to the three kinds, and an empty text maps to a
    // null string.
    EXPECT_EQ(RETURNSLE_DRUH(u"6"), kDruhBezne);
    EXPECT_EQ(RETURNSLE_DRUH(u"7"), kDruhKapitalove);
    EXPECT_EQ(RETURNSLE_DRUH(u"8"), kDruhFinancne);
    EXPECT_EQ(RETURNSLE_DRUH(u""), QString());
    EXPECT_EQ(druhOfLetter(u"X"), kDruhFinancne);
    EXPECT_EQ(druhOfLetter(u""), QString());
}

TEST(BudgetLine, LimitNoticeAlignsTheFiguresAndNamesALaterYear)
{
    // The total is one cent over the limit, so the difference is 1000.00 − 1000.01 = −0.01.
    const LimitExcess excess{7, 2024, Money::fromCents(100000), Money::fromCents(100001)};
    const QString notice = limitNotice(excess, QStringLiteral(" Školstvo"), 2024);
    EXPECT_EQ(notice,
              QStringLiteral("Prekročený limit, zmena sa nevykonala\r\n\r\n\r\n\r\nPROGRAM:7 -  Školstvo\r\n\r\n"
                             "      Limit       :          1000.00\r\n"
                             "      Rozpočtované:          1000.01\r\n"
                             "      ------------------------------\r\n"
                             "      Rozdiel     :            -0.01"));
    // A year other than the working year 2024 is named after the program as "   ROK:2025".
    const QString later = limitNotice({7, 2025, excess.limit, excess.total}, QStringLiteral(" Školstvo"), 2024);
    EXPECT_TRUE(later.contains(QStringLiteral("PROGRAM:7 -  Školstvo   ROK:2025\r\n")));
}

TEST(BudgetLine, LimitRowCodesWriteZerosAsDigits)
{
    // Unlike KODEU, zero parts are written as digits, so the root reads "  0 0 0".
    EXPECT_EQ(limitRowCode({0, 0, 0}), QStringLiteral("  0 0 0"));
    EXPECT_EQ(limitRowCode({7, 3, 15}), QStringLiteral("  7 315"));
    EXPECT_EQ(limitRowCode({123, 0, 0}), QStringLiteral("123 0 0"));
    // nodeOfCode reads a KODEU-style code back into its three numbers.
    const pr::structure::NodeKey back = nodeOfCode(QStringLiteral("  7 315"));
    EXPECT_EQ(back, (pr::structure::NodeKey{7, 3, 15}));
}
