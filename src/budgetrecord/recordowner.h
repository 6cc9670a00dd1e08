#pragma once
// What the budget record dialog reads from the budget page that opens it:
// the operation, three-year mode, the page's current selection (for the
// bulk change), the year's code lists and their look-ups. The dialog
// writes nothing into its owner; it answers through its own fields.

#include "budget/data/codelists.h"
#include "structure/budgetcondition.h"

#include <QList>
#include <QString>

namespace pr::budgetrecord {

// One entry of a code list: the code and its text, as the page holds them.
using CodeEntry = pr::budget::CodeEntry;

class RecordOwner {
public:
    virtual ~RecordOwner() = default;

    // "NOVY", "ZMENA", "VYMAZ" or "POHLAD", read afresh at every use.
    virtual QString E_DRUHOPERACIE() const = 0;
    // The page's "Tri roky" box is ticked.
    virtual bool CHKTRIROKY() const = 0;
    // A search narrows the page's list.
    virtual bool hasSearch() const = 0;
    // The lines the page lists now: year, node, the user's nodes, the
    // page's filters and its search, without ORDER BY.
    virtual pr::core::SqlCondition listCondition() const = 0;

    // The year's code lists: cost centres {HS, NAZSTR}, economic
    // classifications {POL, TEXTS}, functional classifications {FK, TEXTS}
    // and sources {KOD, NAZOV}.
    virtual QList<CodeEntry> ACISSTREDISK() const = 0;
    virtual QList<CodeEntry> ACISEK() const = 0;
    virtual QList<CodeEntry> ACISFK() const = 0;
    virtual QList<CodeEntry> ACISZDROJ() const = 0;

    // The look-ups; each gives the empty text when nothing matches.
    // Program: " " + its description.
    virtual QString NAPLNCISPROGRAM(int program) const = 0;
    virtual QString NAPLNCISPODPROGRAM(int program, int subprogram) const = 0;
    virtual QString NAPLNCISPRVOK(int program, int subprogram, int element) const = 0;
    // A code to its text ("code text" form for EK and FK) and back.
    virtual QString NAPLNCISSTREDISK(const QString& code) const = 0;
    virtual QString costCentreOfName(const QString& name) const = 0;
    virtual QString NAPLNCISEK(const QString& code) const = 0;
    virtual QString ekOfText(const QString& text) const = 0;
    virtual QString NAPLNCISFK(const QString& code) const = 0;
    virtual QString fkOfText(const QString& text) const = 0;
    virtual QString NAPLNCISZDROJ(const QString& code) const = 0;
    virtual QString sourceOfName(const QString& name) const = 0;
};

} // namespace pr::budgetrecord
