// The report work table: its statements in the server's dialect, and both
// fills run on the embedded database of a small town.

#include "budget/reports/worktable.h"
#include "budget/reports/zadajdatum.h"
#include "support/dialogdriver.h"

#include "reportsfixture.h"

#include <QLineEdit>

namespace pr::budget {
namespace {

using pr::core::aUserInfo;

// Fixture on the embedded town database: program 5 and its subprogram 1 committed, code lists
// loaded, and a page whose callbacks record what the fills do.
class WorkTable : public ReportsDb {
protected:
    void SetUp() override
    {
        ReportsDb::SetUp();
        addNode(5, 1, 0, Y, QStringLiteral("Cesty"));
        addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
        commit();
        addCodeLists();
        // The date argument is ignored; the condition depends only on the year and budget table
        // the fill asks for.
        page.condition = [](const QString& year, const QString& table, const QDate&) {
            pr::core::BudgetConditionOptions o;
            o.year = year;
            o.table = table;
            return pr::core::NAPLNDATALISTWIEWPODMIENKA(o);
        };
        // The fills report their cut-off date and each rebuild of hidden versions here, so the
        // tests can check both.
        page.setCutOffDate = [this](const QDate& d) { cutOff = d; };
        page.rebuildHiddenVersions = [this](const QDate& d) { rebuilt << d; };
    }
    // First column of the first row of `expr` over TAB_PROGR1, or a null QVariant when the table
    // is empty; a failed select fails the test but still returns.
    QVariant work(const QString& expr)
    {
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("select ") + expr + QStringLiteral(" from TAB_PROGR1"));
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        return s.eof() ? QVariant() : s.value(0);
    }

