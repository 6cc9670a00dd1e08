/*
 * Builds the integrity report as one string of fixed-width text. integrityReportText runs up to
 * four SELECTs, each through appendSection. appendSection adds a heading and one formatted entry
 * per returned row, and adds nothing when the query returns no rows. The entry builders pad every
 * column with stored() so that entries line up. Any failed read stops the report and yields
 * nullopt. integrityReportWindowsPath names the per-user file the text goes to.
 */
#include "budget/data/integrityreport.h"

#include "budget/data/budgetsql.h"
#include "budget/data/cutoffdate.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/sql/dialect.h"
#include "platform/text/justify.h"
#include "platform/text/money.h"

#include <QCryptographicHash>
#include <QStringBuilder>

namespace pr::budget {

using pr::core::aUserInfo;
using pr::core::SqlCondition;
using pr::sql::SqlSelect;
using pr::text::LEFTJUSTIFY;

namespace {

// Every report line ends with CR LF, including the line breaks inside an entry.
const QString kCrLf = QStringLiteral("\r\n");

// A char column as the server delivers it: blank-padded to its width.
QString stored(const SqlSelect& q, QStringView column, int width)
{
    return LEFTJUSTIFY(q.text(column), width);
}

// The classification part of an entry: POL, then OD SK TR PT run together, then the text padded to
// 40, ending with CR LF. Example: pol 610, od 01, sk 1, tr 1, pt 2 gives "610    01112 " before
// the text.
QString classification(const SqlSelect& q)
{
    return stored(q, u"pol", 6) + u' ' + stored(q, u"od", 2) + stored(q, u"sk", 1) + stored(q, u"tr", 1)
        + stored(q, u"pt", 1) + u' ' + stored(q, u"popis", 40) + kCrLf;
}

// The code is padded to 7 and followed directly by the classification, with no blank between them.
QString misassignedEntry(const SqlSelect& q)
{
    return stored(q, u"kodeu", 7) + classification(q);
}

QString unknownCodeEntry(const SqlSelect& q)
{
    const QString code = q.text(u"kodeu");
    // A blank node code shows as seven asterisks so the code column is never empty. Any other code
    // is padded to 7, and a blank follows before the classification.
    return (code.trimmed().isEmpty() ? QStringLiteral("*******") : LEFTJUSTIFY(code, 7)) + u' ' + classification(q);
}

QString postingEntry(const SqlSelect& q)
{
    QString amount = q.money(u"SUMAro").str(12, 2);
    amount.replace(QLatin1Char('.'), QLatin1Char(','));   // the Slovak decimal comma
    // Each posting takes two lines. The first holds the program, amount, EK, FK, HS, source,
    // analytics and date, separated by blanks. The second holds the posting text indented by ten
    // blanks.
    return stored(q, u"PROGro", 7) % u' ' % amount % u' ' % stored(q, u"EKro", 6) % u' ' % stored(q, u"FKro", 5)
        % u' ' % stored(q, u"HSro", 4) % u' ' % stored(q, u"ZDROJro", 4) % u' ' % stored(q, u"ANAro", 6) % u' '
        % stored(q, u"DATUMro", 10) % kCrLf % QString(10, u' ') % q.text(u"POPISro") % kCrLf;
}

// One section: its heading and an entry per row, or nothing without rows.
bool appendSection(QString& report, const QString& heading, const QString& sql, const pr::sql::SqlParams& params,
                   QString (*entry)(const SqlSelect&), QWidget* owner)
{
    auto q = readSelect(sql, params, ReadFailure::StatementBox, owner);
    // A failed read makes the caller drop the whole report and return nullopt.
    if (!q)
        return false;
    // With no rows the section leaves no trace, not even its heading, and still counts as success.
    if (q->rowCount() == 0)
        return true;
    // The text "...\r\n\r\n\r\nHeading\r\n\r\n" puts two empty lines after the previous entry and
    // one empty line before this section's first entry.
    report += kCrLf % kCrLf % heading % kCrLf % kCrLf;
    for (q->goTop(); !q->eof(); q->skip())
        report += entry(*q);
    return true;
}

} // namespace

std::optional<QString> integrityReportText(const QString& table, const SqlCondition& condition, QWidget* owner)
{
    const auto& info = aUserInfo();
    const auto& d = budgetDialect();
    // Characters 4-5 and 6-7 of the node code are compared as integers, so "00" counts as 0
    // whatever its spelling.
    const QString subprogram = d.toInt(QStringLiteral("substring(kodeu,4,2)"));
    const QString element = d.toInt(QStringLiteral("substring(kodeu,6,2)"));
    QString report;

    // Section 1 covers lines whose program part is above 0 but whose subprogram part is 0, that
    // is, lines hung directly on a program. Only the condition has placeholders, so its parameters
    // are used unchanged.
    if (!appendSection(report,
                       QStringLiteral("Nesprávne priradenie rozpočtových položiek - rozpočtové položky priradené "
                                      "iba k programu"),
                       QStringLiteral("select * from ") % table % QStringLiteral(" where") % condition.sql
                           % QStringLiteral(" and ") % d.toInt(QStringLiteral("substring(kodeu,1,3)"))
                           % QStringLiteral(">0 and ") % subprogram % QStringLiteral("=0"),
                       condition.params, misassignedEntry, owner))
        return std::nullopt;

    // Parameters bind in placeholder order: the condition's placeholders come first in the SQL,
    // then the subquery's rok=?, so the year goes last.
    pr::sql::SqlParams params = condition.params;
    params << info.DEF_AKT_ROK;
    if (!appendSection(report,
                       QStringLiteral("Nesprávne priradenie rozpočtových položiek - rozpočtové položky priradené k "
                                      "podprogramu obsahujúceho prvky"),
                       QStringLiteral("select * from ") % table % QStringLiteral(" where") % condition.sql
                           % QStringLiteral(" and ") % subprogram % QStringLiteral(">0 and ") % element
                           % QStringLiteral("=0 and substring(kodeu,1,5) in (select substring(kod,1,5) from "
                                            "pr_program where kod3>0 and rok=?) order by kodeu"),
                       params, misassignedEntry, owner))
        return std::nullopt;

    // Section 3 ignores the list condition. It checks every expenditure line of the working year
    // with an empty uziv whose kodeu is no pr_program code. The year is its only parameter, passed
    // as text.
    if (!appendSection(report, QStringLiteral("Kód existujúci v ROZP2004 ale neexistujúci v PR_PROGRAM"),
                       QStringLiteral("select * from ") % table % QStringLiteral(" b where b.rok=? and ")
                           % expenditureTest(QStringLiteral("b.pol"))
                           % QStringLiteral(" and len(b.uziv)=0 and not exists (select 1 from pr_program p "
                                            "where p.kod=b.kodeu) order by b.kodeu"),
                       {QString::number(info.DEF_AKT_ROK)}, unknownCodeEntry, owner))
        return std::nullopt;

    const QString postings = postingsTable(info.DEF_AKT_ROK);
    pr::sql::Connection* conn = budgetConnection();
    // Without a connection or a postings table for the year, section 4 is skipped and the first
    // three sections are the whole report.
    if (!conn || !conn->tableExists(postings))
        return report;
    SqlCondition section4;
    // Section 4 selects postings in state N, V or U, dated up to the drawing date, with an
    // expenditure EK, that match no line under the condition on all nine fields. FKro is split for
    // the match, so "01112" matches od 01, sk 1, tr 1, pt 2.
    section4.sql = QStringLiteral("select * from ") % postings
        % QStringLiteral(" p where p.STAVro in ('N','V','U') and ") % d.dateFrom103(QStringLiteral("p.DATUMro"))
        % QStringLiteral("<=") % d.dateFrom103(QStringLiteral("?")) % QStringLiteral(" and ")
        % expenditureTest(QStringLiteral("p.EKro"))
        % QStringLiteral(" and not exists (select 1 from ") % table % QStringLiteral(" where") % condition.sql
        % QStringLiteral(" and pol=p.EKro and hs=p.HSro and od=substring(p.FKro,1,2) and sk=substring(p.FKro,3,1)"
                         " and tr=substring(p.FKro,4,1) and pt=substring(p.FKro,5,1) and zdroj=p.ZDROJro"
                         " and ucet=p.ANAro and kodeu=p.PROGro)");
    // The date is bound first because DATUMro<=? precedes the condition inside NOT EXISTS. It is
    // passed as dd/MM/yyyy and goes through the same dateFrom103 conversion as the column, so
    // dates are compared rather than texts.
    section4.params << E_ZADAJDATUMCERPANIA().toString(QStringLiteral("dd/MM/yyyy"));
    // The condition's parameters follow the date, matching where condition.sql sits in the
    // statement.
    section4.params += condition.params;
    // A user without privilege sees only postings of the user's programs. The IN list and its
    // parameters are appended after everything else, keeping the bind order.
    if (!info.DEF_PRIVILEG) {
        const SqlCondition list = pr::core::userProgramInList();
        section4.sql += QStringLiteral(" and p.PROGro in ") + list.sql;
        section4.params += list.params;
    }
    // ORDER BY goes last, after the optional IN filter, so the filter stays inside the WHERE
    // clause.
    section4.sql += QStringLiteral(" order by p.PROGro");
    if (!appendSection(report, QStringLiteral("Nesprávne čerpanie - nie je priradené k žiadnej rozpočtovej položke"),
                       section4.sql, section4.params, postingEntry, owner))
        return std::nullopt;
    return report;
}

QString integrityReportWindowsPath()
{
    const QString user = aUserInfo().DEF_UZIVATEL.trimmed();
    QString name;
    // Any character other than a letter, digit or "_" becomes "_", so the name is usable in a file
    // name.
    for (const QChar c : user)
        name += c.isLetterOrNumber() || c == u'_' ? c : QChar(u'_');
    // When the name was changed or is empty, "_" and the first 8 hex digits of the SHA-1 of the
    // trimmed UTF-8 name are appended. Thus "a.b" and "a b" both reduce to "a_b" but still get
    // different files.
    if (name != user || name.isEmpty()) {
        const QByteArray digest = QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha1).toHex();
        name += u'_' + QString::fromLatin1(digest.left(8));
    }
    return QStringLiteral("c:\\pr_kontrint_") + name + QStringLiteral(".txt");
}

} // namespace pr::budget
