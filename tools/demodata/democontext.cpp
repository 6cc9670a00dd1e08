/*
 * Supplies the fixed-width text helpers, the shared demo context and the batched insert. The
 * context owns the seeded generator, a clock that only moves forward for row ids, and the first
 * error. Every statement goes through exec, which does nothing once an error is kept, so callers
 * may run many steps and check ok() once. BatchInsert gathers rows into one flat parameter list
 * and sends them as a multi-row INSERT whenever a batch is full, and again on finish or
 * destruction for what is left.
 */
#include "democontext.h"

#include <QTimeZone>

#include <algorithm>

namespace pr::demo {

namespace {

// A fixed seed: the demo is the same on every build of the same day.
constexpr unsigned kSeed = 20091120u;

// SQLite builds before 3.32 take at most 999 placeholders a statement.
constexpr int kMaxParams = 999;

QDate referenceDateFor(int year, const QDate& today)
{
    if (today.year() == year)
        return today;
    if (today.year() > year)
        return QDate(year, 12, 31);
    return QDate(year, 1, 31);
}

} // namespace

QString nodeCode(int kod1, int kod2, int kod3)
{
    // A zero part becomes blanks of the same width; other values are right-justified. KOD1 is
    // never blanked, so nodeCode(12, 4, 0) gives " 12 4  " and nodeCode(3, 0, 0) gives "  3    ".
    const auto part = [](int value, int width) {
        return value == 0 ? QString(width, QLatin1Char(' ')) : QStringLiteral("%1").arg(value, width);
    };
    return QStringLiteral("%1").arg(kod1, 3) + part(kod2, 2) + part(kod3, 2);
}

QString fixed(QStringView value, int width)
{
    // For width 4, "41" becomes "41  " and "abcdef" becomes "abcd".
    if (value.size() >= width)
        return value.left(width).toString();
    return value.toString() + QString(width - value.size(), QLatin1Char(' '));
}

QString amountText(qint64 cents)
{
    const bool negative = cents < 0;
    // The magnitude is taken in unsigned arithmetic so the most negative qint64 cannot overflow;
    // -1234 gives "-12.34" and 5 gives "0.05".
    const quint64 a = negative ? 0 - static_cast<quint64>(cents) : static_cast<quint64>(cents);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// large is true only for a positive scale, while scale is never below 1, so size formulas can
// multiply by it in either town. The generator always starts from the same seed, so the same
// inputs and the same order of draws give the same values. The id clock starts at 07:30 UTC on 1
// September of the year before the working year.
DemoContext::DemoContext(pr::sql::Connection& connection, int workingYear, int largeScale, const QDate& today)
    : conn(connection),
      year(workingYear),
      large(largeScale > 0),
      scale(std::max(largeScale, 1)),
      referenceDate(referenceDateFor(workingYear, today)),
      referenceMonth(referenceDate.month()),
      rng(kSeed),
      clock_(QDate(workingYear - 1, 9, 1), QTime(7, 30, 0), QTimeZone::utc())
{
}

int DemoContext::uniform(int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

double DemoContext::uniformReal(double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

bool DemoContext::chance(int percent)
{
    return uniform(1, 100) <= percent;
}

QString DemoContext::nextId()
{
    // Ids look like rows entered over the weeks before the working year.
    clock_ = clock_.addMSecs(uniform(1000, 40000));
    return ids_.next(clock_);
}

void DemoContext::fail(const QString& message)
{
    // An empty message is replaced by a generic one so that ok() still turns false.
    if (error_.isEmpty())
        error_ = message.isEmpty() ? QStringLiteral("Neznáma chyba databázy.") : message;
}

bool DemoContext::exec(const QString& sql, const pr::sql::SqlParams& params)
{
    // After the first failure no further statement reaches the connection.
    if (!ok())
        return false;
    const pr::sql::ExecResult r = conn.execute(sql, params);
    if (!r.ok)
        fail(r.error.description());
    return r.ok;
}

// batchRows_ keeps each statement within kMaxParams placeholders: 7 columns give 142 rows and 994
// parameters, and more than 999 columns still give one row a statement.
BatchInsert::BatchInsert(DemoContext& ctx, QString head, int columns)
    : ctx_(ctx), head_(std::move(head)), columns_(columns), batchRows_(std::max(1, kMaxParams / columns))
{
    // The full-batch text is built once; only a shorter final batch builds its own.
    fullStatement_ = statementFor(batchRows_);
    pending_.reserve(batchRows_ * columns_);
}

BatchInsert::~BatchInsert()
{
    // Rows still pending are sent here, but a failure at this point is only kept in the context;
    // finish() is the way to learn of it.
    flush();
}

QString BatchInsert::statementFor(int rows) const
{
    // With three columns and two rows the text is the head followed by " VALUES (?,?,?),(?,?,?)".
    QString one = QStringLiteral("(?");
    for (int c = 1; c < columns_; ++c)
        one += QLatin1String(",?");
    one += QLatin1Char(')');
    QString sql = head_ + QLatin1String(" VALUES ") + one;
    for (int r = 1; r < rows; ++r)
        sql += QLatin1Char(',') + one;
    return sql;
}

void BatchInsert::add(const pr::sql::SqlParams& row)
{
    // After an error rows are dropped unseen, so rowCount() counts only rows accepted here.
    if (!ctx_.ok())
        return;
    if (row.size() != columns_) {
        ctx_.fail(QStringLiteral("%1: %2 hodnôt namiesto %3").arg(head_).arg(row.size()).arg(columns_));
        return;
    }
    pending_.append(row);
    ++rows_;
    if (pending_.size() >= batchRows_ * columns_)
        flush();
}

void BatchInsert::flush()
{
    if (pending_.isEmpty())
        return;
    // A flush before the batch is full sends fewer rows, with a statement sized to them.
    const int rows = static_cast<int>(pending_.size() / columns_);
    ctx_.exec(rows == batchRows_ ? fullStatement_ : statementFor(rows), pending_);
    // Pending rows are cleared even when the insert failed; the kept error stops later work.
    pending_.clear();
}

bool BatchInsert::finish()
{
    flush();
    return ctx_.ok();
}

} // namespace pr::demo
