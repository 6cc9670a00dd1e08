/*
 * Brings an existing database up to the structure the application needs, driven by
 * DOPLNSTRUKTURUTABULIEK over a maintenance connection that the injected opener supplies. It adds
 * missing columns, creates missing tables from upgradeTables() and missing indexes, seeds rows
 * into PARAMVEX, tlaclibrary and A_FUNKCIE, and installs template files and folders. Every change
 * goes through runGroup, which executes a group of statements on the SQL_MICRO and commits it or
 * rolls it back as one unit, so a failure keeps whatever earlier groups committed. Reads of
 * existing columns, duplicate keys and posting tables go through the shared aUserInfo().SPOJENIE
 * connection, while changes go through the maintenance one. Some failed steps stop the whole
 * upgrade; others are ignored so the application still starts.
 */
#include "core/schema/structureupgrade.h"

#include "core/db/connectionfactory.h"
#include "core/db/dbfunctions.h"
#include "core/config/installation.h"
#include "core/messages/messages.h"
#include "core/schema/reporttemplatefiles.h"
#include "core/schema/schemacatalog.h"
#include "core/db/sql_micro.h"
#include "core/config/userinfo.h"
#include "platform/files/paths.h"
#include "platform/sql/catalog.h"
#include "platform/sql/ddl.h"
#include "platform/sql/dialect.h"
#include "resources/doctemplates.h"
#include "platform/text/dates.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QTime>

#include <optional>

