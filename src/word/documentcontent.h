#pragma once
// What the budget and the drawing document share: the identification of
// the node and its ancestors, the responsible persons, text sections that
// go when they have no rows, the table of goals and indicators, and the
// lines of a figure cell.

#include "platform/office/docxdocument.h"
#include "structure/c_pr_program.h"
#include "word/documentnames.h"
#include "word/documenttexts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace pr::word {

// What goes when a section has no rows: the table row (or paragraph) of its
// bookmark, its whole block, or the block with its caption.
enum class Removal { Row, Block, BlockWithCaption };

// Goes to the bookmark and types the section's text, or removes the section.
void fillSection(pr::office::DocxDocument& doc, const QString& bookmark, const TextSection& section, Removal removal);
// One bookmark, one value.
void fillBookmark(pr::office::DocxDocument& doc, const QString& bookmark, const QString& value);
// The lines of one cell, a CR LF between them.
void fillLines(pr::office::DocxDocument& doc, const QString& bookmark, const QStringList& lines);

// The number, name and intent of one level ("program", "podprogram", "prvok").
struct IdentBlock {
    QString prefix;
    QString number;
    QString name;
    TextSection intent;
};
struct Identification {
    QList<IdentBlock> blocks;
    QString responsibleBookmark;
    TextSection responsible;
};
// A stand-alone document names the node's ancestors too; a joined one only
// the node's own level. The responsible persons are the node's own.
Identification readIdentification(pr::structure::C_PR_PROGRAM& model, const NodeCodes& node, int year,
                                  bool standalone);
void fillIdentification(pr::office::DocxDocument& doc, const Identification& identification);

// The goals of the node with their indicator rows (four texts each).
struct GoalEntry {
    QString text;
    QList<QStringList> indicators;
};
struct Goals {
    bool keep = false;   // goals came, or the read failed (shown): the table stays
    QList<GoalEntry> goals;
};
using IndicatorRows = std::function<QList<QStringList>(const QString& goalId)>;
Goals readGoals(pr::structure::C_PR_PROGRAM& model, const NodeCodes& node, int year, const IndicatorRows& rows);
// Fills the goals table from `ciel1` (after `header` filled the column
// captions), or removes it with its caption when the node has no goals.
void fillGoals(pr::office::DocxDocument& doc, const Goals& goals, const std::function<void()>& header);

// What a figure line reads when its figure could not be had (the failure
// has been shown): never a number.
QString failedFigure();

} // namespace pr::word
