#pragma once
// Catalogue of the tables the application works with, as TableDef values.
//
// Two groups:
//  - the tables the structure upgrade creates when they are missing (the
//    same layouts on the server and in the embedded database);
//  - the base tables every customer database already has, because the
//    accounting system or an older version of this application made them.
//    Here they are only created for an embedded database. Their column
//    order matters: many inserts are positional.

#include "platform/sql/tabledef.h"

#include <QList>
#include <QStringView>

namespace pr::core {

// Tables the structure upgrade creates when missing, in creation order,
// with their indexes: PR_KOMENTAR_ROZ, PR_MONITOR, PR_KOMENTAR_MONITOR,
// PR_KOMENTAR_PLNENIE, PREC_PROGRAM and the thirteen archive tables.
const QList<pr::sql::TableDef>& upgradeTables();

// One of upgradeTables() by name, compared without regard to case
// ("PR_Komentar_Roz" finds PR_KOMENTAR_ROZ); nullptr when not one of them.
const pr::sql::TableDef* upgradeTable(QStringView name);

// The index of the embedded database's postings tables trans_ro<yyyy> that
// holds every column the drawing sums read (the line key with the node code
// first, date, status, FKU mark and amount), so that they are summed from
// the index alone, a program's postings from one range of it.
pr::sql::IndexDef postingDrawingIndex();

// Base tables: protokol<calendarYear>, and trans_ro<yyyy> / trans_dc<yyyy>
// for each posting year. PR_ADRESY and PR_PRISTUP come without their
// access-kind column par1, which the structure upgrade adds.
QList<pr::sql::TableDef> baseTables(int calendarYear, const QList<int>& postingYears);

} // namespace pr::core
