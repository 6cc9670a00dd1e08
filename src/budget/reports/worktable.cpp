/*
 * Fills the report work table TAB_PROGR1, a temp table of the connection. For the expenditure
 * table it holds one row per node code and functional classification; for the recapitulation, one
 * row per budget line of the working year. workTableStatements only builds parameterised SQL:
 * create the table and index if missing, empty the table, insert rows, add the descriptions, then
 * sum the amounts. NAPLN_TAB_PROGR1 gathers the cut-off date, the year tables and the page's
 * conditions, checks the table names, and runs the statements on the user's connection. It rolls
 * back and returns false on the first failure, and renderReport later binds the report to the same
 * table.
 */
#include "budget/reports/worktable.h"

#include "budget/reports/zadajdatum.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/db/sql_micro.h"
#include "core/shell/infoznam.h"
#include "platform/sql/connection.h"
#include "platform/sql/ddl.h"
#include "platform/ui/promptservice.h"

#include <QStringBuilder>

namespace pr::budget {

using pr::core::SqlCondition;
using pr::sql::ColType;
using pr::sql::ColumnDef;
using pr::sql::Dialect;
using pr::sql::Engine;
using pr::sql::SqlParams;

namespace {

// The amount columns follow the 11 text and code columns in this order, and the inserts rely on
// it: R610 to R_ROK are the first 11, then BEZ, KAP, FIN, then C_ROKB, C_ROKK, C_ROKF.
const QStringList kAmounts = {QStringLiteral("R610"),       QStringLiteral("R620"),       QStringLiteral("R630"),
                              QStringLiteral("R640"),       QStringLiteral("R650"),       QStringLiteral("R710"),
                              QStringLiteral("R720"),       QStringLiteral("R_ROKplus1"), QStringLiteral("R_ROKplus2"),
                              QStringLiteral("C_ROK"),      QStringLiteral("R_ROK"),      QStringLiteral("BEZ"),
                              QStringLiteral("KAP"),        QStringLiteral("FIN"),        QStringLiteral("C_ROKB"),
                              QStringLiteral("C_ROKK"),     QStringLiteral("C_ROKF")};

QString columnList()
{
    QStringList names = workTableDef().columnNames();
    // workTableDef appends RID last, so each insert names the other 28 columns and supplies their
    // values in definition order.
    names.removeLast();   // RID is numbered by the database
    return names.join(QLatin1Char(','));
}

QString zeros(int n)
{
    QStringList z;
    for (int i = 0; i < n; ++i)
        z << QStringLiteral("0");
    return z.join(QLatin1Char(','));
}

QString fkOf(const Dialect& d, const QString& prefix = QString())
{
    // FK is the four classification parts OD, SK, TR and PT joined; a prefix such as "ROZP2004."
    // qualifies each part with that table.
    return d.concat({prefix + QStringLiteral("OD"), prefix + QStringLiteral("SK"), prefix + QStringLiteral("TR"),
                     prefix + QStringLiteral("PT")});
}

// A text column cut or filled with blanks to its width, as the server's
// char columns already are, so the parts of POP_FK stay at their places.
QString padded(const Dialect& d, const QString& column, int width)
{
    // Example: POL '611' with width 6 becomes '611   ', and a longer value is cut to six
    // characters.
    return QStringLiteral("substring(%1,1,%2)").arg(d.concat({column, QLatin1Char('\'') + QString(width, QLatin1Char(' ')) + QLatin1Char('\'')})).arg(width);
}

// "update W set <column>=(select <value> from <from>) where exists (select 1 from <from>)".
WorkTableStatement setFromSubquery(const QString& w, const QString& column, const QString& value, const QString& from,
                                   const SqlParams& params)
{
    // The source text appears twice, in the value subquery and in exists, so its parameters are
    // passed twice; rows without a match keep their value instead of being set to null.
    return {QStringLiteral("update %1 set %2=(select %3 from %4) where exists (select 1 from %4)")
                .arg(w, column, value, from),
            params + params};
}

void expenditureInserts(const WorkTableRequest& r, const Dialect& d, const QString& w, QList<WorkTableStatement>& out)
{
    auto insert = [&](const WorkTableYear& y, bool onlyNew) {
        // Each distinct node code and classification becomes one row: KOD from KODEU, KOD1 to KOD3
        // zero, FK, six single blanks for HS through ZNAK, and 17 zero amounts.
        QString sql = QStringLiteral("insert into %1 (%2) select distinct KODEU,0,0,0,%3,' ',' ',' ',' ',' ',' ',%4 "
                                     "from %5 where %6")
                          .arg(w, columnList(), fkOf(d), zeros(17), y.table, y.condition.sql);
        // For the following years, only code and classification pairs not yet in the table are
        // added, so a node present in several years still has one row.
        if (onlyNew)
            sql += QStringLiteral(" and not exists (select 1 from %1 t where t.KOD=%2.KODEU and t.FK=%3)")
                       .arg(w, y.table, fkOf(d, y.table + QLatin1Char('.')));
        out << WorkTableStatement{sql + QStringLiteral(" order by KODEU"), y.condition.params};
    };
    insert(r.current, false);
    if (r.threeYears) {
        insert(r.next1, true);
        insert(r.next2, true);
    }
    // KOD's characters are split into the node numbers: 1–3 give KOD1, 4–5 KOD2, 6–7 KOD3, so KOD
    // 0010203 gives 1, 2 and 3.
    out << WorkTableStatement{QStringLiteral("update %1 set KOD1=%2,KOD2=%3,KOD3=%4")
                                  .arg(w, d.toInt(QStringLiteral("substring(KOD,1,3)")),
                                       d.toInt(QStringLiteral("substring(KOD,4,2)")),
                                       d.toInt(QStringLiteral("substring(KOD,6,2)"))),
                              {}};
}

void recapitulationInserts(const WorkTableRequest& r, const Dialect& d, const QString& w,
                           QList<WorkTableStatement>& out)
{
    const QString table = r.current.table;
    // Six inserts: lines without an organisation, then lines with one, each for druh B, K and F.
    for (const bool organisation : {false, true}) {
        for (const char* kind : {"B", "K", "F"}) {
            // The line's RU lands in BEZ, KAP or FIN by its kind; for a K line the three amounts
            // are 0, ru, 0.
            const QString amount = kind == QLatin1String("B") ? QStringLiteral("ru,0,0")
                : kind == QLatin1String("K")                  ? QStringLiteral("0,ru,0")
                                                              : QStringLiteral("0,0,ru");
            QString drawing = QStringLiteral("0,0,0");
            if (organisation)
                drawing = QString(amount).replace(QLatin1String("ru"), QLatin1String("cerp_rs"));
            // POP_FK holds the 16-character key POL(6)+ZDROJ(4)+UCET(6), POP_PP holds the
            // organisation and ZNAK holds 'T'; the postings update below matches on these before
            // textUpdates overwrites them.
            const QString sql =
                QStringLiteral("insert into %1 (%2) select KODEU,%3,%4,%5,%6,hs,popis,org,'POP_AK ',%7,'T',%8,%9,%10 "
                               "from %11 where druh=? and %12 and %13 order by KODEU")
                    .arg(w, columnList(), d.toInt(QStringLiteral("substring(kodeu,1,3)")),
                         d.toInt(QStringLiteral("substring(kodeu,4,2)")), d.toInt(QStringLiteral("substring(kodeu,6,2)")),
                         fkOf(d),
                         d.concat({padded(d, QStringLiteral("POL"), 6), padded(d, QStringLiteral("ZDROJ"), 4),
                                   padded(d, QStringLiteral("UCET"), 6)}),
                         zeros(11), amount, drawing, table, r.current.condition.sql,
                         organisation ? QStringLiteral("len(org)>0") : QStringLiteral("len(org)=0"));
            // The kind binds druh=? and comes before the page condition's own parameters, matching
            // their order in the text.
            out << WorkTableStatement{sql, SqlParams{QString::fromLatin1(kind)} + r.current.condition.params};
        }
    }
    // Other budget tables stop here: no postings are added, and C_ROK and R_ROK keep the zeros
    // inserted above.
    if (table.compare(QLatin1String("ROZP2004"), Qt::CaseInsensitive) != 0)
        return;
    // The postings of each budget line key summed in one pass, added on the
    // first row of that key only, so several rows of one key (budget line
    // versions) do not count its postings twice; rows with an organisation
    // (POP_PP still holds ORG) keep the drawing recorded on the line.
    const QString postings = QStringLiteral("trans_ro") + r.current.year;
    const QString digit = QStringLiteral("substring(s.EKro,1,1)");
    // Postings up to the cut-off, in state N, V or U, with an empty FKUro and an EKro starting
    // with 6, 7 or 8, are summed per key. Each sum goes to C_ROKB, C_ROKK or C_ROKF by that first
    // digit, and the key parts are compared with POP_FK positions 1–6, 7–10 and 11–16.
    out << WorkTableStatement{
        QStringLiteral("update %1 set c_rokb=c_rokb+case when %2='6' then s.suma else 0 end,"
                       "c_rokk=c_rokk+case when %2='7' then s.suma else 0 end,"
                       "c_rokf=c_rokf+case when %2='8' then s.suma else 0 end "
                       "from (select EKro,ZDROJro,ANAro,HSro,FKro,PROGro,sum(SUMAro) as suma from %3 "
                       "where %4<=%5 and STAVro in ('N','V','U') and len(FKUro)=0 "
                       "and substring(EKro,1,1) in ('6','7','8') group by EKro,ZDROJro,ANAro,HSro,FKro,PROGro) s "
                       "where s.EKro=substring(%1.POP_FK,1,6) and s.ZDROJro=substring(%1.POP_FK,7,4) "
                       "and s.ANAro=substring(%1.POP_FK,11,6) and s.HSro=%1.HS and s.FKro=%1.FK and s.PROGro=%1.KOD "
                       "and %1.RID in (select min(d.RID) from %1 d where len(d.POP_PP)=0 "
                       "group by d.KOD,d.FK,d.HS,substring(d.POP_FK,1,16))")
            .arg(w, digit, postings, d.dateFrom103(QStringLiteral("DATUMro")), d.dateFrom103(QStringLiteral("?"))),
        {r.cutOff.toString(QStringLiteral("dd/MM/yyyy"))}};
    // Totals come last, once both the inserted drawing and the postings are in.
    out << WorkTableStatement{QStringLiteral("update %1 set c_rok=c_rokb+c_rokk+c_rokf,r_rok=bez+kap+fin").arg(w), {}};
}

void textUpdates(const WorkTableRequest& r, const QString& w, QList<WorkTableStatement>& out)
{
    const SqlParams year = {r.current.year};
    // SKLADBAF is matched on the year as text, PR_PROGRAM on the year as a number.
    const SqlParams yearNumber = {r.current.year.toInt()};
    // FK's five characters are split back into OD (2) and SK, TR, PT (1 each) to find the
    // classification text.
    out << setFromSubquery(w, QStringLiteral("POP_FK"), QStringLiteral("max(B.TEXTS)"),
                           QStringLiteral("SKLADBAF B where B.ROK=? and B.OD=substring(%1.FK,1,2) and "
                                          "B.SK=substring(%1.FK,3,1) and B.TR=substring(%1.FK,4,1) and "
                                          "B.PT=substring(%1.FK,5,1)")
                               .arg(w),
                           year);
    const QString popis = QStringLiteral("max(substring(B.POPIS,1,70))");
    // The program text comes from the node with KOD2 and KOD3 zero and the subprogram text from
    // KOD3 zero; the element text is set only for KOD3 above zero, so other rows keep their
    // inserted POP_AK.
    out << setFromSubquery(w, QStringLiteral("POP_PR"), popis,
                           QStringLiteral("PR_PROGRAM B where B.ROK=? and B.KOD1=%1.KOD1 and B.KOD2=0 and B.KOD3=0")
                               .arg(w),
                           yearNumber);
    out << setFromSubquery(w, QStringLiteral("POP_PP"), popis,
                           QStringLiteral("PR_PROGRAM B where B.ROK=? and B.KOD1=%1.KOD1 and B.KOD2=%1.KOD2 and "
                                          "B.KOD3=0")
                               .arg(w),
                           yearNumber);
    out << setFromSubquery(w, QStringLiteral("POP_AK"), popis,
                           QStringLiteral("PR_PROGRAM B where B.ROK=? and B.KOD1=%1.KOD1 and B.KOD2=%1.KOD2 and "
                                          "B.KOD3=%1.KOD3 and B.KOD3>0")
                               .arg(w),
                           yearNumber);
}

// "update W set <columns> from (<grouped lines of the year>) s": each
// node code and functional classification's sums in one pass over the lines.
WorkTableStatement sumsFromLines(const QString& w, const Dialect& d, const QString& sums, const QString& set,
                                 const QString& table, const QString& where, const SqlParams& params)
{
    // The lines are grouped by KODEU and by the joined FK as FKX, so each work row with that code
    // and classification gets its sums in one update.
    return {QStringLiteral("update %1 set %2 from (select KODEU,%3 as FKX,%4 from %5 where %6 group by KODEU,%3) s "
                           "where s.KODEU=%1.KOD and s.FKX=%1.FK")
                .arg(w, set, fkOf(d), sums, table, where),
            params};
}

void expenditureSums(const WorkTableRequest& r, const Dialect& d, const QString& w, QList<WorkTableStatement>& out)
{
    const struct {
        const char* column;
        const char* test;
    } kinds[] = {{"R610", "substring(POL,1,2)='61'"}, {"R620", "substring(POL,1,2)='62'"},
                 {"R630", "substring(POL,1,2)='63'"}, {"R640", "substring(POL,1,2)='64'"},
                 {"R650", "substring(POL,1,2)='65'"}, {"R710", "substring(POL,1,2)='71'"},
                 {"R720", "substring(POL,1,2)='72'"}, {"BEZ", "druh='B'"},
                 {"KAP", "druh='K'"},                  {"FIN", "druh='F'"}};
    QStringList sums;
    QStringList set;
    // Each kind becomes one conditional sum; a line with POL starting 63 and druh K adds its RU to
    // both R630 and KAP.
    for (const auto& k : kinds) {
        sums << QStringLiteral("coalesce(sum(case when %1 then RU else 0 end),0) as %2")
                    .arg(QLatin1String(k.test), QLatin1String(k.column));
        set << QStringLiteral("%1=s.%1").arg(QLatin1String(k.column));
    }
    out << sumsFromLines(w, d, sums.join(QLatin1Char(',')), set.join(QLatin1Char(',')), r.current.table,
                         r.current.condition.sql, r.current.condition.params);
    // The following years count only the lines dated 1 January of that year,
    // also those the year copy dated with dots.
    const QString firstOfJanuary =
        QStringLiteral("%1=%2").arg(d.dateFrom103(QStringLiteral("DAT_UCIN")), d.dateFrom103(QStringLiteral("?")));
    // Parameters follow the text: the year for ROK=?, then the condition's own, then 01/01/<year>
    // for the date test.
    for (const auto& [column, next] : {std::pair{"R_ROKplus1", &r.next1}, std::pair{"R_ROKplus2", &r.next2}})
        out << sumsFromLines(w, d, QStringLiteral("coalesce(sum(RU),0) as suma"),
                             QStringLiteral("%1=s.suma").arg(QLatin1String(column)), next->table,
                             QStringLiteral("ROK=? and %1 and %2").arg(next->condition.sql, firstOfJanuary),
                             SqlParams{next->year} + next->condition.params
                                 + SqlParams{QStringLiteral("01/01/") + next->year});
}

} // namespace

QString workTableName(const Dialect& dialect)
{
    // On SQL Server the # prefix makes it a session temp table; other engines use the plain name
    // with a TEMP create.
    return dialect.engine() == Engine::SqlServer ? QStringLiteral("#TAB_PROGR1") : QStringLiteral("TAB_PROGR1");
}

const pr::sql::TableDef& workTableDef()
{
    // Built once on first use and shared by every call.
    static const pr::sql::TableDef def = [] {
        pr::sql::TableDef t;
        t.name = QStringLiteral("TAB_PROGR1");
        auto col = [](const char* name, ColType type, int size = 0, int scale = 0) {
            return ColumnDef{QLatin1String(name), type, size, scale, false, QString()};
        };
        t.columns = {col("KOD", ColType::Char, 7),         col("KOD1", ColType::SmallInt),
                     col("KOD2", ColType::SmallInt),       col("KOD3", ColType::SmallInt),
                     col("FK", ColType::Char, 5),          col("HS", ColType::Char, 4),
                     col("POP_PR", ColType::VarChar, 100), col("POP_PP", ColType::VarChar, 100),
                     col("POP_AK", ColType::VarChar, 100), col("POP_FK", ColType::VarChar, 250),
                     col("ZNAK", ColType::Char, 1)};
        for (const QString& amount : kAmounts)
            t.columns << ColumnDef{amount, ColType::Numeric, 16, 2, false, QString()};
        // RID comes last and is numbered by the database; columnList drops it, and the postings
        // update uses it to find a key's first row.
        t.columns << col("RID", ColType::IntIdentity);
        return t;
    }();
    return def;
}

QStringList createWorkTableSql(const Dialect& dialect)
{
    // Both engines create the table and its index only when missing, so repeated fills in one
    // session reuse them; SQL Server looks them up in tempdb.
    QStringList columns;
    for (const ColumnDef& c : workTableDef().columns)
        columns << pr::sql::quotedIdentifier(c.name, dialect.engine()) + QLatin1Char(' ')
                + pr::sql::sqlTypeText(c, dialect.engine());
    // The fills look rows up by node code and functional classification.
    if (dialect.engine() == Engine::SqlServer)
        return {QStringLiteral("if object_id('tempdb..#TAB_PROGR1') is null create table #TAB_PROGR1 (%1)")
                    .arg(columns.join(QLatin1Char(','))),
                QStringLiteral("if not exists (select 1 from tempdb.sys.indexes where name='TAB_PROGR1_KOD' and "
                               "object_id=object_id('tempdb..#TAB_PROGR1')) "
                               "create index TAB_PROGR1_KOD on #TAB_PROGR1 (KOD,FK)")};
    return {QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TAB_PROGR1 (%1)").arg(columns.join(QLatin1Char(','))),
            QStringLiteral("CREATE INDEX IF NOT EXISTS temp.TAB_PROGR1__KOD ON TAB_PROGR1 (KOD,FK)")};
}

QList<WorkTableStatement> workTableStatements(const WorkTableRequest& request, const Dialect& dialect)
{
    const QString w = workTableName(dialect);
    QList<WorkTableStatement> out;
    // The create statements and the delete are marked not to commit on their own.
    for (const QString& create : createWorkTableSql(dialect))
        out << WorkTableStatement{create, {}, false};
    // The table may remain from an earlier fill in the session, so it is emptied before the
    // inserts.
    out << WorkTableStatement{QStringLiteral("delete from ") + w, {}, false};
    if (request.expenditure)
        expenditureInserts(request, dialect, w, out);
    else
        recapitulationInserts(request, dialect, w, out);
    // Descriptions come after the inserts and the recapitulation's postings update, which still
    // needs POP_FK's key and POP_PP's organisation.
    textUpdates(request, w, out);
    if (request.expenditure)
        expenditureSums(request, dialect, w, out);
    return out;
}

bool asksForMonth(const QString& location)
{
    const QString upper = location.toUpper();
    // Only these recapitulations ask for a month.
    return upper.contains(QLatin1String("ROPR_REKPRC")) || upper.contains(QLatin1String("ROPR_REKPPC"))
        || upper.contains(QLatin1String("ROPR_REKC"));
}

QString budgetTableOfYear(int year)
{
    const QString value = pr::core::SELECTVALUESTRING(QStringLiteral("PARAMVEX"), QStringLiteral("HODNOTA"),
                                                      QStringLiteral("KOD=?"),
                                                      {QStringLiteral("PR_ROZP_MENO_%1").arg(year)})
                              .trimmed()
                              .toUpper();
    // Example: HODNOTA RIADNY under key PR_ROZP_MENO_2025 gives ROZP2004, KONCEPT or no value
    // gives ROZP3R, and any other value is used upper-cased as the table name.
    if (value == u"RIADNY")
        return QStringLiteral("ROZP2004");
    if (value == u"KONCEPT" || value.isEmpty())
        return QStringLiteral("ROZP3R");
    return value;
}

bool NAPLN_TAB_PROGR1(bool expenditure, const QString& location, const WorkTablePage& page)
{
    pr::core::UserInfo& info = pr::core::aUserInfo();
    pr::sql::Connection* conn = info.SPOJENIE;
    int month = info.DEF_CERPANIE_MES;
    if (asksForMonth(location)) {
        ZADAJDATUM prompt(page.owner);
        prompt.exec();
        // A month of zero or less from the prompt keeps the user's default month.
        if (prompt.E_MESIAC() > 0)
            month = prompt.E_MESIAC();
    }
    const int year = info.DEF_AKT_ROK;
    // The last day of the month: month 2 of 2024 gives 29 February 2024.
    const QDate cutOff(year, month, QDate(year, month, 1).daysInMonth());
    if (page.setCutOffDate)
        page.setCutOffDate(cutOff);
    // Only a month other than the default makes the page rebuild its hidden versions for the new
    // cut-off.
    if (month != info.DEF_CERPANIE_MES && page.rebuildHiddenVersions)
        page.rebuildHiddenVersions(cutOff);

    WorkTableRequest request;
    request.expenditure = expenditure;
    // Only tab_progr2.rpt, in any case, adds the rows of the two following years.
    request.threeYears = location.contains(QLatin1String("tab_progr2.rpt"), Qt::CaseInsensitive);
    request.cutOff = cutOff;
    auto yearOf = [&](int y, const QString& table, const QDate& asOf) {
        WorkTableYear out{QString::number(y), table, {}};
        if (page.condition)
            out.condition = page.condition(out.year, table, asOf);
        return out;
    };
    request.current = yearOf(year, info.DEF_ROZP2004, cutOff);
    // The following years count their lines in force on 1 January; the
    // working year's cut-off date would leave none of them.
    request.next1 = yearOf(year + 1, budgetTableOfYear(year + 1), QDate(year + 1, 1, 1));
    request.next2 = yearOf(year + 2, budgetTableOfYear(year + 2), QDate(year + 2, 1, 1));
    for (const QString& table : {request.current.table, request.next1.table, request.next2.table}) {
        // Table names are put into the SQL text itself, so each one is checked before any
        // statement runs.
        if (!Dialect::isSafeTableReference(table)) {
            pr::ui::errorBox(QStringLiteral("Tabuľka výdavkov"), QStringLiteral("Neplatné meno tabuľky: %1").arg(table),
                             page.owner);
            return false;
        }
    }

    pr::core::WaitNotice notice(QStringLiteral("Zostava "), QStringLiteral("Čakaj - pracujem"));
    pr::core::SQL_MICRO micro(conn);
    // Without a connection the SQL is built for T-SQL.
    const Dialect& dialect = conn ? conn->dialect() : Dialect::tsql();
    for (const WorkTableStatement& s : workTableStatements(request, dialect)) {
        if (!micro.STMTEXEC(s.sql, s.params)) {
            micro.ROLLBACK();
            return false;
        }
        // Only statements flagged commitAfter commit; any failed statement or commit rolls back
        // and ends the fill with false, and the remaining statements do not run.
        if (s.commitAfter && !micro.COMMIT()) {
            micro.ROLLBACK();
            return false;
        }
    }
    return true;
}

} // namespace pr::budget
