// Superseded versions of regular-budget lines: which version of each line a
// list as of a past date shows, and when the hidden-versions table is built
// and used.

#include "budgetfixture.h"

#include "budget/data/budgetlistcondition.h"
#include "budget/data/hiddenversions.h"
#include "platform/sql/dialect.h"

using namespace pr::budget;
using pr::core::aUserInfo;
using pr::core::cHiddenVersionsMark;
using pr::core::cHiddenVersionsWhere;

namespace {

// HiddenVersions fixture: several versions of the same line with different dat_ucin dates. Hidden
// versions are reset in both SetUp and TearDown, so a build from one test never reaches the next.
class HiddenVersions : public BudgetDb {
protected:
    void SetUp() override
    {
        BudgetDb::SetUp();
        if (HasFatalFailure())
            return;
        regular();
        resetHiddenVersions();
        const auto version = [this](const QString& date, const QString& pol, const QString& akt) {
            return addLine({.pol = pol, .datUcin = date, .akt = akt}, QStringLiteral("ROZP2004"));
        };
        // Three versions of 611000 dated 1 January, 15 March and 20 June.
        v1 = version(QStringLiteral("01/01/2024"), QStringLiteral("611000"), QStringLiteral(""));
        v2 = version(QStringLiteral("15/03/2024"), QStringLiteral("611000"), QStringLiteral(""));
        v3 = version(QStringLiteral("20/06/2024"), QStringLiteral("611000"), QStringLiteral("A"));
        // Two versions of 633006 on the same day, written as "01/02/2024" and "01.02.2024"; only
        // the later ID, t2, is expected to show.
        t1 = version(QStringLiteral("01/02/2024"), QStringLiteral("633006"), QStringLiteral(""));
        t2 = version(QStringLiteral("01.02.2024"), QStringLiteral("633006"), QStringLiteral("A"));
        single = version(QStringLiteral("01/01/2024"), QStringLiteral("717001"), QStringLiteral("A"));
        // Another organisation's line of the same classification is another line.
        other = addLine({.org = QStringLiteral("12"), .datUcin = QStringLiteral("01/01/2024")},
                        QStringLiteral("ROZP2004"));
        commit();
    }
    void TearDown() override
    {
        resetHiddenVersions();
        BudgetDb::TearDown();
    }

    // This sets DEF_DATUM_ROZPOCTU globally as a side effect and fixes today at 15 December 2024.
    // keepHidden is true for building the table and false for listing.
    ListConditionArgs asOf(const QDate& date, bool keepHidden) const
    {
        aUserInfo().DEF_DATUM_ROZPOCTU = date;
        ListConditionArgs args;
        args.today = QDate(2024, 12, 15);
        args.keepHidden = keepHidden;
        return args;
    }

    HiddenVersionsBuild build(const QDate& date)
    {
        // Builds the hidden-versions table for the condition of the given date.
        return NAPLNDOUBLEDAT_UCIN(budgetListCondition({}, asOf(date, true), conn->dialect()), QStringLiteral("ROZP2004"));
    }

    // Returns the IDs the listing condition selects, in ascending order, so they compare with the
    // expected lists.
    QList<qint64> listed(const QDate& date)
    {
        const auto c = budgetListCondition({}, asOf(date, false), conn->dialect());
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("select id from ROZP2004 where") + c.sql + " order by id",
                             c.params);
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        QList<qint64> ids;
        for (s.goTop(); !s.eof(); s.skip())
            ids << s.integer(u"id");
        return ids;
    }

    qint64 v1 = 0, v2 = 0, v3 = 0, t1 = 0, t2 = 0, single = 0, other = 0;
};

} // namespace

// On 31 January only v1 is in force and neither 633006 version yet. From 14 March t2 appears; v2
// replaces v1 from 15 March, and v3 replaces v2 from 20 June.
TEST_F(HiddenVersions, EachLineShowsInTheVersionInForceAtTheDate)
{
    const struct {
        QDate date;
        QList<qint64> expected;
    } cases[] = {
        {QDate(2024, 1, 31), {v1, single, other}},
        {QDate(2024, 3, 14), {v1, t2, single, other}},   // a tie of dates keeps the highest ID
        {QDate(2024, 3, 15), {v2, t2, single, other}},
        {QDate(2024, 6, 19), {v2, t2, single, other}},
        {QDate(2024, 6, 20), {v3, t2, single, other}},
        {QDate(2024, 11, 30), {v3, t2, single, other}},
    };
    // A login with Slovak letters is served the same way.
    for (const char* user : {"jkovac", "jkováč"}) {
        aUserInfo().DEF_UZIVATEL = QString::fromUtf8(user);
        // Reset so that the first build for each user reports Rebuilt; each later case changes the
        // date, so it rebuilds too.
        resetHiddenVersions();
        for (const auto& c : cases) {
            ASSERT_EQ(build(c.date), HiddenVersionsBuild::Rebuilt) << user << c.date.toString().toStdString();
            EXPECT_EQ(listed(c.date), c.expected) << user << c.date.toString().toStdString();
        }
    }
}

TEST_F(HiddenVersions, BuiltOncePerConditionAndUsedOnlyByTheListItWasBuiltFor)
{
    const QDate april(2024, 4, 30);
    // Before any build nothing is excluded.
    EXPECT_EQ(listed(april), (QList<qint64>{v1, v2, t1, t2, single, other}));
    ASSERT_EQ(build(april), HiddenVersionsBuild::Rebuilt);
    // The same condition a second time reports UpToDate instead of rebuilding.
    EXPECT_EQ(build(april), HiddenVersionsBuild::UpToDate);
    EXPECT_EQ(listed(april), (QList<qint64>{v2, t2, single, other}));

    // Built for another node, the table does not apply to this list.
    select(5, 1);
    ASSERT_EQ(build(april), HiddenVersionsBuild::Rebuilt);
    select(0);
    EXPECT_EQ(listed(april), (QList<qint64>{v1, v2, t1, t2, single, other}));

    // The server text of the exclusion.
    const auto args = asOf(april, false);
    // With the stored condition equal to this list's, the rendered text ends in an exclusion
    // through the user's temporary table.
    cHiddenVersionsWhere() = budgetListCondition({}, asOf(april, true), pr::sql::Dialect::tsql())
                                 .rendered(pr::sql::Dialect::tsql());
    EXPECT_TRUE(budgetListCondition({}, args, pr::sql::Dialect::tsql())
                    .rendered(pr::sql::Dialect::tsql())
                    .endsWith(QLatin1String(" and akt<>'P' and id not in (select id from ##pom_ID_jkovac)")));
}

TEST_F(HiddenVersions, AFailedBuildKeepsThePreviousBuild)
{
    const QDate april(2024, 4, 30);
    ASSERT_EQ(build(april), HiddenVersionsBuild::Rebuilt);
    const QString where = cHiddenVersionsWhere();
    // A condition the engine refuses.
    pr::core::SqlCondition broken = budgetListCondition({}, asOf(QDate(2024, 5, 31), true), conn->dialect());
    // A column the table lacks makes the server refuse the build.
    broken.sql += QStringLiteral(" and no_such_column=1");
    EXPECT_EQ(NAPLNDOUBLEDAT_UCIN(broken, QStringLiteral("ROZP2004")), HiddenVersionsBuild::Failed);
    // The failed build leaves the stored condition, and the listing built for April, as they were,
    // and shows one prompt.
    EXPECT_EQ(cHiddenVersionsWhere(), where);
    EXPECT_EQ(listed(april), (QList<qint64>{v2, t2, single, other}));
    EXPECT_EQ(prompts.shown().size(), 1);
}
