/*
 * Holds the fixed list of tables keyed by a node of one year and hands it out through nodeTables()
 * as a view over a static array, so every caller walks the same thirteen entries in the same
 * order. Each entry names the table, the columns the year copy by ID and the archive snapshot
 * select, how its rows reach the next year, whether it is archived, and the message and read
 * prefix the deletion check uses; a null message lets the delete take the rows along.
 */
#include "structure/nodetables.h"

namespace pr::structure {
namespace {

// Column list shared by the text tables below; PR_CIEL spells it out again with TYP at the end.
constexpr const char* kText = "KOD1,KOD2,KOD3,ROK,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS";
// The same list with MESIAC right after ROK, for the two monthly comment tables.
constexpr const char* kMonthlyText = "KOD1,KOD2,KOD3,ROK,MESIAC,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS";

// The limits first, as the year copy makes them right after the nodes; the
// rest in the order the deletion check tells about them.
constexpr NodeTable kTables[] = {
    {"PR_LIMIT", nullptr, YearCopy::PerNode, false, nullptr, nullptr},
    {"PR_VIZIA", kText, YearCopy::None, false, "Existujú záznamy v tabuľke vízia.", "KONTROLA_VYMAZANIA2 - "},
    {"PR_POSLANIE", kText, YearCopy::None, false, "Existujú záznamy v tabuľke poslanie.", "KONTROLA_VYMAZANIA3 - "},
    {"PR_ZAMER", kText, YearCopy::ById, true, "Existujú záznamy v tabuľke zámer.", "KONTROLA_VYMAZANIA4 - "},
    {"PR_CIEL", "KOD1,KOD2,KOD3,ROK,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS,TYP", YearCopy::ById, true,
     "Existujú záznamy v tabuľke cieľ.", "KONTROLA_VYMAZANIA5 - "},
    {"PR_UKAZOVATEL",
     "KOD1,KOD2,KOD3,ROK,POPIS,POPIS_TXT,PLAN_HODNOTA,PLAN_TEXT,SKUT_HODNOTA,SKUT_TEXT,ID_CIEL,ID,PORCIS",
     YearCopy::ById, true, "Existujú záznamy v tabuľke ukazovateľ.", "KONTROLA_VYMAZANIA6 - "},
    {"PR_KOMENTAR", kText, YearCopy::ById, true, "Existujú záznamy v tabuľke komentár.", "KONTROLA_VYMAZANIA7 - "},
    {"PR_ZODPOVEDNY", kText, YearCopy::ById, true, "Existujú záznamy v tabuľke zodpovedny.",
     "KONTROLA_VYMAZANIA8 - "},
    {"PR_KOMENTAR_ROZ", kText, YearCopy::ById, true, "Existujú záznamy v tabuľke komentár pre rozpočet.",
     "KONTROLA_VYMAZANIA7 - "},
    {"PR_MONITOR", "KOD1,KOD2,KOD3,ROK,MESIAC,HODNOTA,HODNOTA_TEXT,HOD_SLOVNE,ID_UKAZOVATEL,PORCIS,ID",
     YearCopy::None, true, "Existujú záznamy v tabuľke monitoring.", "KONTROLA_VYMAZANIA - "},
    {"PR_KOMENTAR_MONITOR", kMonthlyText, YearCopy::None, true,
     "Existujú záznamy v tabuľke komentár pre monitoring.", "KONTROLA_VYMAZANIA - "},
    {"PR_KOMENTAR_PLNENIE", kMonthlyText, YearCopy::None, true,
     "Existujú záznamy v tabuľke komentár pre plnenie rozpočtu.", "KONTROLA_VYMAZANIA - "},
    // Grants of a node that is gone would hold nobody's access.
    {"PR_PRISTUP", "KOD1,KOD2,KOD3,ROK,ID,ID_ZAM,ORGSTR1,PAR1", YearCopy::ById, false, nullptr, nullptr},
};

} // namespace

std::span<const NodeTable> nodeTables()
{
    // The array converts to a span over all its entries; the array lives for the whole program, so
    // the span stays valid.
    return kTables;
}

} // namespace pr::structure
