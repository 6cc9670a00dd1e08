#include "core/schema/schemacatalog.h"

namespace pr::core {

using pr::sql::ColType;
using pr::sql::ColumnDef;
using pr::sql::IndexDef;
using pr::sql::IndexKind;
using pr::sql::TableDef;

namespace {

ColumnDef column(const char* name, ColType type, int size = 0, int scale = 0)
{
    ColumnDef c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.size = size;
    c.scale = scale;
    return c;
}

ColumnDef smallintCol(const char* name) { return column(name, ColType::SmallInt); }
ColumnDef intCol(const char* name) { return column(name, ColType::Int); }
ColumnDef identityCol(const char* name) { return column(name, ColType::IntIdentity); }
ColumnDef textCol(const char* name) { return column(name, ColType::Text); }
ColumnDef charCol(const char* name, int size) { return column(name, ColType::Char, size); }
ColumnDef varcharCol(const char* name, int size) { return column(name, ColType::VarChar, size); }
ColumnDef numericCol(const char* name, int precision, int scale)
{
    return column(name, ColType::Numeric, precision, scale);
}

// Amounts of budget lines: euros with two decimals.
ColumnDef amountCol(const char* name) { return numericCol(name, 14, 2); }

TableDef table(const char* name, QList<ColumnDef> columns, QList<IndexDef> indexes = {})
{
    return {QString::fromLatin1(name), std::move(columns), std::move(indexes)};
}

// ---------------------------------------------------------------------------
// Layouts shared between a live table and its archive twin

QList<ColumnDef> nodeKeyColumns()
{
    return {smallintCol("KOD1"), smallintCol("KOD2"), smallintCol("KOD3"), smallintCol("ROK")};
}

// Node text layout (PR_VIZIA, PR_POSLANIE, PR_ZAMER, PR_Komentar,
// PR_ZODPOVEDNY, PR_Komentar_Roz); the monthly comment tables carry MESIAC
// right after ROK.
QList<ColumnDef> nodeTextColumns(bool monthly)
{
    QList<ColumnDef> columns = nodeKeyColumns();
    if (monthly)
        columns << intCol("MESIAC");
    columns << varcharCol("SKR_POPIS", 100) << textCol("POPIS") << varcharCol("POPIS_TXT", 5000)
            << charCol("ID", 24) << smallintCol("PORCIS");
    return columns;
}

// Indexes of the embedded database only (a customer's server has its own):
// the reads and rewrites by node and year, and the budget lines of a node.
QList<IndexDef> nodeIndexes()
{
    return {IndexDef{QStringLiteral("ROK_KOD"), IndexKind::NonClustered,
                     {QStringLiteral("ROK"), QStringLiteral("KOD1"), QStringLiteral("KOD2"), QStringLiteral("KOD3")}}};
}

QList<IndexDef> budgetIndexes()
{
    return {IndexDef{QStringLiteral("KODEU_ROK"), IndexKind::NonClustered, {QStringLiteral("KODEU"), QStringLiteral("ROK")}}};
}

// The three indexes of the comment tables. ROK_PORCIS leaves MESIAC out on
// purpose: an order number is unique within node and year over all months.
QList<IndexDef> nodeTextIndexes()
{
    return {
        {QStringLiteral("ID"), IndexKind::UniqueNonClustered, {QStringLiteral("ID"), QStringLiteral("ROK")}},
        {QStringLiteral("ROK,KOD1,KOD2,KOD3"), IndexKind::Clustered,
         {QStringLiteral("ROK"), QStringLiteral("KOD1"), QStringLiteral("KOD2"), QStringLiteral("KOD3")}},
        {QStringLiteral("ROK_PORCIS"), IndexKind::UniqueNonClustered,
         {QStringLiteral("ROK"), QStringLiteral("KOD1"), QStringLiteral("KOD2"), QStringLiteral("KOD3"),
          QStringLiteral("PORCIS")}},
    };
}

QList<ColumnDef> programColumns()
{
    return {charCol("KOD", 7),       smallintCol("KOD1"), smallintCol("KOD2"), smallintCol("KOD3"),
            varcharCol("POPIS", 100), charCol("TYP", 1),  smallintCol("ROK")};
}

QList<ColumnDef> cielColumns()
{
    QList<ColumnDef> columns = nodeTextColumns(false);
    columns << charCol("TYP", 1);
    return columns;
}

QList<ColumnDef> ukazovatelColumns()
{
    QList<ColumnDef> columns = nodeKeyColumns();
    columns << textCol("POPIS") << varcharCol("POPIS_TXT", 5000) << numericCol("PLAN_HODNOTA", 18, 2)
            << varcharCol("PLAN_TEXT", 50) << numericCol("SKUT_HODNOTA", 18, 2)
            << varcharCol("SKUT_TEXT", 50) << charCol("ID_CIEL", 24) << charCol("ID", 24)
            << smallintCol("PORCIS");
    return columns;
}

QList<ColumnDef> monitorColumns()
{
    QList<ColumnDef> columns = nodeKeyColumns();
    columns << intCol("MESIAC") << numericCol("HODNOTA", 18, 2) << varcharCol("HODNOTA_TEXT", 250)
            << varcharCol("HOD_SLOVNE", 250) << charCol("ID_UKAZOVATEL", 24) << smallintCol("PORCIS")
            << charCol("ID", 24);
    return columns;
}

// An archive table: the live columns in their order, then the snapshot id.
TableDef archive(const char* name, QList<ColumnDef> liveColumns)
{
    liveColumns << charCol("IDA", 24);
    return table(name, std::move(liveColumns));
}

// The archive form of the concept budget begins with the line's id and has
// no ORG column; TRIED is the 32-character sort key without the org part.
TableDef rozp3rArchive()
{
    return table("ROZP3R_A",
                 {intCol("id"),           charCol("UCET", 6),      charCol("OD", 2),
                  charCol("SK", 1),       charCol("TR", 1),        charCol("PT", 1),
                  charCol("POL", 6),      charCol("HS", 4),        charCol("POPIS", 40),
                  amountCol("CERP_RS"),   numericCol("PERC_RS", 6, 1), numericCol("PERC_RU", 6, 1),
                  amountCol("RS"),        amountCol("RU"),         charCol("ROK", 4),
                  charCol("TRIED", 32),   charCol("DRUH", 1),      charCol("KODEU", 7),
                  charCol("PV", 1),       charCol("ZDROJ", 4),     numericCol("rok2", 12, 2),
                  numericCol("rok1", 12, 2), charCol("UZIV", 30),  charCol("DAT_UCIN", 10),
                  amountCol("ROKplus1"),  amountCol("ROKplus2"),   charCol("IDA", 24)});
}

QList<TableDef> buildUpgradeTables()
{
    const QList<IndexDef> monitorIndexes = {
        {QStringLiteral("ID"), IndexKind::UniqueNonClustered, {QStringLiteral("ID"), QStringLiteral("ROK")}},
        // Named after the goal though its column is the indicator: kept as
        // the customer databases have it.
        {QStringLiteral("ID_CIEL"), IndexKind::NonClustered, {QStringLiteral("ID_UKAZOVATEL")}},
        {QStringLiteral("ROK_PORCIS"), IndexKind::UniqueNonClustered,
         {QStringLiteral("ROK"), QStringLiteral("ID_UKAZOVATEL"), QStringLiteral("PORCIS")}},
    };
    return {
        table("PR_KOMENTAR_ROZ", nodeTextColumns(false), nodeTextIndexes()),
        table("PR_MONITOR", monitorColumns(), monitorIndexes),
        table("PR_KOMENTAR_MONITOR", nodeTextColumns(true), nodeTextIndexes()),
        table("PR_KOMENTAR_PLNENIE", nodeTextColumns(true), nodeTextIndexes()),
        table("PREC_PROGRAM", {charCol("old_KOD", 7), charCol("new_KOD", 7)}),
        archive("PR_PROGRAM_A", programColumns()),
        archive("PR_POSLANIE_A", nodeTextColumns(false)),
        archive("PR_CIEL_A", cielColumns()),
        archive("PR_KOMENTAR_A", nodeTextColumns(false)),
        archive("PR_UKAZOVATEL_A", ukazovatelColumns()),
        archive("PR_VIZIA_A", nodeTextColumns(false)),
        archive("PR_ZAMER_A", nodeTextColumns(false)),
        archive("PR_ZODPOVEDNY_A", nodeTextColumns(false)),
        rozp3rArchive(),
        archive("PR_KOMENTAR_ROZ_A", nodeTextColumns(false)),
        archive("PR_MONITOR_A", monitorColumns()),
        archive("PR_KOMENTAR_MONITOR_A", nodeTextColumns(true)),
        archive("PR_KOMENTAR_PLNENIE_A", nodeTextColumns(true)),
    };
}

// ---------------------------------------------------------------------------
// Base tables. Where the accounting system's layout fixes no type, text
// codes are char/varchar, amounts numeric(14,2) and counters int; widths
// are generous enough for the values the system writes.

// Columns 1-19 of both budget tables.
QList<ColumnDef> budgetLineHead()
{
    return {charCol("UCET", 6),   charCol("OD", 2),       charCol("SK", 1),
            charCol("TR", 1),     charCol("PT", 1),       charCol("POL", 6),
            charCol("HS", 4),     charCol("POPIS", 40),   amountCol("CERP_RS"),
            numericCol("PERC_RS", 6, 1), numericCol("PERC_RU", 6, 1), amountCol("RS"),
            amountCol("RU"),      charCol("ROK", 4),
            // sort key: 32 characters, three blanks, then the org code
            charCol("TRIED", 50), charCol("DRUH", 1),     charCol("KODEU", 7),
            charCol("PV", 1),     charCol("ZDROJ", 4)};
}

// Accounting system: users, right codes, rights, parameters, organisation,
// run log.
void addAccountingAdministration(QList<TableDef>& tables, int calendarYear)
{
    // Seven columns; only UZIVATEL, HESLO and R_ONLY are read, the others
    // belong to the accounting system.
    tables << table("A_USER", {varcharCol("UZIVATEL", 30), varcharCol("HESLO", 50), charCol("R_ONLY", 1),
                               varcharCol("MENO", 60), varcharCol("ORG", 10), varcharCol("POZN", 100),
                               charCol("STAV", 1)});
    tables << table("A_FUNKCIE", {varcharCol("PROGRAM", 10), charCol("KOD", 10), varcharCol("FUNKCIA", 60),
                                  charCol("PRIZNAK", 1)});
    // Every insert names its columns; KOD is a fixed-width right code.
    tables << table("A_PRISTUP", {varcharCol("PROGRAM", 10), varcharCol("UZIVATEL", 30), charCol("KOD", 10),
                                  varcharCol("FUNKCIA", 60), charCol("POV", 1)});
    // Six columns; the last two are written empty by this application.
    tables << table("PARAMVEX", {varcharCol("KOD", 50), varcharCol("HODNOTA", 250), varcharCol("POPIS", 100),
                                 varcharCol("PROG", 10), varcharCol("REZERVA1", 50),
                                 varcharCol("REZERVA2", 50)});
    tables << table("VLASQL", {varcharCol("NF1_VLA", 100), varcharCol("NF2_VLA", 100), varcharCol("ULI_VLA", 100),
                               varcharCol("PSC_VLA", 10), varcharCol("U_TYPORG", 10), varcharCol("U_KSTR", 10)});
    // Run log of the calendar year: six texts, written positionally.
    TableDef protokol = table("protokol", {varcharCol("PROGRAM", 10), varcharCol("STANICA", 50),
                                           varcharCol("UZIVATEL", 30), charCol("DATUM", 10), charCol("CAS", 8),
                                           varcharCol("TEXT", 250)});
    protokol.name += QString::number(calendarYear);
    tables << protokol;
}

// Accounting system: the two budget tables.
void addBudgetTables(QList<TableDef>& tables)
{
    QList<ColumnDef> rozp2004 = budgetLineHead();
    rozp2004 << charCol("ROZBOR", 3) << amountCol("ROKMIN1ROZ") << amountCol("ROKMIN1CER")
             << amountCol("ROKMIN2ROZ") << amountCol("ROKMIN2CER") << charCol("DAT_UCIN", 10)
             << charCol("AKT", 1) << charCol("UZIV", 30)
             << varcharCol("ORG", 10)   // type not fixed: an organisation code
             << identityCol("ID");
    tables << table("ROZP2004", rozp2004, budgetIndexes());

    // 26 columns before the identity; the upgrade's UNIK index is not here.
    QList<ColumnDef> rozp3r = budgetLineHead();
    rozp3r << numericCol("ROK2", 12, 2) << numericCol("ROK1", 12, 2) << charCol("UZIV", 30)
           << charCol("DAT_UCIN", 10) << amountCol("ROKplus1") << amountCol("ROKplus2")
           << charCol("ORG", 10)   // width not fixed
           << identityCol("ID");
    tables << table("ROZP3R", rozp3r, budgetIndexes());
}

// Accounting system: postings and prescriptions (read only; only the
// columns this application uses, types chosen where none is fixed).
void addPostingTables(QList<TableDef>& tables, const QList<int>& postingYears)
{
    for (int year : postingYears) {
        TableDef ro = table("trans_ro",
                            {varcharCol("IDPOLro", 30), varcharCol("IDFAro", 30), charCol("DDro", 3),
                             varcharCol("EVCro", 10),   charCol("DATUMro", 10),   charCol("STAVro", 1),
                             charCol("EKro", 6),        charCol("HSro", 4),       charCol("FKro", 5),
                             charCol("ZDROJro", 4),     charCol("ANAro", 6),      charCol("PROGro", 7),
                             varcharCol("FKUro", 10),   varcharCol("POPISro", 250), amountCol("SUMAro")});
        ro.name += QString::number(year);
        ro.indexes = {IndexDef{QStringLiteral("PROGRO"), IndexKind::NonClustered, {QStringLiteral("PROGro")}},
                      postingDrawingIndex()};
        tables << ro;
        TableDef dc = table("trans_dc", {varcharCol("IDdc", 30), varcharCol("idpar", 30)});
        dc.name += QString::number(year);
        dc.indexes = {IndexDef{QStringLiteral("IDDC"), IndexKind::NonClustered, {QStringLiteral("IDdc")}}};
        tables << dc;
    }
    TableDef predpisy = table("predpisy", {varcharCol("evc", 10), varcharCol("dat_pln", 10), varcharCol("idvl", 30)});
    predpisy.indexes = {IndexDef{QStringLiteral("IDVL"), IndexKind::NonClustered, {QStringLiteral("idvl")}}};
    tables << predpisy;
}

// Accounting system: yearly code lists; ROK is compared with a quoted year.
void addCodeLists(QList<TableDef>& tables)
{
    tables << table("skladbae", {charCol("ROK", 4), charCol("POL", 6), varcharCol("TEXTS", 100)});
    tables << table("skladbaf", {charCol("ROK", 4), charCol("OD", 2), charCol("SK", 1), charCol("TR", 1),
                                 charCol("PT", 1), varcharCol("TEXTS", 100)});
    tables << table("stred", {charCol("ROK", 4), charCol("HS", 4), varcharCol("NAZSTR", 100)});
    tables << table("zdroj", {charCol("ROK", 4), charCol("KOD", 4), varcharCol("NAZOV", 100)});
    tables << table("org", {charCol("ROK", 4), varcharCol("ORG", 10)});
}

// Older versions of this application: the structure, limits, texts,
// goals, indicators, employees, access rights, print library and the
// report work table.
void addOlderApplicationTables(QList<TableDef>& tables)
{
    tables << table("PR_PROGRAM", programColumns(), nodeIndexes());
    // No types fixed: codes and year as numbers (the limit dialog's quoted
    // year converts), the limit as an amount.
    tables << table("PR_LIMIT", {intCol("KOD1"), intCol("KOD2"), intCol("KOD3"), varcharCol("POPIS", 100),
                                 charCol("TYP", 1), intCol("ROK"), amountCol("LIMIT"), amountCol("STLPEC8")},
                    nodeIndexes());
    for (const char* name : {"PR_VIZIA", "PR_POSLANIE", "PR_ZAMER"})
        tables << table(name, nodeTextColumns(false), nodeIndexes());
    tables << table("PR_CIEL", cielColumns(), nodeIndexes());
    tables << table("PR_UKAZOVATEL", ukazovatelColumns(), nodeIndexes());
    tables << table("PR_Komentar", nodeTextColumns(false), nodeIndexes());
    tables << table("PR_ZODPOVEDNY", nodeTextColumns(false), nodeIndexes());
    // par1 of both is added by the structure upgrade.
    tables << table("PR_ADRESY", {charCol("ID", 24), varcharCol("ORGSTR1", 50), varcharCol("ID_ZAM", 30),
                                  varcharCol("POPIS_ZAM", 100)});
    tables << table("PR_PRISTUP", {intCol("KOD1"), intCol("KOD2"), intCol("KOD3"), intCol("ROK"),
                                   charCol("ID", 24), varcharCol("ID_ZAM", 30), varcharCol("ORGSTR1", 50)},
                    nodeIndexes());
    tables << table("TlacLibrary", {varcharCol("ID", 30), varcharCol("POPIS", 100),
                                    varcharCol("UMIESTNENIE", 255), varcharCol("DRUHPOSTY", 100),
                                    varcharCol("PROGRAM", 20)});
    // 28 columns filled positionally. The sums get two digits more than a
    // single budget amount.
    QList<ColumnDef> tab = {charCol("KOD", 7),         smallintCol("KOD1"),       smallintCol("KOD2"),
                            smallintCol("KOD3"),       charCol("FK", 5),          charCol("HS", 4),
                            varcharCol("POP_PR", 100), varcharCol("POP_PP", 100), varcharCol("POP_AK", 100),
                            varcharCol("POP_FK", 250), charCol("ZNAK", 1)};
    for (const char* name : {"R610", "R620", "R630", "R640", "R650", "R710", "R720", "R_ROKplus1",
                             "R_ROKplus2", "C_ROK", "R_ROK", "BEZ", "KAP", "FIN", "C_ROKB", "C_ROKK", "C_ROKF"})
        tab << numericCol(name, 16, 2);
    tables << table("TAB_PROGR1", tab);
}

} // namespace

IndexDef postingDrawingIndex()
{
    return {QStringLiteral("PROGRO_CERPANIE"), IndexKind::NonClustered,
            {QStringLiteral("PROGro"), QStringLiteral("EKro"), QStringLiteral("HSro"), QStringLiteral("FKro"),
             QStringLiteral("ZDROJro"), QStringLiteral("ANAro"), QStringLiteral("DATUMro"), QStringLiteral("STAVro"),
             QStringLiteral("FKUro"), QStringLiteral("SUMAro")}};
}

const QList<TableDef>& upgradeTables()
{
    static const QList<TableDef> tables = buildUpgradeTables();
    return tables;
}

const TableDef* upgradeTable(QStringView name)
{
    for (const TableDef& t : upgradeTables())
        if (name.compare(t.name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QList<TableDef> baseTables(int calendarYear, const QList<int>& postingYears)
{
    QList<TableDef> tables;
    addAccountingAdministration(tables, calendarYear);
    addBudgetTables(tables);
    addPostingTables(tables, postingYears);
    addCodeLists(tables);
    addOlderApplicationTables(tables);
    return tables;
}

} // namespace pr::core
