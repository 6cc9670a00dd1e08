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
    // The lines the page lists now: the working year's lines without
    // owner of the node and the user's nodes, under the page's filters and
    // its search, without ORDER BY.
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

// The look-ups and lists of a record owner answered from the year's code
// lists; the page's own fields are left to the owner that holds them.
class CodeListsOwner : public RecordOwner {
public:
    explicit CodeListsOwner(const pr::budget::CodeLists& lists) : lists_(lists) {}

    QList<CodeEntry> ACISSTREDISK() const override { return lists_.ACISSTREDISK(); }
    QList<CodeEntry> ACISEK() const override { return lists_.ACISEK(); }
    QList<CodeEntry> ACISFK() const override { return lists_.ACISFK(); }
    QList<CodeEntry> ACISZDROJ() const override { return lists_.ACISZDROJ(); }
    QString NAPLNCISPROGRAM(int program) const override { return lists_.programName(program); }
    QString NAPLNCISPODPROGRAM(int program, int subprogram) const override
    {
        return lists_.subprogramName(program, subprogram);
    }
    QString NAPLNCISPRVOK(int program, int subprogram, int element) const override
    {
        return lists_.elementName(program, subprogram, element);
    }
    QString NAPLNCISSTREDISK(const QString& code) const override { return lists_.costCentreByCode(code); }
    QString costCentreOfName(const QString& name) const override { return lists_.costCentreByName(name); }
    QString NAPLNCISEK(const QString& code) const override { return lists_.ekByCode(code); }
    QString ekOfText(const QString& text) const override { return lists_.ekByText(text); }
    QString NAPLNCISFK(const QString& code) const override { return lists_.fkByCode(code); }
    QString fkOfText(const QString& text) const override { return lists_.fkByText(text); }
    QString NAPLNCISZDROJ(const QString& code) const override { return lists_.sourceByCode(code); }
    QString sourceOfName(const QString& name) const override { return lists_.sourceByName(name); }

private:
    const pr::budget::CodeLists& lists_;
};

} // namespace pr::budgetrecord
