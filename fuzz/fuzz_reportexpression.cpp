// The expression language of report fields: any text parses or is refused
// with a message, and what parses evaluates on a few rows without a fault.

#include "fuzzsupport.h"

#include "platform/report/reportexpression.h"

#include <QHash>
#include <QList>

namespace {

using pr::report::ExpressionScope;
using pr::report::ReportValue;

// The scope the expressions are evaluated on. The current row is chosen by `row`. Column names are
// upper-cased before the look-up, so "a" finds column A, and a column missing from the row gives a
// default ReportValue. Variables give back their own name, a look-up gives the table name followed
// by the key's display text, and the page is always 2.
struct Rows final : ExpressionScope {
    QList<QHash<QString, ReportValue>> rows;
    int row = 0;
    ReportValue column(const QString& name) const override { return rows.at(row).value(name.toUpper()); }
    ReportValue variable(const QString& name) const override { return ReportValue::text(name); }
    ReportValue lookup(const QString& table, const ReportValue& key) const override
    {
        return ReportValue::text(table + key.display());
    }
    int page() const override { return 2; }
    void forEachRow(const std::function<void(const ExpressionScope&)>& each) const override
    {
        // Walks a copy, so that this const scope keeps its own row while each callback sees rows 0
        // to n-1.
        Rows copy = *this;
        for (copy.row = 0; copy.row < rows.size(); ++copy.row)
            each(copy);
    }
};

const Rows& sample()
{
    // Built once. The second row has no B and the third row is empty. Column C holds the largest
    // cent amount and its negation, so arithmetic on it reaches the ends of the money range.
    static const Rows rows = [] {
        Rows r;
        const auto huge = ReportValue::number(pr::text::Money::fromCents(std::numeric_limits<qint64>::max()));
        r.rows << QHash<QString, ReportValue>{{QStringLiteral("A"), ReportValue::integer(5)},
                                              {QStringLiteral("B"), ReportValue::text(QStringLiteral(" 12.50 "))},
                                              {QStringLiteral("C"), huge}};
        r.rows << QHash<QString, ReportValue>{{QStringLiteral("A"), ReportValue::integer(-7)},
                                              {QStringLiteral("C"), ReportValue::number(-huge.amount())}};
        r.rows << QHash<QString, ReportValue>{};
        return r;
    }();
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(pr::fuzz::bytes(data, size));
    QString error;
    const auto expr = pr::report::Expression::parse(text, &error);
    if (!expr) {
        PR_FUZZ_CHECK(!error.isEmpty());
        PR_FUZZ_CHECK(error.size() < 300);   // a long expression is named by its start
        return 0;
    }
    const Rows& rows = sample();
    // A copy, so that the row can be moved. display() turns each result into text as well.
    Rows at = rows;
    for (at.row = 0; at.row < rows.rows.size(); ++at.row)
        expr->evaluate(at).display();
    return 0;
}
