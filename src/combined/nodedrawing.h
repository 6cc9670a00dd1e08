#pragma once
// The drawing of a node up to the end of a month: the postings of the
// accounting system booked on the node plus the drawing recorded on the
// node's organisation lines of the regular budget.

#include "combined/outermostbatch.h"
#include "platform/text/money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace pr::combined {

// Which postings and lines of the node count.
enum class DrawingScope {
    Subtree,  // the node and every node below it (a zero subprogram or element means all)
    OwnLines, // only those booked on the node's own code
};

// The last day whose postings and organisation lines count: the last day
// of `month` of `year` (the budget page's cut-off), or today with month 0.
// nullopt for a month outside 0..12.
std::optional<QDate> drawingCutOff(int year, int month, const QDate& today = QDate::currentDate());

// The node's drawing for the year's postings table trans_ro<year> up to the
// end of `month` (0: up to today), of one expenditure kind ("B", "K", "F"
// by the first digit 6, 7, 8 of the economic classification) or of all
// (any other kind). Postings count with status N, V or U, an economic
// classification from 6 up and no FKU mark; for a user who is not an
// administrator only the nodes they may see. Organisation lines count
// under the budget list condition. A year without a postings table has no
// drawing (0, nothing read). nullopt after a failure, which has been shown:
// a month outside 0..12 ("VratSumCerpanie Mesiac:") or a refused read.
std::optional<pr::text::Money> VRATSUMCERPANIE(int kod1, int kod2, int kod3, int year, int month = 0,
                                               const QString& kind = QString(),
                                               DrawingScope scope = DrawingScope::Subtree);

// While one lives, VRATSUMCERPANIE takes the drawing of every node from one
// read of the postings and one of the organisation lines, each summed by node
// code and expenditure kind, instead of two reads a call; the figures are the
// same. The reads cover the node selected when the batch opened, as deep as
// that node (its program, its subprogram or itself), so a command about one
// node reads that node's postings; the selection may change between calls
// within it (a branch of documents selects each node in turn); a node outside
// the selected node is read on its own. The other settings the
// condition of the budget lines depends on are part of what a read is kept
// for. A read that failed is told once and fails every later call that needs
// it.
class DrawingBatch {
public:
    DrawingBatch();
    ~DrawingBatch();

    struct Sums;

private:
    OutermostBatch<Sums> scope_;
};

} // namespace pr::combined
