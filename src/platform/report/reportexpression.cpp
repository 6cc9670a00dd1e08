/*
 * Parses the field expression language into an immutable tree of shared nodes and evaluates that
 * tree against an ExpressionScope. Parser is a recursive-descent reader over the text. It records
 * only the first error, and it refuses nesting and operator chains deeper than
 * Expression::kMaxDepth, both by recursion depth and by the height of each node. evaluateNode
 * walks the tree by recursion, and callFunction handles the built-in functions. Aggregates reach
 * their rows through scope.forEachRow, and every number is added or subtracted with saturation
 * instead of wrapping. Expression::parse wraps a parser error with the shortened expression text.
 */
#include "platform/report/reportexpression.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace pr::report {

using pr::text::Money;

// One node of a parsed tree; its children are held in args and shared, so copies of an Expression
// share one tree.
struct Expression::Node {
    enum class Kind { Literal, Column, Variable, Call, Binary, Negate };
    Kind kind = Kind::Literal;
    ReportValue literal;
    QString name;   // column, variable or function name (lower case for functions); operator
    QList<std::shared_ptr<const Node>> args;
    int height = 1;   // the longest path to a leaf: evaluation recurses that deep
};

namespace {

using Node = Expression::Node;
using NodePtr = std::shared_ptr<const Node>;

// The names call() accepts, compared after the name is lower-cased, so SUM(x) and sum(x) are the
// same call.
const QStringList kFunctions = {QStringLiteral("sum"),  QStringLiteral("count"), QStringLiteral("page"),
                                QStringLiteral("pages"), QStringLiteral("trim"), QStringLiteral("left"),
                                QStringLiteral("iif"),  QStringLiteral("lookup")};

// Numbers saturate instead of wrapping: a template's literal or a column near
// the limit must not make a sum undefined.
Money saturated(qint64 cents, bool overflow, bool negative)
{
    // On overflow the result is clamped to the qint64 end that the sign of b points to.
    if (!overflow)
        return Money::fromCents(cents);
    return Money::fromCents(negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max());
}

Money plus(Money a, Money b)
{
    qint64 cents = 0;
    // Adding a negative b can only overflow downward, and a positive b only upward; for example,
    // the largest value plus one cent stays the largest value.
    return saturated(cents, __builtin_add_overflow(a.cents(), b.cents(), &cents), b.cents() < 0);
}

Money minus(Money a, Money b)
{
    qint64 cents = 0;
    // Subtracting a positive b can only overflow downward, and a negative b only upward, which is
    // why the sign test is reversed from plus.
    return saturated(cents, __builtin_sub_overflow(a.cents(), b.cents(), &cents), b.cents() > 0);
}

// Grammar, from lowest precedence: comparison is additive, optionally followed by one comparison
// operator and another additive. Additive is unary joined by + or -, read left to right. Unary is
// "-" unary, or primary. Primary is a parenthesis, a string, a number, an @variable, a call or a
// column. Every method returns null once an error is recorded.
class Parser {
public:
    explicit Parser(const QString& text) : s_(text) {}

    NodePtr parseAll()
    {
        NodePtr n = comparison();
        skipBlanks();
        // Text left over after a complete expression is an error. This is how "a = b = c" fails:
        // its second "=" is never consumed.
        if (n && pos_ < s_.size())
            return fail(QStringLiteral("nečakaný znak '%1'").arg(s_.at(pos_)));
        return n;
    }
    const QString& error() const { return error_; }

private:
    NodePtr fail(const QString& message)
    {
        // Only the first message is kept, because later failures are consequences of it.
        if (error_.isEmpty())
            error_ = message;
        return nullptr;
    }
    // Each nested level (parenthesis, call, sign) is a level of recursion here.
    class Level {
    public:
        explicit Level(Parser& p) : p_(p) { ++p_.depth_; }
        ~Level() { --p_.depth_; }
        // Depth rises in comparison() and for each leading minus. Parentheses and call arguments
        // both pass through comparison(), so each of them costs one level too.
        bool tooDeep() const { return p_.depth_ > Expression::kMaxDepth; }

