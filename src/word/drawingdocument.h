#pragma once
// The drawing document of a node: its identification and responsible
// persons, the budget by expenditure kind beside the drawing up to the end
// of the drawing month and the percentage of fulfilment, goals with each
// indicator's plan and the value monitored in that month, the monitoring
// comment, comment, budget structure with the drawing of each part, budget
// comment and the comment on fulfilment.

#include "platform/office/docxdocument.h"
#include "structure/c_pr_program.h"
#include "word/budgetdocument.h"
#include "word/documentcontent.h"

#include <optional>

namespace pr::word {

struct DrawingDocument {
    NodeCodes node;
    int year = 0;
    int month = 0;
    Identification identification;
    QList<QStringList> figures;   // budget, drawing, percentage: four lines each
    Goals goals;
    TextSection monitoringComment;
    TextSection comment;
    StructureTable structure;
    TextSection budgetComment;
    TextSection fulfilmentComment;
};

// The indicator rows of one goal: text, plan, the first value monitored in
// `month` and an empty fourth text; one row of empty texts when there are none.
QList<QStringList> NAPLNPOLEUKAZOVATELCERPANIE(pr::structure::C_PR_PROGRAM& model, const NodeCodes& node,
                                              const QString& goalId, int year, int month);

// drawing ÷ (budget ÷ 100), 0 for a budget of 0.
pr::text::Money fulfilment(pr::text::Money budget, pr::text::Money drawing);

DrawingDocument readDrawingDocument(pr::structure::C_PR_PROGRAM& model, const NodeCodes& node, int year, int month,
                                    bool standalone);
void fillDrawingDocument(pr::office::DocxDocument& doc, const DrawingDocument& content);

} // namespace pr::word
