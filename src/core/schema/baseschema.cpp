#include "core/schema/baseschema.h"

#include "core/db/spojenie.h"
#include "core/schema/schemacatalog.h"
#include "platform/sql/ddl.h"

namespace pr::core {

using pr::sql::ColType;
using pr::sql::ColumnDef;
using pr::sql::Connection;
using pr::sql::Engine;
using pr::sql::ExecResult;
using pr::sql::IndexDef;
using pr::sql::SqlError;
using pr::sql::TableDef;

namespace {

// Runs statements in order and keeps the first failure.
class Steps {
public:
    explicit Steps(Connection& conn) : conn_(conn) {}

    bool run(const QString& sql)
    {
        if (sql.isEmpty())   // a statement the engine has no use for
            return true;
        const ExecResult r = conn_.execute(sql);
        if (!r.ok)
            error_ = r.error;
        return r.ok;
    }

    bool createIfMissing(const TableDef& table)
    {
        if (conn_.tableExists(table.name))
            return true;
        const Engine engine = conn_.engine();
        if (!run(pr::sql::createTableSql(table, engine)))
            return false;
        for (const IndexDef& index : table.indexes)
            if (!run(pr::sql::createIndexSql(table, index, engine)))
                return false;
        return run(pr::sql::grantAllSql(table.name, engine));
    }

    // A column is missing when a select of the table shows none of that
    // name, compared without regard to case.
    bool hasColumn(const QString& table, const QString& column, bool* has)
    {
        pr::sql::RowCache rows;
        QStringList columns;
        if (!conn_.query(QStringLiteral("select * from %1 where 1=0").arg(table), {}, rows, columns, error_))
            return false;
        *has = columns.contains(column, Qt::CaseInsensitive);
        return true;
    }

    // par1 char(1) NOT NULL with one blank in every existing row. The server
    // takes the column, the filling and the NOT NULL in three steps; SQLite
    // cannot tighten a column later and does it in one.
    bool addAccessKindColumn(const QString& table)
    {
        bool has = false;
        if (!hasColumn(table, QStringLiteral("par1"), &has))
            return false;
        if (has)
            return true;
        ColumnDef par1;
        par1.name = QStringLiteral("par1");
        par1.type = ColType::Char;
        par1.size = 1;
        par1.notNull = true;
        par1.defaultValue = QStringLiteral("' '");
        const Engine engine = conn_.engine();
        if (!run(pr::sql::addColumnSql(table, par1, engine)))
            return false;
        if (engine == Engine::Sqlite)
            return true;
        return run(QStringLiteral("update %1 set par1=' '").arg(table))
               && run(QStringLiteral("alter table %1 alter column par1 char(1) NOT NULL").arg(table));
    }

    bool finish(QString* error)
    {
        SqlError commitError;
        if (!error_.isSet() && conn_.commit(&commitError))
            return true;
        if (!error_.isSet())
            error_ = commitError;
        releasePendingWork(&conn_);
        if (error)
            *error = error_.description();
        return false;
    }

    void fail(const QString& message) { error_.message = message; }

private:
    Connection& conn_;
    SqlError error_;
};

} // namespace

bool createBaseSchema(Connection& conn, int calendarYear, const QList<int>& postingYears, QString* error)
{
    Steps steps(conn);
    if (conn.engine() != Engine::Sqlite) {
        steps.fail(QStringLiteral("Základné tabuľky sa vytvárajú len vo vloženej databáze."));
        return steps.finish(error);
    }
    for (const TableDef& table : baseTables(calendarYear, postingYears))
        if (!steps.createIfMissing(table))
            break;
    return steps.finish(error);
}

bool createUpgradeTablesDirectly(Connection& conn, QString* error)
{
    Steps steps(conn);
    [&steps] {
        for (const TableDef& table : upgradeTables())
            if (!steps.createIfMissing(table))
                return false;
        return steps.addAccessKindColumn(QStringLiteral("PR_ADRESY"))
               && steps.addAccessKindColumn(QStringLiteral("PR_PRISTUP"));
    }();
    return steps.finish(error);
}

} // namespace pr::core