    private:
        Parser& p_;
    };
    NodePtr tooDeep() { return fail(QStringLiteral("výraz je vnorený hlbšie ako %1 úrovní").arg(Expression::kMaxDepth)); }
    // A node over `args`; null (failed) when it would stand too high.
    NodePtr node(std::shared_ptr<Node> n)
    {
        for (const NodePtr& a : std::as_const(n->args))
            n->height = std::max(n->height, a->height + 1);
        // Height catches what depth cannot see: additive() loops instead of recursing, but every +
        // or - adds one to the height. A chain of 100 additions therefore reaches height 101 and
        // is refused.
        return n->height > Expression::kMaxDepth ? tooDeep() : n;
    }
    void skipBlanks()
    {
        while (pos_ < s_.size() && s_.at(pos_).isSpace())
            ++pos_;
    }
    bool take(QStringView token)
    {
        skipBlanks();
        // take() matches a plain prefix after blanks, with no word boundary, so "(" directly after
        // a name is enough to make it a call.
        if (QStringView(s_).mid(pos_).startsWith(token)) {
            pos_ += token.size();
            return true;
        }
        return false;
    }
    NodePtr binary(const QString& op, NodePtr l, NodePtr r)
    {
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Binary;
        n->name = op;
        n->args = {std::move(l), std::move(r)};
        return node(std::move(n));
    }

    NodePtr comparison()
    {
        const Level level(*this);
        if (level.tooDeep())
            return tooDeep();
        NodePtr left = additive();
        if (!left)
            return nullptr;
        // Two-character operators are tried first. Otherwise "<=" would be read as "<" followed by
        // a stray "=".
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (take(QString::fromLatin1(op))) {
                NodePtr right = additive();
                // A null right side already has its error recorded, so null is returned without
                // adding another message.
                return right ? binary(QLatin1String(op), left, right) : nullptr;
            }
        }
        return left;
    }
    NodePtr additive()
    {
        // The loop builds left-associative trees: a - b - c becomes (a - b) - c.
        NodePtr left = unary();
        while (left) {
            QString op;
            if (take(u"+"))
                op = QStringLiteral("+");
            else if (take(u"-"))
                op = QStringLiteral("-");
            else
                break;
            NodePtr right = unary();
            if (!right)
                return nullptr;
            left = binary(op, left, right);
        }
        return left;
    }
    NodePtr unary()
    {
        // Each leading minus nests one Negate, so "--3" is a double negation.
        if (take(u"-")) {
            const Level level(*this);
            if (level.tooDeep())
                return tooDeep();
            NodePtr inner = unary();
            if (!inner)
                return nullptr;
            auto n = std::make_shared<Node>();
            n->kind = Node::Kind::Negate;
            n->args = {inner};
            return node(std::move(n));
        }
        return primary();
    }
    NodePtr primary()
    {
        skipBlanks();
        if (pos_ >= s_.size())
            return fail(QStringLiteral("chýba hodnota"));
        const QChar c = s_.at(pos_);
        // A parenthesis restarts at comparison(), so a comparison can appear inside arithmetic
        // only when it is parenthesised.
        if (c == QLatin1Char('(')) {
            ++pos_;
            NodePtr inner = comparison();
            if (inner && !take(u")"))
                return fail(QStringLiteral("chýba ')'"));
            return inner;
        }
        if (c == QLatin1Char('\''))
            return stringLiteral();
        // Numbers must start with a digit; ".5" fails as an unexpected character because it is
        // neither a digit nor the start of an identifier.
        if (c.isDigit())
            return numberLiteral();
        if (c == QLatin1Char('@')) {
            ++pos_;
            auto n = std::make_shared<Node>();
            n->kind = Node::Kind::Variable;
            n->name = identifier();
            // An "@" that is not followed by letters, digits or underscores is an error.
            return n->name.isEmpty() ? fail(QStringLiteral("chýba meno premennej")) : n;
        }
        const QString name = identifier();
        if (name.isEmpty())
            return fail(QStringLiteral("nečakaný znak '%1'").arg(c));
        // A name followed by "(" is a call, and its name is lower-cased. A column keeps the case
        // it was written in, and Layout::cell looks it up by that text.
        if (take(u"("))
            return call(name.toLower());
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Column;
        n->name = name;
        return n;
    }
    NodePtr call(const QString& name)
    {
        if (!kFunctions.contains(name))
            return fail(QStringLiteral("neznáma funkcia %1").arg(shownText(name)));
        // An aggregate inside another would run over every row for every
        // row: a few thousand rows would take hours.
        const bool aggregate = name == u"sum" || name == u"count";
        // inAggregate_ is true only while the arguments of sum or count are being read. In
        // iif(sum(x) = 0, count(), 1), count() is therefore accepted, because the flag drops back
        // to false once sum closes.
        if (aggregate && inAggregate_)
            return fail(QStringLiteral("funkcia %1 nemôže stáť vo funkcii sum").arg(name));
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Call;
        n->name = name;
        // "f()" gives a call with no arguments. Anything else reads comma-separated arguments up
        // to the closing parenthesis.
        if (!take(u")")) {
            const bool outer = inAggregate_;
            inAggregate_ = outer || aggregate;
            do {
                NodePtr arg = comparison();
                if (!arg) {
                    // The flag is restored on failure too, although the parse is abandoned at that
                    // point anyway.
                    inAggregate_ = outer;
                    return nullptr;
                }
                n->args << arg;
            } while (take(u","));
            inAggregate_ = outer;
            if (!take(u")"))
                return fail(QStringLiteral("chýba ')'"));
        }
        static const QHash<QString, int> arity = {{QStringLiteral("sum"), 1},  {QStringLiteral("count"), 0},
                                                  {QStringLiteral("page"), 0}, {QStringLiteral("pages"), 0},
                                                  {QStringLiteral("trim"), 1}, {QStringLiteral("left"), 2},
                                                  {QStringLiteral("iif"), 3},  {QStringLiteral("lookup"), 2}};
        // The argument count is checked only after all arguments have been parsed, so a call with
        // the wrong count still reports errors inside its arguments first.
        if (n->args.size() != arity.value(name))
            return fail(QStringLiteral("funkcia %1 má mať %2 argumentov").arg(name).arg(arity.value(name)));
        return node(std::move(n));
    }
    QString identifier()
    {
        const qsizetype start = pos_;
        while (pos_ < s_.size() && (s_.at(pos_).isLetterOrNumber() || s_.at(pos_) == QLatin1Char('_')))
            ++pos_;
        return s_.mid(start, pos_ - start);
    }
    NodePtr stringLiteral()
    {
        // Two quotes in a row inside a string stand for one quote: 'it''s' gives the text it's.
        ++pos_;
        QString text;
        while (pos_ < s_.size()) {
            const QChar c = s_.at(pos_++);
            if (c == QLatin1Char('\'')) {
                if (pos_ < s_.size() && s_.at(pos_) == QLatin1Char('\'')) {
                    text += c;
                    ++pos_;
                    continue;
                }
                auto n = std::make_shared<Node>();
                n->literal = ReportValue::text(text);
                return n;
            }
            text += c;
        }
        // The end of the input was reached without a closing quote.
        return fail(QStringLiteral("neukončený text"));
    }
    NodePtr numberLiteral()
    {
        const qsizetype start = pos_;
        // The whole run of digits and dots is handed to Money::fromDecimalText, which decides
        // whether it is a valid number.
        while (pos_ < s_.size() && (s_.at(pos_).isDigit() || s_.at(pos_) == QLatin1Char('.')))
            ++pos_;
        const QString digits = s_.mid(start, pos_ - start);
        const auto amount = Money::fromDecimalText(digits);
        if (!amount)
            return fail(QStringLiteral("neplatné číslo %1").arg(shownText(digits)));
        auto n = std::make_shared<Node>();
        // A literal written without a dot is flagged as whole: 12 is whole and 3.50 is not. A sum
        // stays whole only when both of its operands are.
        n->literal = ReportValue::number(*amount, !digits.contains(QLatin1Char('.')));
        return n;
    }

