#include "demowriters.h"

namespace pr::demo {

namespace {

// The 26 columns before the identity ID.
const char* const kConceptHead =
    "INSERT INTO ROZP3R (UCET,OD,SK,TR,PT,POL,HS,POPIS,CERP_RS,PERC_RS,PERC_RU,RS,RU,ROK,TRIED,DRUH,KODEU,PV,"
    "ZDROJ,ROK2,ROK1,UZIV,DAT_UCIN,ROKplus1,ROKplus2,ORG)";
// The 28 columns before the identity ID.
const char* const kRegularHead =
    "INSERT INTO ROZP2004 (UCET,OD,SK,TR,PT,POL,HS,POPIS,CERP_RS,PERC_RS,PERC_RU,RS,RU,ROK,TRIED,DRUH,KODEU,PV,"
    "ZDROJ,ROZBOR,ROKMIN1ROZ,ROKMIN1CER,ROKMIN2ROZ,ROKMIN2CER,DAT_UCIN,AKT,UZIV,ORG)";

// The first nineteen columns, shared by both tables.
pr::sql::SqlParams lineHead(const BudgetKey& line, const DemoNode& node, int year, qint64 drawn, qint64 approved,
                            qint64 current)
{
    const QString pol = QString::fromLatin1(ekItems()[static_cast<std::size_t>(line.ek)].pol);
    return {fixed(u"", 6),
            fixed(line.fk.od, 2),
            fixed(line.fk.sk, 1),
            fixed(line.fk.tr, 1),
            fixed(line.fk.pt, 1),
            pol,
            fixed(node.hs, 4),
            line.popis,
            amountText(drawn),
            0,
            0,
            amountText(approved),
            amountText(current),
            QString::number(year),
            sortKey(line, node),
            expenditureKind(pol),
            node.code(),
            QStringLiteral("V"),
            fixed(line.source, 4)};
}

QString firstOfJanuary(int year)
{
    return QStringLiteral("01/01/%1").arg(year);
}

qint64 percentOf(qint64 cents, int percent)
{
    return cents * percent / 100;
}

// The concept budget: the working year with the following two years' amounts
// beside it, and the lines of those two years themselves.
int writeConcept(DemoContext& ctx, const DemoModel& model)
{
    BatchInsert rows(ctx, QString::fromLatin1(kConceptHead), 26);
    int workingYearLines = 0;
    for (int offset = 0; offset <= 2; ++offset) {
        const int year = ctx.year + offset;
        for (const BudgetKey& line : model.lines) {
            const qint64 approved = line.amount(offset);
            if (offset > 0 && approved == 0)
                continue;
            const DemoNode& node = model.nodes[static_cast<std::size_t>(line.node)];
            // A budgetary organisation books its own postings; its drawing
            // arrives as CERP_RS.
            const qint64 drawn = offset == 0 && !node.org.isEmpty() ? line.drawnCents[1] : 0;
            const qint64 current = offset == 0 ? line.currentConcept() : approved;
            pr::sql::SqlParams row = lineHead(line, node, year, drawn, approved, current);
            row << amountText(0) << amountText(0) << QString() << firstOfJanuary(year)
                << amountText(line.amount(offset + 1)) << amountText(line.amount(offset + 2)) << node.org;
            rows.add(row);
            if (offset == 0)
                ++workingYearLines;
        }
    }
    rows.finish();
    return workingYearLines;
}

// The regular budget of the previous and the working year, with a later
// dated version of some lines; only the latest version is current.
void writeRegular(DemoContext& ctx, const DemoModel& model)
{
    BatchInsert rows(ctx, QString::fromLatin1(kRegularHead), 28);
    for (int index = 0; index < 2; ++index) {
        const int year = ctx.year - 1 + index;
        for (const BudgetKey& line : model.lines) {
            const qint64 approved = line.amount(index - 1);
            if (approved == 0)
                continue;
            const DemoNode& node = model.nodes[static_cast<std::size_t>(line.node)];
            const auto i = static_cast<std::size_t>(index);
            const bool changed = line.changedOn[i].isValid();
            const qint64 drawn = node.org.isEmpty() ? 0 : line.drawnCents[i];
            // The years before: for the working year the previous year is
            // known exactly, further back only roughly.
            const qint64 minus1 = line.amount(index - 2);
            const qint64 minus1Drawn = index == 1 ? line.drawnCents[0] : percentOf(minus1, 93);
            const qint64 minus2 = index == 1 ? line.amount(-2) : 0;
            const qint64 minus2Drawn = percentOf(minus2, 95);

            const auto add = [&](const QString& date, const QString& akt, qint64 current, qint64 cerp) {
                pr::sql::SqlParams row = lineHead(line, node, year, cerp, approved, current);
                row << QString() << amountText(minus1) << amountText(minus1Drawn) << amountText(minus2)
                    << amountText(minus2Drawn) << date << akt << QString() << node.org;
                rows.add(row);
            };
            add(firstOfJanuary(year), changed ? QString() : QStringLiteral("A"), approved, changed ? 0 : drawn);
            if (changed)
                add(dateText(line.changedOn[i]), QStringLiteral("A"), line.changedCents[i], drawn);
        }
    }
    rows.finish();
}

// A few lines of the working year's concept budget have a later dated
// version, as the record dialog creates one: the older version can no
// longer be changed.
int writeConceptVersions(DemoContext& ctx, const DemoModel& model)
{
    BatchInsert rows(ctx, QString::fromLatin1(kConceptHead), 26);
    int written = 0;
    for (const BudgetKey& line : model.lines) {
        if (!line.conceptVersionOn.isValid())
            continue;
        const DemoNode& node = model.nodes[static_cast<std::size_t>(line.node)];
        pr::sql::SqlParams row = lineHead(line, node, ctx.year, 0, line.amount(0), line.revisedCents);
        row << amountText(0) << amountText(0) << QString() << dateText(line.conceptVersionOn)
            << amountText(line.amount(1)) << amountText(line.amount(2)) << node.org;
        rows.add(row);
        ++written;
    }
    rows.finish();
    return written;
}

} // namespace

int writeBudget(DemoContext& ctx, const DemoModel& model)
{
    int lines = writeConcept(ctx, model);
    lines += writeConceptVersions(ctx, model);
    writeRegular(ctx, model);
    return lines;
}

} // namespace pr::demo
