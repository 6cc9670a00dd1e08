/*
 * Builds the in-memory demo budget from the catalogue: a tree of program, subprogram and element
 * nodes, budget lines on the leaf nodes with amounts for six years, then changes, drawn amounts
 * and later concept versions of those lines. buildModel runs these steps in a fixed order because
 * each uses what the one before made: lines refer to leaves by index into model.nodes, and concept
 * versions are picked among lines that already carry a revised amount. Every random choice goes
 * through the context's seeded generator. sortKey and expenditureKind derive text from a line's
 * codes.
 */
#include "demomodel.h"

#include <algorithm>
#include <cmath>

namespace pr::demo {

namespace {

// Target line counts; the large target is multiplied by the scale, and leaves with too few
// candidates can leave the total below it.
constexpr int kSmallBudgetLines = 300;
constexpr int kLargeBudgetLines = 20000;
// The large variant gives every subprogram this many elements (times its scale).
constexpr int kLargeElementsPerSubprogram = 8;

// Blank-padded to four characters like the codes of sources().
const QString kTownSource = QStringLiteral("41  ");
const QString kStateSource = QStringLiteral("111 ");

// ---------------------------------------------------------------------------
// Nodes

void addElements(DemoContext& ctx, DemoModel& model, const SubprogramDef& sub, const DemoNode& parent)
{
    struct Element {
        QString name;
        QString org;
        bool named;
    };
    std::vector<Element> elements;
    for (const ElementDef& e : sub.elements)
        elements.push_back({QString::fromUtf8(e.name), QString::fromLatin1(e.org), true});
    // Generated names are added only until the subprogram has `wanted` elements, so a catalogue
    // list that already reaches it gets none. With four districts, the first four generated names
    // are "<subprogram> – <district>", and the fifth starts round 1 with the suffix " 2".
    if (ctx.large) {
        // A larger town goes round its districts again, numbering their parts.
        const int wanted = kLargeElementsPerSubprogram * ctx.scale;
        const QStringList& parts = districts();
        for (int i = 0; static_cast<int>(elements.size()) < wanted; ++i) {
            const int round = static_cast<int>(i / parts.size());
            const QString district = parts.at(i % parts.size());
            elements.push_back({round == 0 ? QStringLiteral("%1 – %2").arg(parent.name, district)
                                           : QStringLiteral("%1 – %2 %3").arg(parent.name, district).arg(round + 1),
                                QString(), false});
        }
    }

    const int count = static_cast<int>(elements.size());
    for (int e = 0; e < count; ++e) {
        DemoNode node;
        node.kod1 = parent.kod1;
        node.kod2 = parent.kod2;
        // KOD3 counts from 1 in list order, catalogue elements first, generated ones after.
        node.kod3 = e + 1;
        node.name = elements[e].name;
        node.typ = 3;
        node.program = parent.program;
        node.subprogram = &sub;
        node.hs = parent.hs;
        node.org = elements[e].org;
        node.leaf = true;
        if (sub.elementGoal) {
            node.goal = QString::fromUtf8(sub.elementGoal).arg(node.name);
            node.indicator = QString::fromUtf8(sub.elementIndicator).arg(node.name);
            node.unit = sub.elementUnit;
            node.plan = sub.elementPlan;
        } else {
            node.goal = QStringLiteral("%1 – %2").arg(parent.goal, elements[e].name);
            node.indicator = QStringLiteral("%1 – %2").arg(parent.indicator, elements[e].name);
            node.unit = parent.unit;
            // A percentage plan is copied to each element; a count is split evenly, at least 1:
            // plan 100 over 8 elements gives 12, plan 5 over 8 gives 1.
            node.plan = parent.percent() ? parent.plan : std::max(1, parent.plan / count);
        }
        model.nodes.push_back(node);
    }
}

void buildNodes(DemoContext& ctx, DemoModel& model)
{
    const std::vector<ProgramDef>& programs = townPrograms();
    for (std::size_t p = 0; p < programs.size(); ++p) {
        const ProgramDef& def = programs[p];
        DemoNode program;
        program.kod1 = static_cast<int>(p) + 1;
        program.name = QString::fromUtf8(def.name);
        program.typ = 1;
        program.program = &def;
        program.hs = QString::fromLatin1(def.hs);
        model.nodes.push_back(program);

        for (std::size_t s = 0; s < def.subprograms.size(); ++s) {
            const SubprogramDef& sub = def.subprograms[s];
            DemoNode node;
            node.kod1 = program.kod1;
            node.kod2 = static_cast<int>(s) + 1;
            node.name = QString::fromUtf8(sub.name);
            node.typ = 2;
            node.program = &def;
            node.subprogram = &sub;
            node.hs = QString::fromLatin1(sub.hs ? sub.hs : def.hs);
            node.goal = QString::fromUtf8(sub.goal);
            node.indicator = QString::fromUtf8(sub.indicator);
            node.unit = sub.unit;
            node.plan = sub.plan;
            // The index is kept rather than a reference because addElements pushes onto the same
            // vector, which may move its storage. The subprogram is a leaf only when addElements
            // appended nothing.
            const std::size_t index = model.nodes.size();
            model.nodes.push_back(node);
            addElements(ctx, model, sub, node);
            model.nodes[index].leaf = model.nodes.size() == index + 1;
        }
    }
}

// ---------------------------------------------------------------------------
// Budget keys

QStringList sourcesFor(const EkItem& ek, const FkParts& fk)
{
    // A capital item (first digit 7, apart from 721001) may be financed from six sources. For the
    // others the first listed source is the usual one; staff items under functional division 09
    // list the state source first. The checks run in order, so an item in several groups takes the
    // first rule that matches.
    const QString pol = QString::fromLatin1(ek.pol);
    if (pol.startsWith(QLatin1Char('7')) && pol != u"721001")
        return {kTownSource, QStringLiteral("43  "), QStringLiteral("46  "), kStateSource,
                QStringLiteral("11T1"), QStringLiteral("11T2")};
    // Schools are paid mostly from the state budget (delegated powers).
    if (ek.groups & GroupStaff)
        return fk.od == u"09" ? QStringList{kStateSource, kTownSource} : QStringList{kTownSource, kStateSource};
    if (ek.groups & (GroupOffice | GroupOperations | GroupVehicles | GroupCulture))
        return {kTownSource, kStateSource, QStringLiteral("72c ")};
    if (ek.groups & GroupSocial)
        return {kTownSource, kStateSource};
    return {kTownSource};
}

struct Candidate {
    int ek;
    QString source;
};

// A leaf's possible lines, the likeliest first: its own items from their
// usual source, then other sources, then items of the common groups.
std::vector<Candidate> candidatesFor(DemoContext& ctx, const DemoNode& node, const FkParts& fk)
{
    const std::vector<EkItem>& items = ekItems();
    std::vector<Candidate> primary, secondary, other;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const EkItem& ek = items[static_cast<std::size_t>(i)];
        QStringList src = sourcesFor(ek, fk);
        if (ek.groups & node.subprogram->groups) {
            // A capital item's usual source is drawn at random among its sources; other items take
            // the first. takeAt removes it, so the secondary candidates get only the remaining
            // sources.
            const int first = QString::fromLatin1(ek.pol).startsWith(QLatin1Char('7'))
                ? ctx.uniform(0, static_cast<int>(src.size()) - 1)
                : 0;
            primary.push_back({i, src.takeAt(first)});
            for (const QString& s : std::as_const(src))
                secondary.push_back({i, s});
        } else if (ek.groups & (GroupOffice | GroupOperations | GroupStaff | GroupCapital | GroupCulture)) {
            for (const QString& s : std::as_const(src))
                other.push_back({i, s});
        }
    }
    // Each tier is shuffled on its own before they are joined, so taking the first n candidates
    // still prefers the node's own items from their usual source.
    std::shuffle(primary.begin(), primary.end(), ctx.rng);
    std::shuffle(secondary.begin(), secondary.end(), ctx.rng);
    std::shuffle(other.begin(), other.end(), ctx.rng);
    primary.insert(primary.end(), secondary.begin(), secondary.end());
    primary.insert(primary.end(), other.begin(), other.end());
    return primary;
}

qint64 roundedCents(DemoContext& ctx, double euros)
{
    if (euros <= 0)
        return 0;
    // Amounts are rounded to look budgeted: 7234.4 euros gives 7200, 734 gives 730, 3.2 gives 3,
    // and 0.3 is raised to 1 euro. About 15 in 100 lines then get 1 to 99 odd cents.
    qint64 whole = std::llround(euros);
    if (whole > 5000)
        whole = (whole + 50) / 100 * 100;
    else if (whole > 500)
        whole = (whole + 5) / 10 * 10;
    whole = std::max<qint64>(whole, 1);
    qint64 cents = whole * 100;
    if (ctx.chance(15))
        cents += ctx.uniform(1, 99);
    return cents;
}

void fillAmounts(DemoContext& ctx, BudgetKey& line)
{
    const EkItem& ek = ekItems()[static_cast<std::size_t>(line.ek)];
    const bool capital = QString::fromLatin1(ek.pol).startsWith(QLatin1Char('7'));
    // base is the working year's amount (offset 0); offsets -2 to -1 derive from previous and 1 to
    // 3 chain from next. On a capital line each year but the working one is zeroed independently
    // at even odds.
    const double base = ctx.uniformReal(ek.minEuro, ek.maxEuro);
    // A capital line is a project: it may be missing in any other year.
    const auto other = [&](double euros) { return capital && ctx.chance(50) ? 0.0 : euros; };
    const double previous = base * ctx.uniformReal(0.88, 1.03);
    const double next = base * ctx.uniformReal(0.98, 1.08);
    const double afterNext = next * ctx.uniformReal(0.98, 1.06);
    line.setAmount(-2, roundedCents(ctx, other(previous * ctx.uniformReal(0.88, 1.03))));
    line.setAmount(-1, roundedCents(ctx, other(previous)));
    line.setAmount(0, roundedCents(ctx, base));
    line.setAmount(1, roundedCents(ctx, other(next)));
    line.setAmount(2, roundedCents(ctx, other(afterNext)));
    line.setAmount(3, roundedCents(ctx, other(afterNext * ctx.uniformReal(0.98, 1.06))));
}

void buildLines(DemoContext& ctx, DemoModel& model)
{
    std::vector<int> leaves;
    for (int i = 0; i < static_cast<int>(model.nodes.size()); ++i)
        if (model.nodes[static_cast<std::size_t>(i)].leaf)
            leaves.push_back(i);

    // Staff subprogram leaves weigh 1.4 times more, and each weight is jittered by 0.7 to 1.3.
    const int target = ctx.large ? kLargeBudgetLines * ctx.scale : kSmallBudgetLines;
    std::vector<double> weights;
    double total = 0;
    for (int leaf : leaves) {
        const DemoNode& node = model.nodes[static_cast<std::size_t>(leaf)];
        const double w = ((node.subprogram->groups & GroupStaff) ? 1.4 : 1.0) * ctx.uniformReal(0.7, 1.3);
        weights.push_back(w);
        total += w;
    }

    struct LeafPlan {
        int node;
        FkParts fk;
        std::vector<Candidate> candidates;
        std::size_t taken = 0;
    };
    std::vector<LeafPlan> plans;
    int planned = 0;
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const DemoNode& node = model.nodes[static_cast<std::size_t>(leaves[i])];
        LeafPlan plan{leaves[i], splitFk(node.subprogram->fk), {}, 0};
        plan.candidates = candidatesFor(ctx, node, plan.fk);
        // A leaf's quota is its share of the target, rounded down and capped by its candidates:
        // target 300 with a weight share of 0.05 gives 15.
        const auto quota = static_cast<std::size_t>(target * weights[i] / total);
        plan.taken = std::min(quota, plan.candidates.size());
        planned += static_cast<int>(plan.taken);
        plans.push_back(std::move(plan));
    }
    // Whatever the quotas left over goes one line at a time to the leaves
    // that still have candidates.
    bool progress = true;
    // The loop hands out the remainder round-robin; when a whole pass adds nothing every leaf is
    // exhausted, and the total stays below the target.
    while (planned < target && progress) {
        progress = false;
        for (LeafPlan& plan : plans) {
            if (planned >= target)
                break;
            if (plan.taken < plan.candidates.size()) {
                ++plan.taken;
                ++planned;
                progress = true;
            }
        }
    }

