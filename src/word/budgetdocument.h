#pragma once
// The budget document of a node: its identification, responsible persons,
// budget of the working year and the two after it by expenditure kind, goals
// with the indicators' planned values for three years, comment, structure
// of expenditure and budget comment. Read first, then filled into the
// template, so a document is never half made from a half read.

#include "combined/budgetfigures.h"
#include "platform/office/docxdocument.h"
#include "structure/c_pr_program.h"
#include "word/documentcontent.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pr::word {

struct StructureRow {
    QString code;
    QString name;
    QString budget;       // amount text with " Eur"
    QString drawing;      // drawing document only
    pr::text::Money budgetAmount;
    pr::text::Money drawingAmount;
};
struct StructureTable {
    enum class State { Rows, None, Failed };
    State state = State::None;
    QList<StructureRow> rows;
};

// The structure of a node's expenditure from its budget table; the drawing
// column only `withDrawing`.
StructureTable structureOf(const pr::combined::BudgetTable& table, bool withDrawing);

// Fills the structure table from `StrukturaVydavkov`, one table row a list
// of cell texts: each row starts in the first cell of a row of its own, so
// the texts never run into the next row whatever cells the template's rows
// have. Without rows the table goes with its caption; after a failed read
// (told already) the empty table stays.
void fillStructure(pr::office::DocxDocument& doc, StructureTable::State state, const QList<QStringList>& rows);

struct BudgetDocument {
    NodeCodes node;
    int year = 0;
    Identification identification;
    QList<QStringList> figures;   // hodnotarok1..3: four lines each
    Goals goals;
    TextSection comment;
    StructureTable structure;
    TextSection budgetComment;
};

// The indicator rows of one goal: text and the planned value of the year
// and, in three-year work, of the two years after (matched by position).
// One row of empty texts for a goal without indicators; none when the
// year's indicators could not be read.
QList<QStringList> NAPLNPOLEUKAZOVATEL(pr::structure::C_PR_PROGRAM& model, const NodeCodes& node,
                                       const QString& goalId, int year, bool threeYears);

BudgetDocument readBudgetDocument(pr::structure::C_PR_PROGRAM& model, const NodeCodes& node, int year,
                                  bool standalone, bool threeYears);
void fillBudgetDocument(pr::office::DocxDocument& doc, const BudgetDocument& content);

} // namespace pr::word
