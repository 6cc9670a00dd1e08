#pragma once

#include "platform/sql/backend.h"

struct sqlite3;

namespace pr::sql {

// Runs statements straight on the SQLite handle that Qt's driver opened:
// rows go from the engine into the row cache without a QVariant per cell.
class SqliteBackend final : public Backend {
public:
    explicit SqliteBackend(sqlite3* db) : db_(db) {}
    bool isOpen() const override { return db_ != nullptr; }
    bool run(const QString& sql, const SqlParams& params, RowCache* rows, QStringList* columns,
             ExecResult& result) override;
    bool begin(SqlError& error) override;
    bool commit(SqlError& error) override;
    bool rollback(SqlError& error) override;
    void close() override { db_ = nullptr; }

    sqlite3* handle() const { return db_; }

private:
    bool execPlain(const char* sql, SqlError& error);
    SqlError lastError() const;

    sqlite3* db_ = nullptr;
};

} // namespace pr::sql