    for (const LeafPlan& plan : plans) {
        // Only the first `taken` candidates are used, which are the likeliest ones.
        for (std::size_t c = 0; c < plan.taken; ++c) {
            BudgetKey line;
            line.node = plan.node;
            line.ek = plan.candidates[c].ek;
            line.fk = plan.fk;
            line.source = plan.candidates[c].source;
            const EkItem& ek = ekItems()[static_cast<std::size_t>(line.ek)];
            // The description is cut to 40 characters and then trimmed.
            line.popis = QString::fromUtf8(ek.lineText ? ek.lineText : ek.text).left(40).trimmed();
            fillAmounts(ctx, line);
            model.lines.push_back(line);
        }
    }
}

// A date between 1 February and 30 November of the year, not after `until`;
// invalid when the year has not reached February yet.
QDate changeDate(DemoContext& ctx, int year, const QDate& until)
{
    const QDate first(year, 2, 1);
    const QDate last = std::min(QDate(year, 11, 30), until);
    // A reference date still in January leaves no possible day, so the caller skips the change.
    if (last < first)
        return QDate();
    return first.addDays(ctx.uniform(0, static_cast<int>(first.daysTo(last))));
}

qint64 scaled(DemoContext& ctx, qint64 cents, double lo, double hi)
{
    return std::llround(static_cast<double>(cents) * ctx.uniformReal(lo, hi));
}