namespace pr::core {

using pr::sql::Connection;
using pr::sql::Dialect;
using pr::sql::SqlError;

namespace {

// CREATEINDEXUNIK works only on this table, and the upgrade calls it only when the configured
// budget table, upper-cased, equals this name.
const QString kUnikTable = QStringLiteral("ROZP3R");
const QString kUnikIndex = QStringLiteral("UNIK");

// A box text that is empty but not missing (a missing one shows as "NIL").
QString emptyText()
{
    return QString(QLatin1String(""));
}

// The existence tests: 0 means missing; -1 (a read the reader reported
// itself) counts as present, so the step is skipped.
bool tableMissing(const QString& table)
{
    // createWhenMissing and DOPLNINDEXYTEXTOV both rely on this test, so a count that cannot be
    // read leaves the table untouched rather than creating it again.
    return SELECTPOCET(QStringLiteral("sysobjects"), QStringLiteral("name=?"), {table}) == 0;
}

// The unique indexes of the text tables the upgrade adds where they are missing.
struct TextIndex {
    // Kept as a Latin-1 C string and turned into a QString where it is used.
    const char* table;
    pr::sql::IndexDef index;
};

const QList<TextIndex>& textIndexes()
{
    using pr::sql::IndexKind;
    // The node key shared by every text index; each index appends the column that tells a node's
    // rows apart, e.g. ROK_MESIAC on PR_KOMENTAR_MONITOR becomes ROK, KOD1, KOD2, KOD3, MESIAC.
    const QStringList node = {QStringLiteral("ROK"), QStringLiteral("KOD1"), QStringLiteral("KOD2"),
                              QStringLiteral("KOD3")};
    // Built once on first use. PR_ZODPOVEDNY appears twice, so DOPLNINDEXYTEXTOV can meet the same
    // table more than once.
    static const QList<TextIndex> list = {
        {"PR_ZODPOVEDNY", {QStringLiteral("ID"), IndexKind::UniqueNonClustered, {QStringLiteral("ID"), QStringLiteral("ROK")}}},
        {"PR_ZODPOVEDNY", {QStringLiteral("ROK_PORCIS"), IndexKind::UniqueNonClustered, node + QStringList{QStringLiteral("PORCIS")}}},
        {"PR_KOMENTAR_MONITOR", {QStringLiteral("ROK_MESIAC"), IndexKind::UniqueNonClustered, node + QStringList{QStringLiteral("MESIAC")}}},
        {"PR_KOMENTAR_PLNENIE", {QStringLiteral("ROK_MESIAC"), IndexKind::UniqueNonClustered, node + QStringList{QStringLiteral("MESIAC")}}},
    };
    return list;
}

// Whether the index stands; nullopt when the catalogue could not be read.
std::optional<bool> indexStands(const QString& table, const QString& index, pr::sql::Engine engine)
{
    const pr::sql::CatalogRead tableRead = pr::sql::tableIdRead(table);
    // A missing table and a failed read both come back as 0, and both give nullopt, so addIndex
    // reports failure and does nothing.
    const qint64 tableId = SELECTVALUE(tableRead.table, tableRead.column, tableRead.condition, tableRead.params)
                               .toLongLong();
    if (tableId == 0)
        return std::nullopt;
    const pr::sql::CatalogRead indexRead = pr::sql::indexIdRead(engine, table, index, tableId);
    // Any index id above 0 means the index is present; its columns are not compared.
    return SELECTVALUE(indexRead.table, indexRead.column, indexRead.condition, indexRead.params).toLongLong() > 0;
}

// Whether two rows share the index's key; nullopt when the rows could not be read.
std::optional<bool> rowsCollide(const QString& table, const QStringList& columns)
{
    // Groups the rows by the index key and keeps any group of more than one row, e.g. two
    // PR_ZODPOVEDNY rows with ID 5 and ROK 2020 form one group of 2, so a row is found and the
    // answer is true.
    const QString key = columns.join(QStringLiteral(", "));
    auto select = SQLSEL(QStringLiteral("SELECT %1 FROM %2 GROUP BY %1 HAVING count(*) > 1").arg(key, table),
                         aUserInfo().SPOJENIE);
    // A failed read is not treated as "no collision": addIndex takes nullopt as a failure and
    // creates nothing.
    if (!select->execute())
        return std::nullopt;
    return !select->eof();
}

} // namespace

StructureUpgrade::MaintenanceOpener StructureUpgrade::configuredMaintenanceOpener()
{
    // The secrets are read each time the opener is called, not when it is built.
    return [](SqlError* error) {
        const InstallationSecrets& secrets = installationSecrets();
        return openConfiguredConnection(secrets.maintenanceUid, secrets.maintenancePwd, error);
    };
}

// An empty opener is allowed; DOPLNSTRUKTURUTABULIEK then reports a connection error and returns
// false.
StructureUpgrade::StructureUpgrade(MaintenanceOpener openMaintenance) : openMaintenance_(std::move(openMaintenance)) {}

bool StructureUpgrade::DOPLNSTRUKTURUTABULIEK()
{
    SqlError openError;
    std::unique_ptr<Connection> maintenance = openMaintenance_ ? openMaintenance_(&openError) : nullptr;
    if (!maintenance || !maintenance->isConnected()) {
        // The login stays out of the box: only the data source is named.
        OZT(QStringLiteral("Chyba pripojenia"), QStringLiteral("DSN=") + aUserInfo().DEF_ODBC);
        return false;
    }
    // Every statement group of the upgrade runs through this wrapper over the maintenance
    // connection.
    SQL_MICRO micro(maintenance.get());
    // Rolls back only when a transaction is open, always closes, and returns false so that callers
    // can simply return stop().
    auto stop = [&]() {
        if (maintenance->inTransaction())
            micro.ROLLBACK();
        maintenance->close();
        return false;
    };
    auto warnAndStop = [&](const QString& text) {
        OZT(QStringLiteral("Upozornenie"), text);
        return stop();
    };

    // 1, 2: the budget table's identity and the employees' access kind.
    const QString budgetTable = aUserInfo().DEF_ROZP2004;
    // Only a column that is not already there is added, so running the upgrade again changes
    // nothing here.
    if (!addColumnStep(budgetTable, QStringLiteral("ID"), QStringLiteral("int IDENTITY"), micro))
        return warnAndStop(budgetTable + QStringLiteral(" - položka ID nebola doplnená"));
    if (!addColumnStep(QStringLiteral("pr_adresy"), QStringLiteral("par1"), QStringLiteral("char(1)"), micro))
        return warnAndStop(QStringLiteral("pr_adresy - položka par1 nebola doplnená"));
    // Its outcome does not hold up the start.
    CREATEINDEXADRESY(micro);

    // 3: three-year work and the editable tabs of the three levels.
    if (!seedParamvex(paramvexSeeds(1, 4), micro))
        return stop();

    // 4, 5: their outcome does not hold up the start.
    if (budgetTable.toUpper() == kUnikTable)
        CREATEINDEXUNIK(micro);
    // Stops at the first archive table it cannot create; the tables after it are tried on the next
    // start.
    CREATEARCHIV(micro);

    // 6: the access kind of the rights rows.
    if (!addColumnStep(QStringLiteral("pr_pristup"), QStringLiteral("par1"), QStringLiteral("char(1)"), micro))
        return warnAndStop(QStringLiteral("pr_pristup - položka par1 nebola doplnená"));

    // 7
    DOPLNTLACLIBRARY(micro);
    // These installers' results are discarded, so none of them stops the upgrade.
    installReportTemplates(aUserInfo().DEF_START_ADRESAR);
    ZISTICIEXISTUJETLAC();
    installDocumentTemplates();
    CREATE_PR_KOMENTAR_ROZ(micro);
    CREATE_PR_KOMENTAR_ROZ_A(micro);

    // 8, 9
    if (!addDocspojRight(micro))
        return stop();
    if (!seedParamvex(paramvexSeeds(5, 6), micro))
        return stop();

    // 10
    CREATE_PR_MONITOR(micro);
    CREATE_PR_KOMENTAR_MONITOR(micro);
    CREATE_PR_KOMENTAR_PLNENIE(micro);
    CREATE_PR_MONITOR_A(micro);
    CREATE_PR_KOMENTAR_MONITOR_A(micro);
    CREATE_PR_KOMENTAR_PLNENIE_A(micro);
    DOPLNINDEXYTEXTOV(micro);
    // Does anything only on SQLite; its result is discarded.
    addPostingDrawingIndexes(micro);

    // 11-13: the year-less keys of older versions become the key of the
    // year they stood for, then the per-year rows follow.
    const QList<ParamvexKeyChange>& changes = paramvexKeyChanges();
    // The i-th key change is paired with the i-th list of seeds; for each pair the change runs
    // first, and seedParamvex then skips any KOD already present.
    const QList<QList<ParamvexSeed>> perYear = {paramvexSeeds(7, 15), paramvexSeeds(16, 24), paramvexSeeds(25, 33)};
    for (qsizetype i = 0; i < changes.size(); ++i) {
        if (!changeLegacyKey(changes.at(i), micro) || !seedParamvex(perYear.at(i), micro))
            return stop();
    }

    // 14
    maintenance->close();
    // A connection still open after close only raises a warning; the upgrade still counts as done.
    if (maintenance->isConnected())
        OZT(QStringLiteral("Spojenie"), QStringLiteral("Chyba pri disconnect"));
    return true;
}

bool StructureUpgrade::ALTERTABLE(const QString& table, const QStringList& columns, const QStringList& types,
                                  const QStringList& defaults, SQL_MICRO& connection)
{
    Connection* maintenance = connection.OCONN();
    // The three lists are parallel, one entry per column; lists of different lengths make the call
    // fail before anything is read.
    if (!maintenance || columns.size() != types.size() || columns.size() != defaults.size())
        return false;
    // The budget table's name comes from the settings and reaches the statement text.
    if (!Dialect::isSafeTableReference(table)) {
        OZT(QStringLiteral("Neplatné meno tabuľky"), QStringLiteral("Tabuľka:") + table);
        return false;
    }
    Connection* shared = aUserInfo().SPOJENIE;
    const Dialect& readDialect = shared ? shared->dialect() : Dialect::tsql();
    // One row is read through the shared connection only for its column names, with the T-SQL form
    // used when there is no shared connection.
    auto select = SQLSEL(readDialect.selectTop(1, QStringLiteral("*"), QStringLiteral("from ") + table), shared);
    if (!select->execute()) {
        OZT(select->statusDescription(), emptyText());
        select->close();
        return false;
    }
    const QStringList existing = select->columnNames();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // Column names are compared without case, so an existing "Par1" counts as par1 and is not
        // added again.
        if (existing.contains(columns.at(i), Qt::CaseInsensitive))
            continue;
        const QStringList statements =
            addColumnStatements(maintenance->engine(), table, columns.at(i), types.at(i), defaults.at(i));
        if (statements.isEmpty()) {   // the engine cannot add such a column
            select->close();
            return false;
        }
        // Each statement is committed on its own: what went through before
        // a failure stays.
        for (const QString& statement : statements) {
            if (!runGroup(QStringList{statement}, connection)) {
                select->close();
                return false;
            }
        }
    }
    select->close();
    return true;
}

