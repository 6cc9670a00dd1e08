#include "platform/sql/connection.h"

#include "platform/sql/embeddedfile.h"

#include "platform/files/databasefiles.h"

#include "platform/sql/odbcbackend.h"
#include "platform/sql/sqlitebackend.h"
#include "platform/sql/sqlitefunctions.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <algorithm>

namespace pr::sql {
namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    // QSqlDatabase keys connections by name, so each connect takes a fresh one (pr_connection_1,
    // pr_connection_2, ...); relaxed ordering is enough because only uniqueness matters.
    return QStringLiteral("pr_connection_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

SqlError fromQt(const QSqlError& e)
{
    SqlError out;
    out.message = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    // fromQt is used only for a failed open, so the state is always class 08, the connection could
    // not be made.
    out.sqlState = QStringLiteral("08001");
    return out;
}

void setError(SqlError* target, const SqlError& e)
{
    if (target)
        *target = e;
}

QString bracedOdbcValue(const QString& value)
{
    // A value is braced when it holds ; { } = or leading or trailing spaces; inside braces only }
    // is doubled, so "a;b" becomes "{a;b}" and "x}y" becomes "{x}}y}".
    const bool needsBraces = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{'))
        || value.contains(QLatin1Char('}')) || value.contains(QLatin1Char('=')) || value != value.trimmed();
    if (!needsBraces)
        return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

} // namespace

Connection::Connection(Engine engine, QString target) : engine_(engine), target_(std::move(target)) {}

Connection::~Connection()
{
    close();
}

std::unique_ptr<Connection> Connection::openEmbedded(const QString& file, OpenMode mode, SqlError* error)
{
    if (mode == OpenMode::MustExist) {
        if (const SqlError unusable = verifyEmbeddedDatabase(file); unusable.isSet()) {
            setError(error, unusable);
            return nullptr;
        }
    } else if (!QFileInfo::exists(file) && !createPrivateFile(file, error)) {
        return nullptr;
    }
    std::unique_ptr<Connection> conn(new Connection(Engine::Sqlite, file));
    if (!conn->connect(error))
        return nullptr;
    return conn;
}

QString Connection::odbcConnectionString(const QString& dsn, const QString& uid, const QString& pwd)
{
    return QStringLiteral("DSN=%1;UID=%2;PWD=%3").arg(bracedOdbcValue(dsn), bracedOdbcValue(uid), bracedOdbcValue(pwd));
}

std::unique_ptr<Connection> Connection::openOdbc(const QString& connectionString, SqlError* error)
{
    std::unique_ptr<Connection> conn(new Connection(Engine::SqlServer, connectionString));
    if (!conn->connect(error))
        return nullptr;
    return conn;
}

bool Connection::connect(SqlError* error)
{
    name_ = nextConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(
        engine_ == Engine::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QODBC"), name_);
    if (engine_ == Engine::SqlServer)
        configureOdbcDatabase(db, target_);
    else
        db.setDatabaseName(target_);
    if (!db.open()) {
        setError(error, fromQt(db.lastError()));
        // The local handle is dropped before removeDatabase, which expects no QSqlDatabase copy of
        // that connection to be alive.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        return false;
    }
    if (engine_ == Engine::SqlServer) {
        backend_ = std::make_unique<OdbcBackend>(name_);
        return true;
    }
    // The QSQLITE driver hands out its sqlite3* inside a QVariant; data() points at that pointer.
    sqlite3* handle = *static_cast<sqlite3* const*>(db.driver()->handle().data());
    backend_ = std::make_unique<SqliteBackend>(handle);
    // The file is noted before setup, so the disconnect on a failed setup unregisters it again.
    noteOpenFile(target_);
    installBusyWait(handle);
    SqlError setupError;
    bool ready = registerSqliteFunctions(handle)
        && sqlite3_exec(handle, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF;", nullptr, nullptr, nullptr) == SQLITE_OK
        && applyPageCache(QStringLiteral("main"), &setupError);
    // attach appends each successful attachment again, so the list is taken out first; otherwise
    // every reconnect would double it. The && chain skips all later steps once one fails.
    const QList<QPair<QString, QString>> attachments = std::exchange(attached_, {});
    for (const auto& [schema, file] : attachments)
        ready = ready && attach(schema, file, &setupError);
    ready = ready && refreshCatalogView(&setupError);
    if (!ready) {
        // registerSqliteFunctions and sqlite3_exec do not fill setupError, so their failure is
        // described from SQLite's last message.
        if (!setupError.isSet())
            setupError = SqlError{QString::fromUtf8(sqlite3_errmsg(handle)), QStringLiteral("HY000"), 0};
        setError(error, setupError);
        db = QSqlDatabase();
        disconnect();
        return false;
    }
    return true;
}

void Connection::noteOpenFile(const QString& file)
{
    pr::files::registerDatabaseFile(file);
    openFiles_ << file;
}

void Connection::disconnect()
{
    if (backend_)
        backend_->close();
    backend_.reset();
    // Every file told to the file gate while connected is withdrawn, and the list is emptied by
    // the exchange.
    for (const QString& file : std::exchange(openFiles_, {}))
        pr::files::unregisterDatabaseFile(file);
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

void Connection::markDropped()
{
    // The server rolls back what was pending; the transaction flag stays so
    // that a reconnect knows work was lost.
    disconnect();
}

bool Connection::reopen(SqlError* error)
{
    // When still connected nothing changes, so transaction state stays as it is.
    if (isConnected())
        return true;
    if (!connect(error))
        return false;
    // markDropped left inTransaction_ set; here it becomes transactionLost_, since the server no
    // longer holds that work.
    if (inTransaction_) {
        inTransaction_ = false;
        transactionLost_ = true;
    }
    return true;
}

SqlError Connection::lostTransactionError()
{
    return SqlError{QStringLiteral("Spojenie sa prerušilo, rozpracované zmeny sa nezapísali."), QStringLiteral("08S01"), 0};
}

bool Connection::isConnected() const
{
    return backend_ && backend_->isOpen();
}

bool Connection::attach(const QString& name, const QString& file, SqlError* error)
{
    // The schema name goes into the SQL text instead of a bound value, so it must pass
    // isSafeIdentifier first.
    if (engine_ != Engine::Sqlite || !Dialect::isSafeIdentifier(name)) {
        setError(error, SqlError{QStringLiteral("Neplatné meno databázy: %1").arg(name), QStringLiteral("42000"), 0});
        return false;
    }
    if (const SqlError unusable = verifyEmbeddedDatabase(file); unusable.isSet()) {
        setError(error, unusable);
        return false;
    }
    ExecResult r;
    if (!backend_ || !backend_->run(QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(name), {file}, nullptr, nullptr, r)) {
        setError(error, backend_ ? r.error : SqlError::notConnected());
        return false;
    }
    // Recorded only after a successful ATTACH, so a reconnect repeats exactly the attachments that
    // worked.
    attached_.append({name, file});
    noteOpenFile(file);
    return applyPageCache(name, error) && refreshCatalogView(error);
}

bool Connection::setPageCache(int megabytes, SqlError* error)
{
    // Out-of-range sizes are clamped (0 becomes 1, 10000 becomes 4096) and kept even when
    // disconnected, so the next connect and attach use them.
    pageCacheMb_ = std::clamp(megabytes, 1, kMaxPageCacheMb);
    if (engine_ != Engine::Sqlite || !isConnected())
        return true;
    bool ok = applyPageCache(QStringLiteral("main"), error);
    for (const auto& attached : std::as_const(attached_))
        ok = ok && applyPageCache(attached.first, error);
    return ok;
}

// Each file of the connection has a cache of its own; a negative size is in KiB.
bool Connection::applyPageCache(const QString& schema, SqlError* error)
{
    ExecResult r;
    // The size goes in as negative KiB: 64 MB gives cache_size=-65536.
    const QString sql = QStringLiteral("PRAGMA \"%1\".cache_size=%2").arg(schema).arg(-qint64(pageCacheMb_) * 1024);
    if (backend_ && backend_->run(sql, {}, nullptr, nullptr, r))
        return true;
    setError(error, backend_ ? r.error : SqlError::notConnected());
    return false;
}

// The server's catalogue view sysobjects, over the embedded database and
// whatever is attached to it, so existence tests read the same on both.
bool Connection::refreshCatalogView(SqlError* error)
{
    if (engine_ != Engine::Sqlite)
        return true;
    QStringList parts;
    const QString select = QStringLiteral(
        "SELECT name COLLATE SK_CI AS name, rowid AS id, type AS xtype FROM %1.sqlite_master WHERE type IN ('table','view')");
    parts << select.arg(QStringLiteral("main"));
    for (const auto& attached : std::as_const(attached_))
        parts << select.arg(QLatin1Char('"') + attached.first + QLatin1Char('"'));
    const QString sql = QStringLiteral("DROP VIEW IF EXISTS temp.sysobjects; CREATE TEMP VIEW sysobjects AS ")
        + parts.join(QStringLiteral(" UNION ALL "));
    ExecResult r;
    if (!backend_->run(sql, {}, nullptr, nullptr, r)) {
        setError(error, r.error);
        return false;
    }
    return true;
}

ExecResult Connection::execute(const QString& sql, const SqlParams& params)
{
    return run(sql, params, nullptr, nullptr);
}

ExecResult Connection::execute(const QString& sql, const SqlParams& params, RowCache& rows, QStringList& columns)
{
    // Cleared first, so a failed run leaves no rows of an earlier call behind.
    rows.reset(0);
    columns.clear();
    return run(sql, params, &rows, &columns);
}

ExecResult Connection::run(const QString& sql, const SqlParams& params, RowCache* rows, QStringList* columns)
{
    ExecResult result;
    if (!isConnected()) {
        result.error = SqlError::notConnected();
        return result;
    }
    // After a lost transaction every change is refused until rollback clears the flag, so the rest
    // of that operation cannot commit alone.
    if (transactionLost_) {
        result.error = lostTransactionError();
        return result;
    }
    // The first change after a commit or rollback begins the transaction; a failed begin returns
    // its error without running the statement.
    if (!inTransaction_) {
        if (!backend_->begin(result.error))
            return result;
        inTransaction_ = true;
    }
    if (!backend_->run(sql, params, rows, columns, result))
        noteFailure(result.error);
    return result;
}

bool Connection::query(const QString& sql, const SqlParams& params, RowCache& rows, QStringList& columns,
                       SqlError& error)
{
    // Reads neither begin a transaction nor check transactionLost_, so they still work after a
    // loss.
    rows.reset(0);
    columns.clear();
    if (!isConnected()) {
        error = SqlError::notConnected();
        return false;
    }
    ExecResult r;
    if (!backend_->run(sql, params, &rows, &columns, r)) {
        error = r.error;
        noteFailure(error);
        return false;
    }
    return true;
}

void Connection::noteFailure(const SqlError& error)
{
    // SQL state class 08: the connection itself is gone.
    if (error.sqlState.startsWith(QLatin1String("08")))
        markDropped();
}

bool Connection::commit(SqlError* error)
{
    return endTransaction(true, error);
}

bool Connection::rollback(SqlError* error)
{
    return endTransaction(false, error);
}

bool Connection::endTransaction(bool commit, SqlError* error)
{
    // A rollback after a loss only clears the flag, since the server already discarded the work;
    // when disconnected it fails and the flag stays.
    if (transactionLost_ && !commit && isConnected()) {
        transactionLost_ = false;
        return true;
    }
    if (!isConnected()) {
        setError(error, SqlError::notConnected());
        return false;
    }
    if (transactionLost_) {
        if (commit) {
            setError(error, lostTransactionError());
            return false;
        }
        transactionLost_ = false;
        return true;
    }
    // With nothing pending both commit and rollback succeed without calling the backend.
    if (!inTransaction_)
        return true;
    SqlError e;
    const bool ok = commit ? backend_->commit(e) : backend_->rollback(e);
    // A refused commit is rolled back here, so no later commit of unrelated
    // work can store what the failed operation left pending.
    if (!ok && commit) {
        SqlError ignored;
        backend_->rollback(ignored);
    }
    // The transaction counts as ended even when the backend refused, so the next change begins a
    // new one.
    inTransaction_ = false;
    if (!ok)
        setError(error, e);
    return ok;
}

bool Connection::tableExists(const QString& table)
{
    RowCache rows;
    QStringList columns;
    SqlError error;
    // Any failed query, including a lost connection, is reported as no such table.
    return query(dialect().tableExistsSql(), {table}, rows, columns, error) && rows.rowCount() > 0;
}

void Connection::close()
{
    if (!backend_)
        return;
    // Pending work is rolled back before disconnecting; both flags are then cleared.
    if (inTransaction_ && backend_->isOpen()) {
        SqlError ignored;
        backend_->rollback(ignored);
    }
    inTransaction_ = false;
    transactionLost_ = false;
    disconnect();
}

} // namespace pr::sql
