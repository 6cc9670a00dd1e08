#pragma once
// The structure upgrade run at every start: brings a database of an older
// version up to the tables, columns, indexes and rows this version expects.
// Every step is guarded by an existence test read over the shared
// connection, so on an up-to-date database the run only reads. All writes
// go through one statement wrapper on a maintenance connection of its own,
// opened with the maintenance login, in small committed groups.

#include "core/schema/upgradestatements.h"
#include "platform/sql/connection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace pr::core {

class SQL_MICRO;

class StructureUpgrade {
public:
    // Opens the maintenance connection; nullptr (with the reason) when it
    // cannot be opened.
    using MaintenanceOpener = std::function<std::unique_ptr<pr::sql::Connection>(pr::sql::SqlError*)>;

    // The configured data source with the installation's maintenance login.
    static MaintenanceOpener configuredMaintenanceOpener();

    explicit StructureUpgrade(MaintenanceOpener openMaintenance = configuredMaintenanceOpener());

    // The whole run. True when it reached its end, false when it stopped
    // (the start-up then ends the program). Needs the shared connection and
    // DEF_ROZP2004 of the working year; writes no setting.
    bool DOPLNSTRUKTURUTABULIEK();

    // Adds each listed column the table lacks (the lists run in parallel;
    // defaults are SQL literals). True when every missing column was added.
    bool ALTERTABLE(const QString& table, const QStringList& columns, const QStringList& types,
                    const QStringList& defaults, SQL_MICRO& connection);
    // ROZP3R's unique index UNIK with POPIS as fourth column; true when it
    // stands or was made.
    bool CREATEINDEXUNIK(SQL_MICRO& connection);
    // The unique index of the employees' logins; made only where no two
    // employees share a login. True when it stands or was made.
    bool CREATEINDEXADRESY(SQL_MICRO& connection);
    // The missing archive tables, PREC_PROGRAM and ROZP3R_A; stops at the
    // first that cannot be created. True when all exist.
    bool CREATEARCHIV(SQL_MICRO& connection);
    // The missing concept-budget report templates; true when none failed.
    bool DOPLNTLACLIBRARY(SQL_MICRO& connection);
    // Creates the report scratch folder C:\tlac when the drive has no folder
    // of that name in any letter case. False when the drive cannot be listed.
    bool ZISTICIEXISTUJETLAC();
    // Writes the shipped document templates that <DEF_START_ADRESAR>\PR\DOC
    // lacks (the folder made when the base folder exists); a template of the
    // customer's stays. False when one could not be written.
    bool installDocumentTemplates();

    // The unique indexes the text tables lack: ID and ROK_PORCIS of
    // PR_ZODPOVEDNY, which nothing ever created, and one text a month
    // (ROK_MESIAC) of the two monthly comment tables. Each is made only when
    // the rows allow it; otherwise one warning a table goes to the run log
    // and the start goes on. True when every index stands.
    bool DOPLNINDEXYTEXTOV(SQL_MICRO& connection);

    // Embedded database only: the drawing index (postingDrawingIndex) on
    // every postings table trans_ro<yyyy> that lacks it. On the server the
    // postings tables belong to the accounting system and stay as they are.
    // True when every such table has the index.
    bool addPostingDrawingIndexes(SQL_MICRO& connection);

    bool CREATE_PR_KOMENTAR_ROZ(SQL_MICRO& connection);
    bool CREATE_PR_MONITOR(SQL_MICRO& connection);
    bool CREATE_PR_KOMENTAR_MONITOR(SQL_MICRO& connection);
    bool CREATE_PR_KOMENTAR_PLNENIE(SQL_MICRO& connection);
    bool CREATE_PR_KOMENTAR_ROZ_A(SQL_MICRO& connection);
    bool CREATE_PR_MONITOR_A(SQL_MICRO& connection);
    bool CREATE_PR_KOMENTAR_MONITOR_A(SQL_MICRO& connection);
    bool CREATE_PR_KOMENTAR_PLNENIE_A(SQL_MICRO& connection);

private:
    bool addColumnStep(const QString& table, const QString& column, const QString& type, SQL_MICRO& connection);
    bool seedParamvex(const QList<ParamvexSeed>& seeds, SQL_MICRO& connection);
    bool changeLegacyKey(const ParamvexKeyChange& change, SQL_MICRO& connection);
    bool addDocspojRight(SQL_MICRO& connection);
    bool createWhenMissing(const QString& table, CreateGrouping grouping, SQL_MICRO& connection);
    // An index the table lacks, a unique one made only when no two rows
    // share its key; true when it stands or was made.
    bool addIndex(const QString& table, const pr::sql::IndexDef& index, SQL_MICRO& connection);
    static bool runGroup(const QList<UpgradeStatement>& statements, SQL_MICRO& connection);
    static bool runGroup(const QStringList& statements, SQL_MICRO& connection);

    MaintenanceOpener openMaintenance_;
};

} // namespace pr::core
