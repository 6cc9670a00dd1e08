/*
 * Builds the demo folder in a fixed order: check the options, create an owner-only database
 * folder, open a new embedded database, fill it and commit, close it, then write PR.ini with its
 * base folders and templates, and finally the demo documents. fill creates the schema and runs
 * every writer over one shared context and model. Writer errors are gathered in the context and
 * checked once, after the last writer. Any failure after the database opens removes the database
 * file with its side files and zeroes the counts.
 */
#include "demobuilder.h"

#include "core/schema/baseschema.h"
#include "core/schema/reporttemplatefiles.h"
#include "democontext.h"
#include "documentwriter.h"
#include "demomodel.h"
#include "demowriters.h"
#include "platform/sql/datasource.h"
#include "platform/text/cp1250.h"
#include "resources/doctemplates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pr::demo {

namespace {

const char* const kDatabaseName = "SQL_PR";

// The empty suffix removes the database itself; the others remove a write-ahead log, shared-memory
// file or rollback journal left beside it, and a missing file is simply skipped.
void removeDatabaseFiles(const QString& file)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}

// The base folder as an installation lays it out: the documents' folder,
// in which every new node gets its own, and the report templates' folder.
bool layOutBaseFolder(const QString& start, QString* error)
{
    // The empty suffix creates the start folder itself first; mkpath also creates missing parents
    // and succeeds on a folder that already exists.
    for (const char* sub : {"", "/PR/DOC", "/PR/VzoryZostav"}) {
        const QString path = start + QLatin1String(sub);
        if (!QDir().mkpath(path)) {
            *error = QStringLiteral("Nepodarilo sa vytvoriť priečinok %1.").arg(path);
            return false;
        }
    }
    return true;
}

// The settings file of the installation: the embedded database in its
// folder beside it, the accounting tables in the same database.
bool writeIni(const QString& folder, QString* error)
{
    // Everything else the installation needs lives under <folder>/belvan, which PR.ini names as
    // START_ADRESAR.
    const QString start = folder + QLatin1String("/belvan");
    if (!layOutBaseFolder(start, error))
        return false;
    // The document root with the templates of the Word documents.
    if (!pr::resources::installDocumentTemplates(start + QLatin1String("/PR/DOC"))) {
        *error = QStringLiteral("Nepodarilo sa zapísať šablóny dokumentov do %1/PR/DOC.").arg(start);
        return false;
    }
    const QString text = QStringLiteral("ODBC_NAME=%1;\r\nUCT_DATABASE=;\r\nSTART_ADRESAR=%2;\r\nSECONDS=0;\r\n")
                             .arg(QLatin1String(kDatabaseName), start);
    // The ini is written in CP1250 with CRLF line ends, and the report templates are installed
    // only when that write has succeeded.
    return pr::text::writeCp1250File(folder + QLatin1String("/PR.ini"), text, error)
        && pr::core::installReportTemplates(start, error);
}

bool fill(pr::sql::Connection& conn, const DemoOptions& options, DemoResult& result)
{
    const int year = options.workingYear;
    QString error;
    // Both schema steps share one error string; the upgrade tables are created only when the base
    // schema has succeeded.
    if (!pr::core::createBaseSchema(conn, QDate::currentDate().year(), {year - 1, year}, &error)
        || !pr::core::createUpgradeTablesDirectly(conn, &error)) {
        result.error = error;
        return false;
    }

    // Only the large variant passes its scale on; the small one passes 0. Today's date is passed
    // too, so equal options give equal data only on the same day.
    DemoContext ctx(conn, year, options.large ? options.scale : 0, QDate::currentDate());
    const DemoModel model = buildModel(ctx);
    // The writers report nothing themselves and depend on this order, each working from the same
    // model; result counts come from the structure, budget and posting writers.
    writeAdministration(ctx, model);
    writeCodeLists(ctx);
    result.nodes = writeStructure(ctx, model);
    writeTexts(ctx, model);
    result.budgetLines = writeBudget(ctx, model);
    result.postings = writePostings(ctx, model);
    writePrintLibrary(ctx);
    if (!ctx.ok()) {
        result.error = ctx.error();
        return false;
    }
    pr::sql::SqlError commitError;
    // The commit happens only after every writer has succeeded; when it fails, buildDemo deletes
    // the file anyway.
    if (!conn.commit(&commitError)) {
        result.error = commitError.description();
        return false;
    }
    return true;
}

} // namespace

QString demoDatabaseFile(const QString& folder)
{
    return pr::sql::embeddedDatabaseFile(QLatin1String(kDatabaseName), QDir(folder).absolutePath());
}

DemoResult buildDemo(const DemoOptions& options)
{
    DemoResult result;
    if (options.folder.isEmpty()) {
        result.error = QStringLiteral("Nie je zadaný priečinok pre demo databázu.");
        return result;
    }
    // Two-digit years of the posting numbers and four-digit table names.
    if (options.workingYear < 2000 || options.workingYear > 9997) {
        // Above 9997 the concept budget's second following year would need five digits: 9997 + 2 =
        // 9999.
        result.error = QStringLiteral("Neplatný rok: %1").arg(options.workingYear);
        return result;
    }
    // The scale is checked even when the small variant does not use it.
    if (options.scale < 1 || options.scale > kMaxScale) {
        result.error = QStringLiteral("Neplatná mierka: %1 (1 až %2)").arg(options.scale).arg(kMaxScale);
        return result;
    }
    const QString folder = QDir(options.folder).absolutePath();
    if (!QDir().mkpath(folder)) {
        result.error = QStringLiteral("Nepodarilo sa vytvoriť priečinok %1.").arg(folder);
        return result;
    }
    result.databaseFile = demoDatabaseFile(folder);
    // An existing database is never overwritten, so a second run into the same folder stops here,
    // before anything is opened.
    if (QFileInfo::exists(result.databaseFile)) {
        result.error = QStringLiteral("Databáza %1 už existuje.").arg(result.databaseFile);
        return result;
    }
    // The database's folder is its owner's alone, like the database.
    const QString databaseFolder = pr::sql::embeddedDatabaseFolder(folder);
    // The permissions are set on every run, even when mkpath finds the folder already there.
    if (!QDir().mkpath(databaseFolder)
        || !QFile::setPermissions(databaseFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ExeOwner)) {
        result.error = QStringLiteral("Nepodarilo sa vytvoriť priečinok %1.").arg(databaseFolder);
        return result;
    }

    pr::sql::SqlError openError;
    auto conn = pr::sql::Connection::openEmbedded(result.databaseFile,
                                                  pr::sql::Connection::OpenMode::CreateIfMissing, &openError);
    bool ok = false;
    if (!conn)
        result.error = openError.description();
    else
        ok = fill(*conn, options, result);
    // Closing the connection first releases the file before the ini is written and before a failed
    // build deletes it.
    conn.reset();
    if (ok)
        ok = writeIni(folder, &result.error);
    if (ok)
        ok = writeDemoDocuments(folder, options.workingYear, &result.error);
    // Only the database files are removed; PR.ini, the base folders and the templates written so
    // far stay.
    if (!ok) {
        removeDatabaseFiles(result.databaseFile);
        result.nodes = result.budgetLines = result.postings = 0;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace pr::demo