bool StructureUpgrade::CREATEINDEXUNIK(SQL_MICRO& connection)
{
    Connection* maintenance = connection.OCONN();
    if (!maintenance)
        return false;
    const pr::sql::Engine engine = maintenance->engine();

    // Without the ROZP3R table the check ends with a message and nothing is changed.
    const pr::sql::CatalogRead tableRead = pr::sql::tableIdRead(kUnikTable);
    const qint64 tableId = SELECTVALUE(tableRead.table, tableRead.column, tableRead.condition, tableRead.params)
                               .toLongLong();
    if (tableId == 0) {
        OZT(QStringLiteral("Chyba"), QStringLiteral("Neexistuje tabuľka rozpočtu ROZP3R"));
        return false;
    }
    const pr::sql::CatalogRead indexRead = pr::sql::indexIdRead(engine, kUnikTable, kUnikIndex, tableId);
    const qint64 indexId =
        SELECTVALUE(indexRead.table, indexRead.column, indexRead.condition, indexRead.params).toLongLong();
    const bool exists = indexId > 0;

    QString fourthColumn;
    if (exists) {
        const pr::sql::CatalogQuery query =
            pr::sql::indexKeyColumnQuery(engine, QStringLiteral("rozp3R"), indexId, 4);
        // The statement with its values filled in is shown in the message box when the read fails
        // or finds nothing.
        const QString shown = maintenance->dialect().renderWithValues(query.sql, query.params);
        auto select = SQLSEL(query.sql, maintenance, query.params);
        if (!select->execute()) {
            OZT(select->statusDescription(), shown);
            return false;
        }
        if (select->eof()) {
            OZT(QStringLiteral("EOF"), shown);
            return false;
        }
        // A null column reads as empty, which is not POPIS, so the index is rebuilt.
        fourthColumn = select->isNull(u"IND_COL") ? QString() : select->text(u"IND_COL");
        select->close();
    }
    // Example: " popis " trims and upper-cases to POPIS and returns true; a missing index leaves
    // fourthColumn empty and leads to creation.
    if (fourthColumn.trimmed().toUpper() == QLatin1String("POPIS"))
        return true;

    // The drop and the new index go together: when the rows do not allow the
    // new one, the old index comes back with the rollback.
    if (exists)
        connection.STMTEXEC(pr::sql::dropIndexSql(engine, kUnikTable, kUnikIndex));
    if (!connection.STMTEXEC(createUnikStatement(engine)) || !connection.COMMIT()) {
        connection.ROLLBACK();
        return false;
    }
    return true;
}

