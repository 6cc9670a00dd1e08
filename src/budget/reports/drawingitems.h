#pragma once
// The drawing items report ("Položky RO"): the accounting postings behind
// the drawing of the selected grid row up to the drawing cut-off date, read
// by the template through a condition, or for one customer first copied with
// their variable symbols into the scratch table of a DBF template.

#include "platform/dbf/dbftable.h"
#include "structure/budgetcondition.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace pr::budget {

// The row of the page's row array the report starts from.
struct DrawingItemsRow {
    int typ = 4;            // 1 program, 2 subprogram, 3 element header, 4 budget item
    qint64 pocc = 0;        // the budget line's ID on an item row
    QString program1;       // node codes as trimmed texts
    QString podprogram1;
    QString prvok1;
};

// The posting condition for the row; nullopt after a box told why there is
// none (the budget line is gone, or its read failed).
std::optional<pr::core::SqlCondition> drawingItemsCondition(const DrawingItemsRow& row, const QDate& cutOff,
                                                            QWidget* owner);

// The 13 fields of the DBF variant's scratch table.
QList<pr::dbf::FieldDef> drawingItemFields();

// NAPLNDBFPOLOZKYRO: the postings that satisfy the condition, with their
// variable symbols, into the scratch table at `path`. Returns nullopt after
// a failed query, false when the table cannot be written.
std::optional<bool> NAPLNDBFPOLOZKYRO(const pr::core::SqlCondition& condition, const QString& path, QWidget* owner);

// The template of the report: <base>\pr\VzoryZostav\rozpocet_ro.rpt, for a
// customer whose organisation name holds "kvintor" its DBF variant with
// "_RO_DBF" in place of "_RO" in the file name.
QString drawingItemsTemplate(const QString& startAdresar, bool dbfVariant);
bool usesDbfVariant(const QString& organisation);

// The whole command for one row (BTNCERPANIE after its row check).
void showDrawingItems(const DrawingItemsRow& row, const QDate& cutOff, QWidget* owner);

} // namespace pr::budget
