/*
 * Record helpers shared by the structure editors: conversions for the description columns,
 * RecordSql for reads and writes, and the key handling of NodeRow and TextRow. A read asks for the
 * connection anew each time; on failure it drops pending work, shows the database's error and
 * returns nothing. Writes, inserts and commit() all go through one SQL_MICRO, which micro() binds
 * to the current connection before each use. fail() rolls that SQL_MICRO back when a connection is
 * up.
 */
#include "structure/noderecord.h"

#include "core/db/dbfunctions.h"
#include "core/db/spojenie.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

using pr::core::aUserInfo;
using pr::sql::SqlParams;
using pr::sql::SqlSelect;

namespace pr::structure::records {

QString storedPopis(const QString& rtf)
{
    QString s = rtf.trimmed();
    // popisFromStore turns every double quote back into a single quote, including any the text
    // held before storing.
    s.replace(QLatin1Char('\''), QLatin1Char('"'));
    return s;
}

QString popisFromStore(const QString& stored)
{
    QString s = stored;
    s.replace(QLatin1Char('"'), QLatin1Char('\''));
    return s;
}

QString plainCopy(const QString& text)
{
    // Trimmed before cutting, so leading and trailing blanks do not count against kMaxPlainText.
    return text.trimmed().left(kMaxPlainText);
}

QString descriptionAssignments(const QString& plainText, const QString& rtf, SqlParams& params)
{
    QString sql;
    // With the #RICHEDIT marker in the plain text, POPIS_TXT is left out of the SET and keeps its
    // stored value. POPIS is always set, and params follow placeholder order.
    if (!plainText.contains(QLatin1String("#RICHEDIT"))) {
        sql = QStringLiteral("POPIS_TXT = ?, ");
        params << plainCopy(plainText);
    }
    params << storedPopis(rtf);
    return sql + QStringLiteral("POPIS = ?");
}

RecordSql::RecordSql() : micro_(aUserInfo().SPOJENIE) {}

pr::core::SQL_MICRO& RecordSql::micro()
{
    // A lost connection comes back in place; a new sign-on replaces it.
    micro_.setOCONN(pr::core::VRATSPOJENIE());
    return micro_;
}

std::unique_ptr<SqlSelect> RecordSql::read(const QString& sql, const SqlParams& params, const QString& prefix)
{
    pr::sql::Connection* conn = pr::core::VRATSPOJENIE();
    if (!conn) {
        pr::ui::informationBox(QStringLiteral("Chyba spojenia  - naplneie treeview "),
                               QStringLiteral("Opakujte operáciu ..."));
        return nullptr;
    }
    auto select = pr::core::SQLSEL(sql, conn, params);
    if (!select->execute()) {
        pr::core::dropPendingWork();
        pr::ui::errorBox(QStringLiteral("Chyba"), prefix + select->statusDescription());
        return nullptr;
    }
    return select;
}

std::optional<bool> RecordSql::exists(const QString& sql, const SqlParams& params, const QString& prefix)
{
    auto s = read(sql, params, prefix);
    if (!s)
        return std::nullopt;
    return !s->eof();
}

std::optional<int> RecordSql::nextPorcis(const QString& sql, const SqlParams& params)
{
    auto s = read(sql, params, QStringLiteral("NaplnParadoveCislo "));
    if (!s)
        return std::nullopt;
    // No row, or a value of 0 or less in column cislo, gives 1; otherwise the query's value is
    // used as it is.
    const int next = s->eof() ? 0 : int(s->integer(u"cislo"));
    return next > 0 ? next : 1;
}

bool RecordSql::write(const QString& sql, const SqlParams& params)
{
    return micro().STMTEXEC(sql, params);
}

bool RecordSql::writeRow(const QString& sql, const SqlParams& params, const QString& caption)
{
    return micro().changeRows(sql, params, caption);
}

std::optional<qint64> RecordSql::insert(const QString& sql, const SqlParams& params, const QString& caption)
{
    auto& m = micro();
    const auto id = m.STMTEXECIDENTITY(sql, params);
    // An insert with neither an identity nor a recorded error is rolled back and reported here;
    // when an error is recorded, no further box is shown.
    if (!id && !m.lastError().isSet()) {
        fail();
        pr::ui::informationBox(caption,
                               QStringLiteral("Databáza nevrátila číslo nového záznamu, záznam nebol zapísaný."));
    }
    return id;
}

std::optional<QVariant> RecordSql::value(const QString& sql, const SqlParams& params, const QString& prefix)
{
    auto s = read(sql, params, prefix);
    if (!s)
        return std::nullopt;
    // Tells a failed read (nullopt) from no row (an invalid QVariant); otherwise it returns the
    // first column of the first row.
    return s->eof() ? QVariant() : s->value(0);
}

bool RecordSql::commit()
{
    // A refused commit is rolled back by the connection itself.
    return micro().COMMIT();
}

const pr::sql::Dialect& RecordSql::dialect()
{
    return pr::core::sharedDialect();
}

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

bool RecordSql::fits(const QString& text, int limit, const QString& caption, const QString& what)
{
    if (text.size() <= limit)
        return true;
    pr::core::dropPendingWork();
    pr::ui::informationBox(caption, QStringLiteral("%1 môže mať najviac %2 znakov.").arg(what).arg(limit));
    return false;
}

void NodeRow::place(const pr::structure::NodeKey& node, int year)
{
    kod1_ = node.kod1;
    kod2_ = node.kod2;
    kod3_ = node.kod3;
    rok_ = year;
}

std::optional<bool> NodeRow::existsInYear(int year)
{
    return sql_.exists(QStringLiteral("SELECT KOD1 FROM %1 WHERE ROK = ? AND ID = ?").arg(table_), {year, id_},
                       QStringLiteral("KONTROLA_VYMAZANIA - "));
}

bool NodeRow::KONTROLA_EXISTUJE_ROK(int year)
{
    // A failed read counts as absent; existsInYear keeps that difference for callers that need it.
    return existsInYear(year).value_or(false);
}

void NodeRow::readKeys(const SqlSelect& row)
{
    kod1_ = int(row.integer(u"KOD1"));
    kod2_ = int(row.integer(u"KOD2"));
    kod3_ = int(row.integer(u"KOD3"));
    rok_ = int(row.integer(u"ROK"));
    porcis_ = int(row.integer(u"PORCIS"));
}

QString NodeRow::fromYearOn()
{
    // With DEF_TRI_ROKY set, a statement reaches the given year and all later ones, otherwise that
    // year only; the caller pushes the year parameter.
    return aUserInfo().DEF_TRI_ROKY ? QStringLiteral(" AND ROK >= ?") : QStringLiteral(" AND ROK = ?");
}

bool TextRow::shortTextFits(const QString& caption) const
{
    // The trimmed text is measured, so surrounding blanks do not count against kMaxShortText.
    return RecordSql::fits(skrPopis_.trimmed(), kMaxShortText, caption, QStringLiteral("Skrátený popis"));
}

} // namespace pr::structure::records
