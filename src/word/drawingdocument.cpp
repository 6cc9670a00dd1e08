/*
 * Builds a node's drawing document in two steps. readDrawingDocument gathers everything from the
 * model and the combined budget helpers into a DrawingDocument, and fillDrawingDocument writes
 * that value into bookmarks of an already opened DocxDocument. figures pairs each expenditure
 * kind's budget with its drawing and the fulfilment percentage. Goal rows come through
 * NAPLNPOLEUKAZOVATELCERPANIE with the drawing month. Each text section goes to fillSection with a
 * Removal kind chosen per bookmark.
 */
#include "word/drawingdocument.h"

#include "combined/budgetfigures.h"
#include "combined/budgetsums.h"
#include "combined/figuretext.h"
#include "combined/nodedrawing.h"

using pr::office::DocxDocument;
using pr::text::Money;

namespace pr::word {

namespace {

// The kinds of the four lines; the drawing of all kinds is asked with a blank.
const QStringList kKinds{QStringLiteral("B"), QStringLiteral("K"), QStringLiteral("F"), QString()};

// Each of the four kinds adds one cell to each of the three lists. A failed figure marks only its
// own cell, and the share needs both the budget and the drawing.
QList<QStringList> figures(const NodeCodes& node, int year, int month)
{
    QStringList budgets;
    QStringList drawings;
    QStringList shares;
    for (const QString& kind : kKinds) {
        Money budget;
        const std::optional<QString> budgetText =
            pr::combined::VRAT3ROKY(QString::number(year), node.kod1, node.kod2, node.kod3, kind, &budget);
        const std::optional<Money> drawing = pr::combined::VRATSUMCERPANIE(
            node.kod1, node.kod2, node.kod3, year, month, kind.isEmpty() ? QStringLiteral(" ") : kind);
        budgets << (budgetText ? budgetText->trimmed() : failedFigure());
        drawings << (drawing ? pr::combined::amountText(*drawing) : failedFigure());
        shares << (budgetText && drawing ? pr::combined::amountText(fulfilment(budget, *drawing)) : failedFigure());
    }
    // The lists are ordered budgets, drawings, shares, which the fill writes to hodnotarok1 to
    // hodnotarok3.
    return {budgets, drawings, shares};
}

} // namespace

Money fulfilment(Money budget, Money drawing)
{
    // A zero budget gives 0 instead of dividing by zero.
    if (budget.isZero())
        return {};
    // Percent in cents: drawing × 100 × 100 / budget, rounded half away from zero.
    const qint64 numerator = drawing.cents() * 10000;
    const qint64 denominator = budget.cents();
    // For a budget of 20000 cents and a drawing of 5000, 50000000 / 20000 gives 2500, that is
    // 25.00 %. For a budget of 300 and a drawing of 200, 2000000 / 300 gives 6666 remainder 200.
    // Since 400 ≥ 300, the result rounds to 6667, that is 66.67 %.
    qint64 q = numerator / denominator;
    const qint64 r = numerator % denominator;
    if (2 * std::abs(r) >= std::abs(denominator))
        q += ((numerator < 0) != (denominator < 0)) ? -1 : 1;
    return Money::fromCents(q);
}

QList<QStringList> NAPLNPOLEUKAZOVATELCERPANIE(pr::structure::C_PR_PROGRAM& model, const NodeCodes& node,
                                              const QString& goalId, int year, int month)
{
    const auto indicators =
        model.VRATUKAZOVATEL(node.kod1, node.kod2, node.kod3, goalId, year, QStringLiteral("ASC"));
    // A missing select or a status gives one row of four empty texts, so the goal still has a row
    // to show.
    if (!indicators || indicators->hasStatus())
        return {QStringList{QString(), QString(), QString(), QString()}};
    QList<QStringList> rows;
    for (indicators->goTop(); !indicators->eof(); indicators->skip()) {
        QString monitored;
        // Values are asked per indicator ID, and only the first row of the answer is used.
        const auto values = model.VRATUKAZOVATELCERPANIE(node.kod1, node.kod2, node.kod3,
                                                         indicators->text(u"ID"), year, QStringLiteral("ASC"), month);
        if (values && !values->hasStatus() && !values->eof()) {
            values->goTop();
            monitored = monitoredText(values->money(u"HODNOTA"), values->text(u"HODNOTA_TEXT"));
        }
        rows.append({trimBlanks(indicators->text(u"POPIS_TXT")),
                     planText(indicators->money(u"PLAN_HODNOTA"), indicators->text(u"PLAN_TEXT")), monitored,
                     QString()});
    }
    return rows;
}

DrawingDocument readDrawingDocument(pr::structure::C_PR_PROGRAM& model, const NodeCodes& node, int year, int month,
                                    bool standalone)
{
    // The figures and the structure table from one read of the node's lines and postings each.
    pr::combined::BudgetBatch budget;
    pr::combined::DrawingBatch drawing;
    DrawingDocument d;
    d.node = node;
    d.year = year;
    d.month = month;
    // Each comment getter below is passed the ordering "DESC".
    const QString desc = QStringLiteral("DESC");
    d.identification = readIdentification(model, node, year, standalone);
    d.figures = figures(node, year, month);
    // readGoals receives a callback for each goal's indicator rows, which is how the drawing month
    // reaches the indicator values.
    d.goals = readGoals(model, node, year, [&](const QString& goalId) {
        return NAPLNPOLEUKAZOVATELCERPANIE(model, node, goalId, year, month);
    });
    d.monitoringComment = readSection(model.VRATKOMENTAR_MONITOR(node.kod1, node.kod2, node.kod3, year, desc, month));
    d.comment = readSection(model.VRATKOMENTAR(node.kod1, node.kod2, node.kod3, year, desc));
    d.structure = structureOf(pr::combined::VRATROZPOCETTEXT(node.kod1, node.kod2, node.kod3, year, month,
                                                             pr::combined::SecondColumn::Drawing),
                              true);
    d.budgetComment = readSection(model.VRATKOMENTAR_ROZ(node.kod1, node.kod2, node.kod3, year, desc));
    d.fulfilmentComment = readSection(model.VRATKOMENTAR_PLNENIE(node.kod1, node.kod2, node.kod3, year, desc, month));
    return d;
}

void fillDrawingDocument(DocxDocument& doc, const DrawingDocument& d)
{
    const QString month = QString::number(d.month);
    fillIdentification(doc, d.identification);
    fillBookmark(doc, QStringLiteral("rok1"), QString::number(d.year));
    // The drawing month appears in the column headers of the figure table.
    fillBookmark(doc, QStringLiteral("rok2"), QStringLiteral("Skutočnosť k ") + month + QStringLiteral(". mesiacu"));
    fillBookmark(doc, QStringLiteral("rok3"), QStringLiteral("% plnenia"));
    // QList::value gives an empty list for a missing index, so fewer than three figure lines fill
    // empty lines rather than failing.
    for (int i = 0; i < 3; ++i)
        fillLines(doc, QStringLiteral("hodnotarok%1").arg(i + 1), d.figures.value(i));
    // The goal table's year and month headers are written by the callback passed to fillGoals.
    fillGoals(doc, d.goals, [&] {
        fillBookmark(doc, QStringLiteral("cielrok1"), QString::number(d.year));
        fillBookmark(doc, QStringLiteral("cielrok2"), QStringLiteral("Hodnotenie\r\n k ") + month + QStringLiteral(". mesiacu"));
    });
    fillSection(doc, QStringLiteral("komentar_Monitor"), d.monitoringComment, Removal::BlockWithCaption);
    fillSection(doc, QStringLiteral("komentar1"), d.comment, Removal::Block);
    fillBookmark(doc, QStringLiteral("SV_Rok"), QString::number(d.year));
    fillBookmark(doc, QStringLiteral("SV_Mesiac"), month);

    QList<QStringList> rows;
    Money budget;
    Money drawing;
    // The amounts are summed over every structure row so that an element can end in a total.
    for (const StructureRow& row : d.structure.rows) {
        rows.append({row.code, row.name, row.budget, row.drawing});
        budget += row.budgetAmount;
        drawing += row.drawingAmount;
    }
    // An element's kinds end in their total.
    if (d.node.level() == Level::Element && !rows.isEmpty())
        rows.append({d.structure.rows.last().code, QStringLiteral("Spolu"),
                     pr::combined::amountText(budget) + QStringLiteral(" Eur"),
                     pr::combined::amountText(drawing) + QStringLiteral(" Eur")});
    // With element rows of 100.00 and 50.00, the added "Spolu" row reuses the last row's code and
    // shows amountText of 150.00 followed by " Eur".
    fillStructure(doc, d.structure.state, rows);
    fillSection(doc, QStringLiteral("komentar_Roz"), d.budgetComment, Removal::Block);
    fillSection(doc, QStringLiteral("komentar_Plnenie"), d.fulfilmentComment, Removal::BlockWithCaption);
}

} // namespace pr::word
