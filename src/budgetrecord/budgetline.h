#pragma once
// One budget line as the record dialog holds it, and the values the budget
// table stores for it: the node code, the sort key TRIED, the stored forms
// of empty classifications and the expenditure kind. No boxes, no
// database; only budgetTable() reads the settings.

#include "platform/text/money.h"
#include "structure/nodecodes.h"

#include <QDate>
#include <QString>
#include <QStringView>

namespace pr::budgetrecord {

// The operations of the record dialog, as the budget page names them.
namespace mode {
inline const QString kNew = QStringLiteral("NOVY");
inline const QString kChange = QStringLiteral("ZMENA");
inline const QString kDelete = QStringLiteral("VYMAZ");
inline const QString kView = QStringLiteral("POHLAD");
} // namespace mode

// The regular budget (read only here) and the concept budget.
inline const QString kRegularBudget = QStringLiteral("ROZP2004");
inline const QString kConceptBudget = QStringLiteral("ROZP3R");
bool isRegularBudget(const QString& table);
// The working year's budget table (DEF_ROZP2004) as one of the two names,
// never another text from the settings.
QString budgetTable();

// The entries of the expenditure-kind list.
inline const QString kDruhBezne = QStringLiteral("B Bežné výdavky");
inline const QString kDruhKapitalove = QStringLiteral("K Kapitálové výdavky");
inline const QString kDruhFinancne = QStringLiteral("F Finančné výdavky");

// The kind entry for the first character of an EK code: "6" current, "7"
// capital, empty none, anything else financial.
QString RETURNSLE_DRUH(QStringView ekFirst);
// The kind entry for a stored kind letter: "B", "K", empty none, anything
// else financial.
QString druhOfLetter(QStringView letter);

// A node code as the dialog's code fields hold it: the number without
// blanks, empty for 0; and back (blanks and an empty text read as 0).
QString codeText(int value);
int codeNumber(QStringView text);

// The numbers of a seven-character code: characters 1-3, 4-5 and 6-7, blanks
// ignored (a node code's blanks and a limit row code's zeros alike).
pr::structure::NodeKey nodeOfCode(QStringView code);
// "5.1.0": a node named in a message.
QString nodeText(const pr::structure::NodeKey& node);

// Widths of the budget table's text columns the line writes.
namespace width {
inline constexpr int UCET = 6;
inline constexpr int OD = 2;
inline constexpr int SK = 1;
inline constexpr int TR = 1;
inline constexpr int PT = 1;
inline constexpr int POL = 6;
inline constexpr int HS = 4;
inline constexpr int POPIS = 40;
inline constexpr int ZDROJ = 4;
} // namespace width

struct BudgetLine {
    // Node codes as texts ("7", "" for none).
    QString program;
    QString podprogram;
    QString prvok;
    // Classifications and text as entered (codes trimmed).
    QString hs;
    QString ek;
    QString ana;
    QString druh; // the kind entry ("B Bežné výdavky") or empty
    QString org;
    QString od;
    QString sk;
    QString tr;
    QString pt;
    QString zdroj;
    QString popis;
    QDate datUcin;
    // Amounts of the first, second and third working year, and the drawing
    // of an organisation line.
    pr::text::Money ru;
    pr::text::Money ru2;
    pr::text::Money ru3;
    pr::text::Money cerpanie;

    pr::structure::NodeKey node() const;

    // KODEU: the program right-justified in 3, subprogram and element in 2,
    // an empty part as blanks.
    QString KODEU() const;
    // The 32-character key OD SK TR PT EK ANA ZDROJ KODEU HS, each padded
    // to its width, then three blanks and the organisation code. OD counts
    // in the form the table stores.
    QString TRIED() const;

    // What the table stores: OD padded with a leading "0", and "00", "0",
    // "0", "0" for all four parts when OD is empty; "000000" for no EK,
    // "0000" for no source.
    QString storedOd() const;
    QString storedSk() const;
    QString storedTr() const;
    QString storedPt() const;
    QString storedPol() const;
    QString storedZdroj() const;
    // The kind letter an insert writes: the first of the kind entry.
    QString insertedDruh() const;
    // The kind letter a change writes: empty for no EK ("" or "000000"),
    // else the kind entry's letter, or the one derived from the EK.
    QString updatedDruh() const;

    // The amount of working year 0, 1 or 2.
    pr::text::Money amountOfYear(int index) const;
};

} // namespace pr::budgetrecord
