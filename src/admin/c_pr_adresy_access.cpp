// The access rows of an employee's login: grants, revokes and the kind of
// a granted node, each one transaction.

#include "admin/c_pr_adresy.h"

#include "admin/accessrules.h"
#include "admin/adminright.h"
#include "core/db/dbfunctions.h"
#include "platform/sql/sqlselect.h"

namespace pr::admin {

using pr::structure::NodeKey;

namespace {

const QString kRevokedMeanwhile =
    QStringLiteral("Prístup k uzlu medzitým zrušil iný používateľ, zmena nebola zapísaná.");

int codeNumber(const QString& part)
{
    return part.trimmed().toInt();
}

} // namespace

NodeKey C_PR_ADRESY::kindNode() const
{
    return {codeNumber(kod1_), codeNumber(kod2_), codeNumber(kod3_)};
}

std::optional<QList<NodeKey>> C_PR_ADRESY::grantedNodes(int year)
{
    auto rows = sql_.read(QStringLiteral("select KOD1,KOD2,KOD3 from PR_PRISTUP WHERE ROK = ? AND ID_ZAM = ?"),
                          {year, idZam_}, QStringLiteral("Naplnenie TREEVIEW "));
    if (!rows)
        return std::nullopt;
    QList<NodeKey> nodes;
    for (rows->goTop(); !rows->eof(); rows->skip())
        nodes.append({int(rows->integer(u"KOD1")), int(rows->integer(u"KOD2")), int(rows->integer(u"KOD3"))});
    return nodes;
}

bool C_PR_ADRESY::insertMissing(const NodeKey& node, int year)
{
    auto found = sql_.read(QStringLiteral("select ID from PR_PRISTUP WHERE ROK = ? AND KOD1 = ? AND KOD2 = ? "
                                          "AND KOD3 = ? AND ID_ZAM = ?"),
                           {year, node.kod1, node.kod2, node.kod3, idZam_}, QStringLiteral("Naplnenie TREEVIEW "));
    if (!found)
        return false;
    // A row that is there keeps its kind, and its ID, which its copies in
    // later years are matched by.
    if (!found->eof())
        return true;
    const QString id = pr::core::PRIDEL_SQL_TIMESTAMP();
    if (id.isEmpty())
        return false;
    return sql_.write(QStringLiteral("INSERT INTO PR_PRISTUP Values(?,?,?,?,?,?,?,?)"),
                      {node.kod1, node.kod2, node.kod3, year, id, idZam_, QString(), QStringLiteral("P")});
}

bool C_PR_ADRESY::INSERT_SQL_PR_PRISTUP(const NodeKey& node, int year)
{
    if (!ADMINRIGHT(sql_.owner()))
        return false;
    return sql_.transaction([&] {
        for (const NodeKey& step : grantPath(node))
            if (!insertMissing(step, year))
                return false;
        return true;
    });
}

bool C_PR_ADRESY::DELETE_SQL_PR_PRISTUP(const QList<NodeKey>& subtrees, int year)
{
    if (!ADMINRIGHT(sql_.owner()))
        return false;
    return sql_.transaction([&] {
        for (const NodeKey& top : subtrees) {
            QString sql = QStringLiteral("DELETE FROM PR_PRISTUP WHERE KOD1 = ? AND ");
            pr::sql::SqlParams params{top.kod1};
            if (top.kod2 > 0) {
                sql += QStringLiteral("KOD2 = ? AND ");
                params << top.kod2;
            }
            if (top.kod3 > 0) {
                sql += QStringLiteral("KOD3 = ? AND ");
                params << top.kod3;
            }
            params << year << idZam_;
            if (!sql_.writeRow(sql + QStringLiteral("ROK = ? AND ID_ZAM = ?"), params, kRevokedMeanwhile))
                return false;
        }
        return true;
    });
}

bool C_PR_ADRESY::UPDATE_SQL_PISTUP(int year)
{
    if (!ADMINRIGHT(sql_.owner()))
        return false;
    const NodeKey node = kindNode();
    return sql_.transaction([&] {
        return sql_.writeRow(QStringLiteral("UPDATE PR_PRISTUP SET PAR1 = ? WHERE ROK = ? AND KOD1 = ? AND KOD2 = ? "
                                            "AND KOD3 = ? AND ID_ZAM = ?"),
                             {par1_, year, node.kod1, node.kod2, node.kod3, idZam_}, kRevokedMeanwhile);
    });
}

} // namespace pr::admin