bool StructureUpgrade::CREATEINDEXADRESY(SQL_MICRO& connection)
{
    // Employees that share a login stay as they are, and without the index.
    return addIndex(QStringLiteral("PR_ADRESY"),
                    {QStringLiteral("UNIK_ID_ZAM"), pr::sql::IndexKind::UniqueNonClustered, {QStringLiteral("ID_ZAM")}},
                    connection);
}

bool StructureUpgrade::CREATEARCHIV(SQL_MICRO& connection)
{
    // PREC_PROGRAM is created here as well, and every table is made with the same grouping,
    // TableWithGrant.
    static const char* const archives[] = {"PR_PROGRAM_A", "PR_POSLANIE_A", "PR_CIEL_A",      "PR_KOMENTAR_A",
                                           "PR_UKAZOVATEL_A", "PR_VIZIA_A", "PR_ZAMER_A",   "PR_ZODPOVEDNY_A",
                                           "PREC_PROGRAM",   "ROZP3R_A"};
    for (const char* name : archives) {
        // A table that cannot be made leaves the rest for the next start.
        if (!createWhenMissing(QString::fromLatin1(name), CreateGrouping::TableWithGrant, connection))
            return false;
    }
    return true;
}

bool StructureUpgrade::DOPLNTLACLIBRARY(SQL_MICRO& connection)
{
    for (const TlacLibrarySeed& seed : tlacLibrarySeeds()) {
        // A seed is skipped when any row already has its umiestnenie; each insert is committed
        // alone, and the first failure ends the loop with earlier inserts kept.
        if (SELECTPOCET(QStringLiteral("tlaclibrary"), QStringLiteral("umiestnenie=?"), {seed.umiestnenie}) != 0)
            continue;
        if (!runGroup(QList<UpgradeStatement>{tlacLibraryInsert(seed)}, connection))
            return false;
    }
    return true;
}

