#pragma once
// Declarative description of a table, rendered into either dialect's DDL.

#include <QList>
#include <QString>
#include <QStringList>

namespace pr::sql {

enum class ColType {
    SmallInt,
    Int,
    IntIdentity,   // integer numbered by the server
    Char,          // char(size), blank padded on the server
    VarChar,       // varchar(size)
    Text,          // unlimited text (rich text columns)
    Numeric,       // numeric(size, scale)
};

struct ColumnDef {
    QString name;
    ColType type = ColType::VarChar;
    int size = 0;
    int scale = 0;
    bool notNull = false;
    QString defaultValue;   // SQL literal, empty = none
};

enum class IndexKind { UniqueNonClustered, Clustered, NonClustered };

struct IndexDef {
    QString name;
    IndexKind kind = IndexKind::NonClustered;
    QStringList columns;
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QList<IndexDef> indexes;

    bool hasTextColumn() const
    {
        for (const ColumnDef& c : columns)
            if (c.type == ColType::Text)
                return true;
        return false;
    }
    QStringList columnNames() const
    {
        QStringList names;
        for (const ColumnDef& c : columns)
            names << c.name;
        return names;
    }
};

} // namespace pr::sql
