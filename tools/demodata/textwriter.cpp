#include "demowriters.h"

#include "rtftext.h"

#include <cmath>

namespace pr::demo {

namespace {

QString pickOf(DemoContext& ctx, const QStringList& list)
{
    return list.at(ctx.uniform(0, static_cast<int>(list.size()) - 1));
}

// `count` different sentences of the list, each on a line of its own: a
// text never says the same thing twice.
QString sentencesOf(DemoContext& ctx, const QStringList& list, int count)
{
    QStringList pool = list;
    QStringList picked;
    for (int i = 0; i < count && !pool.isEmpty(); ++i)
        picked << pool.takeAt(ctx.uniform(0, static_cast<int>(pool.size()) - 1));
    return picked.join(QLatin1Char('\n'));
}

QString lowerFirst(const QString& text)
{
    return text.left(1).toLower() + text.mid(1);
}

QString levelWord(const DemoNode& node)
{
    switch (node.typ) {
    case 1: return QStringLiteral("programu");
    case 2: return QStringLiteral("podprogramu");
    default: return QStringLiteral("prvku");
    }
}

QString shortText(const QString& text)
{
    return text.left(100).trimmed();
}

// One node text row (PR_ZAMER, PR_Komentar, ...): the same id in every year
// given, as the year copy leaves it. A text that names its year ("%1")
// names each row's own.
void addNodeText(DemoContext& ctx, BatchInsert& rows, const DemoNode& node, const QList<int>& years,
                 const QString& title, const QString& text)
{
    const QString id = ctx.nextId();
    const bool yearly = text.contains(QLatin1String("%1"));
    QString rtf = rtfForStorage(text);
    QString plain = plainForStorage(text);
    for (int year : years) {
        if (yearly) {
            const QString own = text.arg(year);
            rtf = rtfForStorage(own);
            plain = plainForStorage(own);
        }
        rows.add({node.kod1, node.kod2, node.kod3, year, shortText(title), rtf, plain, id, 1});
    }
}

QString commentFor(DemoContext& ctx, const DemoNode& node)
{
    return QStringLiteral("Náplňou %1 „%2“ je: %3.").arg(levelWord(node), node.name, lowerFirst(node.goal))
           + QLatin1Char('\n') + sentencesOf(ctx, commentSentences(), ctx.chance(60) ? 2 : 1);
}

void writeNodeTexts(DemoContext& ctx, const DemoModel& model)
{
    const QList<int> twoYears = {ctx.year - 1, ctx.year};
    BatchInsert intents(ctx, QStringLiteral("INSERT INTO PR_ZAMER"), 9);
    BatchInsert responsible(ctx, QStringLiteral("INSERT INTO PR_ZODPOVEDNY"), 9);
    BatchInsert comments(ctx, QStringLiteral("INSERT INTO PR_Komentar"), 9);
    BatchInsert visions(ctx, QStringLiteral("INSERT INTO PR_VIZIA"), 9);
    BatchInsert missions(ctx, QStringLiteral("INSERT INTO PR_POSLANIE"), 9);
    BatchInsert budgetComments(ctx, QStringLiteral("INSERT INTO PR_Komentar_Roz"), 9);

    for (const DemoNode& node : model.nodes) {
        const QString who = QString::fromUtf8(node.program->responsible);
        if (node.typ == 1) {
            const QString intent = QString::fromUtf8(node.program->intent);
            addNodeText(ctx, intents, node, twoYears, QStringLiteral("Zámer programu"), intent);
            addNodeText(ctx, responsible, node, twoYears, who, who);
            addNodeText(ctx, visions, node, {ctx.year, ctx.year + 1, ctx.year + 2}, QStringLiteral("Vízia"),
                        QStringLiteral("Mesto Horná Lúka v roku %1: %2").arg(ctx.year + 5).arg(lowerFirst(intent)));
            addNodeText(ctx, missions, node, {ctx.year}, QStringLiteral("Poslanie"),
                        QStringLiteral("Poslaním programu „%1“ je slúžiť obyvateľom mesta.\n%2")
                            .arg(node.name, intent));
            addNodeText(ctx, budgetComments, node, {ctx.year}, QStringLiteral("Komentár k rozpočtu"),
                        sentencesOf(ctx, budgetCommentSentences(), 2));
            continue;
        }
        if (node.typ == 2 || ctx.chance(50))
            addNodeText(ctx, intents, node, twoYears, QStringLiteral("Zámer %1").arg(levelWord(node)),
                        node.goal + QLatin1Char('.'));
        if (node.typ == 2)
            addNodeText(ctx, responsible, node, twoYears, who, who);
        addNodeText(ctx, comments, node, twoYears, QStringLiteral("Komentár"), commentFor(ctx, node));
    }
    intents.finish();
    responsible.finish();
    comments.finish();
    visions.finish();
    missions.finish();
    budgetComments.finish();
}

// Monthly comments (monitoring and fulfilment) of the programs for the last
// months of the working year; one text a node and month, order numbers
// running over the months.
void writeMonthlyComments(DemoContext& ctx, const DemoModel& model, const QString& table, const QString& title,
                          const QStringList& sentences)
{
    BatchInsert rows(ctx, QStringLiteral("INSERT INTO ") + table, 10);
    const int firstMonth = std::max(1, ctx.referenceMonth - 2);
    for (const DemoNode& node : model.nodes) {
        if (node.typ != 1 || node.kod1 > 4)
            continue;
        int porcis = 0;
        for (int month = firstMonth; month <= ctx.referenceMonth; ++month) {
            const QString text = pickOf(ctx, sentences);
            rows.add({node.kod1, node.kod2, node.kod3, ctx.year, month, title.arg(month), rtfForStorage(text),
                      plainForStorage(text), ctx.nextId(), ++porcis});
        }
    }
    rows.finish();
}

QString valueText(double value)
{
    return QString::number(value, 'f', 2);
}

// The plan of an indicator in a year: counts grow a little each year,
// percentages stay.
double planFor(const DemoNode& node, int yearOffset)
{
    if (node.percent())
        return node.plan;
    static const double growth[] = {0.95, 1.0, 1.03, 1.05};
    return std::max(1.0, std::round(node.plan * growth[yearOffset + 1]));
}

// What was reached against what was expected by now, as a whole number; a
// percentage never beyond the whole.
double reached(const DemoNode& node, double expected, double pace)
{
    const double value = std::round(expected * pace);
    return node.percent() ? std::min(value, 100.0) : value;
}

// The verbal assessment of a monitored value agrees with what was expected
// by then.
QString assessment(DemoContext& ctx, const DemoNode& node, double value, double expected)
{
    if (value > expected * 1.03)
        return QStringLiteral("Plnenie nad plán");
    if (value < expected * 0.92)
        return node.subprogram->groups & GroupCapital ? QStringLiteral("Čaká sa na dodávateľa")
                                                       : QStringLiteral("Mierne oneskorenie");
    return ctx.chance(50) ? QStringLiteral("Plní sa priebežne") : QStringLiteral("Plnenie podľa plánu");
}

// Goals with one indicator each for every subprogram and element, in the
// previous, the working and the two following years (shared ids), and the
// monthly monitoring of the working year so far.
void writeGoals(DemoContext& ctx, const DemoModel& model)
{
    BatchInsert goals(ctx, QStringLiteral("INSERT INTO PR_CIEL"), 10);
    BatchInsert indicators(ctx, QStringLiteral("INSERT INTO PR_UKAZOVATEL"), 13);
    BatchInsert monitor(ctx, QStringLiteral("INSERT INTO PR_MONITOR"), 11);

    for (const DemoNode& node : model.nodes) {
        if (node.typ == 1)
            continue;
        const QString goalId = ctx.nextId();
        const QString indicatorId = ctx.nextId();
        const QString goalType = node.typ == 3 ? QStringLiteral("V")
                                 : node.kod2 % 2 != 0 ? QStringLiteral("S")
                                                      : QStringLiteral("K");
        const QString goalRtf = rtfForStorage(node.goal);
        const QString goalPlain = plainForStorage(node.goal);
        const QString indicatorRtf = rtfForStorage(node.indicator);
        const QString indicatorPlain = plainForStorage(node.indicator);

        for (int offset = -1; offset <= 2; ++offset) {
            const int year = ctx.year + offset;
            goals.add({node.kod1, node.kod2, node.kod3, year, shortText(node.goal), goalRtf, goalPlain, goalId, 1,
                       goalType});
            const double plan = planFor(node, offset);
            double actual = 0;
            QString actualText;
            if (offset < 0) {
                actual = reached(node, plan, ctx.uniformReal(0.85, 1.1));
                actualText = nounAfter(std::llround(actual), node.unit);
            }
            // The number stands in the value column; its text column holds
            // what it counts only, as towns fill it (the texts show both).
            indicators.add({node.kod1, node.kod2, node.kod3, year, indicatorRtf, indicatorPlain, valueText(plan),
                            nounAfter(std::llround(plan), node.unit), valueText(actual), actualText, goalId,
                            indicatorId, 1});
        }

        const double plan = planFor(node, 0);
        for (int month = 1; month <= ctx.referenceMonth; ++month) {
            // Counts accumulate over the year; a percentage is a level.
            const double share = node.percent() ? 1.0 : month / 12.0;
            const double expected = plan * share;
            const double value = reached(node, expected, ctx.uniformReal(0.85, 1.08));
            monitor.add({node.kod1, node.kod2, node.kod3, ctx.year, month, valueText(value),
                         nounAfter(std::llround(value), node.unit), assessment(ctx, node, value, expected),
                         indicatorId, month, ctx.nextId()});
        }
    }
    goals.finish();
    indicators.finish();
    monitor.finish();
}

} // namespace

void writeTexts(DemoContext& ctx, const DemoModel& model)
{
    writeNodeTexts(ctx, model);
    writeMonthlyComments(ctx, model, QStringLiteral("PR_Komentar_Monitor"), QStringLiteral("Monitorovanie za %1. mesiac"),
                         monitorCommentSentences());
    writeMonthlyComments(ctx, model, QStringLiteral("PR_Komentar_Plnenie"),
                         QStringLiteral("Plnenie rozpočtu za %1. mesiac"), fulfilmentCommentSentences());
    writeGoals(ctx, model);
}

} // namespace pr::demo
