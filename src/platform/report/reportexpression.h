#pragma once
// The small expression language of report fields:
//   KOD1, POP_PR          a column of the current row (any case)
//   @titul                a report variable
//   'text', 12, 3.50      literals
//   a + b, a - b          sums of numbers; + joins texts
//   a = b, a <> b, a < b, a > b, a <= b, a >= b   1 or 0
//   sum(x), count()       over the rows of the band's group (or all rows)
//   page(), pages()       page number and page count
//   trim(x), left(x, n), iif(c, a, b), lookup('name', key)

#include "platform/report/reportvalue.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace pr::report {

// What an expression reads at the place it is evaluated.
class ExpressionScope {
public:
    virtual ~ExpressionScope() = default;
    virtual ReportValue column(const QString& name) const = 0;
    virtual ReportValue variable(const QString& name) const = 0;
    virtual ReportValue lookup(const QString& table, const ReportValue& key) const = 0;
    virtual int page() const = 0;
    // Calls `each` once per row the aggregates of this place cover, with a
    // scope standing on that row.
    virtual void forEachRow(const std::function<void(const ExpressionScope&)>& each) const = 0;
};

// A piece of a template's text as a message names it: its start when it is
// long, so a box stays readable.
QString shownText(const QString& text);

// The text that stands for the page count until the last page is known.
QString pageCountMark();

class Expression {
public:
    struct Node;

    // Nesting (parentheses, calls, signs) and chains of operators deeper
    // than this are refused: evaluation recurses that deep.
    static constexpr int kMaxDepth = 100;

    // nullopt with a message in *error for text that is no expression; an
    // aggregate (sum, count) inside sum is refused too.
    static std::optional<Expression> parse(const QString& text, QString* error = nullptr);

    ReportValue evaluate(const ExpressionScope& scope) const;
    const QString& text() const { return text_; }

private:
    Expression(QString text, std::shared_ptr<const Node> root) : text_(std::move(text)), root_(std::move(root)) {}
    QString text_;
    std::shared_ptr<const Node> root_;
};

} // namespace pr::report
