// The expression language of report fields, evaluated over a few rows.

#include "platform/report/reportexpression.h"
#include "support/qtprinters.h"

#include <QHash>
#include <QList>
#include <gtest/gtest.h>

#include <limits>

namespace pr::report {
namespace {

using pr::text::Money;

// A scope over fixed rows. Columns are looked up upper-cased, so names match in any case, and a
// missing column gives an empty value. Only the variable titul, the lookup program with the key 5
// after trimming, and page 3 answer.
struct Rows final : ExpressionScope {
    QList<QHash<QString, ReportValue>> rows;
    int row = 0;
    ReportValue column(const QString& name) const override { return rows.at(row).value(name.toUpper()); }
    ReportValue variable(const QString& name) const override
    {
        return name.toLower() == u"titul" ? ReportValue::text(QStringLiteral("Rozpočet 2024")) : ReportValue();
    }
    ReportValue lookup(const QString& table, const ReportValue& key) const override
    {
        return table == u"program" && key.display().trimmed() == u"5" ? ReportValue::text(QStringLiteral("Doprava"))
                                                                      : ReportValue();
    }
    int page() const override { return 3; }
    void forEachRow(const std::function<void(const ExpressionScope&)>& each) const override
    {
        // forEachRow is const, so it steps a copy through the rows and leaves the caller's current
        // row at the first.
        Rows copy = *this;
        for (copy.row = 0; copy.row < rows.size(); ++copy.row)
            each(copy);
    }
};

Rows sample()
{
    Rows r;
    // The result of Money::parse is taken with value(), so each literal here must parse.
    auto money = [](const char* t) { return ReportValue::number(Money::parse(QString::fromLatin1(t)).value()); };
    r.rows << QHash<QString, ReportValue>{{QStringLiteral("KOD1"), ReportValue::integer(5)},
                                          {QStringLiteral("KOD"), ReportValue::text(QStringLiteral("  5 1  "))},
                                          {QStringLiteral("RU"), money("100.50")},
                                          {QStringLiteral("POPIS"), ReportValue::text(QStringLiteral(" Cesty "))}};
    // The second row lacks KOD and POPIS and holds RU as text. sum(RU) is 100.50 + 20.25 = 120.75
    // only if that text counts as a number; count() gives 2.
    r.rows << QHash<QString, ReportValue>{{QStringLiteral("KOD1"), ReportValue::integer(7)},
                                          {QStringLiteral("RU"), ReportValue::text(QStringLiteral("20.25"))}};
    return r;
}

TEST(ReportExpression, EvaluatesOnTheRow)
{
    // Evaluated on the first row. RU + 1 gives 101.50, keeping money's two decimals. left(KOD, 3)
    // of "  5 1  " keeps the leading spaces as "  5"; the lookup trims that to 5 and finds
    // Doprava. A string plus a number joins them, comparisons show 1 or 0, and a doubled quote is
    // one quote.
    const struct {
        const char* expr;
        const char* shown;
    } cases[] = {
        {"KOD1", "5"},
        {"kod1 + 1", "6"},
        {"RU + 1", "101.50"},
        {"RU - RU", "0.00"},
        {"-RU", "-100.50"},
        {"trim(POPIS)", "Cesty"},
        {"'Program ' + KOD1 + ': ' + trim(POPIS)", "Program 5: Cesty"},
        {"left(KOD, 3)", "  5"},
        {"lookup('program', left(KOD, 3))", "Doprava"},
        {"lookup('program', 'x')", ""},
        {"@TITUL", "Rozpočet 2024"},
        {"@nikto", ""},
        {"NEZNAMY", ""},
        {"sum(RU)", "120.75"},
        {"count()", "2"},
        {"page()", "3"},
        {"iif(KOD1 = 5, 'áno', 'nie')", "áno"},
        {"iif(KOD1 <> 5, 'áno', 'nie')", "nie"},
        {"KOD1 >= 5", "1"},
        {"KOD1 < 5", "0"},
        {"'It''s'", "It's"},
        {"(2 + 3) - 1", "4"},
    };
    const Rows rows = sample();
    for (const auto& c : cases) {
        QString error;
        const auto e = Expression::parse(QString::fromUtf8(c.expr), &error);
        ASSERT_TRUE(e) << c.expr << ": " << error.toStdString();
        EXPECT_EQ(e->evaluate(rows).display(), QString::fromUtf8(c.shown)) << c.expr;
    }
}

TEST(ReportExpression, RefusesWhatIsNoExpression)
{
    // Each must be refused with a message: empty text, a trailing operator, an unclosed call, an
    // unclosed string, an unknown function, too few arguments, two values side by side, a bare @
    // and a stray sign.
    for (const char* bad : {"", "KOD1 +", "sum(RU", "'open", "neznama(1)", "left(KOD)", "1 2", "@", "#"}) {
        QString error;
        EXPECT_FALSE(Expression::parse(QString::fromUtf8(bad), &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

TEST(ReportExpression, NestingAndChainsPastTheLimitAreRefusedAndTheLimitItselfWorks)
{
    const auto repeat = [](const char* piece, int n) { return QString::fromLatin1(piece).repeated(n); };
    const int limit = Expression::kMaxDepth;
    // Deep parentheses, long unary minus and plus chains, and nested calls past kMaxDepth are
    // refused. The same shapes one level below the limit are accepted.
    const struct {
        QString expr;
        bool accepted;
    } cases[] = {
        {repeat("(", 30000) + QStringLiteral("'x'") + repeat(")", 30000), false},
        {repeat("-", 100000) + QStringLiteral("1"), false},
        {QStringLiteral("1") + repeat("+1", 100000), false},
        {repeat("trim(", 5000) + QStringLiteral("'x'") + repeat(")", 5000), false},
        {repeat("(", limit - 1) + QStringLiteral("1") + repeat(")", limit - 1), true},
        {QStringLiteral("1") + repeat("+1", limit - 1), true},
    };
    for (const auto& c : cases) {
        QString error;
        const auto e = Expression::parse(c.expr, &error);
        EXPECT_EQ(e.has_value(), c.accepted) << c.expr.left(20).toStdString();
        if (e) {
            // An accepted expression must also evaluate to a value at that depth.
            EXPECT_FALSE(e->evaluate(sample()).display().isEmpty());
            continue;
        }
        // The message names the limit and stays under 200 characters, though the plus chain is
        // 200,001 characters long.
        EXPECT_TRUE(error.contains(QStringLiteral("hlbšie ako %1 úrovní").arg(limit))) << error.toStdString();
        EXPECT_LT(error.size(), 200) << "the message names the expression by its start";
    }
}

TEST(ReportExpression, AnAggregateInsideSumIsRefused)
{
    // An aggregate is refused inside sum even when buried in an iif argument. Side by side, as in
    // the last check, aggregates are accepted.
    for (const char* bad : {"sum(sum(RU))", "sum(count())", "sum(RU + iif(KOD1 = 5, sum(RU), 0))"}) {
        QString error;
        EXPECT_FALSE(Expression::parse(QString::fromUtf8(bad), &error)) << bad;
        EXPECT_TRUE(error.contains(QStringLiteral("nemôže stáť vo funkcii sum"))) << error.toStdString();
    }
    EXPECT_TRUE(Expression::parse(QStringLiteral("sum(RU) + count() - sum(KOD1)")));
}

TEST(ReportExpression, SumsBeyondTheRangeStopAtItsEdge)
{
    Rows rows;
    // The largest qint64 count of cents, so the two rows overflow any sum of them.
    const Money most = Money::fromCents(std::numeric_limits<qint64>::max());
    rows.rows << QHash<QString, ReportValue>{{QStringLiteral("C"), ReportValue::number(most)}}
              << QHash<QString, ReportValue>{{QStringLiteral("C"), ReportValue::number(most)}};
    const QString top = ReportValue::number(most).display();
    const QString bottom = ReportValue::number(Money::fromCents(std::numeric_limits<qint64>::min())).display();
    // Results saturate. C + C and sum(C) stop at the top, and 0 - C - C stops at the bottom.
    // Negating that bottom gives the top again, and C - 1 subtracts one unit of 100 cents without
    // clamping.
    const struct {
        const char* expr;
        QString shown;
    } cases[] = {
        {"C + C", top}, {"sum(C)", top}, {"0 - C - C", bottom}, {"-(0 - C - C)", top}, {"C - 1", ReportValue::number(most - Money::fromCents(100)).display()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expression::parse(QString::fromLatin1(c.expr))->evaluate(rows).display(), c.shown) << c.expr;
}

TEST(ReportExpression, PageCountIsAMarkFilledAfterLayout)
{
    const auto e = Expression::parse(QStringLiteral("'Strana ' + page() + ' z ' + pages()"));
    ASSERT_TRUE(e);
    // pages() is unknown while a field is evaluated, so it yields pageCountMark() for the layout
    // to replace. page() takes 3 from the scope.
    EXPECT_EQ(e->evaluate(sample()).display(), QStringLiteral("Strana 3 z ") + pageCountMark());
}

} // namespace
} // namespace pr::report
