/*
 * Writes the demo's accounting postings for the previous and the working year. plan picks budget
 * lines by weight and splits what a line drew over the postings that fell to it, giving each
 * posting a day. writeYear turns these into trans_ro rows for that year, together with the
 * prescriptions and pairing rows that give invoices and bank payments their variable symbols.
 * Every random choice draws from the context's generator, so any change in the order of draws
 * changes the data written.
 */
#include "demowriters.h"

#include <algorithm>
#include <cmath>

namespace pr::demo {

namespace {

// A small demo gets a fixed count per year, while a large one multiplies the large count by the
// context's scale; for example, 300000 × 2 gives 600000 postings.
constexpr int kSmallPostings = 2000;
constexpr int kLargePostings = 300000;

struct Posting {
    int line;
    int day;        // days after 1 January
    qint64 cents;
    char state;
};

// Draws a state with fixed odds: N 60 %, V 20 %, U 17 % and P 3 %.
char postingState(DemoContext& ctx)
{
    const int r = ctx.uniform(1, 100);
    if (r <= 60)
        return 'N';
    if (r <= 80)
        return 'V';
    if (r <= 97)
        return 'U';
    return 'P';
}

// Splits what was drawn on each line over the postings that fell to it.
std::vector<Posting> plan(DemoContext& ctx, const DemoModel& model, int index, int count, int days)
{
    std::vector<int> eligible;
    std::vector<double> weights;
    for (int i = 0; i < static_cast<int>(model.lines.size()); ++i) {
        const BudgetKey& line = model.lines[static_cast<std::size_t>(i)];
        const qint64 drawn = line.drawnCents[static_cast<std::size_t>(index)];
        // A line that drew less than 100 cents, or whose node belongs to a budgetary organisation,
        // takes no postings; the model keeps the drawing of such organisations as CERP_RS.
        if (drawn < 100 || !model.nodes[static_cast<std::size_t>(line.node)].org.isEmpty())
            continue;
        eligible.push_back(i);
        // Weighting by the square root evens out the shares: a line that drew 1000000 cents is
        // only ten times as likely to get a posting as one that drew 10000, not a hundred times.
        weights.push_back(std::sqrt(static_cast<double>(drawn)));
    }
    std::vector<Posting> postings;
    if (eligible.empty())
        return postings;

    std::vector<int> perLine(eligible.size(), 0);
    std::discrete_distribution<int> which(weights.begin(), weights.end());
    // Each of the count postings falls to exactly one line by weight, so the per-line numbers add
    // up to count.
    for (int p = 0; p < count; ++p)
        ++perLine[static_cast<std::size_t>(which(ctx.rng))];

    postings.reserve(static_cast<std::size_t>(count));
    std::vector<double> parts;
    for (std::size_t e = 0; e < eligible.size(); ++e) {
        const int n = perLine[e];
        if (n == 0)
            continue;
        const int lineIndex = eligible[e];
        const qint64 drawn = model.lines[static_cast<std::size_t>(lineIndex)].drawnCents[static_cast<std::size_t>(index)];
        parts.assign(static_cast<std::size_t>(n), 0.0);
        double sum = 0;
        for (double& part : parts) {
            // Parts between 0.2 and 1.0 keep any one share within five times any other.
            part = ctx.uniformReal(0.2, 1.0);
            sum += part;
        }
        // Exact cents: every part rounded down, the rest on the last one.
        qint64 given = 0;
        for (int k = 0; k < n; ++k) {
            // Example: 1001 cents drawn with parts 0.5 and 0.5 (sum 1.0) gives 500 by truncation,
            // then 1001 − 500 = 501 on the last posting.
            qint64 cents = k + 1 < n ? static_cast<qint64>(static_cast<double>(drawn) * parts[static_cast<std::size_t>(k)] / sum)
                                     : drawn - given;
            given += cents;
            // Each posting gets a random day inside the year's range, and its amount is raised to
            // one cent if it falls below that.
            postings.push_back({lineIndex, ctx.uniform(0, days - 1), std::max<qint64>(cents, 1), postingState(ctx)});
        }
    }
    // Sorting by day puts the rows in date order, and because the sort is stable, postings on the
    // same day keep their planned order. The running numbers given in writeYear therefore rise
    // with the date.
    std::stable_sort(postings.begin(), postings.end(),
                     [](const Posting& a, const Posting& b) { return a.day < b.day; });
    return postings;
}

int writeYear(DemoContext& ctx, const DemoModel& model, int index)
{
    // Index 0 is the previous year and index 1 the working year.
    const int year = ctx.year - 1 + index;
    const QDate first(year, 1, 1);
    // The previous year spans all its days, while the working year ends on the reference date. For
    // example, a reference date 68 days after 1 January gives 69 days, with day offsets 0 to 68.
    const int days = index == 0 ? first.daysInYear() : static_cast<int>(first.daysTo(ctx.referenceDate)) + 1;
    const std::vector<Posting> postings =
        plan(ctx, model, index, ctx.large ? kLargePostings * ctx.scale : kSmallPostings, days);

    // The table name comes from a number, never from outside.
    BatchInsert rows(ctx,
                     QStringLiteral("INSERT INTO trans_ro%1 (IDPOLro,IDFAro,DDro,EVCro,DATUMro,STAVro,EKro,HSro,FKro,"
                                    "ZDROJro,ANAro,PROGro,FKUro,POPISro,SUMAro)")
                         .arg(year),
                     15);
    // The prescriptions that give the postings their variable symbols: an
    // invoice's by the invoice, a bank payment's through its pairing row.
    BatchInsert prescriptions(ctx, QStringLiteral("INSERT INTO predpisy (evc,dat_pln,idvl)"), 3);
    BatchInsert pairings(ctx, QStringLiteral("INSERT INTO trans_dc%1 (IDdc,idpar)").arg(year), 2);
    // The two-digit year used in the numbers below, so a year ending in 7 gives "07".
    const QString yy = QString::number(year % 100).rightJustified(2, QLatin1Char('0'));
    const QString analytics = fixed(u"", 6);
    // Counted separately for each document kind, so every kind's numbers start at 1.
    QHash<QString, int> evidence;   // running number per document kind
    int invoices = 0;
    int sequence = 0;
    for (const Posting& p : postings) {
        const BudgetKey& line = model.lines[static_cast<std::size_t>(p.line)];
        const DemoNode& node = model.nodes[static_cast<std::size_t>(line.node)];
        const QString pol = QString::fromLatin1(ekItems()[static_cast<std::size_t>(line.ek)].pol);
        const QDate date = first.addDays(p.day);
        const QString kind = documentKind(pol, ctx.rng);
        const int number = ++evidence[kind];
        const QString invoice =
            kind == u"FA" ? QStringLiteral("DF%1/%2").arg(year).arg(++invoices, 5, 10, QLatin1Char('0')) : QString();
        // The posting id is the year followed by a six-digit running number, so ids rise in the
        // order the rows are written.
        const QString id = QStringLiteral("%1%2").arg(year).arg(++sequence, 6, 10, QLatin1Char('0'));
        if (kind == u"FA") {
            // An invoice's prescription number is "1", the two-digit year and the invoice number,
            // linked by the invoice number. A bank payment's is "2", the two-digit year and its
            // evidence number, linked through a PV prescription that its pairing row ties to the
            // posting id. Other kinds write neither.
            prescriptions.add({QStringLiteral("1%1%2").arg(yy).arg(invoices, 7, 10, QLatin1Char('0')), dateText(date),
                               invoice});
        } else if (kind == u"BV") {
            const QString prescription = QStringLiteral("PV%1/%2").arg(year).arg(number, 6, 10, QLatin1Char('0'));
            pairings.add({id, prescription});
            prescriptions.add({QStringLiteral("2%1%2").arg(yy).arg(number, 7, 10, QLatin1Char('0')), dateText(date),
                               prescription});
        }
        rows.add({id,
                  invoice,
                  kind,
                  // EVCro holds ten characters: past six digits a larger
                  // town's book numbers start again.
                  QStringLiteral("%1%2%3").arg(kind, yy).arg(number % 1000000, 5, 10, QLatin1Char('0')),
                  dateText(date),
                  QString(QLatin1Char(p.state)),
                  pol,
                  fixed(node.hs, 4),
                  fixed(line.fk.od, 2) + fixed(line.fk.sk, 1) + fixed(line.fk.tr, 1) + fixed(line.fk.pt, 1),
                  fixed(line.source, 4),
                  analytics,
                  node.code(),
                  QString(),
                  postingText(pol, date.month(), year, ctx.rng),
                  amountText(p.cents)});
    }
    rows.finish();
    prescriptions.finish();
    pairings.finish();
    return static_cast<int>(postings.size());
}

} // namespace

int writePostings(DemoContext& ctx, const DemoModel& model)
{
    // The previous year is written first and its count dropped; only the working year's count is
    // returned.
    writeYear(ctx, model, 0);
    return writeYear(ctx, model, 1);
}

} // namespace pr::demo
