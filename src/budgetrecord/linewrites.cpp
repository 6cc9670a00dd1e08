/*
 * Builds and runs the SQL that inserts, rewrites and deletes one row of the concept budget table
 * through RecordSql. Insert and update share the padded text columns built by common(). The insert
 * names every column of kColumns with one placeholder each. The update assembles its SET list
 * piece by piece, depending on the Change flags and on approvedBlocked for the year. Amounts are
 * written as plain decimal texts.
 */
#include "budgetrecord/linewrites.h"

#include "core/db/dbfunctions.h"
#include "platform/sql/dialect.h"
#include "platform/text/dates.h"
#include "platform/text/justify.h"

using pr::sql::SqlParams;
using pr::text::LEFTJUSTIFY;
using pr::text::Money;

namespace pr::budgetrecord {

namespace {

// The 26 columns before the identity, in the table's order.
const QString kColumns = QStringLiteral(
    "UCET,OD,SK,TR,PT,POL,HS,POPIS,CERP_RS,PERC_RS,PERC_RU,RS,RU,ROK,TRIED,DRUH,KODEU,PV,ZDROJ,ROK2,ROK1,UZIV,"
    "DAT_UCIN,ROKplus1,ROKplus2,ORG");

// Left-justifies the value with LEFTJUSTIFY to the column's width, so a shorter code is stored
// padded.
QString padded(const QString& value, int width)
{
    return LEFTJUSTIFY(value, width);
}

// Amounts travel as exact decimal texts.
QString amount(Money value)
{
    return value.toPlain();
}

// The columns an insert and a change write alike, in the insert's order
// of their first appearance.
struct Common {
    QString ucet, od, sk, tr, pt, pol, hs, popis, tried, kodeu, zdroj, org;
};

// Codes are padded to their width:: sizes, while POPIS is cut to its width instead. TRIED, KODEU
// and ORG are taken as the line gives them.
Common common(const BudgetLine& line)
{
    return {padded(line.ana, width::UCET),
            padded(line.storedOd(), width::OD),
            padded(line.storedSk(), width::SK),
            padded(line.storedTr(), width::TR),
            padded(line.storedPt(), width::PT),
            padded(line.storedPol(), width::POL),
            padded(line.hs, width::HS),
            line.popis.left(width::POPIS),
            line.TRIED(),
            line.KODEU(),
            padded(line.storedZdroj(), width::ZDROJ),
            line.org};
}

} // namespace

LineWriter::LineWriter(QString table) : table_(std::move(table)) {}

// Looks up hodnota in paramvex for kod "blok_rs" followed by the year. The value is trimmed and
// upper-cased before the comparison, so " ano" also blocks. Any other value, including an empty
// one, means not blocked.
bool LineWriter::approvedBlocked(int year)
{
    const QString value = pr::core::SELECTVALUESTRING(QStringLiteral("paramvex"), QStringLiteral("hodnota"),
                                                      QStringLiteral("kod=?"), {QStringLiteral("blok_rs%1").arg(year)});
    return value.trimmed().toUpper() == u"ANO";
}

std::optional<qint64> LineWriter::insert(const BudgetLine& line, int year, Money value, const QDate& datUcin)
{
    const Common c = common(line);
    // With approved amounts blocked, the new row's RS is zero; otherwise RS starts equal to the RU
    // amount.
    const Money rs = approvedBlocked(year) ? Money() : value;
    // The values follow kColumns position by position, so a new column must go into both lists at
    // the same place. CERP_RS, ROK2, ROK1, ROKplus1 and ROKplus2 start at zero, PERC_RS and
    // PERC_RU at 0, PV is "V" and UZIV is empty.
    const SqlParams params{c.ucet,
                           c.od,
                           c.sk,
                           c.tr,
                           c.pt,
                           c.pol,
                           c.hs,
                           c.popis,
                           amount(Money()),
                           0,
                           0,
                           amount(rs),
                           amount(value),
                           QString::number(year),
                           c.tried,
                           line.insertedDruh(),
                           c.kodeu,
                           QStringLiteral("V"),
                           c.zdroj,
                           amount(Money()),
                           amount(Money()),
                           QString(),
                           pr::text::formatDate(datUcin),
                           amount(Money()),
                           amount(Money()),
                           c.org};
    // One placeholder per parameter, 26 here, so the column list and the values list must keep the
    // same length.
    QStringList marks;
    for (qsizetype i = 0; i < params.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("insert into %1 (%2) values(%3)").arg(table_, kColumns, marks.join(u','));
    // The dialect wraps the insert so that it returns the new ID identity; a refused insert gives
    // nullopt.
    return sql_.insert(RecordSql::dialect().insertReturningIdentity(insert, QStringLiteral("ID")), params,
                       QString::fromLatin1(kCaption));
}

bool LineWriter::update(const BudgetLine& line, qint64 id, const Change& change)
{
    const Common c = common(line);
    // The SET columns follow a different order from the insert, so each fragment appended below is
    // paired with its parameter in the same step.
    QString sql =
        QStringLiteral("update %1 set KODEU=?,HS=?,POL=?,UCET=?,OD=?,SK=?,TR=?,PT=?,POPIS=?,ZDROJ=?").arg(table_);
    SqlParams params{c.kodeu, c.hs, c.pol, c.ucet, c.od, c.sk, c.tr, c.pt, c.popis, c.zdroj};
    // cerp_rs is written only on request; otherwise the stored drawing stays as it is.
    if (change.writeCerpanie) {
        sql += QStringLiteral(",cerp_rs=?");
        params << amount(line.cerpanie);
    }
    sql += QStringLiteral(",ru=?");
    params << amount(change.amount);
    // For a blocked year, RS is left out of the SET list and keeps its stored value; otherwise it
    // is set to the same amount as RU.
    if (!approvedBlocked(change.year)) {
        sql += QStringLiteral(",rs=?");
        params << amount(change.amount);
    }
    sql += QStringLiteral(",DRUH=?,tried=?,ORG=?");
    params << line.updatedDruh() << c.tried << c.org;
    if (change.writeDate) {
        sql += QStringLiteral(",DAT_UCIN=?");
        params << pr::text::formatDate(line.datUcin);
    }
    // The ID parameter goes last to match the WHERE placeholder.
    sql += QStringLiteral(" where ID=?");
    params << id;
    return sql_.writeRow(sql, params, QString::fromLatin1(kCaption));
}

bool LineWriter::remove(qint64 id)
{
    // Deletes by identity only; the result is what writeRow reports.
    return sql_.writeRow(QStringLiteral("delete from %1 where ID=?").arg(table_), {id}, QString::fromLatin1(kCaption));
}

} // namespace pr::budgetrecord
