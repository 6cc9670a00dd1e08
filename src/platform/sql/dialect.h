#pragma once
// Renderings of the SQL constructs that differ between the server and the
// embedded database. Everything else is written once.

#include "platform/sql/engine.h"
#include "platform/sql/sqlerror.h"

#include <QString>
#include <QStringList>

namespace pr::sql {

class Dialect {
public:
    static const Dialect& forEngine(Engine engine);
    static const Dialect& tsql() { return forEngine(Engine::SqlServer); }
    static const Dialect& sqlite() { return forEngine(Engine::Sqlite); }

    Engine engine() const { return engine_; }

    // convert(int, x): blank text converts to 0 on both engines.
    QString toInt(const QString& expr) const;
    // convert(datetime, x, 103): a dd/mm/yyyy (or dd.mm.yyyy) text as a date.
    QString dateFrom103(const QString& expr) const;
    // String concatenation of the given expressions.
    QString concat(const QStringList& parts) const;
    // "select top n <columns> <rest>" / "select <columns> <rest> limit n".
    QString selectTop(int n, const QString& columns, const QString& rest) const;
    // A table of the accounting database: <db>.dbo.<table>, or dbo.<table>
    // when no database is named; on the embedded engine <db>.<table> / <table>.
    QString qualified(const QString& database, const QString& table) const;
    // <db>.<owner>.<table> exactly as given; embedded: the owner is part of
    // the table name (<owner>_<table>) unless it is "dbo".
    QString qualifiedOwner(const QString& database, const QString& owner, const QString& table) const;
    // A select with one bound parameter (the name) returning a row when the
    // table exists, compared without regard to case.
    QString tableExistsSql() const;
    // A copy of every row and column of `source` into the new table `target`.
    QString selectInto(const QString& target, const QString& source) const;
    // A one-row select of the server clock as a date-time value.
    QString currentTimestampSql() const;
    // An "insert into <table> (<columns>) values(...)" that also returns the
    // identity it gave the new row, as one row with the column `idColumn`.
    QString insertReturningIdentity(const QString& insert, const QString& idColumn) const;

    // The value written as a literal of this dialect (for the SQL trace).
    QString literal(const QVariant& value) const;
    // The statement with every placeholder replaced by its value's literal.
    QString renderWithValues(const QString& sql, const SqlParams& params) const;

    // Identifiers that come from settings or data (table, database and user
    // names that end up in statement text) must pass this before use.
    static bool isSafeIdentifier(QStringView name);
    // A table reference of one to three safe parts joined by "." (the middle
    // one may be empty, as in db..table); a leading "##" marks a temporary table.
    static bool isSafeTableReference(QStringView reference);

private:
    explicit Dialect(Engine engine) : engine_(engine) {}
    Engine engine_;
};

} // namespace pr::sql
