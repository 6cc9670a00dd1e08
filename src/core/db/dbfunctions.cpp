/*
 * Builds and runs the shared reads and simple writes on the connection kept in the user settings.
 * Table names and identifiers are checked before they are spliced into statement text, while every
 * value travels as a bound parameter. Reads go through SQLSEL, which passes the statement through
 * the SQL trace before the select object is made, and readShared adds execution and a box on
 * failure. Tables of the accounting database are qualified with the database name from the
 * settings; when that name is unusable, each such function gives its empty result. Writes run
 * through SQL_MICRO and end in a commit, and row ids come from the server clock through the shared
 * TimestampIds.
 */
#include "core/db/dbfunctions.h"

#include "core/messages/messages.h"
#include "core/db/spojenie.h"
#include "core/db/sql_micro.h"
#include "core/db/sqltrace.h"
#include "core/db/timestampid.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

#include <QDate>
#include <QRegularExpression>

#include <cstdio>

using pr::sql::Connection;
using pr::sql::Dialect;
using pr::sql::SqlError;
using pr::sql::SqlParams;
using pr::sql::SqlSelect;

namespace pr::core {
namespace {

const Dialect& dialectOf(const Connection* c)
{
    // With no connection yet (nobody signed on), T-SQL quoting and rendering are used, so tracing
    // and error text still work.
    return c ? c->dialect() : Dialect::tsql();
}

// Table names reach the statement text; anything but a plain (qualified)
// name is refused before the database sees it.
bool checkTable(const QString& table)
{
    if (Dialect::isSafeTableReference(table))
        return true;
    OZT(QStringLiteral("Neplatné meno tabuľky"), QStringLiteral("Tabuľka:") + table);
    return false;
}

// The accounting database's name from the settings, checked; nullopt when
// it is not a plain name.
std::optional<QString> accountingDatabase()
{
    const QString db = aUserInfo().DEF_UCT_DATABASE.trimmed();
    // An empty name passes as well as a plain identifier; only a non-empty name with other
    // characters is refused and shown.
    if (db.isEmpty() || Dialect::isSafeIdentifier(db))
        return db;
    OZT(QStringLiteral("Neplatné meno databázy"), QStringLiteral("Databáza:") + db);
    return std::nullopt;
}

// Runs a traced select on the shared connection; on failure shows the status
// with the statement and gives nullptr.
std::unique_ptr<SqlSelect> readShared(const QString& sql, const SqlParams& params)
{
    Connection* conn = aUserInfo().SPOJENIE;
    // SQLSEL traces before execution, so with the monitor on the user sees the statement even when
    // it then fails.
    auto select = SQLSEL(sql, conn, params);
    if (!select->execute()) {
        // The failed statement is shown with its values rendered in place, for diagnosis.
        OZT(select->statusDescription(), dialectOf(conn).renderWithValues(sql, params));
        return nullptr;
    }
    return select;
}

// Sets *ok before returning, so callers test ok rather than an empty result; the table text is
// empty only when ok is false.
QString accountingTable(const QString& table, bool* ok)
{
    const auto db = accountingDatabase();
    *ok = db.has_value();
    // Uses the shared connection's dialect, so quoting matches the engine in use.
    return db ? dialectOf(aUserInfo().SPOJENIE).qualified(*db, table) : QString();
}

} // namespace

const Dialect& sharedDialect()
{
    return dialectOf(aUserInfo().SPOJENIE);
}

// Only builds the select; the caller must call execute() before reading rows.
std::unique_ptr<SqlSelect> SQLSEL(const QString& sql, Connection* connection, const SqlParams& params)
{
    traceStatement(dialectOf(connection), sql, params);
    return std::make_unique<SqlSelect>(connection, sql, params);
}

QString resultColumnOf(const QString& expression)
{
    // Takes the last whitespace-free word after a final "as", case-insensitively: "count(*) AS
    // pocet" gives "pocet", while "NAZOV" has no alias and comes back trimmed as "NAZOV".
    static const QRegularExpression alias(QStringLiteral("\\bas\\s+(\\S+)\\s*$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = alias.match(expression);
    return m.hasMatch() ? m.captured(1) : expression.trimmed();
}

// A refused table name, a failed read and a missing row all give the number 0, so callers cannot
// tell them apart from a stored 0.
QVariant SELECTVALUE(const QString& table, const QString& column, const QString& condition, const SqlParams& params)
{
    if (!checkTable(table))
        return 0;
    auto s = readShared(QStringLiteral("select ") + column + QStringLiteral(" from ") + table + QStringLiteral(" where ")
                            + condition,
                        params);
    if (!s || s->eof())
        return 0;
    // The value is looked up by the result column name, so an aliased expression must be read
    // under its alias.
    const QVariant v = s->value(resultColumnOf(column));
    return v.isValid() ? v : QVariant(0);
}

QString SELECTVALUESTRING(const QString& table, const QString& column, const QString& condition,
                          const SqlParams& params)
{
    if (!checkTable(table))
        return {};
    // The existence test goes through SELECTPOCET, so it is traced even though the main read below
    // is not; -1 (failed count) is not 0 and lets the read go on.
    if (SELECTPOCET(QStringLiteral("sysobjects"), QStringLiteral("name=?"), {table}) == 0) {
        OZT(QStringLiteral("SelectValueString-zadaná tabuľka neexistuje"), QStringLiteral("Tabuľka:") + table);
        return {};
    }
    QString sql = QStringLiteral("select ") + column + QStringLiteral(" from ") + table;
    // Unlike SELECTVALUE, an empty condition reads the whole table and takes its first row.
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    Connection* conn = aUserInfo().SPOJENIE;
    SqlSelect s(conn, sql, params);   // direct: no trace
    if (!s.execute()) {
        OZT(s.statusDescription(), dialectOf(conn).renderWithValues(sql, params));
        return {};
    }
    return s.eof() ? QString() : s.text(resultColumnOf(column));
}

int SELECTPOCET(const QString& table, const QString& condition, const SqlParams& params)
{
    // -1 marks a refused name or failed read; an empty match gives 0 from count(*) itself.
    if (!checkTable(table))
        return -1;
    auto s = readShared(QStringLiteral("select count(*) as pocet from ") + table + QStringLiteral(" where ") + condition,
                        params);
    if (!s)
        return -1;
    // The count arrives under the alias "pocet" set in the statement above.
    return s->eof() ? 0 : static_cast<int>(s->integer(u"pocet"));
}

QString SELECTPARAMVEX(const QString& key)
{
    bool ok = false;
    // Each call re-reads the database name from the settings; ok is false when it is unusable.
    const QString table = accountingTable(QStringLiteral("PARAMVEX"), &ok);
    if (!ok)
        return {};
    // Another program's row of the same key is read only when this
    // program has none: the parameter editor changes this program's rows.
    auto s = readShared(QStringLiteral("SELECT HODNOTA FROM ") + table
                            + QStringLiteral(" WHERE KOD = ? ORDER BY CASE WHEN PROG = ? THEN 0 ELSE 1 END"),
                        {key, QStringLiteral("PR")});
    // Only the first row counts: with rows of PROG "PR" and another program for the same key, the
    // "PR" row sorts first by the CASE.
    if (!s || s->eof())
        return {};
    return s->text(u"HODNOTA").trimmed();
}

// Each flag pointer is written directly, so every LockParameter's flag must point at a live bool
// for the call.
bool readLockParameters(const QList<LockParameter>& locks)
{
    bool ok = false;
    const QString table = accountingTable(QStringLiteral("PARAMVEX"), &ok);
    if (!ok) {
        // The unusable database name has been shown.
        for (const LockParameter& lock : locks)
            *lock.flag = true;
        return false;
    }
    QStringList failed;
    QString why;
    for (const LockParameter& lock : locks) {
        // SQLSEL is used instead of readShared so a failure is not shown per key; failures are
        // gathered and told once below.
        auto s = SQLSEL(QStringLiteral("SELECT HODNOTA FROM ") + table + QStringLiteral(" WHERE KOD = ?"),
                        aUserInfo().SPOJENIE, {lock.key});
        if (s->execute()) {
            const QString value = s->eof() ? QString() : s->text(u"HODNOTA").trimmed();
            if (!value.isEmpty())
                *lock.flag = value.toUpper() == QLatin1String("A");
            continue;
        }
        // Only the last failure's description is kept; the box lists all failed keys but one
        // reason.
        why = s->statusDescription();
        *lock.flag = true;
        failed << lock.key;
    }
    if (failed.isEmpty())
        return true;
    pr::ui::errorBox(QStringLiteral("Chyba"),
                     QStringLiteral("Nastavenie blokovania %1 sa nedá prečítať, práca zostáva zablokovaná.\n%2")
                         .arg(failed.join(QStringLiteral(", ")), why));
    return false;
}

QString SELECTPR_ADRESY(const QString& column)
{
    // The column is checked as a plain identifier because it is spliced into the statement text.
    if (!Dialect::isSafeIdentifier(column))
        return {};
    bool ok = false;
    const QString table = accountingTable(QStringLiteral("PR_ADRESY"), &ok);
    if (!ok)
        return {};
    auto s = readShared(QStringLiteral("SELECT ") + column + QStringLiteral(",ID_ZAM FROM ") + table
                            + QStringLiteral(" WHERE ID_ZAM = ?"),
                        {aUserInfo().DEF_UZIVATEL});
    if (!s || s->eof())
        return {};
    // The read runs for any valid column, but a value is returned only for PAR1.
    if (column.compare(QLatin1String("PAR1"), Qt::CaseInsensitive) != 0)
        return {};
    return s->text(u"PAR1").trimmed();
}

void SELECTVLASQL()
{
    bool ok = false;
    const QString table = accountingTable(QStringLiteral("VLASQL"), &ok);
    if (!ok)
        return;
    auto s = readShared(QStringLiteral("SELECT NF1_VLA,NF2_VLA,ULI_VLA ,PSC_VLA,U_TYPORG FROM ") + table, {});
    // On any failure or an empty table the organisation settings keep their previous values.
    if (!s || s->eof())
        return;
    UserInfo& info = aUserInfo();
    auto joined = [](const QString& first, const QString& second) {
        // Joins two parts with a comma only when the second is non-empty: "A" and "B" give "A,B",
        // "A" and "" give "A".
        return second.isEmpty() ? first : first + QLatin1Char(',') + second;
    };
    info.DEF_NAZOV_ORGANIZACIE = joined(s->text(u"NF1_VLA").trimmed(), s->text(u"NF2_VLA").trimmed());
    info.DEF_ADRESA_ORGANIZACIE = joined(s->text(u"ULI_VLA").trimmed(), s->text(u"PSC_VLA").trimmed());
    info.DEF_TYP_ORGANIZACIE = s->text(u"U_TYPORG").trimmed();
}

QString PRIDEL_SQL_TIMESTAMP()
{
    // VRATSPOJENIE may reconnect first; nullptr means the user has already been told, so nothing
    // more is shown.
    Connection* conn = VRATSPOJENIE();
    if (!conn)
        return {};
    // The dialect supplies the statement; its single result column is read as "ts".
    SqlSelect s(conn, conn->dialect().currentTimestampSql());
    // No identity, no record: the change it was asked for ends here, before the box.
    if (!s.execute()) {
        // Pending work is rolled back before the box so the database is not held while the user
        // reads it.
        releasePendingWork(conn);
        pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("Naplnenie TIMESTAMP - ") + s.statusDescription());
        return {};
    }
    const QDateTime now = TimestampIds::parseServerTime(s.text(u"ts"));
    if (!now.isValid()) {
        releasePendingWork(conn);
        pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("Naplnenie TIMESTAMP - ") + s.text(u"ts"));
        return {};
    }
    // next() moves an id that is not later than the previous one to one millisecond past it, so
    // two calls in the same server millisecond still differ.
    return timestampIds().next(now);
}

bool EXTAB(const QString& database, const QString& owner, const QString& table)
{
    Connection* conn = VRATSPOJENIE();
    if (!conn)
        return false;
    // An empty database name is allowed (the table is then named without a database part); owner
    // and table must always be plain identifiers.
    if ((!database.isEmpty() && !Dialect::isSafeIdentifier(database)) || !Dialect::isSafeIdentifier(owner)
        || !Dialect::isSafeIdentifier(table))
        return false;
    const QString name = conn->dialect().qualifiedOwner(database, owner, table);
    // A read of at most one row is enough: success of execution is the whole answer, and rows are
    // never fetched.
    auto s = SQLSEL(conn->dialect().selectTop(1, QStringLiteral("*"), QStringLiteral("from ") + name), conn);
    const bool ok = s->execute();
    s->close();
    return ok;
}

QString protokolTable(int calendarYear)
{
    bool ok = false;
    // The year is part of the table name: 2024 gives protokol2024, qualified for the accounting
    // database.
    const QString table = accountingTable(QStringLiteral("protokol%1").arg(calendarYear), &ok);
    return ok ? table : QString();
}

bool NAPLNTABULKUPROTOKOL(const QString& program, const QString& workstation, const QString& user,
                          const QString& date, const QString& time, const QString& text)
{
    // The log is written without a message: a failure goes to the standard
    // error output and the work goes on.
    auto logFailure = [](const QString& why) {
        std::fprintf(stderr, "Protokol: zápis sa nepodaril: %s\n", why.toLocal8Bit().constData());
    };
    const QString table = protokolTable(QDate::currentDate().year());
    Connection* conn = aUserInfo().SPOJENIE;
    // The log needs a live connection as it is, without reconnecting; the first cause found is
    // written to stderr.
    if (table.isEmpty() || !conn || !conn->isConnected()) {
        logFailure(table.isEmpty() ? QStringLiteral("neplatné meno databázy") : SqlError::notConnected().message);
        return false;
    }
    SQL_MICRO micro(conn);
    // showErrors is false, so a refusal is neither shown nor rolled back by STMTEXEC; the rollback
    // follows here.
    if (!micro.STMTEXEC(QStringLiteral("insert into ") + table + QStringLiteral(" values(?,?,?,?,?,?)"),
                        {program, workstation, user, date, time, text}, false)) {
        logFailure(micro.lastError().description());
        micro.releaseConnection();
        return false;
    }
    SqlError error;
    // A failed commit leaves the insert pending on the connection and only logs the failure.
    if (!conn->commit(&error)) {
        logFailure(error.description());
        return false;
    }
    return true;
}

bool UPDATEVALUE(const QString& table, const QString& column, const QString& value, const QString& condition,
                 const SqlParams& params)
{
    // The column is spliced into text, so it must be a plain identifier; the table is checked as a
    // (qualified) table reference.
    if (!checkTable(table) || !Dialect::isSafeIdentifier(column))
        return false;
    SQL_MICRO micro(aUserInfo().SPOJENIE);
    if (!micro.STMTEXEC(QStringLiteral("update ") + table + QStringLiteral(" set ") + column
                            + QStringLiteral("=? where ") + condition,
                        SqlParams{value} + params)) {
        // STMTEXEC has already rolled back and shown the error (showErrors defaults to true); this
        // ROLLBACK comes after it.
        micro.ROLLBACK();
        return false;
    }
    return micro.COMMIT();
}

} // namespace pr::core
