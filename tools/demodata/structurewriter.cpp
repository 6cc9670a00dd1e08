#include "demowriters.h"

#include <map>
#include <tuple>

namespace pr::demo {

namespace {

using NodeKey = std::tuple<int, int, int>;

// Limits of one year: a leaf's limit is its lines' sum rounded up to whole
// thousands, a subprogram's the sum of its elements', a program's and the
// year total's a little more than their parts.
std::map<NodeKey, qint64> limitsOf(const DemoModel& model, int yearOffset, qint64* total)
{
    std::map<NodeKey, qint64> lineSums;
    for (const BudgetKey& line : model.lines) {
        const DemoNode& node = model.nodes[static_cast<std::size_t>(line.node)];
        lineSums[{node.kod1, node.kod2, node.kod3}] += line.amount(yearOffset);
        // A later dated version is budgeted beside the first one.
        if (yearOffset == 0 && line.conceptVersionOn.isValid())
            lineSums[{node.kod1, node.kod2, node.kod3}] += line.amount(0);
    }
    constexpr qint64 thousand = 100000;   // in cents
    const auto roundedUp = [](qint64 cents) { return (cents + thousand - 1) / thousand * thousand; };
    std::map<NodeKey, qint64> limits;
    for (const auto& [key, sum] : lineSums) {
        const qint64 limit = roundedUp(sum);
        const auto [kod1, kod2, kod3] = key;
        limits[key] += limit;
        if (kod3 != 0)
            limits[{kod1, kod2, 0}] += limit;
        if (kod2 != 0)
            limits[{kod1, 0, 0}] += limit;
    }
    // Programs and the year keep a tenth of room above their parts, so new
    // lines can be budgeted while some subprograms and elements are over.
    *total = 0;
    for (auto& [key, limit] : limits) {
        if (std::get<1>(key) != 0 || std::get<2>(key) != 0)
            continue;
        limit = roundedUp(limit + limit / 10);
        *total += limit;
    }
    *total = roundedUp(*total + *total / 20);
    return limits;
}

} // namespace

int writeStructure(DemoContext& ctx, const DemoModel& model)
{
    BatchInsert programs(ctx, QStringLiteral("INSERT INTO PR_PROGRAM"), 7);
    BatchInsert limits(ctx, QStringLiteral("INSERT INTO PR_LIMIT"), 8);
    int written = 0;
    // The previous year, the working year and the two of three-year work.
    for (int offset = -1; offset <= 2; ++offset) {
        const int year = ctx.year + offset;
        qint64 total = 0;
        const std::map<NodeKey, qint64> yearLimits = limitsOf(model, offset, &total);
        for (const DemoNode& node : model.nodes) {
            const QString typ = QString::number(node.typ);
            programs.add({node.code(), node.kod1, node.kod2, node.kod3, node.name, typ, year});
            const auto found = yearLimits.find({node.kod1, node.kod2, node.kod3});
            const qint64 limit = found == yearLimits.end() ? 0 : found->second;
            limits.add({node.kod1, node.kod2, node.kod3, node.name, typ, year, amountText(limit), 0});
            if (offset == 0)
                ++written;
        }
        limits.add({0, 0, 0, QString(), QStringLiteral("0"), year, amountText(total), 0});
    }
    programs.finish();
    limits.finish();
    return written;
}

} // namespace pr::demo
