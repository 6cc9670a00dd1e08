#pragma once
// The two column sets of the budget page's grid over the row array: the
// detailed budget list (header rows bold on the header colour, the
// classification columns in the classification order) and the leaner,
// unstyled summary with the limit and its difference. Each definition
// binds the grid afresh; cell values are computed from the current rows
// whenever a cell is drawn.

#include "budget/data/budgetrow.h"
#include "platform/text/money.h"

#include <QString>

#include <optional>

namespace pr::grid { class Grid; }

namespace pr::budget {

// What decides the column set, as it stands when a load ends.
struct BudgetGridSettings {
    bool programColumn = true;      // DEF_KOD2 = 0
    bool subprogramColumn = true;   // DEF_KOD3 = 0
    bool elementColumn = false;     // lElementLines: a loaded line belongs to an element
    QString order = QString();      // DEF_TRIEDENIE: "HS", "FK" or "EK"
    bool crowns = false;            // CHKEURO
    bool drawing = false;           // CHKCERPANIE
    bool organisation = true;       // CHKBEZORG not set
    bool limits = false;            // E_KONTROLALIMITU (summary)
    bool roundCrowns = false;       // DEF_ZAOKR_EUR (summary)
};

// The settings' part that comes from the selected node and the program's
// settings; the page adds its check boxes and flags.
BudgetGridSettings gridSettingsFromUserInfo();

// The detailed list over `rows`; stands on the row whose POCC is `lineId`
// (the first row when none has it), or, without an id, on the first row.
void ZADEFINUJBBROWSER(pr::grid::Grid& grid, const BudgetRows& rows, const BudgetGridSettings& settings,
                       std::optional<qint64> lineId = std::nullopt);

// The summary over `rows`.
void ZADEFINUJBBROWSERSUMAR(pr::grid::Grid& grid, const BudgetRows& rows, const BudgetGridSettings& settings);

// Crowns of the budget list: euros x 30.126 rounded to whole crowns.
pr::text::Money VRATDUALSK(pr::text::Money euros);
// Crowns of the summary: rounded to whole crowns when `round`, else to the cent.
pr::text::Money VRATEURO(pr::text::Money euros, bool round);

// The functional classification spaced into its four parts ("01 1 1 0").
QString splitFk(const QString& fk);

} // namespace pr::budget
