/*
 * Copies the working year N into year N+1 in one SQL_MICRO transaction. copyStatements builds one
 * insert for pr_program and one for each node table that has a copy mode. Each insert writes only
 * what N+1 lacks: pr_program rows by KOD, per-node tables by the three codes, by-ID tables by ID.
 * A repeated run therefore fills gaps and does not duplicate rows. KOPIAROZPOCTUDONOVEHOROKA
 * checks for administrator rights, asks before filling a year that already has nodes, then runs
 * the statements.
 */
#include "structure/yearcopy.h"

#include "core/db/dbfunctions.h"
#include "core/messages/messages.h"
#include "core/db/sql_micro.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"
#include "structure/nodetables.h"

#include <QStringList>

namespace pr::structure {
namespace {

// The params are bound in order to the statement's ? placeholders.
struct Statement {
    QString sql;
    pr::sql::SqlParams params;
};

// The table's columns in its own order, as the positional insert needs
// them, with the year moved on.
QString nextYearColumns(const NodeTable& table)
{
    // Only an entry that is exactly "ROK" is replaced, so "ID,ROK,X" becomes "ID,ROK+1,X".
    QStringList columns = QString::fromLatin1(table.columns).split(QLatin1Char(','));
    for (QString& column : columns)
        if (column == QLatin1String("ROK"))
            column = QStringLiteral("ROK+1");
    return columns.join(QLatin1Char(','));
}

QList<Statement> copyStatements(int year)
{
    const int next = year + 1;
    QList<Statement> statements;
    // The first ? is the source year N and the second is N+1, whose existing KODs are skipped.
    statements << Statement{QStringLiteral("insert into pr_program(KOD,KOD1,KOD2,KOD3,POPIS,TYP,rok) "
                                           "select KOD,KOD1,KOD2,KOD3,POPIS,TYP,rok+1 from pr_program "
                                           " where rok = ? and kod not in (select kod from pr_program where rok = ?)"),
                            {year, next}};
    // Tables with any other yearCopy value get no statement.
    for (const NodeTable& t : nodeTables()) {
        const QString table = QLatin1String(t.name);
        if (t.yearCopy == YearCopy::PerNode)
            // Matched on the three codes themselves: joined into one text,
            // (1,11,0) and (11,1,0) would look alike.
            statements << Statement{QStringLiteral("insert into %1 "
                                                   "select kod1,kod2,kod3,popis,typ,rok+1,0,0 from pr_program p "
                                                   " where rok = ? and not exists (select 1 from %1 l where l.rok = ? "
                                                   "and l.kod1 = p.kod1 and l.kod2 = p.kod2 and l.kod3 = p.kod3)")
                                        .arg(table),
                                    {year, next}};
        else if (t.yearCopy == YearCopy::ById)
            statements << Statement{QStringLiteral("insert into %1 select %2 from %1 where rok = ? and id not in "
                                                   "(select id from %1 where rok = ?)")
                                        .arg(table, nextYearColumns(t)),
                                    {year, next}};
    }
    return statements;
}

} // namespace

YearCopyResult KOPIAROZPOCTUDONOVEHOROKA()
{
    using namespace pr::core;
    UserInfo& info = aUserInfo();
    // A non-administrator is refused before anything is read.
    if (!info.DEF_PRIVILEG) {
        pr::ui::informationBox(QStringLiteral("Kópia rozpočtu do nasledujúceho roka"),
                               QStringLiteral("Kópiu do nasledujúceho roka môže vytvoriť len správca."));
        return YearCopyResult::Refused;
    }
    const int year = info.DEF_AKT_ROK;
    const int next = year + 1;

    // Next year's nodes are read only to learn whether any exist.
    auto nodes = SQLSEL(QStringLiteral("SELECT KOD1 FROM PR_PROGRAM WHERE ROK = ?"), info.SPOJENIE, {next});
    if (!nodes->execute()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("KopiaRozpoctuDoNovehoRoka - ") + nodes->statusDescription());
        return YearCopyResult::Failed;
    }
    // An empty N+1 is copied without a question. Only the answer "NIE" declines; any other answer
    // goes on.
    if (!nodes->eof()
        && POTVRDOK(QStringLiteral("Kópia rozpočtu do nasledujúceho roka"),
                    QStringLiteral("V roku %1 už existujú záznamy, chcete doplniť neexistujúce záznamy ? ").arg(next))
               == QLatin1String("NIE"))
        return YearCopyResult::Declined;
    nodes->close();

    SQL_MICRO micro(info.SPOJENIE);
    // The first failing statement rolls back every insert made before it.
    for (const Statement& s : copyStatements(year)) {
        if (!micro.STMTEXEC(s.sql, s.params)) {
            micro.ROLLBACK();
            return YearCopyResult::Failed;
        }
    }
    // A refused commit is also reported as Failed.
    return micro.COMMIT() ? YearCopyResult::Copied : YearCopyResult::Failed;
}

} // namespace pr::structure