    const QString& s_;
    qsizetype pos_ = 0;
    QString error_;
    int depth_ = 0;
    bool inAggregate_ = false;
};

ReportValue evaluateNode(const Node& n, const ExpressionScope& scope);

// If either side is a number, both sides are compared as money amounts. Otherwise they are
// compared by their displayed text with surrounding blanks trimmed, so 'ab ' = 'ab' gives 1. The
// result is always the integer 1 or 0.
ReportValue compare(const QString& op, const ReportValue& a, const ReportValue& b)
{
    int order = 0;
    if (a.kind() == ReportValue::Kind::Number || b.kind() == ReportValue::Kind::Number) {
        const Money x = a.amount(), y = b.amount();
        order = x < y ? -1 : (x == y ? 0 : 1);
    } else {
        order = a == b ? 0 : QString::compare(a.display().trimmed(), b.display().trimmed());
    }
    bool result = false;
    // The parser produces only the six operators tested here; any other operator would give 0.
    if (op == u"=")
        result = order == 0;
    else if (op == u"<>")
        result = order != 0;
    else if (op == u"<")
        result = order < 0;
    else if (op == u">")
        result = order > 0;
    else if (op == u"<=")
        result = order <= 0;
    else if (op == u">=")
        result = order >= 0;
    return ReportValue::integer(result ? 1 : 0);
}

