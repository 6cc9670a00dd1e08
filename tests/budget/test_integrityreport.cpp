// The integrity report on a town with one inconsistency of every kind, and
// the things it must not report, compared with a golden file.

#include "budgetfixture.h"

#include "budget/data/budgetlistcondition.h"
#include "budget/data/integrityreport.h"
#include "platform/text/cp1250.h"

#include <QFile>

using namespace pr::budget;
using pr::core::aUserInfo;

namespace {

// IntegrityReport fixture: structure nodes, a structure row without a code, lines each carrying
// one kind of inconsistency or none, and postings of each kind against element 5.1.2.
class IntegrityReport : public BudgetDb {
protected:
    void SetUp() override
    {
        BudgetDb::SetUp();
        if (HasFatalFailure())
            return;
        addNodes({{5, 0, 0}, {5, 1, 0}, {5, 1, 2}, {5, 2, 0}});
        // A structure row without a code must not hide the unknown codes.
        exec(QStringLiteral("INSERT INTO PR_PROGRAM (KOD,KOD1,KOD2,KOD3,POPIS,TYP,ROK) VALUES(NULL,0,0,0,'','1',2020)"));
        addLine({.kod2 = 0, .popis = QStringLiteral("Len program")});
        addLine({.kod2 = 1, .pol = QStringLiteral("633006"), .popis = QStringLiteral("Podprogram s prvkami")});
        addLine({.kod3 = 2, .popis = QStringLiteral("Správne")});
        addLine({.kod2 = 2, .popis = QStringLiteral("Správne tiež")});
        // Program 9 is not in the structure.
        addLine({.kod1 = 9, .kod2 = 1, .popis = QStringLiteral("Neznámy kód")});
        // A blank kodeu, seven spaces.
        addLine({.popis = QStringLiteral("Bez kódu"), .kodeu = QStringLiteral("       ")});
        addLine({.kod1 = 9, .kod2 = 1, .pol = QStringLiteral("312001"), .popis = QStringLiteral("Príjem")});
        // The same unknown code, entered by another user.
        addLine({.kod1 = 9, .kod2 = 1, .popis = QStringLiteral("Cudzí"), .uziv = QStringLiteral("ine")});
        const QString fk = QStringLiteral("01110");
        const QString ok = code(5, 1, 2);
        // HS 0100 matches the "Správne" line.
        addPosting("15/03/2024", "N", "611000", "0100", fk, "41", "      ", ok, "10.00");                 // matches
        // HS 0200 has no line; its text is what the non-administrator test looks for.
        addPosting("15/03/2024", "V", "611000", "0200", fk, "41", "      ", ok, "1234.50", QStringLiteral(""),
                   QStringLiteral("Faktúra za opravu"));                                                      // no line
        addPosting("01/04/2024", "N", "611000", "0200", fk, "41", "      ", ok, "7.00");                  // too late
        addPosting("15/03/2024", "P", "611000", "0200", fk, "41", "      ", ok, "8.00");                  // status P
        addPosting("15/03/2024", "N", "312001", "0200", fk, "41", "      ", ok, "9.00");                  // income
        commit();
    }

    // An empty optional means the report could not be read; an empty string means nothing to
    // report.
    std::optional<QString> report()
    {
        return integrityReportText(QStringLiteral("ROZP3R"), budgetListCondition({}, {}, conn->dialect()));
    }
};

} // namespace

TEST_F(IntegrityReport, ListsEveryKindOfInconsistencyAsTheGoldenFile)
{
    const auto text = report();
    ASSERT_TRUE(text);
    // PR_TEST_DATA must point at the test data; the text is compared as cp1250 bytes.
    QFile golden(qEnvironmentVariable("PR_TEST_DATA") + QStringLiteral("/budget/kontrint.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(pr::text::toCp1250(*text), golden.readAll());
}

TEST_F(IntegrityReport, AUserWhoIsNoAdministratorSeesOnlyPostingsOfHisNodes)
{
    admin(false);
    // Only node 5.2.0 is visible, so the posting on 5.1.2 and its text drop out, while the line
    // with the unknown code is still reported.
    pr::core::cUserProgramList() = {code(5, 2, 0)};
    const auto text = report();
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->contains(QStringLiteral("Faktúra")));
    EXPECT_TRUE(text->contains(QStringLiteral("Neznámy kód")));
}

TEST_F(IntegrityReport, ACleanTownGivesAnEmptyReportAndAFailedReadNone)
{
    // With no lines and no postings the report is an empty string.
    exec(QStringLiteral("DELETE FROM ROZP3R"));
    exec(QStringLiteral("DELETE FROM trans_ro2024"));
    commit();
    EXPECT_EQ(report(), QString());
    // Without PR_PROGRAM the read fails: the result is an empty optional, and one prompt is shown.
    exec(QStringLiteral("DROP TABLE PR_PROGRAM"));
    commit();
    EXPECT_FALSE(report());
    EXPECT_EQ(prompts.shown().size(), 1);
}

TEST(IntegrityReportFile, OneFilePerUser)
{
    const struct {
        QString user;
        QString path;
    } cases[] = {
        {QStringLiteral("jkovac"), QStringLiteral("c:\\pr_kontrint_jkovac.txt")},
        {QStringLiteral("jkováč"), QStringLiteral("c:\\pr_kontrint_jkováč.txt")},
        {QStringLiteral("j.k"), QStringLiteral("c:\\pr_kontrint_j_k_")},
        {QStringLiteral("j_k"), QStringLiteral("c:\\pr_kontrint_j_k.txt")},
    };
    for (const auto& c : cases) {
        aUserInfo().DEF_UZIVATEL = c.user;
        EXPECT_TRUE(integrityReportWindowsPath().startsWith(c.path)) << c.user.toStdString();
    }
    // The shared user info is reset so later tests start from defaults.
    aUserInfo() = {};
}
