#pragma once
// The search condition of the budget list: what the search dialog
// (W_HLADAJ) was given, field by field, and the SQL it adds to the list
// condition with every value bound. The budget list query and the record
// dialog's bulk change read the same criteria.
//
// Matching: the node numbers and the amount compare as whole numbers; the
// classification fields, source and organisation compare as texts (as the
// database compares them: case and trailing blanks ignored); the text
// matches when the line's text contains the typed text, every character
// of it taken literally (%, _ and [ are no patterns).

#include "structure/budgetcondition.h"

#include <QList>
#include <QString>

namespace pr::sql { class Dialect; }

namespace pr::budget {

struct SearchCriterion {
    enum class Field {
        Program,      // SLE_PROGRAM: number of the node code's characters 1-3
        Subprogram,   // SLE_PODPROGRAM: characters 4-5
        Element,      // SLE_PRVOK: characters 6-7
        CostCentre,   // SLE_HS: HS
        Ek,           // SLE_EK: POL
        Analytics,    // SLE_ANA: UCET
        Od,           // SLE_OD
        Sk,           // SLE_SK
        Tr,           // SLE_TR
        Pt,           // SLE_PT
        Text,         // SLE_POPIS: POPIS contains the text
        Source,       // SLE_ZDROJ: ZDROJ
        Amount,       // SLE_FK_RU: RU in whole euros
        Organisation, // SLE_ORG: ORG
    };
    Field field;
    QVariant value;   // a whole number (qint64) for the numeric fields, else the text as typed

    bool operator==(const SearchCriterion&) const = default;
};

class SearchCriteria {
public:
    bool isEmpty() const { return items_.isEmpty(); }
    void clear() { items_.clear(); }
    const QList<SearchCriterion>& items() const { return items_; }

    // Appends a criterion. A numeric field takes the trimmed text as a
    // whole number and a text field the text as typed; a text that is
    // empty or only blanks, or a number that is not one, adds nothing.
    // False when nothing was added.
    bool add(SearchCriterion::Field field, const QString& typed);

    // " and <column> <op> ?" fragments in the order the criteria were added.
    pr::core::SqlCondition condition(const pr::sql::Dialect& dialect) const;

    bool operator==(const SearchCriteria&) const = default;

private:
    QList<SearchCriterion> items_;
};

} // namespace pr::budget
