// Index inspection: the server reads word for word, and the embedded reads
// run against indexes made by the embedded DDL.

#include "platform/sql/catalog.h"
#include "platform/sql/ddl.h"

#include "sqlfixture.h"

using namespace pr::sql;

namespace {

// The table read is joined by hand from its column, table and condition parts. The index read and
// the key-column query go through the T-SQL dialect's renderWithValues, which puts the parameters
// inline, quoting the text 'UNIK' and leaving 1234 bare.
TEST(CatalogServer, ReadsAndDropAreTheCataloguesOwn)
{
    const CatalogRead table = tableIdRead(QStringLiteral("ROZP3R"));
    EXPECT_EQ(QStringLiteral("select %1 from %2 where %3").arg(table.column, table.table, table.condition),
              QStringLiteral("select id from sysobjects where name=?"));
    EXPECT_EQ(table.params, SqlParams{QStringLiteral("ROZP3R")});

    const CatalogRead index = indexIdRead(Engine::SqlServer, QStringLiteral("ROZP3R"), QStringLiteral("UNIK"), 1234);
    EXPECT_EQ(Dialect::tsql().renderWithValues(
                  QStringLiteral("select %1 from %2 where %3").arg(index.column, index.table, index.condition),
                  index.params),
              QStringLiteral("select indid from sysindexes where name='UNIK' and id=1234"));

    const CatalogQuery column = indexKeyColumnQuery(Engine::SqlServer, QStringLiteral("rozp3R"), 2, 4);
    EXPECT_EQ(Dialect::tsql().renderWithValues(column.sql, column.params),
              QStringLiteral("select INDEX_COL('rozp3R',2,4) as IND_COL"));

    EXPECT_EQ(dropIndexSql(Engine::SqlServer, QStringLiteral("ROZP3R"), QStringLiteral("UNIK")),
              QStringLiteral("drop index ROZP3R.UNIK"));
    // The embedded name is the table name, two underscores, then the index name. This is the same
    // form the embedded create gives, so a drop finds the index made for that table.
    EXPECT_EQ(dropIndexSql(Engine::Sqlite, QStringLiteral("ROZP3R"), QStringLiteral("UNIK")),
              QStringLiteral("DROP INDEX \"ROZP3R__UNIK\""));
}

// PR_SKUSKA gets four char(10) columns and two indexes, one of them with a comma in its name. INY
// then gets an index stored under INY__UNIK, which is the name the embedded DDL would give UNIK on
// INY, so lookups must tell the two tables apart.
class CatalogEmbedded : public EmbeddedDb {
protected:
    void SetUp() override
    {
        EmbeddedDb::SetUp();
        TableDef t;
        t.name = QStringLiteral("PR_SKUSKA");
        for (const char* name : {"TRIED", "DAT_UCIN", "UZIV", "POPIS"}) {
            ColumnDef c;
            c.name = QString::fromLatin1(name);
            c.type = ColType::Char;
            c.size = 10;
            t.columns << c;
        }
        t.indexes = {{QStringLiteral("UNIK"), IndexKind::UniqueNonClustered,
                      {QStringLiteral("TRIED"), QStringLiteral("DAT_UCIN"), QStringLiteral("UZIV")}},
                     {QStringLiteral("ROK,KOD1"), IndexKind::Clustered, {QStringLiteral("POPIS")}}};
        exec(createTableSql(t, Engine::Sqlite));
        for (const IndexDef& index : t.indexes)
            exec(createIndexSql(t, index, Engine::Sqlite));
        // Another table with an index of the same name must not be mistaken for it.
        exec(QStringLiteral("CREATE TABLE INY (A char(1), B char(1))"));
        exec(QStringLiteral("CREATE INDEX \"INY__UNIK\" ON INY (B)"));
        commit();
    }
};

TEST_F(CatalogEmbedded, FindsIndexesOfTheTableIgnoringCase)
{
    // Lower-case table and index names find the upper-case ones that were created.
    const auto unik = indexId(*conn, QStringLiteral("pr_skuska"), QStringLiteral("unik"));
    ASSERT_TRUE(unik.has_value());
    EXPECT_GT(*unik, 0);
    // The two optionals differ, so the lookup is scoped to the table and not matched on the index
    // name alone.
    EXPECT_NE(unik, indexId(*conn, QStringLiteral("INY"), QStringLiteral("UNIK")));
    EXPECT_TRUE(indexId(*conn, QStringLiteral("PR_SKUSKA"), QStringLiteral("ROK,KOD1")).has_value());

    SqlError error;
    // An absent index gives an empty optional without setting the error, so an empty result on its
    // own is not a failure.
    EXPECT_FALSE(indexId(*conn, QStringLiteral("PR_SKUSKA"), QStringLiteral("ID"), &error).has_value());
    EXPECT_FALSE(error.isSet());   // missing is no failure
    EXPECT_FALSE(indexId(*conn, QStringLiteral("NEEXISTUJE"), QStringLiteral("UNIK")).has_value());
}

TEST_F(CatalogEmbedded, KeyColumnsInOrderAndEmptyPastTheLast)
{
    const struct {
        const char* index;
        int n;
        const char* expected;
    } cases[] = {
        {"UNIK", 1, "TRIED"}, {"UNIK", 2, "DAT_UCIN"}, {"UNIK", 3, "UZIV"}, {"UNIK", 4, ""},
        {"ROK,KOD1", 1, "POPIS"}, {"ROK,KOD1", 2, ""},
    };
    // Key positions count from 1; a position one past the last key column gives a present but
    // empty name, not a missing value.
    for (const auto& c : cases) {
        const auto column =
            indexKeyColumn(*conn, QStringLiteral("PR_SKUSKA"), QString::fromLatin1(c.index), c.n);
        ASSERT_TRUE(column.has_value()) << c.index << " " << c.n;
        EXPECT_EQ(*column, QString::fromLatin1(c.expected)) << c.index << " " << c.n;
    }
    // An index that does not exist gives no value at all, unlike a position past the end.
    EXPECT_FALSE(indexKeyColumn(*conn, QStringLiteral("PR_SKUSKA"), QStringLiteral("ZIADNY"), 1).has_value());
}

TEST_F(CatalogEmbedded, DropRemovesOnlyThatIndex)
{
    // Only PR_SKUSKA's UNIK goes, because the dropped name carries the table; INY's index of the
    // same name stays.
    exec(dropIndexSql(Engine::Sqlite, QStringLiteral("PR_SKUSKA"), QStringLiteral("UNIK")));
    commit();
    EXPECT_FALSE(indexId(*conn, QStringLiteral("PR_SKUSKA"), QStringLiteral("UNIK")).has_value());
    EXPECT_TRUE(indexId(*conn, QStringLiteral("INY"), QStringLiteral("UNIK")).has_value());
}

} // namespace
