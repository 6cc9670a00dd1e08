// The code lists of the working year: the page's exact look-ups, the record
// dialog's look-ups by the beginning of a code or text, and what a year
// without entries or a failed read leaves in a list.

#include "budgetfixture.h"

#include "budget/data/codelists.h"

using pr::budget::CodeLists;
using pr::core::aUserInfo;

namespace {

// Adds the code lists and program 5's structure, with element 5.1.2 entered twice under two names.
// It commits before reloading so the lists see the inserts.
class CodeListsDb : public BudgetDb {
protected:
    void SetUp() override
    {
        BudgetDb::SetUp();
        if (HasFatalFailure())
            return;
        addCodes();
        addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
        addNode(5, 1, 0, Y, QStringLiteral("Cesty"));
        addNode(5, 1, 2, Y, QStringLiteral("Mosty"));
        addNode(5, 1, 2, Y, QStringLiteral("Mosty a lávky"));   // the later entry names the element
        commit();
        lists.reloadClassifications();
        lists.reloadStructure();
    }

    CodeLists lists;
};

} // namespace

// The page's look-ups trim the input and need the whole code: "6110" finds nothing and an empty
// code finds nothing. programName puts a blank before the stored "Doprava". Code 0 matches no
// program or subprogram.
TEST_F(CodeListsDb, ThePageMatchesTheTrimmedCodeExactly)
{
    EXPECT_EQ(lists.ekForm(u"611000"), QStringLiteral("611000 Tarifný plat"));
    EXPECT_EQ(lists.ekForm(u" 611000  "), QStringLiteral("611000 Tarifný plat"));
    EXPECT_EQ(lists.ekForm(u"6110"), QString());
    EXPECT_EQ(lists.ekForm(u""), QString());
    EXPECT_EQ(lists.costCentreName(u"0200"), QStringLiteral("Technické služby"));
    EXPECT_EQ(lists.costCentreName(u"02"), QString());
    EXPECT_EQ(lists.programName(5), QStringLiteral(" Doprava"));
    EXPECT_EQ(lists.programName(0), QString());
    EXPECT_EQ(lists.subprogramName(5, 1), QStringLiteral("Cesty"));
    EXPECT_EQ(lists.subprogramName(5, 0), QString());
    EXPECT_EQ(lists.elementName(5, 1, 2), QStringLiteral("Mosty a lávky"));
    EXPECT_EQ(lists.elementName(5, 1, 3), QString());
}

// The code look-ups match on a prefix: "63" finds 633006 and an empty prefix finds the first
// entry. A prefix longer than every code finds nothing. The text look-ups return the code, and a
// source code keeps its trailing blanks ("41  ").
TEST_F(CodeListsDb, TheRecordDialogFindsTheFirstEntryThatBeginsWithTheGivenText)
{
    // Only expenditure items, in code order, each as code, one blank, trimmed text.
    QStringList ek;
    for (const auto& e : lists.ACISEK())
        ek << pr::budget::codeAndText(e);
    EXPECT_EQ(ek, (QStringList{QStringLiteral("611000 Tarifný plat"), QStringLiteral("633006 Všeobecný materiál"),
                               QStringLiteral("717001 Realizácia nových stavieb")}));
    EXPECT_EQ(lists.ekByCode(u"63"), QStringLiteral("633006 Všeobecný materiál"));
    EXPECT_EQ(lists.ekByCode(u""), QStringLiteral("611000 Tarifný plat"));
    EXPECT_EQ(lists.ekByCode(u"6330061"), QString());
    EXPECT_EQ(lists.ekByText(u"717001 Realizácia nových stavieb"), QStringLiteral("717001"));
    // An FK typed so far finds the first entry that begins with it.
    EXPECT_EQ(lists.fkByCode(u"045"), QStringLiteral("04510 Cestná doprava"));
    EXPECT_EQ(lists.fkByCode(u"0"), QStringLiteral("01110 Výkonné orgány"));
    EXPECT_EQ(lists.fkByText(u"04510 C"), QStringLiteral("04510"));
    EXPECT_EQ(lists.costCentreByCode(u"0100"), QStringLiteral("Mestský úrad"));
    EXPECT_EQ(lists.costCentreByName(u"Tech"), QStringLiteral("0200"));
    EXPECT_EQ(lists.sourceByCode(u"111"), QStringLiteral("Štátny rozpočet"));
    EXPECT_EQ(lists.sourceByName(u"Vlastné príjmy"), QStringLiteral("41  "));
    EXPECT_EQ(lists.sourceByName(u"vlastné"), QString());   // case counts
}

// The VLASQL row switches cost-centre accounting on, so all four lists report being empty. They do
// so in the order cost centres, EK, FK, sources, each naming the year. The structure of 2031 is
// empty too, so program 5 has no name.
TEST_F(CodeListsDb, AYearWithoutEntriesEmptiesTheListsAndSaysSo)
{
    aUserInfo().DEF_AKT_ROK = 2031;
    exec(QStringLiteral("INSERT INTO VLASQL (U_KSTR) VALUES('A')"));
    commit();
    lists.reloadClassifications();
    lists.reloadStructure();
    EXPECT_TRUE(lists.ACISEK().isEmpty());
    EXPECT_TRUE(lists.ACISFK().isEmpty());
    EXPECT_TRUE(lists.ACISSTREDISK().isEmpty());
    EXPECT_TRUE(lists.ACISZDROJ().isEmpty());
    EXPECT_EQ(lists.programName(5), QString());
    EXPECT_EQ(prompts.captions(),
              (QStringList{QStringLiteral("Nenaplnený číselník stredísk pre rok 2031"),
                           QStringLiteral("Nenaplnený číselník EK pre rok 2031"),
                           QStringLiteral("Nenaplnený číselník FK pre rok 2031"),
                           QStringLiteral("Nenaplnený číselník zdrojov pre rok 2031")}));

    // Without cost-centre accounting an empty cost-centre list is no news.
    prompts.clear();
    exec(QStringLiteral("UPDATE VLASQL SET U_KSTR='N'"));
    commit();
    // With U_KSTR 'N', an empty cost-centre list still returns Empty but shows no message.
    EXPECT_EQ(lists.NAPLNCISSTREDISK(), CodeLists::Reload::Empty);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// Dropping skladbae makes the EK reload fail. The three entries loaded in SetUp stay, and the
// single message names the table.
TEST_F(CodeListsDb, AFailedReadKeepsTheEntries)
{
    exec(QStringLiteral("DROP TABLE skladbae"));
    commit();
    EXPECT_EQ(lists.NAPLNCISEK(), CodeLists::Reload::Failed);
    EXPECT_EQ(lists.ACISEK().size(), 3);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.texts().front().contains(QLatin1String("skladbae")));
}
