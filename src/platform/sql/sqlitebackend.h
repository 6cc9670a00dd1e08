#pragma once

#include "platform/sql/backend.h"

#include <QByteArray>

#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace pr::sql {

// Runs statements straight on the SQLite handle that Qt's driver opened:
// rows go from the engine into the row cache without a QVariant per cell.
class SqliteBackend final : public Backend {
public:
    explicit SqliteBackend(sqlite3* db) : db_(db) {}
    ~SqliteBackend() override;
    bool isOpen() const override { return db_ != nullptr; }
    bool run(const QString& sql, const SqlParams& params, RowCache* rows, QStringList* columns,
             ExecResult& result) override;
    bool begin(SqlError& error) override;
    bool commit(SqlError& error) override;
    bool rollback(SqlError& error) override;
    void close() override;

    sqlite3* handle() const { return db_; }

private:
    // Prepared statements are kept by their text and reused: the same
    // reads and inserts come again and again.
    static constexpr std::size_t kCacheSize = 64;
    bool acquire(const QByteArray& text, const char* tail, const char* end, sqlite3_stmt** st, const char** next,
                 bool* reusable);
    void release(sqlite3_stmt* st, const QByteArray& key);
    // Gives a statement back (to the cache or finalized) on every way out.
    struct Released {
        SqliteBackend* backend;
        sqlite3_stmt* st;
        QByteArray key;
        ~Released() { backend->release(st, key); }
    };

    bool runStatements(const QString& sql, const SqlParams& params, RowCache* rows, QStringList* columns,
                       ExecResult& result);
    bool execPlain(const char* sql, SqlError& error);
    SqlError lastError() const;
    // A damaged file or one that is no database: the transaction is rolled
    // back, the error names the file, and the damage is reported.
    void meetDamage(SqlError& error);

    sqlite3* db_ = nullptr;
    std::unordered_map<QByteArray, sqlite3_stmt*> cache_;
};

} // namespace pr::sql
