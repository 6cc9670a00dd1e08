#pragma once
// Names of nodes of the working year for the budget tables of the texts,
// and the second connection on which a branch's node list is read while
// each node's work runs on the shared connection.

#include "platform/sql/connection.h"
#include "platform/sql/sqlerror.h"
#include "structure/nodecodes.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace pr::combined {

// POPIS of the program, subprogram or element of the working year
// (DEF_AKT_ROK) with these numbers and of that level, as stored; empty when
// there is none or the read failed (the failure is shown in a box titled
// with the database's description and holding the statement). The level
// must match: PODPROGRAMPOPIS(5, 0) names no program.
QString PROGRAMPOPIS(int kod1);
QString PODPROGRAMPOPIS(int kod1, int kod2);
QString PRVOKPOPIS(int kod1, int kod2, int kod3);

// The same for numbers given as decimal text; an empty or blank text is 0.
QString PROGRAMPOPIS(const QString& kod1);
QString PODPROGRAMPOPIS(const QString& kod1, const QString& kod2);
QString PRVOKPOPIS(const QString& kod1, const QString& kod2, const QString& kod3);

// A second connection to the data source of the shared one, with the
// service login, for reads only; the caller owns it and closes it when
// done. Null while the shared connection is not connected or when the
// connect fails; *error (when given) then says why, and the caller reports
// it as its first read's failure. Nothing is shown here.
std::unique_ptr<pr::sql::Connection> NOVESPOJENIE(pr::sql::SqlError* error = nullptr);

// The selected node (DEF_KOD1..3) and every node below it in the working
// year, in code order, read on a connection of its own. nullopt when the
// read failed, told as "Naplnenie TREEVIEW " and the reason.
std::optional<QList<pr::structure::NodeKey>> branchNodes();

} // namespace pr::combined