bool StructureUpgrade::ZISTICIEXISTUJETLAC()
{
    // The drive root is mapped to a local path first, so the same check works wherever that path
    // points.
    const QString drive = pr::files::toLocalPath(u"c:\\");
    const QFileInfo driveInfo(drive);
    // A drive folder that is there but cannot be listed tells nothing.
    if (driveInfo.exists() && (!driveInfo.isDir() || !driveInfo.isReadable()))
        return false;
    const QFileInfoList entries =
        QDir(drive).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        // Matched without case, so an existing "TLAC" or "Tlac" folder is accepted.
        if (entry.isDir() && entry.fileName().toLower() == QLatin1String("tlac"))
            return true;
    }
    // A file of that name makes the creation fail; that is not looked at.
    pr::files::ensureFolder(u"C:\\tlac");
    return true;
}

bool StructureUpgrade::installDocumentTemplates()
{
    const QString base = pr::files::toLocalPath(aUserInfo().DEF_START_ADRESAR);
    // An installation without its base folder gets no document root from here.
    if (base.isEmpty() || !QFileInfo(base).isDir())
        return true;
    // Templates go under <start folder>\PR\DOC, and this call's result is the method's result.
    return pr::resources::installDocumentTemplates(pr::files::joinPath(aUserInfo().DEF_START_ADRESAR, u"PR\\DOC"));
}

bool StructureUpgrade::DOPLNINDEXYTEXTOV(SQL_MICRO& connection)
{
    bool allStand = true;
    QStringList warned;
    for (const TextIndex& entry : textIndexes()) {
        const QString table = QString::fromLatin1(entry.table);
        // A missing table and a successful addIndex both count as done; only a failed addIndex on
        // an existing table counts against the result.
        if (tableMissing(table) || addIndex(table, entry.index, connection))
            continue;
        allStand = false;
        // One protocol row per table, even when several of its indexes fail, as the two
        // PR_ZODPOVEDNY entries can.
        if (warned.contains(table))
            continue;
        warned << table;
        // The protocol row carries the program code PR, the host name, the user, the current date
        // and time, and a text naming the table and index.
        NAPLNTABULKUPROTOKOL(QStringLiteral("PR"), QSysInfo::machineHostName().trimmed(),
                             aUserInfo().DEF_UZIVATEL.trimmed(), pr::text::formatDate(QDate::currentDate()),
                             pr::text::formatTime(QTime::currentTime()),
                             QStringLiteral("Upozornenie: tabuľka %1 nedostala jedinečný index %2, jej riadky ho "
                                            "nedovoľujú.")
                                 .arg(table, entry.index.name));
    }
    return allStand;
}

