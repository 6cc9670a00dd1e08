/*
 * Runs the budget-record statements on the shared connection, which is looked up again on each
 * call, not stored. Reads go through SQLSEL and report their own failures in an error box; writes,
 * inserts, commit and rollback go through the one SQL_MICRO member, which is bound to the current
 * connection before each use. writeRow and insert turn a silent miss into a notice. fail rolls
 * back what the transaction wrote and always returns false.
 */
#include "budgetrecord/recordsql.h"

#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/db/spojenie.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

using pr::core::aUserInfo;
using pr::sql::SqlParams;
using pr::sql::SqlSelect;

namespace pr::budgetrecord {

pr::sql::Connection* RecordSql::connection()
{
    return pr::core::VRATSPOJENIE();
}

// With no connection signed on, the T-SQL dialect is used, so statements can still be built.
const pr::sql::Dialect& RecordSql::dialect()
{
    const pr::sql::Connection* c = aUserInfo().SPOJENIE;
    return c ? c->dialect() : pr::sql::Dialect::tsql();
}

// Returns null in two cases: there is no connection, which gives no message here, or the statement
// fails, which shows the prefix followed by the engine's status.
std::unique_ptr<SqlSelect> RecordSql::read(const QString& sql, const SqlParams& params, const QString& prefix)
{
    pr::sql::Connection* conn = connection();
    if (!conn)
        return nullptr;
    auto select = pr::core::SQLSEL(sql, conn, params);
    if (!select->execute()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), prefix + select->statusDescription(), owner_);
        return nullptr;
    }
    return select;
}

// Three outcomes: nullopt when the read failed, an empty QVariant when no row came back, otherwise
// the first column of the first row.
std::optional<QVariant> RecordSql::value(const QString& sql, const SqlParams& params, const QString& prefix)
{
    auto s = read(sql, params, prefix);
    if (!s)
        return std::nullopt;
    return s->eof() ? QVariant() : s->value(0);
}

pr::core::SQL_MICRO& RecordSql::micro()
{
    // A lost connection comes back in place; a new sign-on replaces it.
    micro_.setOCONN(connection());
    return micro_;
}

bool RecordSql::write(const QString& sql, const SqlParams& params)
{
    return micro().STMTEXEC(sql, params);
}

bool RecordSql::writeRow(const QString& sql, const SqlParams& params, const QString& caption)
{
    auto& m = micro();
    if (!m.STMTEXEC(sql, params))
        return false;
    // -1: the engine could not tell; only a known zero is a miss.
    if (m.rowsAffected() != 0)
        return true;
    pr::ui::informationBox(caption, QStringLiteral("Záznam medzitým vymazal iný používateľ, zmena nebola zapísaná."),
                           owner_);
    return false;
}

// Returns the identity of the new row.
std::optional<qint64> RecordSql::insert(const QString& sql, const SqlParams& params, const QString& caption)
{
    auto& m = micro();
    const auto id = m.STMTEXECIDENTITY(sql, params);
    // Only a missing identity with no recorded error gets this notice.
    if (!id && !m.lastError().isSet())
        pr::ui::informationBox(
            caption, QStringLiteral("Databáza nevrátila číslo nového záznamu, záznam nebol zapísaný."), owner_);
    return id;
}

// A failed commit is rolled back at once, so no half-finished transaction stays open on the
// connection.
bool RecordSql::commit()
{
    auto& m = micro();
    if (m.COMMIT())
        return true;
    m.ROLLBACK();
    return false;
}

// Because it always returns false, a failing step can end with "return fail();".
bool RecordSql::fail()
{
    // Without a connection there is nothing to roll back, and its loss has
    // been told already.
    pr::sql::Connection* conn = aUserInfo().SPOJENIE;
    if (conn && conn->isConnected()) {
        micro_.setOCONN(conn);
        micro_.ROLLBACK();
    }
    return false;
}

} // namespace pr::budgetrecord
