#pragma once
// Budget figures of a node for the texts the system composes about it: the
// combined text of the "Komplet" page and the budget and drawing documents.
// Every figure reads the working year's budget lines through the budget
// list condition (lines without an owner, the version the budget date
// chooses without superseded versions, the node selected in the tree and
// the nodes the user may see, the organisation filters), so it sees the
// lines the budget page shows. Failures are shown once where they happen;
// a figure that could not be had is never handed back as an amount.

#include "platform/text/money.h"

#include <QList>
#include <QString>

#include <optional>

namespace pr::combined {

// One row of a node's budget table.
struct BudgetRow {
    QString code;         // "5", "5.1", "5.1.2": the row's node, numbers without padding
    QString description;  // the node's name (trimmed), or the kind's name in the kind form
    QString budgetText;   // the budget as amountText + " Eur"
    QString secondText;   // crowns: crownText + " Sk"; drawing: amountText + " Eur"
    pr::text::Money budget;      // the budget as a number; 0 in the node row
    pr::text::Money second;      // whole crowns or the drawing as a number; 0 in the node row
    pr::text::Money secondShown; // what secondText shows, also in the node row
};

struct BudgetTable {
    enum class Status {
        Ok,      // rows were produced
        NoLines, // the node has no budget line: no rows
        Failed,  // a read failed and was shown: no rows
    };
    Status status = Status::NoLines;
    QList<BudgetRow> rows;

    bool ok() const { return status == Status::Ok; }
};

// What the second column holds.
enum class SecondColumn {
    Drawing, // the drawing up to the end of the month
    Crowns,  // the budget in whole crowns
};

// The budget table of a node of the working year:
// - program form (subprogram 0): the program's row first, then a row per
//   subprogram with budget lines, "p.0" for the lines booked on the program
//   itself (bearing the program's name), in subprogram order;
// - subprogram form (a subprogram with elements in the structure): the
//   subprogram's row first, then a row per element, "p.s.0" for the lines
//   booked on the subprogram itself (bearing its name), in element order;
// - kind form (an element, or a subprogram without elements): one row per
//   expenditure kind in the order "Bežné výdavky", "Kapitálové výdavky",
//   "Finančné výdavky", coded "p.s" or "p.s.e".
// The first row of the program and subprogram forms carries the node's
// total budget and, in the drawing variant, the drawing of the whole node.
// `month` is the drawing month (0: up to today); `year` names the postings
// table of the drawing.
BudgetTable VRATROZPOCETTEXT(int kod1, int kod2, int kod3, int year, int month, SecondColumn second);

// The node's budget in `year` (four digits) for the kind "B", "K" or "F",
// or for all kinds with an empty (or blank) kind, from the budget table
// that the year's parameter PR_ROZP_MENO_<year> names ("RIADNY" the
// regular budget, "KONCEPT" the concept, any other name that table). A year
// without that parameter has no budget: zero. Any other kind is reported
// ("Druh:" / "Neznámy druh") as a failure. nullopt after a failure, which
// has been shown.
std::optional<pr::text::Money> budgetOfYear(const QString& year, int kod1, int kod2, int kod3, const QString& kind);

// The same as the sixteen-character amount text (amountText); nullopt after
// a failure. `amount`, when given, receives the amount.
std::optional<QString> VRAT3ROKY(const QString& year, int kod1, int kod2, int kod3, const QString& kind,
                                 pr::text::Money* amount = nullptr);

// The name of an expenditure kind ("B" → "Bežné výdavky", …); empty for
// any other text.
QString kindName(const QString& kind);

} // namespace pr::combined
