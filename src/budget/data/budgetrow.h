#pragma once
// The budget page's row array: one row per budget line of the selected node
// (TYP 4, POCC = the line's ID), preceded by header rows that open each
// program, subprogram and element (TYP 1, 2, 3; POCC 0). The summary view
// keeps only header rows in it. Every page fill and summary fill rebuilds
// the one process-wide array; the grids, the limit marks, the drawing, the
// page commands and the reports read it between fills.
//
// A row carries the 24 fields of aBudgetRowStruct() in this order; the
// grids and the reports read them by name (case ignored) through
// budgetFieldIndex() and BudgetRow::value().

#include "platform/text/money.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <array>
#include <vector>

namespace pr::budget {

// One field description: name, type ('N' number, 'C' text), length,
// decimals (0 for every field, the amounts included).
struct BudgetFieldInfo {
    const char* name;
    char type;
    int length;
    int decimals;
};

enum BudgetField : int {
    F_POCC,
    F_PROGRAM,
    F_PROGRAMPopis,
    F_PODPROGRAM,
    F_PODPROGRAMPopis,
    F_PRVOK,
    F_PRVOKPopis,
    F_HS,
    F_HSPopis,
    F_EK,
    F_ANALYTIKA,
    F_EKPopis,
    F_FK,
    F_FKPOPIS,
    F_ZDROJ,
    F_RU,
    F_LIMIT,
    F_CERPANIE,
    F_REZERVA1,
    F_REZERVA2,
    F_TYP,
    F_PROGRAM1,
    F_PODPROGRAM1,
    F_PRVOK1,
    kBudgetFieldCount
};

// The 24 field descriptions, in row order.
const std::array<BudgetFieldInfo, kBudgetFieldCount>& aBudgetRowStruct();
// The field of that name without regard to case; -1 when unknown.
int budgetFieldIndex(QStringView name);

// Row kinds by TYP.
enum RowType : int { TYP_PROGRAM = 1, TYP_SUBPROGRAM = 2, TYP_ELEMENT = 3, TYP_ITEM = 4 };

struct BudgetRow {
    qint64 POCC = 0;            // the budget line's ID on item rows, 0 on header rows
    QString PROGRAM;            // trimmed codes of the node code's parts
    QString PROGRAMPopis;       // " " + program name
    QString PODPROGRAM;
    QString PODPROGRAMPopis;
    QString PRVOK;
    QString PRVOKPopis;
    QString HS;
    QString HSPopis;
    QString EK;                 // column POL
    QString ANALYTIKA;          // column UCET
    QString EKPopis;            // code-and-text form of the EK
    QString FK;                 // OD+SK+TR+PT cut or filled with blanks to 5
    QString FKPOPIS;            // the line's text; on header rows the over-limit mark
    QString ZDROJ;
    pr::text::Money RU;
    pr::text::Money LIMIT;
    pr::text::Money CERPANIE;
    QString REZERVA1;           // organisation (ORG), trimmed
    pr::text::Money REZERVA2;
    int TYP = TYP_ITEM;
    QString PROGRAM1;           // never emptied: the codes of the first line under a header
    QString PODPROGRAM1;
    QString PRVOK1;

    // Not part of the row layout: the drawing recorded on the line itself
    // (CERP_RS), which counts instead of the postings on an organisation line.
    pr::text::Money recordedDrawing;

    bool isItem() const { return TYP == TYP_ITEM; }
    bool isOrganisationLine() const { return !REZERVA1.isEmpty(); }

    // A field by its index: POCC and TYP as whole numbers, the amounts as
    // plain decimal texts ("1234.50"), the rest as texts. Invalid for an
    // index out of range.
    QVariant value(int field) const;
};

using BudgetRows = std::vector<BudgetRow>;

// The page's row array.
BudgetRows& aBudgetRows();

} // namespace pr::budget