// The parser has already checked the argument counts, so the args.at() calls below stay within
// range.
ReportValue callFunction(const Node& n, const ExpressionScope& scope)
{
    const QString& f = n.name;
    if (f == u"sum") {
        Money total;
        // Each row's scope evaluates the argument, and the amounts are added with saturation, so a
        // huge column clamps the total instead of wrapping.
        scope.forEachRow([&](const ExpressionScope& row) { total = plus(total, evaluateNode(*n.args.at(0), row).amount()); });
        return ReportValue::number(total);
    }
    if (f == u"count") {
        qint64 rows = 0;
        scope.forEachRow([&](const ExpressionScope&) { ++rows; });
        return ReportValue::integer(rows);
    }
    if (f == u"page")
        return ReportValue::integer(scope.page());
    // pages() gives a placeholder text, because the page count is not known while pages are still
    // being built. Layout::fillPageCount replaces the placeholder at the end.
    if (f == u"pages")
        return ReportValue::text(pageCountMark());
    if (f == u"trim")
        return ReportValue::text(evaluateNode(*n.args.at(0), scope).display().trimmed());
    if (f == u"left") {
        // The count is the integer part of the second argument, truncated toward zero: 3.9 keeps 3
        // characters, and a negative count keeps none.
        const qint64 count = evaluateNode(*n.args.at(1), scope).amount().cents() / 100;
        return ReportValue::text(evaluateNode(*n.args.at(0), scope).display().left(std::max<qint64>(count, 0)));
    }
    if (f == u"iif")
        return evaluateNode(*n.args.at(evaluateNode(*n.args.at(0), scope).truthy() ? 1 : 2), scope);
    if (f == u"lookup")
        return scope.lookup(evaluateNode(*n.args.at(0), scope).display(), evaluateNode(*n.args.at(1), scope));
    return {};
}

ReportValue evaluateNode(const Node& n, const ExpressionScope& scope)
{
    switch (n.kind) {
    case Node::Kind::Literal:
        return n.literal;
    case Node::Kind::Column:
        return scope.column(n.name);
    case Node::Kind::Variable:
        return scope.variable(n.name);
    case Node::Kind::Call:
        return callFunction(n, scope);
    case Node::Kind::Negate:
        // Negation is computed as 0 minus the value, so negating the smallest amount saturates to
        // the largest instead of overflowing.
        return ReportValue::number(minus(Money(), evaluateNode(*n.args.at(0), scope).amount()));
    case Node::Kind::Binary: {
        const ReportValue a = evaluateNode(*n.args.at(0), scope);
        const ReportValue b = evaluateNode(*n.args.at(1), scope);
        if (n.name == u"+" || n.name == u"-") {
            // Any kind other than Text counts as a number here, including a null value. A text on
            // either side turns + into joining the displayed texts, while - always subtracts the
            // amounts, even of texts.
            const bool numbers = a.kind() != ReportValue::Kind::Text && b.kind() != ReportValue::Kind::Text;
            if (n.name == u"+" && !numbers)
                return ReportValue::text(a.display() + b.display());
            const Money sum = n.name == u"+" ? plus(a.amount(), b.amount()) : minus(a.amount(), b.amount());
            return ReportValue::number(sum, a.isWhole() && b.isWhole());
        }
        return compare(n.name, a, b);
    }
    }
    return {};
}

} // namespace

QString shownText(const QString& text)
{
    constexpr qsizetype kShown = 60;
    // Texts longer than 60 characters are cut to their first 60, followed by an ellipsis
    // character.
    return text.size() > kShown ? text.left(kShown) + QChar(0x2026) : text;
}

QString pageCountMark()
{
    return QStringLiteral("\x01pages\x01");
}

std::optional<Expression> Expression::parse(const QString& text, QString* error)
{
    Parser parser(text);
    // parseAll returns null exactly when an error has been recorded, and that error is then
    // reported together with the shortened expression text.
    NodePtr root = parser.parseAll();
    if (!root) {
        if (error)
            *error = QStringLiteral("Výraz \"%1\": %2").arg(shownText(text), parser.error());
        return std::nullopt;
    }
    return Expression(text, root);
}

ReportValue Expression::evaluate(const ExpressionScope& scope) const
{
    // An Expression without a root evaluates to a default ReportValue.
    return root_ ? evaluateNode(*root_, scope) : ReportValue();
}

} // namespace pr::report
