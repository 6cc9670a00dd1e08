/*
 * Supplies the fixed parameter rows, key renames, report-template rows and the per-engine
 * statement texts that the structure upgrade runs, so that no database is needed to build them.
 * Row lists are built once and handed out by reference. The statement builders pair a fixed SQL
 * text with bound values. The column and table builders choose between the server text and the
 * embedded text from the engine they are given. When a column type can be read into a column
 * description, the text comes from the shared DDL helpers; otherwise the type string is written
 * into the text as given.
 */
#include "core/schema/upgradestatements.h"

#include "platform/sql/ddl.h"

#include <QRegularExpression>

#include <optional>

namespace pr::core {

using pr::sql::ColType;
using pr::sql::ColumnDef;
using pr::sql::Engine;
using pr::sql::IndexDef;
using pr::sql::IndexKind;
using pr::sql::TableDef;

namespace {

// Both bounds are inclusive, so each per-year family below covers nine years, 2010 to 2018.
constexpr int firstSeededYear = 2010;
constexpr int lastSeededYear = 2018;

// An empty text that is not a null one: drivers may bind a null text as NULL.
QString emptyText()
{
    return QString(QLatin1String(""));
}

QList<ParamvexSeed> buildParamvexSeeds()
{
    const QString tabs = QStringLiteral("Kompl,Vizia,Posl,Zamer,Ciele,Komentar,Zodpov,Rozpocet,Dokument");
    // The seven fixed rows come first. The three *_POV rows share one value and the same
    // comma-separated text. The loops then add 8 + 9 + 9 rows, for 33 in all.
    QList<ParamvexSeed> seeds = {
        {QStringLiteral("PR_TRI_ROKY"), QStringLiteral("A"), QStringLiteral("Práca súčasne v troch rokoch")},
        {QStringLiteral("PR_PROGRAM_POV"), QStringLiteral("NAAAAAAAN"), tabs},
        {QStringLiteral("PR_PODPROGRAM_POV"), QStringLiteral("NAAAAAAAN"), tabs},
        {QStringLiteral("PR_PRVOK_POV"), QStringLiteral("NAAAAAAAN"), tabs},
        {QStringLiteral("BLOKUJ_STROM"), QStringLiteral("N"), QStringLiteral("Blokovanie práce s programovou štruktúrou")},
        {QStringLiteral("ZAOKR_EUR"), QStringLiteral("N"), QStringLiteral("Zaokrúhlovanie EUR")},
        {QStringLiteral("PR_CERPANIE_MES_2009"), QStringLiteral("12"),
         QStringLiteral("Čerpanie a monitoring k mesiacu - pre rok 2009")},
    };
    // 2010 has no drawing-month row of its own: only the legacy key's change makes one.
    for (int year = firstSeededYear + 1; year <= lastSeededYear; ++year)
        seeds.append({QStringLiteral("PR_CERPANIE_MES_%1").arg(year), QStringLiteral("3"),
                      QStringLiteral("Čerpanie a monitoring k mesiacu - pre rok %1").arg(year)});
    // The monitoring-block rows start at 2010. The legacy BLOKUJ_MONITOR key is renamed to the
    // 2009 key, so the seeds and the rename never produce the same key.
    for (int year = firstSeededYear; year <= lastSeededYear; ++year)
        seeds.append({QStringLiteral("BLOKUJ_MONITOR_%1").arg(year), QStringLiteral("A"),
                      QStringLiteral("Blokovanie práce s monitoringom - pre rok %1").arg(year)});
    // The same nine years as the loop above, for the complete-block family.
    for (int year = firstSeededYear; year <= lastSeededYear; ++year)
        seeds.append({QStringLiteral("BLOKUJ_KOMPLET_%1").arg(year), QStringLiteral("A"),
                      QStringLiteral("Blokovanie práce s programom programové rozpočtovanie - pre rok %1").arg(year)});
    return seeds;
}

// A column type as the upgrade writes it ("char(1)", "int IDENTITY") as a
// column description; nullopt for a type this parser does not know.
std::optional<ColumnDef> parseColumnType(const QString& column, const QString& type)
{
    // Captures the type word, an optional size, an optional scale and a trailing "identity". For
    // example, "numeric(12, 2)" gives numeric with 12 and 2, and "int IDENTITY" gives int with no
    // size.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([a-z]+)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*(identity)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = pattern.match(type);
    if (!m.hasMatch())
        return std::nullopt;
    const QString word = m.captured(1).toLower();
    const bool sized = m.hasCaptured(2);
    const bool identity = m.hasCaptured(4);
    ColumnDef c;
    c.name = column;
    // An absent capture reads as 0, so an unsized type gets size 0 and scale 0.
    c.size = m.captured(2).toInt();
    c.scale = m.captured(3).toInt();
    // Identity is accepted only on a bare int. "int(4) identity" and "bigint identity" both fall
    // back to nullopt, and so does any size on smallint, int or text, or a missing size on char,
    // varchar or numeric.
    if (identity) {
        if (word != QLatin1String("int") || sized)
            return std::nullopt;
        c.type = ColType::IntIdentity;
    } else if (word == QLatin1String("smallint") && !sized) {
        c.type = ColType::SmallInt;
    } else if (word == QLatin1String("int") && !sized) {
        c.type = ColType::Int;
    } else if (word == QLatin1String("text") && !sized) {
        c.type = ColType::Text;
    } else if (word == QLatin1String("char") && sized) {
        c.type = ColType::Char;
    } else if (word == QLatin1String("varchar") && sized) {
        c.type = ColType::VarChar;
    } else if ((word == QLatin1String("numeric") || word == QLatin1String("decimal")) && sized) {
        c.type = ColType::Numeric;
    } else {
        return std::nullopt;
    }
    return c;
}

// '' into char(1) is stored by the server as one blank; the embedded
// default is written the way the server would have stored it.
QString paddedCharLiteral(const QString& literal, int width)
{
    // Only a literal wrapped in single quotes is padded. Numbers, functions and texts with an
    // escaped quote inside are returned unchanged.
    if (literal.size() < 2 || !literal.startsWith(QLatin1Char('\'')) || !literal.endsWith(QLatin1Char('\'')))
        return literal;
    const QString inner = literal.mid(1, literal.size() - 2);
    // An inner text that already fills the width stays as it is. With width 1, "''" becomes "' '",
    // while "'A'" and "'AB'" are left alone.
    if (inner.contains(QLatin1Char('\'')) || inner.size() >= width)
        return literal;
    return QLatin1Char('\'') + inner.leftJustified(width) + QLatin1Char('\'');
}

} // namespace

// The list is built on the first call and then shared for the rest of the run; the language
// guarantees that the static is built only once.
const QList<ParamvexSeed>& paramvexSeeds()
{
    static const QList<ParamvexSeed> seeds = buildParamvexSeeds();
    return seeds;
}

// Converts the 1-based inclusive range to mid(position, count). For example, (8, 15) gives indexes
// 7 to 14, the eight PR_CERPANIE_MES rows for 2011 to 2018.
QList<ParamvexSeed> paramvexSeeds(int first, int last)
{
    return paramvexSeeds().mid(first - 1, last - first + 1);
}

const QList<ParamvexKeyChange>& paramvexKeyChanges()
{
    // Each change renames a key in place instead of inserting a row. The first change yields the
    // 2010 drawing-month key, which the seed list leaves out.
    static const QList<ParamvexKeyChange> changes = {
        {QStringLiteral("PR_CERPANIE_MES"), QStringLiteral("PR_CERPANIE_MES_2010"),
         QStringLiteral("Čerpanie a monitoring k mesiacu - pre rok 2010")},
        {QStringLiteral("BLOKUJ_MONITOR"), QStringLiteral("BLOKUJ_MONITOR_2009"),
         QStringLiteral("Blokovanie práce s monitoringom - pre rok 2009")},
        {QStringLiteral("BLOKUJ_KOMPLET"), QStringLiteral("BLOKUJ_KOMPLET_2009"),
         QStringLiteral("Blokovanie práce s programom programové rozpočtovanie - pre rok 2009")},
    };
    return changes;
}

const QList<TlacLibrarySeed>& tlacLibrarySeeds()
{
    static const QList<TlacLibrarySeed> seeds = {
        {QStringLiteral("20 Jul 2009 15:36:05:313"), QStringLiteral("Koncept progr. rozpočtu- rekapitulácia za projekty"),
         QStringLiteral("\\rozp3r\\ropr_rekt.rpt")},
        {QStringLiteral("20 Jul 2009 15:36:05:314"),
         QStringLiteral("Koncept progr. rozpočtu- rekapitulácia za podprogramy"),
         QStringLiteral("\\rozp3r\\ropr_rekppt.rpt")},
        {QStringLiteral("20 Jul 2009 15:36:05:315"), QStringLiteral("Koncept progr. rozpočtu- rekapitulácia za programy"),
         QStringLiteral("\\rozp3r\\ropr_rekprt.rpt")},
        {QStringLiteral("20 Jul 2009 15:36:05:320"), QStringLiteral("Tabuľka výdavkov"),
         QStringLiteral("\\rozp3r\\tab_progr1.rpt")},
        {QStringLiteral("20 Jul 2009 15:36:05:321"), QStringLiteral("Tabuľka výdavkov 3 roky"),
         QStringLiteral("\\rozp3r\\tab_progr2.rpt")},
        {QStringLiteral("20 Jul 2009 15:36:05:316"), QStringLiteral("Zostava rozpočtu - program"),
         QStringLiteral("\\rozp3r\\rozpocet_program.rpt")},
        {QStringLiteral("20 Jul 2009 15:36:05:317"), QStringLiteral("Zostava rozpočtu - FK"),
         QStringLiteral("\\rozp3r\\rozpocet_FK.rpt")},
        {QStringLiteral("20 Jul 2009 15:36:05:318"), QStringLiteral("Zostava rozpočtu - EK"),
         QStringLiteral("\\rozp3r\\rozpocet_EK.rpt")},
        {QStringLiteral("20 Jul 2009 15:36:05:319"), QStringLiteral("Opis záznamov rozpočtu"),
         QStringLiteral("\\rozp3r\\rp2zost2.rpt")},
    };
    return seeds;
}

// Six values in the table's column order. The last two use emptyText so that they are bound as
// empty texts.
UpgradeStatement paramvexInsert(const ParamvexSeed& seed)
{
    return {QStringLiteral("insert into paramvex values(?,?,?,?,?,?)"),
            {seed.kod, seed.hodnota, seed.popis, QStringLiteral("PR"), emptyText(), emptyText()}};
}

UpgradeStatement paramvexKeyChange(const ParamvexKeyChange& change)
{
    return {QStringLiteral("UPDATE PARAMVEX SET KOD = ?,POPIS = ? WHERE KOD = ?"),
            {change.newKey, change.newPopis, change.legacyKey}};
}

UpgradeStatement docspojFunctionInsert()
{
    return {QStringLiteral("INSERT INTO A_FUNKCIE VALUES (?,?,?,?)"),
            {QStringLiteral("PR"), QStringLiteral("DOCSPOJ"), QStringLiteral("Spájanie dokumentov"), QStringLiteral(" ")}};
}

UpgradeStatement docspojRightsInsert()
{
    // One row is inserted for every A_USER row. Only UZIVATEL is taken from the user; the program,
    // code, function text and the blank POV are the same bound values in every row.
    return {QStringLiteral("INSERT INTO A_PRISTUP ( PROGRAM,UZIVATEL,KOD,FUNKCIA,POV) SELECT ?,UZIVATEL,?,?,? FROM A_USER"),
            {QStringLiteral("PR"), QStringLiteral("DOCSPOJ"), QStringLiteral("Spájanie dokumentov"), QStringLiteral(" ")}};
}

UpgradeStatement tlacLibraryInsert(const TlacLibrarySeed& seed)
{
    // The fourth value is an empty text, and the fifth ties the template to ROZP3R.
    return {QStringLiteral("insert into tlaclibrary values(?,?,?,?,?)"),
            {seed.id, seed.popis, seed.umiestnenie, emptyText(), QStringLiteral("ROZP3R")}};
}

QStringList addColumnStatements(Engine engine, const QString& table, const QString& column, const QString& type,
                                const QString& defaultLiteral)
{
    // When the type cannot be parsed, identity is found by a case-insensitive search of the raw
    // type for "IDENTITY".
    std::optional<ColumnDef> parsed = parseColumnType(column, type);
    const bool identity = parsed ? parsed->type == ColType::IntIdentity
                                 : type.contains(QLatin1String("IDENTITY"), Qt::CaseInsensitive);
    if (engine == Engine::SqlServer) {
        QStringList statements;
        // A parsed type goes through the shared DDL helper, and an unparsed one is written as
        // given. For example, "datetime" gives "alter table T add C datetime".
        statements << (parsed ? pr::sql::addColumnSql(table, *parsed, engine)
                              : QStringLiteral("alter table %1 add %2 %3").arg(table, column, type));
        // An identity column fills itself, so no default update or NOT NULL change is added.
        if (identity)
            return statements;
        // The existing rows get the default first, so that the later change to NOT NULL finds no
        // NULLs. The alter reuses the raw type text, not the parsed one.
        statements << QStringLiteral("update %1 set %2=%3").arg(table, column, defaultLiteral)
                   << QStringLiteral("alter table %1 alter column %2 %3 NOT NULL").arg(table, column, type);
        return statements;
    }
    // The embedded engine gets no statement for an identity column; the caller receives an empty
    // list.
    if (identity)
        return {};
    if (!parsed) {
        return {QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 NOT NULL DEFAULT %4")
                    .arg(table, column, type, defaultLiteral)};
    }
    parsed->notNull = true;
    // Only a char column has its quoted default padded to its width. For example, char(1) with
    // "''" gets the default "' '".
    parsed->defaultValue = parsed->type == ColType::Char ? paddedCharLiteral(defaultLiteral, parsed->size)
                                                         : defaultLiteral;
    return {pr::sql::addColumnSql(table, *parsed, engine)};
}

QString createUnikStatement(Engine engine)
{
    // The server text is fixed and names the dbo schema. Other engines build the same four-column
    // unique index from a table description that holds only the name.
    if (engine == Engine::SqlServer)
        return QStringLiteral(
            "CREATE UNIQUE NONCLUSTERED INDEX [UNIK] ON [dbo].[ROZP3R]([TRIED] ,[DAT_UCIN] ,[UZIV] ,[POPIS] )");
    TableDef rozp3r;
    rozp3r.name = QStringLiteral("ROZP3R");
    const IndexDef unik{QStringLiteral("UNIK"), IndexKind::UniqueNonClustered,
                        {QStringLiteral("TRIED"), QStringLiteral("DAT_UCIN"), QStringLiteral("UZIV"),
                         QStringLiteral("POPIS")}};
    return pr::sql::createIndexSql(rozp3r, unik, engine);
}

QList<QStringList> createTableGroups(Engine engine, const TableDef& table, CreateGrouping grouping)
{
    const QString create = pr::sql::createTableSql(table, engine);
    const QString grant = pr::sql::grantAllSql(table.name, engine);
    QList<QStringList> groups;
    switch (grouping) {
    // With three indexes the groups are [create, index 1], [index 2], [index 3], [grant]. With no
    // index they are [create], [grant].
    case CreateGrouping::TableWithFirstIndexThenEachIndexThenGrant:
        groups << QStringList{create};
        for (qsizetype i = 0; i < table.indexes.size(); ++i) {
            const QString index = pr::sql::createIndexSql(table, table.indexes.at(i), engine);
            // groups already holds the create group at this point, so first() refers to it.
            if (i == 0)
                groups.first() << index;
            else
                groups << QStringList{index};
        }
        groups << QStringList{grant};
        break;
    case CreateGrouping::TableWithGrant:
        groups << QStringList{create, grant};
        break;
    case CreateGrouping::TableThenGrant:
        groups << QStringList{create} << QStringList{grant};
        break;
    }
    QList<QStringList> kept;
    for (QStringList group : groups) {
        // removeAll with a null QString also drops empty texts, since Qt compares them equal. A
        // grant that the engine returns as empty therefore disappears, and so does any group left
        // without statements.
        group.removeAll(QString());
        if (!group.isEmpty())
            kept << group;
    }
    return kept;
}

} // namespace pr::core
