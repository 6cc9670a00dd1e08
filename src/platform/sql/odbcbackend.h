#pragma once

#include "platform/sql/backend.h"

#include <QString>

class QSqlDatabase;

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

// Sets `db` up for the ODBC connection string: ODBC 3 behaviour (its SQL
// states, as the embedded backend reports them), and the string such that
// it reaches the driver manager as written. Qt's driver passes a string on
// unchanged only when it names a driver or a server; any other it takes for
// a data-source name and puts "DSN=" before it (one holding ".dsn" it takes
// for a file data source).
void configureOdbcDatabase(QSqlDatabase& db, const QString& connectionString);

} // namespace pr::sql