bool StructureUpgrade::addPostingDrawingIndexes(SQL_MICRO& connection)
{
    Connection* maintenance = connection.OCONN();
    if (!maintenance)
        return false;
    // Other engines return true without reading anything.
    if (maintenance->engine() != pr::sql::Engine::Sqlite)
        return true;
    // The postings tables of the database file itself, one a year.
    auto tables = SQLSEL(QStringLiteral("select name from sqlite_master where type='table' and "
                                        "lower(name) glob 'trans_ro[0-9][0-9][0-9][0-9]' order by name"),
                         aUserInfo().SPOJENIE);
    if (!tables->execute())
        return false;
    QStringList names;
    for (tables->goTop(); !tables->eof(); tables->skip())
        names << tables->text(u"name");
    // The names are all read and the select is closed before any index statement runs.
    tables->close();
    bool allStand = true;
    for (const QString& table : std::as_const(names))
        allStand = addIndex(table, postingDrawingIndex(), connection) && allStand;
    return allStand;
}

bool StructureUpgrade::addIndex(const QString& table, const pr::sql::IndexDef& index, SQL_MICRO& connection)
{
    Connection* maintenance = connection.OCONN();
    if (!maintenance)
        return false;
    const pr::sql::Engine engine = maintenance->engine();
    // An index that stands is accepted as it is, whatever columns it has.
    const std::optional<bool> stands = indexStands(table, index.name, engine);
    if (!stands)
        return false;
    if (*stands)
        return true;
    // Only unique indexes check for duplicate keys first; a collision or a failed read returns
    // false with nothing created.
    if (index.kind == pr::sql::IndexKind::UniqueNonClustered) {
        const std::optional<bool> collide = rowsCollide(table, index.columns);
        if (!collide || *collide)
            return false;
    }
    // The index statement needs only the table name from the definition.
    pr::sql::TableDef definition;
    definition.name = table;
    return runGroup(QStringList{pr::sql::createIndexSql(definition, index, engine)}, connection);
}

bool StructureUpgrade::CREATE_PR_KOMENTAR_ROZ(SQL_MICRO& connection)
{
    // The grouping decides how createTableGroups splits the table's statements into groups, each
    // committed on its own.
    return createWhenMissing(QStringLiteral("PR_KOMENTAR_ROZ"),
                             CreateGrouping::TableWithFirstIndexThenEachIndexThenGrant, connection);
}

bool StructureUpgrade::CREATE_PR_MONITOR(SQL_MICRO& connection)
{
    return createWhenMissing(QStringLiteral("PR_MONITOR"), CreateGrouping::TableWithFirstIndexThenEachIndexThenGrant,
                             connection);
}

bool StructureUpgrade::CREATE_PR_KOMENTAR_MONITOR(SQL_MICRO& connection)
{
    return createWhenMissing(QStringLiteral("PR_KOMENTAR_MONITOR"),
                             CreateGrouping::TableWithFirstIndexThenEachIndexThenGrant, connection);
}

bool StructureUpgrade::CREATE_PR_KOMENTAR_PLNENIE(SQL_MICRO& connection)
{
    return createWhenMissing(QStringLiteral("PR_KOMENTAR_PLNENIE"),
                             CreateGrouping::TableWithFirstIndexThenEachIndexThenGrant, connection);
}

bool StructureUpgrade::CREATE_PR_KOMENTAR_ROZ_A(SQL_MICRO& connection)
{
    // The archive tables use other groupings than their base tables.
    return createWhenMissing(QStringLiteral("PR_KOMENTAR_ROZ_A"), CreateGrouping::TableWithGrant, connection);
}

bool StructureUpgrade::CREATE_PR_MONITOR_A(SQL_MICRO& connection)
{
    return createWhenMissing(QStringLiteral("PR_MONITOR_A"), CreateGrouping::TableThenGrant, connection);
}

bool StructureUpgrade::CREATE_PR_KOMENTAR_MONITOR_A(SQL_MICRO& connection)
{
    return createWhenMissing(QStringLiteral("PR_KOMENTAR_MONITOR_A"), CreateGrouping::TableThenGrant, connection);
}

