#pragma once

#include "platform/sql/backend.h"

#include <QString>

namespace pr::sql {

// Runs statements through Qt's ODBC driver (the server). Numbers come as
// exact decimal texts.
class OdbcBackend final : public Backend {
public:
    explicit OdbcBackend(QString connectionName) : name_(std::move(connectionName)) {}
    bool isOpen() const override;
    bool run(const QString& sql, const SqlParams& params, RowCache* rows, QStringList* columns,
             ExecResult& result) override;
    bool begin(SqlError& error) override;
    bool commit(SqlError& error) override;
    bool rollback(SqlError& error) override;
    void close() override { closed_ = true; }

private:
    QString name_;
    bool closed_ = false;
};

} // namespace pr::sql
