/*
 * Compares a program's yearly limit with its budgeted total. limitOf sums the LIMIT column of
 * type-1 PR_LIMIT rows for the program. budgetOf sums RU of the ownerless lines whose KODEU starts
 * with the program. check combines the two and, for a change, swaps the row's stored amount for
 * the new one. limitNotice formats an excess as panel text.
 */
#include "budgetrecord/programlimit.h"

#include "platform/sql/dialect.h"

using pr::text::Money;

namespace pr::budgetrecord {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Formats the amount with two decimals, right-aligned in 17 characters.
QString number(Money value)
{
    return value.str(17, 2);
}

} // namespace

ProgramLimits::ProgramLimits(QString table) : table_(std::move(table)) {}

std::optional<Money> ProgramLimits::limitOf(int program, int year)
{
    auto s = sql_.read(
        QStringLiteral("select sum(%1) as suma from pr_limit where rok=? and typ='1' and kod1=?").arg(kLimitColumn),
        {year, program}, QStringLiteral("NastavLimit - "));
    if (!s)
        return std::nullopt;
    // No result row counts as a zero limit.
    return s->eof() ? Money() : s->money(u"suma");
}

std::optional<Money> ProgramLimits::budgetOf(int program, int year)
{
    auto s = sql_.read(QStringLiteral("select sum(ru) as suma from %1 where rok=? and len(uziv)=0 and %2=?")
                           .arg(table_, RecordSql::dialect().toInt(QStringLiteral("substring(kodeu,1,3)"))),
                       {QString::number(year), program}, QStringLiteral("NaplnRozpoctovane - "));
    if (!s)
        return std::nullopt;
    return s->eof() ? Money() : s->money(u"suma");
}

std::optional<LimitExcess> ProgramLimits::check(int program, int year, Money amount, std::optional<qint64> lineId,
                                                bool* failed)
{
    *failed = false;
    const auto limit = limitOf(program, year);
    if (!limit) {
        *failed = true;
        return std::nullopt;
    }
    // A limit of zero or less means no limit, so the budget is not read at all.
    if (*limit <= Money())
        return std::nullopt;
    auto total = budgetOf(program, year);
    if (!total) {
        *failed = true;
        return std::nullopt;
    }
    // For a change, the row's stored RU leaves the total only if the row is ownerless and in this
    // program now. Example: limit 1000, total 900 including the row's 200, new amount 250 gives
    // 900 − 200 + 250 = 950, which is within the limit.
    if (lineId) {
        auto s = sql_.read(QStringLiteral("select ru from %1 where ID=? and len(uziv)=0 and %2=?")
                               .arg(table_, RecordSql::dialect().toInt(QStringLiteral("substring(kodeu,1,3)"))),
                           {*lineId, program}, QStringLiteral("NaplnRozpoctovane - "));
        if (!s) {
            *failed = true;
            return std::nullopt;
        }
        // A row that is owned or in another program was never part of the total, so nothing is
        // subtracted.
        if (!s->eof())
            *total -= s->money(u"ru");
    }
    *total += amount;
    // A total equal to the limit is allowed; only a total above it is an excess.
    if (*total <= *limit)
        return std::nullopt;
    return LimitExcess{program, year, *limit, *total};
}

QString limitNotice(const LimitExcess& excess, const QString& programDescription, int workingYear)
{
    QString text = QStringLiteral("Prekročený limit, zmena sa nevykonala") + kCrLf + kCrLf + kCrLf + kCrLf
        + QStringLiteral("PROGRAM:") + QString::number(excess.program) + QStringLiteral(" - ") + programDescription;
    // The year is named only when it differs from the working year, as for the later years of a
    // three-year save.
    if (excess.year != workingYear)
        text += QStringLiteral("   ROK:") + QString::number(excess.year);
    text += kCrLf + kCrLf + QStringLiteral("      Limit       :") + number(excess.limit) + kCrLf
        + QStringLiteral("      Rozpočtované:") + number(excess.total) + kCrLf
        + QStringLiteral("      ------------------------------\r\n") + QStringLiteral("      Rozdiel     :")
        + number(excess.limit - excess.total);
    return text;
}

} // namespace pr::budgetrecord
