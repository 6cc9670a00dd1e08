#pragma once
// The rows and statements of the structure upgrade, kept apart from the run
// so that the server text of every statement can be checked on any machine.
// Values always travel as bound parameters; only names and column types,
// which are the program's own, are part of the text.

#include "platform/sql/engine.h"
#include "platform/sql/sqlerror.h"
#include "platform/sql/tabledef.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pr::core {

// One statement with the values of its placeholders.
struct UpgradeStatement {
    QString sql;
    pr::sql::SqlParams params;
};

// A parameter row the upgrade adds when its key is missing.
struct ParamvexSeed {
    QString kod;
    QString hodnota;
    QString popis;
};

// A legacy key that gets a per-year key and a new description.
struct ParamvexKeyChange {
    QString legacyKey;
    QString newKey;
    QString newPopis;
};

// A report template of the concept budget registered in TlacLibrary.
struct TlacLibrarySeed {
    QString id;
    QString popis;
    QString umiestnenie;
};

// The 33 parameter rows, in the order they are added (rows 1 to 33).
const QList<ParamvexSeed>& paramvexSeeds();
// Rows `first` to `last` of paramvexSeeds(), counted from 1.
QList<ParamvexSeed> paramvexSeeds(int first, int last);
// PR_CERPANIE_MES, BLOKUJ_MONITOR, BLOKUJ_KOMPLET, in that order.
const QList<ParamvexKeyChange>& paramvexKeyChanges();
// The nine concept-budget report templates, in the order they are added.
const QList<TlacLibrarySeed>& tlacLibrarySeeds();

// insert into paramvex values(?,?,?,?,?,?) – key, value, text, "PR", '', ''.
UpgradeStatement paramvexInsert(const ParamvexSeed& seed);
// UPDATE PARAMVEX SET KOD = ?,POPIS = ? WHERE KOD = ?
UpgradeStatement paramvexKeyChange(const ParamvexKeyChange& change);
// The DOCSPOJ right: its A_FUNKCIE row, and a not-granted row for every user.
UpgradeStatement docspojFunctionInsert();
UpgradeStatement docspojRightsInsert();
// insert into tlaclibrary values(?,?,?,?,?) – id, text, path, '', "ROZP3R".
UpgradeStatement tlacLibraryInsert(const TlacLibrarySeed& seed);

// The statements that add a missing column, each committed on its own:
//   server:   the add; then, unless the type is an identity, the update of
//             every row to the default and the alter to NOT NULL
//   embedded: one add with NOT NULL and the default (SQLite cannot tighten
//             a column later); a char(n) default is padded to n as the
//             server stores it
// Empty when the engine cannot add such a column (an identity on SQLite).
QStringList addColumnStatements(pr::sql::Engine engine, const QString& table, const QString& column,
                                const QString& type, const QString& defaultLiteral);

// The unique index UNIK of ROZP3R on TRIED, DAT_UCIN, UZIV, POPIS.
QString createUnikStatement(pr::sql::Engine engine);

// How the creation of a table is split into committed groups.
enum class CreateGrouping {
    TableWithFirstIndexThenEachIndexThenGrant,   // (table + index 1), index 2, index 3, grant
    TableWithGrant,                              // (table + grant)
    TableThenGrant,                              // table; grant
};

// The groups of statements that create `table`; statements the engine has
// no use for (the grant on SQLite) are left out, and so are groups left empty.
QList<QStringList> createTableGroups(pr::sql::Engine engine, const pr::sql::TableDef& table,
                                     CreateGrouping grouping);

} // namespace pr::core
