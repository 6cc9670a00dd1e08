#pragma once
// DDL text of a TableDef in either engine's dialect.
//
// The server form is the one its own scripting writes (bracketed names,
// "ON [PRIMARY]"), so the structure upgrade issues the same statements the
// customer databases were built with. The embedded form keeps the server's
// type words so SQLite derives the right affinities, and declares every
// text column with the collation that makes comparisons behave as on the
// server.

#include "platform/sql/engine.h"
#include "platform/sql/tabledef.h"

#include <QString>

namespace pr::sql {

// Type of a column as written in a plain statement:
//   SqlServer: smallint, int, "int IDENTITY", char(n), varchar(n), text, numeric(p,s)
//   Sqlite:    the same words; an identity is "INTEGER PRIMARY KEY AUTOINCREMENT"
QString sqlTypeText(const ColumnDef& column, Engine engine);

// An identifier quoted for the engine: [name] on the server, "name" embedded.
QString quotedIdentifier(const QString& name, Engine engine);

// Index names are global in an embedded database, so there they carry their
// table: "<table>__<index>".
QString embeddedIndexName(const QString& table, const QString& index);

// CREATE TABLE statement with every column in order.
//   SqlServer: CREATE TABLE [dbo].[T]([A] [smallint] NULL,[B] [char](24) NULL) ON [PRIMARY]
//              (+ " TEXTIMAGE_ON [PRIMARY]" when the table has a text column)
//   Sqlite:    CREATE TABLE "T" ("A" smallint, "B" char(24) COLLATE SK_CI)
QString createTableSql(const TableDef& table, Engine engine);

// CREATE INDEX statement of one of the table's indexes. Index names are
// global in an SQLite database, so there the name is "<table>__<name>";
// clustering is a server notion and is dropped there.
QString createIndexSql(const TableDef& table, const IndexDef& index, Engine engine);

// "grant all on <table> to public" on the server; empty for SQLite, which
// has no rights (callers skip an empty statement).
QString grantAllSql(const QString& table, Engine engine);

// Adds one column to an existing table.
//   SqlServer: "alter table <table> add <column> <type>" – nullability is
//              set by a later "alter column" once the rows are filled.
//   Sqlite:    ALTER TABLE "<t>" ADD COLUMN "<c>" <type> [COLLATE SK_CI]
//              [NOT NULL] [DEFAULT <value>] – SQLite cannot make a column
//              NOT NULL afterwards, so it goes into the addition together
//              with the default that fills the existing rows.
//              An identity column cannot be added to an SQLite table: the
//              result is empty (the embedded base schema creates it).
QString addColumnSql(const QString& table, const ColumnDef& column, Engine engine);

} // namespace pr::sql
