#pragma once
// The rows a report section prints: read from its SQL source on the bound
// connection, with the caller's extra condition and order, or from its DBF
// table in the bound folder.

#include "platform/report/reporttemplate.h"
#include "platform/report/reportvalue.h"
#include "platform/sql/sqlerror.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace pr::sql { class Connection; }

namespace pr::report {

// What a run binds the template's data sources to.
struct ReportBinding {
    pr::sql::Connection* connection = nullptr;
    // A DBF source reads <dbfFolder>/<its table>.
    QString dbfFolder;
    // {NAME} in a template's SQL stands for the table named here (or NAME
    // itself when it is not named).
    QHash<QString, QString> tables;
};

// The caller's extra condition (without "where", its values bound) and
// order (without "order by").
struct ReportFilter {
    QString where;
    pr::sql::SqlParams params;
    QString orderBy;
};

struct ReportRows {
    QStringList columns;   // lower case
    QList<QList<ReportValue>> rows;

    int columnIndex(const QString& name) const { return int(columns.indexOf(name.toLower())); }
};

// What one report may read from all its sources together. A source that
// would take it past a limit is refused with a message before its rows are
// read (a DBF table, from its header) or copied (a select), so the memory
// of the rows and of their layout stays bounded whatever a source holds.
class ReadLimit {
public:
    static constexpr qint64 kMaxRows = 500000;
    static constexpr qint64 kMaxValues = 10000000;
    static constexpr qint64 kMaxBytes = 256 * 1024 * 1024;

    // Takes a source of `rows` rows of `columns` values in `bytes`; false
    // with a message naming `source` ("s tabuľkou …") when the report would
    // pass a limit.
    bool take(const QString& source, qint64 rows, qint64 columns, qint64 bytes, QString* error);

private:
    qint64 rows_ = 0;
    qint64 values_ = 0;
    qint64 bytes_ = 0;
};

// A lookup table: trimmed key text -> value.
using LookupTable = QHash<QString, ReportValue>;

// Variable values by lower-case name; @name in a template's SQL binds them.
using VariableValues = QHash<QString, ReportValue>;

// The SQL text and values of a source as it runs: {NAME} tables resolved,
// @variables and {filter} bound in order, the order appended. False with a
// message for a table name that is not a plain one.
bool composeSql(const DataSourceDef& source, const ReportBinding& binding, const ReportFilter& filter,
                const VariableValues& variables, QString& sql, pr::sql::SqlParams& params, QString* error);
// The same for a lookup's select (no filter, no order).
bool composeLookupSql(const LookupDef& lookup, const ReportBinding& binding, const VariableValues& variables,
                      QString& sql, pr::sql::SqlParams& params, QString* error);

// Both take what they read from `limit` (one of their own when none is given).
bool fetchRows(const DataSourceDef& source, const ReportBinding& binding, const ReportFilter& filter,
               const VariableValues& variables, ReportRows& rows, QString* error, ReadLimit* limit = nullptr);
bool fetchLookup(const LookupDef& lookup, const ReportBinding& binding, const VariableValues& variables,
                 LookupTable& table, QString* error, ReadLimit* limit = nullptr);

} // namespace pr::report