    WorkTablePage page;
    QDate cutOff;
    QList<QDate> rebuilt;
};

TEST_F(WorkTable, ExpenditureFillSumsGroupsKindsAndTheNextYears)
{
    aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R");
    addLine(QStringLiteral("ROZP3R"), {});
    BudgetLine capital;
    capital.pol = QStringLiteral("717001");
    capital.ru = QStringLiteral("25000.50");
    addLine(QStringLiteral("ROZP3R"), capital);
    BudgetLine next;
    next.rok = QStringLiteral("2025");
    next.datUcin = QStringLiteral("01/01/2025");
    next.ru = QStringLiteral("700.00");
    addLine(QStringLiteral("ROZP3R"), next);
    // Same key and year as `next`, so with 700.00 its 0.50 should make R_ROKplus1 700.5.
    BudgetLine copied = next;   // the year copy dates its lines with dots
    copied.datUcin = QStringLiteral("01.01.2025");
    copied.ru = QStringLiteral("0.50");
    addLine(QStringLiteral("ROZP3R"), copied);
    // Dated 15/03/2025, after 1 January, so its 700.00 must stay out of the next-year sum.
    BudgetLine changed = next;   // a later change does not count
    changed.datUcin = QStringLiteral("15/03/2025");
    addLine(QStringLiteral("ROZP3R"), changed);
    BudgetLine onlyNext = next;
    onlyNext.kodeu = QStringLiteral("  5    ");
    addLine(QStringLiteral("ROZP3R"), onlyNext);

    // The template file name, in any letter case, selects the fill; the prompts' texts are printed
    // if the fill fails.
    ASSERT_TRUE(NAPLN_TAB_PROGR1(true, QStringLiteral("x\\tab_progr1.rpt"), page)) << prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(work(QStringLiteral("count(*)")).toInt(), 1);
    EXPECT_EQ(work(QStringLiteral("R630")).toDouble(), 1000.0);
    EXPECT_EQ(work(QStringLiteral("R710")).toDouble(), 25000.5);
    EXPECT_EQ(work(QStringLiteral("BEZ")).toDouble(), 1000.0);
    EXPECT_EQ(work(QStringLiteral("KAP")).toDouble(), 25000.5);
    // 700.00 + 0.50 from the two lines dated 1 January 2025, in either date form; the March change
    // is left out.
    EXPECT_EQ(work(QStringLiteral("R_ROKplus1")).toDouble(), 700.5);
    EXPECT_EQ(work(QStringLiteral("KOD2")).toInt(), 1);
    EXPECT_EQ(work(QStringLiteral("POP_FK")).toString(), QStringLiteral("Cestná doprava"));
    // The fill passed this cut-off to setCutOffDate without showing any dialog.
    EXPECT_EQ(cutOff, QDate(2024, 3, 31));

    ASSERT_TRUE(NAPLN_TAB_PROGR1(true, QStringLiteral("x\\TAB_PROGR2.RPT"), page));
    // The second template also takes the next year's pairs, so the program-only line of 2025 adds
    // a row.
    EXPECT_EQ(work(QStringLiteral("count(*)")).toInt(), 2) << "pairs of the next year too";
}

// `twin` shares the default line's key, so a drawing booked on that key must not be counted twice.
TEST_F(WorkTable, RecapitulationDrawingCountsEachKeyOnce)
{
    aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP2004");
    addLine(QStringLiteral("ROZP2004"), {});
    BudgetLine twin;
    twin.popis = QStringLiteral("Oprava ciest II");
    twin.ru = QStringLiteral("50.00");
    addLine(QStringLiteral("ROZP2004"), twin);
    BudgetLine org;
    org.kodeu = QStringLiteral("  5    ");
    org.org = QStringLiteral("12");
    org.cerpRs = QStringLiteral("40.00");
    addLine(QStringLiteral("ROZP2004"), org);
    addPosting({});
    Posting late;
    // After the 31 March cut-off, so it is left out; `planned` is left out by its state P.
    late.datum = QStringLiteral("01/04/2024");
    addPosting(late);
    Posting planned;
    planned.stav = QStringLiteral("P");
    addPosting(planned);

    ASSERT_TRUE(NAPLN_TAB_PROGR1(false, QStringLiteral("x\\ropr_rekprt.rpt"), page));
    EXPECT_EQ(work(QStringLiteral("count(*)")).toInt(), 3);
    // 1000 + 50 + 1000: the default line, `twin`, and the program-only line `org`, which keeps the
    // default 1000.
    EXPECT_EQ(work(QStringLiteral("sum(BEZ)")).toDouble(), 2050.0);
    EXPECT_EQ(work(QStringLiteral("sum(C_ROKB)")).toDouble(), 140.0) << "100 of the key once, 40 recorded";
    EXPECT_EQ(work(QStringLiteral("sum(C_ROK)")).toDouble(), 140.0);
    EXPECT_EQ(work(QStringLiteral("sum(R_ROK)")).toDouble(), 2050.0);
    // This recapitulation neither asks for a month nor rebuilds hidden versions.
    EXPECT_TRUE(rebuilt.isEmpty());
}

TEST_F(WorkTable, MonthPromptOfTheRecapitulationsWithDrawing)
{
    aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R");
    aUserInfo().DEF_AKT_ROK = 2024;
    // Month 13 is refused with a prompt and the dialog stays open; month 2 is then accepted.
    WhenDialogShows<ZADAJDATUM> act([&](ZADAJDATUM& d) {
        d.MESIAC()->setText(QStringLiteral("13"));
        d.BTNOK();
        EXPECT_TRUE(d.isVisible());
        d.MESIAC()->setText(QStringLiteral("2"));
        d.BTNOK();
    });
    ASSERT_TRUE(NAPLN_TAB_PROGR1(false, QStringLiteral("x\\ROPR_REKC.rpt"), page));
    EXPECT_TRUE(act.acted());
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Mesiac:13")});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Neplatný mesiac")});
    // The last day of February 2024, a leap year, becomes the cut-off and is passed once to the
    // rebuild.
    EXPECT_EQ(cutOff, QDate(2024, 2, 29));
    EXPECT_EQ(rebuilt, QList<QDate>{QDate(2024, 2, 29)});
}

// Statements rendered with their values inlined and a commit marker where one follows, compared
// with a golden file; PR_UPDATE_GOLDEN rewrites that file first, so the comparison then passes.
TEST(WorkTableSql, ServerStatementsOfARecapitulation)
{
    WorkTableRequest r;
    r.current = {QStringLiteral("2024"), QStringLiteral("ROZP2004"), {QStringLiteral(" rok=?"), {QStringLiteral("2024")}}};
    r.cutOff = QDate(2024, 3, 31);
    QStringList out;
    for (const WorkTableStatement& s : workTableStatements(r, pr::sql::Dialect::tsql()))
        out << pr::sql::Dialect::tsql().renderWithValues(s.sql, s.params) + (s.commitAfter ? QStringLiteral(" -- commit") : QString());
    const QString golden = QStringLiteral(PR_GOLDEN_DIR "/worktable_recapitulation.sql");
    if (qEnvironmentVariableIsSet("PR_UPDATE_GOLDEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(out.join(u'\n').toUtf8() + '\n');
    }
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.join(u'\n') + u'\n', QString::fromUtf8(f.readAll()));
}

} // namespace
} // namespace pr::budget
