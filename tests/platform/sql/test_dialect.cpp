/*
 * Checks that the two shared dialects, T-SQL and SQLite, turn the same inputs into each engine's
 * own SQL by comparing exact strings. The fragments covered are integer casts, reading dates,
 * concatenation, limiting rows, qualified names and inserts that return their new identity. A
 * T-SQL trace fills placeholders with literals, skipping those inside quotes or brackets. Names
 * taken from data are checked against a strict identifier rule.
 */
#include "platform/sql/dialect.h"

#include <QDate>
#include <gtest/gtest.h>

using pr::sql::Dialect;

namespace {

TEST(Dialect, RendersWhatDiffersBetweenEngines)
{
    // Both are references to shared instances, and each gets the same input, so the two strings in
    // a row differ only by engine.
    const Dialect& t = Dialect::tsql();
    const Dialect& s = Dialect::sqlite();
    struct Case {
        QString tsql;
        QString sqlite;
    };
    // Each entry holds the two renderings of one input. The expected lists below follow the same
    // order, so a new case needs a string at the same position in both lists.
    const Case cases[] = {
        {t.toInt(QStringLiteral("substring(kodeu,1,3)")), s.toInt(QStringLiteral("substring(kodeu,1,3)"))},
        {t.dateFrom103(QStringLiteral("dat_ucin")), s.dateFrom103(QStringLiteral("dat_ucin"))},
        {t.concat({QStringLiteral("od"), QStringLiteral("sk")}), s.concat({QStringLiteral("od"), QStringLiteral("sk")})},
        {t.selectTop(1, QStringLiteral("*"), QStringLiteral("from PR_ADRESY")),
         s.selectTop(1, QStringLiteral("*"), QStringLiteral("from PR_ADRESY"))},
        {t.qualified(QStringLiteral("UCTO"), QStringLiteral("PARAMVEX")), s.qualified(QStringLiteral("UCTO"), QStringLiteral("PARAMVEX"))},
        {t.qualified(QString(), QStringLiteral("PARAMVEX")), s.qualified(QString(), QStringLiteral("PARAMVEX"))},
        {t.qualifiedOwner(QStringLiteral("UCTO"), QStringLiteral("jano"), QStringLiteral("PR_CIEL_Z20241231")),
         s.qualifiedOwner(QStringLiteral("UCTO"), QStringLiteral("jano"), QStringLiteral("PR_CIEL_Z20241231"))},
    };
    // With an empty database name T-SQL still writes the owner, giving "dbo.PARAMVEX".
    const QStringList expectedTsql = {
        QStringLiteral("convert(int,substring(kodeu,1,3))"), QStringLiteral("convert(datetime,dat_ucin,103)"),
        QStringLiteral("od+sk"), QStringLiteral("select top 1 * from PR_ADRESY"), QStringLiteral("UCTO.dbo.PARAMVEX"),
        QStringLiteral("dbo.PARAMVEX"), QStringLiteral("UCTO.jano.PR_CIEL_Z20241231")};
    // SQLite has no owner level: the owner is dropped, and with qualifiedOwner it is joined to the
    // table name by an underscore ("jano_PR_CIEL_Z20241231").
    const QStringList expectedSqlite = {
        QStringLiteral("CAST(substring(kodeu,1,3) AS INTEGER)"), QStringLiteral("date103(dat_ucin)"),
        QStringLiteral("od||sk"), QStringLiteral("select * from PR_ADRESY limit 1"), QStringLiteral("UCTO.PARAMVEX"),
        QStringLiteral("PARAMVEX"), QStringLiteral("UCTO.jano_PR_CIEL_Z20241231")};
    // The loop runs over cases and indexes both expected lists with i, so each list must be at
    // least as long as cases.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        EXPECT_EQ(cases[i].tsql, expectedTsql[i]);
        EXPECT_EQ(cases[i].sqlite, expectedSqlite[i]);
    }
}

TEST(Dialect, InsertReturningItsIdentity)
{
    const QString insert = QStringLiteral("insert into ROZP3R (UCET) values(?)");
    // T-SQL runs the insert and then selects SCOPE_IDENTITY() cast to int under the alias given.
    // SET NOCOUNT ON comes first in the batch.
    EXPECT_EQ(Dialect::tsql().insertReturningIdentity(insert, QStringLiteral("ID")),
              QStringLiteral("SET NOCOUNT ON; insert into ROZP3R (UCET) values(?); SELECT CAST(SCOPE_IDENTITY() AS int) "
                             "AS ID"));
    EXPECT_EQ(Dialect::sqlite().insertReturningIdentity(insert, QStringLiteral("ID")),
              QStringLiteral("insert into ROZP3R (UCET) values(?) RETURNING ID"));
}

TEST(Dialect, TraceRendersValuesAsLiterals)
{
    const Dialect& t = Dialect::tsql();
    // Only the three bare placeholders take values: the one in '?' and the one in [a?] stay as
    // written. Quotes in a value are doubled, as in 'o''hara', and the number 12 is written
    // without quotes.
    EXPECT_EQ(t.renderWithValues(QStringLiteral("select * from PR_ADRESY where ID_ZAM = ? and x='?' and [a?]=? and n=?"),
                                 {QStringLiteral("o'hara"), QStringLiteral("č"), 12}),
              QStringLiteral("select * from PR_ADRESY where ID_ZAM = 'o''hara' and x='?' and [a?]='č' and n=12"));
    EXPECT_EQ(t.literal(QVariant()), QStringLiteral("NULL"));
    // Dates are written as quoted day/month/year, so QDate(2024,3,5) gives '05/03/2024'.
    EXPECT_EQ(t.literal(QDate(2024, 3, 5)), QStringLiteral("'05/03/2024'"));
    // A placeholder without a value stays visible rather than vanishing.
    EXPECT_EQ(t.renderWithValues(QStringLiteral("a=? and b=?"), {1}), QStringLiteral("a=1 and b=?"));
}

TEST(Dialect, IdentifiersFromDataMustBeStrict)
{
    struct Case {
        QString name;
        bool safe;
    };
    // Accepted names use ASCII letters, digits and underscores and do not start with a digit.
    // Punctuation, a bracket, a quote, an empty name, a leading digit, a non-ASCII letter and a
    // 200-character name are all refused.
    const Case cases[] = {
        {QStringLiteral("ROZP3R"), true},        {QStringLiteral("jano_novak"), true},
        {QStringLiteral("protokol2024"), true},  {QStringLiteral("rozp3r; drop table x"), false},
        {QStringLiteral("a]b"), false},          {QStringLiteral("o'hara"), false},
        {QStringLiteral(""), false},             {QStringLiteral("1abc"), false},
        {QStringLiteral("žofia"), false},        {QString(200, QLatin1Char('a')), false},
    };
    // The streamed name shows which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(Dialect::isSafeIdentifier(c.name), c.safe) << c.name.toStdString();
}

} // namespace