// A few revised concept lines of the working year get a later dated
// version, as the record dialog creates one.
void planConceptVersions(DemoContext& ctx, DemoModel& model)
{
    int planned = 0;
    for (BudgetKey& line : model.lines) {
        // Lines are picked in model order, up to 3 per unit of scale, from nodes without an
        // organisation code, with a non-zero working-year amount and a revised amount, so this
        // step must follow planChangesAndDrawing.
        if (planned == 3 * ctx.scale)
            return;
        const DemoNode& node = model.nodes[static_cast<std::size_t>(line.node)];
        if (!node.org.isEmpty() || line.amount(0) == 0 || line.revisedCents == 0)
            continue;
        line.conceptVersionOn = QDate(ctx.year, 7, 1);
        ++planned;
    }
}

// Budget changes during the years and what was drawn so far.
void planChangesAndDrawing(DemoContext& ctx, DemoModel& model)
{
    const QDate yearStart(ctx.year, 1, 1);
    // The share of the working year gone by, counting the reference day: 1.0 on 31 December,
    // 31/365 on 31 January of a common year.
    const double elapsed = static_cast<double>(yearStart.daysTo(ctx.referenceDate) + 1)
                           / static_cast<double>(yearStart.daysInYear());
    for (BudgetKey& line : model.lines) {
        // Pass 0 is the year before the working year and pass 1 the working year itself, each read
        // from amount(i - 1). A previous-year change may fall up to 30 November; a working-year
        // change only up to the reference date.
        for (int i = 0; i < 2; ++i) {
            const int year = ctx.year - 1 + i;
            const qint64 approved = line.amount(i - 1);
            if (approved == 0 || !ctx.chance(15))
                continue;
            const QDate on = changeDate(ctx, year, i == 0 ? QDate(year, 12, 31) : ctx.referenceDate);
            if (!on.isValid())
                continue;
            line.changedOn[static_cast<std::size_t>(i)] = on;
            // The changed amount is 85 to 125 percent of the approved one, cut down to whole
            // euros, at least 1 euro.
            line.changedCents[static_cast<std::size_t>(i)] = std::max<qint64>(100, scaled(ctx, approved, 0.85, 1.25) / 100 * 100);
        }
        if (ctx.chance(10))
            line.revisedCents = std::max<qint64>(100, scaled(ctx, line.amount(0), 0.9, 1.2) / 100 * 100);
        // The drawn amount at index 0 is 80 to 100 percent of finalRegular(0); index 1 lies
        // between half and all of the elapsed share of currentConcept().
        line.drawnCents[0] = scaled(ctx, line.finalRegular(0), 0.8, 1.0);
        line.drawnCents[1] = scaled(ctx, line.currentConcept(), 0.5 * elapsed, elapsed);
    }
}

} // namespace

