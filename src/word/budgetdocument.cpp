/*
 * Builds a node's budget document in two steps. readBudgetDocument first gathers every value:
 * identification, four figure lines for each of three years, goals with their indicator rows, both
 * comments and the expenditure structure. fillBudgetDocument then writes that finished value into
 * the template through the shared fill helpers. NAPLNPOLEUKAZOVATEL is the per-goal callback that
 * readGoals calls during the read, and structureOf's state decides whether fillStructure types
 * rows, removes the block or leaves it.
 */
#include "word/budgetdocument.h"

#include "combined/budgetfigures.h"
#include "combined/budgetsums.h"

using pr::office::DocxDocument;

namespace pr::word {

namespace {

// The order of the four lines in every figure cell; the empty last kind is passed to VRAT3ROKY as
// it stands.
const QStringList kKinds{QStringLiteral("B"), QStringLiteral("K"), QStringLiteral("F"), QString()};

// One line per kind for the given year; a kind whose figure cannot be read gets the failedFigure
// text, so each year yields exactly four lines.
QStringList yearFigures(int year, const NodeCodes& node)
{
    QStringList lines;
    for (const QString& kind : kKinds) {
        const std::optional<QString> text =
            pr::combined::VRAT3ROKY(QString::number(year), node.kod1, node.kod2, node.kod3, kind);
        lines << (text ? text->trimmed() : failedFigure());
    }
    return lines;
}

} // namespace

QList<QStringList> NAPLNPOLEUKAZOVATEL(pr::structure::C_PR_PROGRAM& model, const NodeCodes& node,
                                       const QString& goalId, int year, bool threeYears)
{
    // Reads the goal's indicators for year y in ascending order; used for the working year and, in
    // three-year work, for the two years after it.
    const auto read = [&](int y) {
        return model.VRATUKAZOVATEL(node.kod1, node.kod2, node.kod3, goalId, y, QStringLiteral("ASC"));
    };
    const auto indicators = read(year);
    // No result at all gives one row of four empty texts, while a result carrying a status gives
    // no rows.
    if (!indicators)
        return {QStringList{QString(), QString(), QString(), QString()}};
    if (indicators->hasStatus())
        return {};
    QList<QStringList> rows;
    for (indicators->goTop(); !indicators->eof(); indicators->skip())
        rows.append({trimBlanks(indicators->text(u"POPIS_TXT")),
                     planText(indicators->money(u"PLAN_HODNOTA"), indicators->text(u"PLAN_TEXT")), QString(),
                     QString()});
    if (!threeYears)
        return rows;
    // Later years fill cell 1 + later by position, so later 1 writes cell 2 and later 2 writes
    // cell 3. With three rows this year and two next year, the third row's cell 2 stays empty, and
    // extra later rows are dropped. A later year that fails is skipped and leaves its cells empty.
    for (int later = 1; later <= 2; ++later) {
        const auto next = read(year + later);
        if (!next || next->hasStatus())
            continue;
        int k = 0;
        for (next->goTop(); !next->eof() && k < rows.size(); next->skip(), ++k)
            rows[k][1 + later] = planText(next->money(u"PLAN_HODNOTA"), next->text(u"PLAN_TEXT"));
    }
    return rows;
}

StructureTable structureOf(const pr::combined::BudgetTable& table, bool withDrawing)
{
    StructureTable out;
    // Failure takes precedence over emptiness: a failed table is Failed even without rows, and
    // only a read table with no rows is None.
    out.state = table.status == pr::combined::BudgetTable::Status::Failed ? StructureTable::State::Failed
                : table.rows.isEmpty()                                     ? StructureTable::State::None
                                                                           : StructureTable::State::Rows;
    for (const pr::combined::BudgetRow& row : table.rows)
        out.rows.append({row.code, row.description, row.budgetText.trimmed(),
                         withDrawing ? row.secondText.trimmed() : QString(), row.budget,
                         withDrawing ? row.second : pr::text::Money()});
    return out;
}

void fillStructure(DocxDocument& doc, StructureTable::State state, const QList<QStringList>& rows)
{
    switch (state) {
    // The first row is typed at the bookmark, and each later row first inserts a new row and lands
    // in its first cell; cells after the first are reached by moving right.
    case StructureTable::State::Rows:
        doc.goTo(QStringLiteral("StrukturaVydavkov"));
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (r > 0)
                doc.insertRowAtFirstCell();
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                if (c > 0)
                    doc.moveRight();
                doc.typeText(rows[r][c]);
            }
        }
        break;
    case StructureTable::State::None:
        doc.removeBlock(QStringLiteral("StrukturaVydavkov"), true);
        break;
    // Nothing is typed or removed, so the template's empty table stays.
    case StructureTable::State::Failed:
        break;
    }
}

BudgetDocument readBudgetDocument(pr::structure::C_PR_PROGRAM& model, const NodeCodes& node, int year,
                                  bool standalone, bool threeYears)
{
    // The twelve figures and the structure table from one read of the node's lines a year.
    pr::combined::BudgetBatch batch;
    BudgetDocument d;
    d.node = node;
    d.year = year;
    d.identification = readIdentification(model, node, year, standalone);
    // Years year, year + 1 and year + 2, so figures holds three lists of four lines in year order.
    for (int y = year; y <= year + 2; ++y)
        d.figures << yearFigures(y, node);
    d.goals = readGoals(model, node, year, [&](const QString& goalId) {
        return NAPLNPOLEUKAZOVATEL(model, node, goalId, year, threeYears);
    });
    d.comment = readSection(model.VRATKOMENTAR(node.kod1, node.kod2, node.kod3, year, QString()));
    // The budget document has no drawing column, so its structure rows carry only the budget text
    // and amount.
    d.structure = structureOf(pr::combined::VRATROZPOCETTEXT(node.kod1, node.kod2, node.kod3, year, 0,
                                                             pr::combined::SecondColumn::Crowns),
                              false);
    d.budgetComment = readSection(model.VRATKOMENTAR_ROZ(node.kod1, node.kod2, node.kod3, year, QStringLiteral("DESC")));
    return d;
}

void fillBudgetDocument(DocxDocument& doc, const BudgetDocument& d)
{
    fillIdentification(doc, d.identification);
    // Bookmarks rok1..rok3 get the three years; with year 2024 they read 2024, 2025 and 2026.
    for (int i = 0; i < 3; ++i)
        fillBookmark(doc, QStringLiteral("rok%1").arg(i + 1), QString::number(d.year + i));
    for (int i = 0; i < 3; ++i)
        fillLines(doc, QStringLiteral("hodnotarok%1").arg(i + 1), d.figures.value(i));
    // The goal column captions cielrok1..3 are written only when fillGoals actually fills the
    // table.
    fillGoals(doc, d.goals, [&] {
        for (int i = 0; i < 3; ++i)
            fillBookmark(doc, QStringLiteral("cielrok%1").arg(i + 1), QString::number(d.year + i));
    });
    fillSection(doc, QStringLiteral("komentar1"), d.comment, Removal::Block);

    // Three cells a row; an older template's empty fourth cell stays empty.
    QList<QStringList> rows;
    for (const StructureRow& row : d.structure.rows)
        rows.append({row.code, row.name, row.budget});
    fillStructure(doc, d.structure.state, rows);
    fillSection(doc, QStringLiteral("komentar_Roz"), d.budgetComment, Removal::Block);
}

} // namespace pr::word
