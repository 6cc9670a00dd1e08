// The access rows of an employee's login: grants, revokes and the kind of
// a granted node, each one transaction.

#include "admin/c_pr_adresy.h"

#include "admin/accessrules.h"
#include "admin/adminright.h"
#include "core/db/dbfunctions.h"
#include "core/db/timestampid.h"
#include "platform/sql/sqlselect.h"

namespace pr::admin {

using pr::structure::NodeKey;

namespace {

// Shown by writeRow when a revoke or a kind change matched no access row.
const QString kRevokedMeanwhile =
    QStringLiteral("Prístup k uzlu medzitým zrušil iný používateľ, zmena nebola zapísaná.");

// Blank or non-numeric parts give 0, which grantPath and inSubtree treat as no level.
int codeNumber(const QString& part)
{
    return part.trimmed().toInt();
}

} // namespace

NodeKey C_PR_ADRESY::kindNode() const
{
    return {codeNumber(kod1_), codeNumber(kod2_), codeNumber(kod3_)};
}

// An empty list means nothing is granted in that year; only a failed read gives nullopt.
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

bool C_PR_ADRESY::INSERT_SQL_PR_PRISTUP(const NodeKey& node, int year)
{
    if (!ADMINRIGHT(sql_.owner()))
        return false;
    return sql_.transaction([&] {
        // The rows of the path that are there keep their kind, and their ID,
        // which their copies in later years are matched by.
        auto present = sql_.read(QStringLiteral("select KOD2,KOD3 from PR_PRISTUP WHERE ROK = ? AND KOD1 = ? AND "
                                                "ID_ZAM = ? AND ((KOD2 = 0 AND KOD3 = 0) OR (KOD2 = ? AND KOD3 = 0) "
                                                "OR (KOD2 = ? AND KOD3 = ?))"),
                                 {year, node.kod1, idZam_, node.kod2, node.kod2, node.kod3},
                                 QStringLiteral("Naplnenie TREEVIEW "));
        if (!present)
            return false;
        // Example: granting {5,3,7} when only {5,0,0} exists leaves {5,3,0} and {5,3,7} to insert.
        QList<NodeKey> missing = grantPath(node);
        for (present->goTop(); !present->eof(); present->skip())
            missing.removeAll(NodeKey{node.kod1, int(present->integer(u"KOD2")), int(present->integer(u"KOD3"))});
        // With nothing missing the answer is still true, so the transaction commits without a
        // write.
        if (missing.isEmpty())
            return true;
        // One reading of the server's clock; the ids of the rows after the
        // first follow it, each unique.
        const QString first = pr::core::PRIDEL_SQL_TIMESTAMP();
        if (first.isEmpty())
            return false;
        QStringList values;
        pr::sql::SqlParams params;
        // values.size() is 1 only on the first pass, so only the first row takes first. Each row's
        // eight values follow the table's column order: the three codes, year, ID, login, an empty
        // value, and the kind "P".
        for (const NodeKey& row : missing) {
            values << QStringLiteral("(?,?,?,?,?,?,?,?)");
            params << row.kod1 << row.kod2 << row.kod3 << year
                   << (values.size() == 1 ? first : pr::core::timestampIds().following()) << idZam_ << QString()
                   << QStringLiteral("P");
        }
        // All missing rows go into one statement, so they are written together or not at all.
        return sql_.write(QStringLiteral("INSERT INTO PR_PRISTUP Values") + values.join(u','), params);
    });
}

bool C_PR_ADRESY::DELETE_SQL_PR_PRISTUP(const QList<NodeKey>& subtrees, int year)
{
    if (!ADMINRIGHT(sql_.owner()))
        return false;
    return sql_.transaction([&] {
        // A zero level of top leaves its column out of the filter, so {5,3,0} deletes the
        // subprogram with all its elements and {5,0,0} deletes the whole program.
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
            // A subtree without rows rolls back the whole revoke, the subtrees already deleted
            // included.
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
        // All three codes must match exactly, so only the node's own row changes and the rows
        // below it keep their kind; PAR1 is written as the record holds it.
        return sql_.writeRow(QStringLiteral("UPDATE PR_PRISTUP SET PAR1 = ? WHERE ROK = ? AND KOD1 = ? AND KOD2 = ? "
                                            "AND KOD3 = ? AND ID_ZAM = ?"),
                             {par1_, year, node.kod1, node.kod2, node.kod3, idZam_}, kRevokedMeanwhile);
    });
}

} // namespace pr::admin
