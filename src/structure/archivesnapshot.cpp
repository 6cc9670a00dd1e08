#include "structure/archivesnapshot.h"

#include "core/db/dbfunctions.h"
#include "core/db/sql_micro.h"
#include "core/config/userinfo.h"
#include "platform/ui/promptservice.h"

namespace pr::structure {
namespace {

struct Archived {
    const char* table;
    const char* columns;   // live columns, also the archive's before IDA
};

// In the order of writing.
const Archived kArchived[] = {
    {"pr_program", "KOD,KOD1,KOD2,KOD3,POPIS,TYP,rok"},
    {"pr_komentar", "KOD1,KOD2,KOD3,rok,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS"},
    {"pr_komentar_roz", "KOD1,KOD2,KOD3,rok,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS"},
    {"pr_zodpovedny", "KOD1,KOD2,KOD3,rok,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS"},
    {"pr_zamer", "KOD1,KOD2,KOD3,rok,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS"},
    {"pr_ciel", "KOD1,KOD2,KOD3,rok,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS,TYP"},
    {"pr_UKAZOVATEL", "KOD1,KOD2,KOD3,rok,POPIS,POPIS_TXT,PLAN_HODNOTA,PLAN_TEXT,SKUT_HODNOTA,SKUT_TEXT,ID_CIEL,ID,PORCIS"},
    {"pr_MONITOR", "KOD1,KOD2,KOD3,rok,MESIAC,HODNOTA,HODNOTA_TEXT,HOD_SLOVNE,ID_UKAZOVATEL,ID,PORCIS"},
    {"pr_KOMENTAR_MONITOR", "KOD1,KOD2,KOD3,rok,MESIAC,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS"},
    {"pr_KOMENTAR_PLNENIE", "KOD1,KOD2,KOD3,rok,MESIAC,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS"},
};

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
    for (const Archived& a : kArchived) {
        const QString table = QLatin1String(a.table);
        const QString columns = QLatin1String(a.columns);
        if (!micro.STMTEXEC(QStringLiteral("insert into %1_A (%2,IDA) select %2,? from %1").arg(table, columns), {ida})) {
            micro.ROLLBACK();
            return false;
        }
    }
    return micro.COMMIT();
}

} // namespace pr::structure
