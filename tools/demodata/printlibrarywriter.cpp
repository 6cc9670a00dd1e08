/*
 * Fills TlacLibrary, the print library, for both budget tables. It first adds the concept budget's
 * rows using the structure upgrade's own statements, then seven fixed rows for the regular budget.
 */
#include "demowriters.h"

#include "core/schema/upgradestatements.h"

namespace pr::demo {

void writePrintLibrary(DemoContext& ctx)
{
    // The concept budget's rows as the structure upgrade adds them, and the
    // regular budget's rows a customer enters in the maintenance mode.
    for (const pr::core::TlacLibrarySeed& seed : pr::core::tlacLibrarySeeds()) {
        // Building the rows from the upgrade's statements makes them match what the structure
        // upgrade itself inserts.
        const pr::core::UpgradeStatement insert = pr::core::tlacLibraryInsert(seed);
        ctx.exec(insert.sql, insert.params);
    }
    const struct {
        const char* popis;
        const char* path;
    } regular[] = {
        {"Rozpočet - rekapitulácia za programy s čerpaním", "\\rozpocet\\ropr_rekprc.rpt"},
        {"Rozpočet - rekapitulácia za podprogramy s čerpaním", "\\rozpocet\\ropr_rekppc.rpt"},
        {"Rozpočet - rekapitulácia za projekty s čerpaním", "\\rozpocet\\ropr_rekc.rpt"},
        {"Zostava rozpočtu - program", "\\rozpocet\\rozpocet_program.rpt"},
        {"Zostava rozpočtu - FK", "\\rozpocet\\rozpocet_FK.rpt"},
        {"Zostava rozpočtu - EK", "\\rozpocet\\rozpocet_EK.rpt"},
        {"Opis záznamov rozpočtu", "\\rozpocet\\rp2zost.rpt"},
    };
    // Each row gets five values in this order: a new id from the context, the description, the
    // report path, an empty field and the group "Rozpočet".
    for (const auto& r : regular)
        ctx.exec(QStringLiteral("insert into TlacLibrary values(?,?,?,?,?)"),
                 {ctx.nextId(), QString::fromUtf8(r.popis), QString::fromUtf8(r.path), QString(),
                  QStringLiteral("Rozpočet")});
}

} // namespace pr::demo
