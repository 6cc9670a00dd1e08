#pragma once
// Engine-specific execution behind a Connection. Internal to this folder.

#include "platform/sql/rowcache.h"
#include "platform/sql/sqlerror.h"

#include <QStringList>

namespace pr::sql {

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool isOpen() const = 0;
    // Runs one statement. With `rows` given, the rows it returns are cached
    // there and their column names put into `columns`.
    virtual bool run(const QString& sql, const SqlParams& params, RowCache* rows, QStringList* columns,
                     ExecResult& result) = 0;
    virtual bool begin(SqlError& error) = 0;
    virtual bool commit(SqlError& error) = 0;
    virtual bool rollback(SqlError& error) = 0;
    virtual void close() = 0;
};

} // namespace pr::sql