bool StructureUpgrade::CREATE_PR_KOMENTAR_PLNENIE_A(SQL_MICRO& connection)
{
    return createWhenMissing(QStringLiteral("PR_KOMENTAR_PLNENIE_A"), CreateGrouping::TableThenGrant, connection);
}

// ---------------------------------------------------------------------------

bool StructureUpgrade::addColumnStep(const QString& table, const QString& column, const QString& type,
                                     SQL_MICRO& connection)
{
    // Adds one column with the default '', through ALTERTABLE's existing-column check.
    return ALTERTABLE(table, {column}, {type}, {QStringLiteral("''")}, connection);
}

bool StructureUpgrade::seedParamvex(const QList<ParamvexSeed>& seeds, SQL_MICRO& connection)
{
    for (const ParamvexSeed& seed : seeds) {
        // Rows are matched on KOD alone; each missing one is inserted and committed on its own,
        // and the first failure ends the loop.
        if (SELECTPOCET(QStringLiteral("PARAMVEX"), QStringLiteral("KOD=?"), {seed.kod}) != 0)
            continue;
        if (!runGroup(QList<UpgradeStatement>{paramvexInsert(seed)}, connection))
            return false;
    }
    return true;
}

bool StructureUpgrade::changeLegacyKey(const ParamvexKeyChange& change, SQL_MICRO& connection)
{
    // Two rows of a legacy key cannot both take the one per-year key.
    if (SELECTPOCET(QStringLiteral("PARAMVEX"), QStringLiteral("KOD = ?"), {change.legacyKey}) != 1)
        return true;
    // No row with the legacy key also returns true, so a key moved on an earlier run is not moved
    // again.
    return runGroup(QList<UpgradeStatement>{paramvexKeyChange(change)}, connection);
}

bool StructureUpgrade::addDocspojRight(SQL_MICRO& connection)
{
    // Checked over all programs: once the code exists anywhere, nothing is
    // added again, not even for users created since.
    if (SELECTPOCET(QStringLiteral("A_FUNKCIE"), QStringLiteral("KOD=?"), {QStringLiteral("DOCSPOJ")}) != 0)
        return true;
    // The function row and the rights rows are one group: both are committed or neither is.
    return runGroup(QList<UpgradeStatement>{docspojFunctionInsert(), docspojRightsInsert()}, connection);
}

bool StructureUpgrade::createWhenMissing(const QString& table, CreateGrouping grouping, SQL_MICRO& connection)
{
    Connection* maintenance = connection.OCONN();
    const pr::sql::TableDef* definition = upgradeTable(table);
    // Only tables listed in upgradeTables(), matched without case, can be created; any other name
    // returns false.
    if (!maintenance || !definition)
        return false;
    // An existing table is never compared: its columns and indexes stay as they are.
    if (!tableMissing(table))
        return true;
    // Each group is committed on its own, so a failure keeps the groups before it, such as the
    // table without its grant.
    for (const QStringList& group : createTableGroups(maintenance->engine(), *definition, grouping)) {
        if (!runGroup(group, connection))
            return false;
    }
    return true;
}

bool StructureUpgrade::runGroup(const QList<UpgradeStatement>& statements, SQL_MICRO& connection)
{
    // The statements run one after another and are committed together; the first failure rolls
    // back the whole group.
    for (const UpgradeStatement& statement : statements) {
        if (!connection.STMTEXEC(statement.sql, statement.params)) {
            connection.ROLLBACK();
            return false;
        }
    }
    // A failed commit is also rolled back, so the group never stays half applied.
    if (!connection.COMMIT()) {
        connection.ROLLBACK();
        return false;
    }
    return true;
}

bool StructureUpgrade::runGroup(const QStringList& statements, SQL_MICRO& connection)
{
    // The plain-text form runs each statement with no parameter values.
    QList<UpgradeStatement> withoutValues;
    for (const QString& sql : statements)
        withoutValues.append({sql, {}});
    return runGroup(withoutValues, connection);
}

} // namespace pr::core
