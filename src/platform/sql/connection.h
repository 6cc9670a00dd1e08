#pragma once
// One database connection over Qt SQL: the embedded SQLite file or an ODBC
// data source. Works as with automatic commit off: the first change after a
// commit or rollback opens a transaction, and commit / rollback act on
// everything pending on the connection. Reads outside a transaction see what
// others have committed, as on the server.

#include "platform/sql/dialect.h"
#include "platform/sql/engine.h"
#include "platform/sql/rowcache.h"
#include "platform/sql/sqlerror.h"

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

#include <memory>

namespace pr::sql {

class Backend;

class Connection {
public:
    // MustExist: the file is checked first (see verifyEmbeddedDatabase) and
    // refused with a message naming it and the cause. CreateIfMissing: a new
    // file is made readable only by its owner.
    enum class OpenMode { MustExist, CreateIfMissing };

    static std::unique_ptr<Connection> openEmbedded(const QString& file, OpenMode mode, SqlError* error = nullptr);
    // `connectionString` as ODBC takes it ("DSN=...;UID=...;PWD=..."); it is
    // never shown or logged.
    static std::unique_ptr<Connection> openOdbc(const QString& connectionString, SqlError* error = nullptr);
    // An ODBC connection string with each value braced where it must be.
    static QString odbcConnectionString(const QString& dsn, const QString& uid, const QString& pwd);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Engine engine() const { return engine_; }
    const Dialect& dialect() const { return Dialect::forEngine(engine_); }
    bool isConnected() const;

    // Embedded only: makes the database file `file` reachable as
    // <name>.<table>; the file is checked as one opened with MustExist.
    bool attach(const QString& name, const QString& file, SqlError* error = nullptr);

    // Embedded only: the page cache of the database file and of each file
    // attached, in megabytes (1..kMaxPageCacheMb), kept for a reopen and for
    // later attachments. A large town's reads of postings and budget lines
    // fit in the default; SQLite's own (2 MB) makes them read the file again
    // and again.
    static constexpr int kDefaultPageCacheMb = 64;
    static constexpr int kMaxPageCacheMb = 4096;
    bool setPageCache(int megabytes, SqlError* error = nullptr);
    int pageCacheMb() const { return pageCacheMb_; }

    // A statement that changes data or structure; opens a transaction when
    // none is open.
    ExecResult execute(const QString& sql, const SqlParams& params = {});
    // The same for a change that also returns rows (an insert handing back
    // its identity): they go into `rows` and `columns`.
    ExecResult execute(const QString& sql, const SqlParams& params, RowCache& rows, QStringList& columns);
    // A read: its rows go into `rows`, its column names into `columns`.
    bool query(const QString& sql, const SqlParams& params, RowCache& rows, QStringList& columns, SqlError& error);

    // A refused commit rolls everything pending back before it returns false.
    bool commit(SqlError* error = nullptr);
    bool rollback(SqlError* error = nullptr);
    bool inTransaction() const { return inTransaction_; }

    // Connects again after the connection was lost, with the same target and
    // attachments. When work was pending at the drop, it is gone on the
    // server: every change and commit is then refused until the caller rolls
    // back, so the rest of that operation never commits alone.
    bool reopen(SqlError* error = nullptr);
    bool transactionLost() const { return transactionLost_; }
    // The connection went away (the server dropped it); what was pending is lost.
    void markDropped();

    // Case-insensitive test whether a table of that name exists.
    bool tableExists(const QString& table);

    void close();

private:
    Connection(Engine engine, QString target);
    bool connect(SqlError* error);
    void disconnect();
    void noteOpenFile(const QString& file);
    bool refreshCatalogView(SqlError* error);
    bool applyPageCache(const QString& schema, SqlError* error);
    bool endTransaction(bool commit, SqlError* error);
    ExecResult run(const QString& sql, const SqlParams& params, RowCache* rows, QStringList* columns);
    void noteFailure(const SqlError& error);
    static SqlError lostTransactionError();

    Engine engine_;
    QString target_;   // database file or ODBC connection string; never shown
    QString name_;
    std::unique_ptr<Backend> backend_;
    QList<QPair<QString, QString>> attached_;   // schema name, file
    QStringList openFiles_;                     // database files told to the file gate while connected
    bool inTransaction_ = false;
    bool transactionLost_ = false;
    int pageCacheMb_ = kDefaultPageCacheMb;
};

} // namespace pr::sql
