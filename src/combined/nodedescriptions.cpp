/*
 * Reads the names of program nodes of the working year from pr_program, and the codes of the
 * selected node's branch. The three POPIS functions share one query builder that adds one code
 * test per level and also checks the type column against the level. The text overloads only
 * convert their codes to numbers. branchNodes reads on a second connection from NOVESPOJENIE,
 * which it holds only for the call, and returns the codes in KOD1, KOD2, KOD3 order.
 */
#include "combined/nodedescriptions.h"

#include "combined/figurequery.h"
#include "core/config/userinfo.h"
#include "core/db/connectionfactory.h"
#include "core/db/dbfunctions.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/promptservice.h"

namespace pr::combined {

namespace {

// The level decides the tests: level 1 tests kod1, level 2 adds kod2 and level 3 adds kod3, and
// the dialect's integer form of typ must equal the level. For example, PODPROGRAMPOPIS(5, 2) binds
// the year, 5, 2 and 2.
QString describe(int level, int kod1, int kod2, int kod3)
{
    const pr::sql::Dialect& dialect = pr::core::sharedDialect();
    QString sql = QStringLiteral("select popis from pr_program where rok=? and kod1=?");
    pr::sql::SqlParams params{pr::core::aUserInfo().DEF_AKT_ROK, kod1};
    if (level >= 2) {
        sql += QStringLiteral(" and kod2=?");
        params << kod2;
    }
    if (level >= 3) {
        sql += QStringLiteral(" and kod3=?");
        params << kod3;
    }
    sql += QStringLiteral(" and ") + dialect.toInt(QStringLiteral("typ")) + QStringLiteral("=?");
    params << level;
    const auto select = readShared(sql, params);
    // A failed read and a missing row both give an empty name.
    if (!select || select->eof())
        return {};
    return select->text(u"popis");
}

int number(const QString& code)
{
    // QString::toInt gives 0 for blank or non-numeric text, so such a code asks for node 0.
    return code.trimmed().toInt();
}

} // namespace

QString PROGRAMPOPIS(int kod1)
{
    return describe(1, kod1, 0, 0);
}

QString PODPROGRAMPOPIS(int kod1, int kod2)
{
    return describe(2, kod1, kod2, 0);
}

QString PRVOKPOPIS(int kod1, int kod2, int kod3)
{
    return describe(3, kod1, kod2, kod3);
}

QString PROGRAMPOPIS(const QString& kod1)
{
    return PROGRAMPOPIS(number(kod1));
}

QString PODPROGRAMPOPIS(const QString& kod1, const QString& kod2)
{
    return PODPROGRAMPOPIS(number(kod1), number(kod2));
}

QString PRVOKPOPIS(const QString& kod1, const QString& kod2, const QString& kod3)
{
    return PRVOKPOPIS(number(kod1), number(kod2), number(kod3));
}

std::unique_ptr<pr::sql::Connection> NOVESPOJENIE(pr::sql::SqlError* error)
{
    const pr::core::UserInfo& info = pr::core::aUserInfo();
    // No second connection is tried without a connected shared one, and the error then reports
    // that it is not connected.
    if (!info.SPOJENIE || !info.SPOJENIE->isConnected()) {
        if (error)
            *error = pr::sql::SqlError::notConnected();
        return nullptr;
    }
    return pr::core::openConfiguredConnection(info.DEF_ODBC_UID, info.DEF_ODBC_PWD, error);
}

std::optional<QList<pr::structure::NodeKey>> branchNodes()
{
    const pr::core::UserInfo& info = pr::core::aUserInfo();
    pr::sql::SqlError error;
    std::unique_ptr<pr::sql::Connection> reading = NOVESPOJENIE(&error);
    QString sql = QStringLiteral("select KOD1,KOD2,KOD3,POPIS from pr_program  WHERE ROK = ? AND KOD1 = ?");
    pr::sql::SqlParams params{info.DEF_AKT_ROK, info.DEF_KOD1};
    // A zero KOD2 or KOD3 in the selection adds no test, so every subprogram or element below the
    // selected node is returned.
    if (info.DEF_KOD2 > 0) {
        sql += QStringLiteral(" AND KOD2 = ?");
        params << info.DEF_KOD2;
    }
    if (info.DEF_KOD3 > 0) {
        sql += QStringLiteral(" AND KOD3 = ?");
        params << info.DEF_KOD3;
    }
    sql += QStringLiteral(" order by KOD1,KOD2,KOD3 ");
    // This is declared after the connection, so the select is destroyed first, while its
    // connection is still open.
    std::unique_ptr<pr::sql::SqlSelect> nodes;
    if (reading) {
        nodes = pr::core::SQLSEL(sql, reading.get(), params);
        if (!nodes->execute())
            error = nodes->status();
    }
    // When there is no connection, the error is the one NOVESPOJENIE set. Both failures show the
    // same box and return nullopt.
    if (!reading || error.isSet()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), QStringLiteral("Naplnenie TREEVIEW ") + error.description());
        return std::nullopt;
    }
    QList<pr::structure::NodeKey> out;
    for (nodes->goTop(); !nodes->eof(); nodes->skip())
        out.append({int(nodes->integer(u"KOD1")), int(nodes->integer(u"KOD2")), int(nodes->integer(u"KOD3"))});
    return out;
}

} // namespace pr::combined
