/*
 * Builds CREATE TABLE, CREATE INDEX, ALTER TABLE ADD and GRANT statements from a TableDef's
 * columns and indexes for either engine. Each public function branches on the Engine once. The
 * server branch brackets names and writes numeric sizes in the spaced "(p, s)" form. The embedded
 * branch double-quotes names, prefixes index names with their table and appends collation and
 * constraints after the type. sqlTypeText is the shared piece: the embedded column text and both
 * forms of addColumnSql build on it, so a change there reaches all of them.
 */
#include "platform/sql/ddl.h"

#include <QStringList>

namespace pr::sql {

namespace {

// Doubles each ']' so a name containing one stays a single identifier: a]b becomes [a]]b].
QString bracketed(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + escaped + QLatin1Char(']');
}

QString quoted(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

QString quotedIdentifier(const QString& name, Engine engine)
{
    return engine == Engine::SqlServer ? bracketed(name) : quoted(name);
}

// Table T with index IX gives T__IX; createIndexSql uses it for every embedded index.
QString embeddedIndexName(const QString& table, const QString& index)
{
    return table + QLatin1String("__") + index;
}

namespace {

bool isTextType(ColType type)
{
    return type == ColType::Char || type == ColType::VarChar || type == ColType::Text;
}

// IntIdentity shares the word int, and callers add its identity part. A value outside the listed
// cases gives an empty word.
QString typeWord(ColType type)
{
    switch (type) {
    case ColType::SmallInt: return QStringLiteral("smallint");
    case ColType::Int:
    case ColType::IntIdentity: return QStringLiteral("int");
    case ColType::Char: return QStringLiteral("char");
    case ColType::VarChar: return QStringLiteral("varchar");
    case ColType::Text: return QStringLiteral("text");
    case ColType::Numeric: return QStringLiteral("numeric");
    }
    return QString();
}

// "(n)" or "(p,s)"; empty for types without a size. The server's scripting
// separates precision and scale with ", ".
QString sizeText(const ColumnDef& column, const char* scaleSeparator)
{
    switch (column.type) {
    case ColType::Char:
    case ColType::VarChar:
        return QStringLiteral("(%1)").arg(column.size);
    case ColType::Numeric:
        // Numeric with size 18 and scale 2 gives "(18, 2)" with the separator ", " and "(18,2)"
        // with ",".
        return QStringLiteral("(%1%2%3)")
            .arg(column.size)
            .arg(QLatin1String(scaleSeparator))
            .arg(column.scale);
    default:
        return QString();
    }
}

// "[KOD1] [smallint] NULL", "[HODNOTA] [numeric](18, 2) NULL",
// "[ID] [int] IDENTITY(1,1) NOT NULL".
QString serverColumn(const ColumnDef& column)
{
    QString sql = bracketed(column.name) + QLatin1Char(' ') + bracketed(typeWord(column.type))
                  + sizeText(column, ", ");
    // An identity column ends here with its fixed nullability, so its notNull and defaultValue are
    // never read.
    if (column.type == ColType::IntIdentity)
        return sql + QLatin1String(" IDENTITY(1,1) NOT NULL");
    sql += column.notNull ? QLatin1String(" NOT NULL") : QLatin1String(" NULL");
    if (!column.defaultValue.isEmpty())
        sql += QLatin1String(" DEFAULT ") + column.defaultValue;
    return sql;
}

// What follows the type of an embedded column: collation, NOT NULL, default.
QString sqliteConstraints(const ColumnDef& column)
{
    QString sql;
    // Only char, varchar and text columns take the collation; numeric and integer columns compare
    // by value.
    if (isTextType(column.type))
        sql += QLatin1String(" COLLATE ") + QLatin1String(kTextCollation);
    if (column.notNull)
        sql += QLatin1String(" NOT NULL");
    if (!column.defaultValue.isEmpty())
        sql += QLatin1String(" DEFAULT ") + column.defaultValue;
    return sql;
}

QString sqliteColumn(const ColumnDef& column)
{
    QString sql = quoted(column.name) + QLatin1Char(' ') + sqlTypeText(column, Engine::Sqlite);
    // For an identity the type text already holds PRIMARY KEY AUTOINCREMENT, and nothing is
    // appended after it.
    if (column.type == ColType::IntIdentity)
        return sql;
    return sql + sqliteConstraints(column);
}

} // namespace

QString sqlTypeText(const ColumnDef& column, Engine engine)
{
    if (column.type == ColType::IntIdentity) {
        return engine == Engine::SqlServer ? QStringLiteral("int IDENTITY")
                                           : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    return typeWord(column.type) + sizeText(column, ",");
}

QString createTableSql(const TableDef& table, Engine engine)
{
    QStringList columns;
    // Server columns are joined with a bare ',' and embedded ones with ", ", matching the forms
    // shown in the header.
    if (engine == Engine::SqlServer) {
        for (const ColumnDef& c : table.columns)
            columns << serverColumn(c);
        QString sql = QLatin1String("CREATE TABLE [dbo].") + bracketed(table.name) + QLatin1Char('(')
                      + columns.join(QLatin1Char(',')) + QLatin1String(") ON [PRIMARY]");
        if (table.hasTextColumn())
            sql += QLatin1String(" TEXTIMAGE_ON [PRIMARY]");
        return sql;
    }
    for (const ColumnDef& c : table.columns)
        columns << sqliteColumn(c);
    return QLatin1String("CREATE TABLE ") + quoted(table.name) + QLatin1String(" (")
           + columns.join(QLatin1String(", ")) + QLatin1Char(')');
}

QString createIndexSql(const TableDef& table, const IndexDef& index, Engine engine)
{
    QStringList columns;
    if (engine == Engine::SqlServer) {
        for (const QString& c : index.columns)
            columns << bracketed(c);
        const char* head = "CREATE NONCLUSTERED INDEX ";
        if (index.kind == IndexKind::UniqueNonClustered)
            head = "CREATE UNIQUE NONCLUSTERED INDEX ";
        else if (index.kind == IndexKind::Clustered)
            head = "CREATE CLUSTERED INDEX ";
        return QLatin1String(head) + bracketed(index.name) + QLatin1String(" ON [dbo].")
               + bracketed(table.name) + QLatin1Char('(') + columns.join(QLatin1Char(','))
               + QLatin1Char(')');
    }
    for (const QString& c : index.columns)
        columns << quoted(c);
    // Only uniqueness carries over to the embedded engine: a clustered index becomes a plain
    // CREATE INDEX.
    const char* head = index.kind == IndexKind::UniqueNonClustered ? "CREATE UNIQUE INDEX "
                                                                   : "CREATE INDEX ";
    return QLatin1String(head) + quoted(embeddedIndexName(table.name, index.name))
           + QLatin1String(" ON ") + quoted(table.name) + QLatin1String(" (")
           + columns.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString grantAllSql(const QString& table, Engine engine)
{
    // The embedded engine gets an empty statement, which callers skip.
    if (engine != Engine::SqlServer)
        return QString();
    return QLatin1String("grant all on ") + table + QLatin1String(" to public");
}

QString addColumnSql(const QString& table, const ColumnDef& column, Engine engine)
{
    // The server form writes the table and column names as given, without brackets, and the type
    // without nullability or default.
    if (engine == Engine::SqlServer) {
        return QLatin1String("alter table ") + table + QLatin1String(" add ") + column.name
               + QLatin1Char(' ') + sqlTypeText(column, engine);
    }
    // The check comes before sqlTypeText, which would otherwise put PRIMARY KEY AUTOINCREMENT
    // inside ADD COLUMN.
    if (column.type == ColType::IntIdentity)
        return QString();
    // The constraints follow the type as in a CREATE TABLE column, so an added text column gets
    // the same collation as one created with the table.
    return QLatin1String("ALTER TABLE ") + quoted(table) + QLatin1String(" ADD COLUMN ")
           + quoted(column.name) + QLatin1Char(' ') + sqlTypeText(column, engine)
           + sqliteConstraints(column);
}

} // namespace pr::sql