DemoModel buildModel(DemoContext& ctx)
{
    DemoModel model;
    buildNodes(ctx, model);
    buildLines(ctx, model);
    planChangesAndDrawing(ctx, model);
    planConceptVersions(ctx, model);
    return model;
}

QString sortKey(const BudgetKey& line, const DemoNode& node)
{
    const QString pol = QString::fromLatin1(ekItems()[static_cast<std::size_t>(line.ek)].pol);
    // The key joins fixed-width fields: OD 2, SK, TR and PT 1 each, the item 6, six blanks, the
    // source 4, the 7-character node code, the cost centre 4 and three blanks, with the
    // organisation code last and unpadded.
    return fixed(line.fk.od, 2) + fixed(line.fk.sk, 1) + fixed(line.fk.tr, 1) + fixed(line.fk.pt, 1)
           + fixed(pol, 6) + fixed(u"", 6) + fixed(line.source, 4) + node.code() + fixed(node.hs, 4)
           + QLatin1String("   ") + node.org;
}

QString expenditureKind(const QString& pol)
{
    // Only the first digit decides: 6 gives "B", 7 gives "K", and every other item "F".
    if (pol.startsWith(QLatin1Char('6')))
        return QStringLiteral("B");
    if (pol.startsWith(QLatin1Char('7')))
        return QStringLiteral("K");
    return QStringLiteral("F");
}

} // namespace pr::demo
