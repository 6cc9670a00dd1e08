// The expression language of report fields, evaluated over a few rows.

#include "platform/report/reportexpression.h"
#include "support/qtprinters.h"

#include <QHash>
#include <QList>
#include <gtest/gtest.h>

namespace pr::report {
namespace {

using pr::text::Money;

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
        Rows copy = *this;
        for (copy.row = 0; copy.row < rows.size(); ++copy.row)
            each(copy);
    }
};

Rows sample()
{
    Rows r;
    auto money = [](const char* t) { return ReportValue::number(Money::parse(QString::fromLatin1(t)).value()); };
    r.rows << QHash<QString, ReportValue>{{QStringLiteral("KOD1"), ReportValue::integer(5)},
                                          {QStringLiteral("KOD"), ReportValue::text(QStringLiteral("  5 1  "))},
                                          {QStringLiteral("RU"), money("100.50")},
                                          {QStringLiteral("POPIS"), ReportValue::text(QStringLiteral(" Cesty "))}};
    r.rows << QHash<QString, ReportValue>{{QStringLiteral("KOD1"), ReportValue::integer(7)},
                                          {QStringLiteral("RU"), ReportValue::text(QStringLiteral("20.25"))}};
    return r;
}

TEST(ReportExpression, EvaluatesOnTheRow)
{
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
    for (const char* bad : {"", "KOD1 +", "sum(RU", "'open", "neznama(1)", "left(KOD)", "1 2", "@", "#"}) {
        QString error;
        EXPECT_FALSE(Expression::parse(QString::fromUtf8(bad), &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

TEST(ReportExpression, PageCountIsAMarkFilledAfterLayout)
{
    const auto e = Expression::parse(QStringLiteral("'Strana ' + page() + ' z ' + pages()"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->evaluate(sample()).display(), QStringLiteral("Strana 3 z ") + pageCountMark());
}

} // namespace
} // namespace pr::report
