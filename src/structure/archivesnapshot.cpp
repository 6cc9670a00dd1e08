#include "structure/archivesnapshot.h"

#include "core/db/dbfunctions.h"
#include "core/db/sql_micro.h"
#include "core/config/userinfo.h"
#include "platform/ui/promptservice.h"
#include "structure/nodetables.h"

namespace pr::structure {
namespace {

// Live columns, also the archive's before IDA.
struct Archived {
    QString table;
    QString columns;
};

// The structure first, then the node-keyed tables kept in snapshots.
QList<Archived> archivedTables()
{
    QList<Archived> tables{{QStringLiteral("pr_program"), QStringLiteral("KOD,KOD1,KOD2,KOD3,POPIS,TYP,rok")}};
    for (const NodeTable& t : nodeTables())
        if (t.archived)
            tables << Archived{QString::fromLatin1(t.name), QString::fromLatin1(t.columns)};
    return tables;
}

} // namespace

bool ZAPISDOARCHIVU()
{
    using namespace pr::core;
    UserInfo& info = aUserInfo();
    if (!info.DEF_PRIVILEG) {
        pr::ui::informationBox(QStringLiteral("Archivácia údajov"),
                               QStringLiteral("Archiváciu údajov môže vykonať len správca."));
        return false;
    }
    // The id's own failure is shown by the reader; rows without an id would
    // belong to no snapshot.
    const QString ida = PRIDEL_SQL_TIMESTAMP();
    if (ida.isEmpty())
        return false;

    SQL_MICRO micro(info.SPOJENIE);
    for (const Archived& a : archivedTables()) {
        if (!micro.STMTEXEC(QStringLiteral("insert into %1_A (%2,IDA) select %2,? from %1").arg(a.table, a.columns),
                            {ida})) {
            micro.ROLLBACK();
            return false;
        }
    }
    return micro.COMMIT();
}

} // namespace pr::structure
