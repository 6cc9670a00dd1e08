// Every table keyed by a node, one case each: the renumbering and the change
// of a node's number move its rows, the year copy carries those it copies,
// and the node's deletion is either stopped by them or takes them along.

#include "structurefixture.h"

#include "structure/c_pr_program.h"
#include "structure/nodenumberchange.h"
#include "structure/renumbering.h"
#include "structure/yearcopy.h"

#include <QSet>

using namespace pr::structure;
using pr::core::aUserInfo;

namespace {

// Every table of the schema with KOD1, KOD2, KOD3 and ROK but the structure
// table itself and the archive snapshots, and what becomes of its rows.
const struct Expected {
    // The table name is pasted into SQL text by the helpers below, so it must be a plain table
    // name.
    const char* table;
    // Whether the year copy writes this table's row for the next year.
    bool copiedToNextYear;
    bool blocksDeletion;   // otherwise the delete takes the rows along
} kExpected[] = {
    {"PR_LIMIT", true, false},
    {"PR_VIZIA", false, true},
    {"PR_POSLANIE", false, true},
    {"PR_ZAMER", true, true},
    {"PR_CIEL", true, true},
    {"PR_UKAZOVATEL", true, true},
    {"PR_KOMENTAR", true, true},
    {"PR_ZODPOVEDNY", true, true},
    {"PR_KOMENTAR_ROZ", true, true},
    {"PR_MONITOR", false, true},
    {"PR_KOMENTAR_MONITOR", false, true},
    {"PR_KOMENTAR_PLNENIE", false, true},
    {"PR_PRISTUP", true, false},
};

// Runs as an administrator, so the operations under test are not stopped by rights checks.
class NodeKeyedTables : public NodeModelDb {
protected:
    void SetUp() override
    {
        NodeModelDb::SetUp();
        aUserInfo().DEF_PRIVILEG = true;
        aUserInfo().DEF_UZIVATEL = QStringLiteral("spravca");
    }

    // Programs 1, 2 and 4, the last with subprogram 4.1 and element 4.1.2,
    // in each of `years`; the element has a row in every table.
    void structure(const QList<int>& years)
    {
        // Every year gets the same four plain nodes, plus the element with one row in each table
        // of kExpected.
        for (int y : years) {
            for (const auto& [a, b, c] : {std::tuple{1, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 1, 0}})
                addNode(a, b, c, y);
            addNode(4, 1, 2, y);   // with its limit row
            for (const Expected& e : kExpected)
                addRow(e.table, 4, 1, 2, y);
        }
        commit();
    }

    void addRow(const char* table, int k1, int k2, int k3, int year)
    {
        if (QLatin1String(table) == QLatin1String("PR_LIMIT"))
            return;   // every node has its limit row
        // Every row gets the same fixed ID string.
        exec(QStringLiteral("INSERT INTO %1 (KOD1,KOD2,KOD3,ROK,ID) VALUES(?,?,?,?,?)").arg(QLatin1String(table)),
             {k1, k2, k3, year, QStringLiteral("14 Dec 2026 06:00:00:001")});
    }

    // Counts the rows of one node and year in the given table; the tests expect 0 or 1.
    qint64 at(const char* table, int k1, int k2, int k3, int year)
    {
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE ROK=? AND KOD1=? AND KOD2=? AND KOD3=?")
                         .arg(QLatin1String(table)),
                     {year, k1, k2, k3});
    }

    // The names are upper-cased so they can be compared with upper-case column names.
    QStringList columnsOf(const QString& table)
    {
        QStringList out;
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("SELECT upper(name) AS N FROM pragma_table_info(?)"), {table});
        EXPECT_TRUE(s.execute());
        for (; !s.eof(); s.skip())
            out << s.text(u"N");
        return out;
    }
};

// Scans the schema for tables carrying all four key columns. A new node-keyed table makes this
// test fail until kExpected has a row for it.
TEST_F(NodeKeyedTables, TheCasesCoverEveryNodeKeyedTableOfTheSchema)
{
    QSet<QString> schema;
    pr::sql::SqlSelect s(conn.get(), QStringLiteral("SELECT upper(name) AS N FROM sqlite_master WHERE type='table'"));
    ASSERT_TRUE(s.execute());
    for (; !s.eof(); s.skip()) {
        const QString table = s.text(u"N");
        const QStringList columns = columnsOf(table);
        // PR_PROGRAM and names ending in _A are left out, matching the list's opening comment.
        if (table != QLatin1String("PR_PROGRAM") && !table.endsWith(QLatin1String("_A"))
            && columns.contains(QLatin1String("KOD1")) && columns.contains(QLatin1String("KOD2"))
            && columns.contains(QLatin1String("KOD3")) && columns.contains(QLatin1String("ROK")))
            schema << table;
    }
    QSet<QString> cases;
    for (const Expected& e : kExpected)
        cases << QLatin1String(e.table);
    EXPECT_EQ(schema, cases);
}

// Renumbering closes the gaps. Programs 1, 2 and 4 keep 1 and 2, and 4 becomes 3. The subprogram
// stays 1, and element 2, as the only element, becomes 1. So every table's row must move from
// 4.1.2 to 3.1.1 in both years.
TEST_F(NodeKeyedTables, RenumberingMovesTheRowsOfEveryTableInEveryYear)
{
    structure({Y, Y + 1});
    ASSERT_TRUE(PRECISLOVANIE());
    for (const Expected& e : kExpected) {
        for (int y : {Y, Y + 1}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(e.table)).arg(y).toStdString());
            EXPECT_EQ(at(e.table, 3, 1, 1, y), 1);
            EXPECT_EQ(at(e.table, 4, 1, 2, y), 0);
        }
    }
}

// The change is made in year Y. Rows of Y and later move under program 7, and the row of Y-1 stays
// under 4.
TEST_F(NodeKeyedTables, NumberChangeMovesTheRowsOfEveryTableFromItsYearOn)
{
    structure({Y - 1, Y, Y + 1});
    C_PR_PROGRAM model;
    model.ROK(Y);
    ASSERT_TRUE(ZMENAPROGRAMU(model, {4, 0, 0}, {7, 0, 0}));
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.table);
        for (int y : {Y, Y + 1}) {
            EXPECT_EQ(at(e.table, 7, 1, 2, y), 1) << y;
            EXPECT_EQ(at(e.table, 4, 1, 2, y), 0) << y;
        }
        EXPECT_EQ(at(e.table, 4, 1, 2, Y - 1), 1);
    }
}

// The node 4.0.0 and its rows move to 7 first. A new node is then added under the freed number 4.
// It has no rows of its own, so the deletion check must pass; on failure the box texts are
// printed.
TEST_F(NodeKeyedTables, ANewNodeUnderTheOldNumberOfAMovedOneCanBeDeleted)
{
    addNode(4, 0, 0, Y);
    for (const Expected& e : kExpected)
        addRow(e.table, 4, 0, 0, Y);
    commit();
    C_PR_PROGRAM model;
    model.ROK(Y);
    ASSERT_TRUE(ZMENAPROGRAMU(model, {4, 0, 0}, {7, 0, 0}));

    addNode(4, 0, 0, Y, QStringLiteral("Nový program"));
    commit();
    // Loads the model from the tree code of 4.0.0 in year Y, so the check runs on the new node.
    model.NAPLNPROGRAM(model.VRATPROGRAM(4, 0, 0), Y);
    EXPECT_TRUE(model.KONTROLA_VYMAZANIA()) << prompts.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(NodeKeyedTables, YearCopyCarriesTheTablesItCopies)
{
    structure({Y});
    aUserInfo().DEF_AKT_ROK = Y;
    // The copy runs from the working year Y into Y+1. In every table the source row must stay.
    ASSERT_EQ(KOPIAROZPOCTUDONOVEHOROKA(), YearCopyResult::Copied);
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.table);
        EXPECT_EQ(at(e.table, 4, 1, 2, Y + 1), e.copiedToNextYear ? 1 : 0);
        EXPECT_EQ(at(e.table, 4, 1, 2, Y), 1);
    }
}

// Each table is tried alone. Every table and the structure are emptied first, so only table e can
// stop the deletion. A blocking table must raise one box and make the check return false. For any
// other table, the delete must take the row along.
TEST_F(NodeKeyedTables, EveryTableStopsTheNodesDeletionOrGoesWithIt)
{
    C_PR_PROGRAM model;
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.table);
        for (const Expected& other : kExpected)
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(other.table)));
        exec(QStringLiteral("DELETE FROM PR_PROGRAM"));
        addNode(4, 1, 2, Y);
        // For PR_LIMIT, addRow adds nothing; the node's limit row from addNode is the one tested.
        addRow(e.table, 4, 1, 2, Y);
        commit();
        prompts.clear();

        // Rows are counted in year Y, so the model is filled for that year.
        model.NAPLNPROGRAM(model.VRATPROGRAM(4, 1, 2), Y);
        EXPECT_EQ(model.KONTROLA_VYMAZANIA(), !e.blocksDeletion);
        EXPECT_EQ(prompts.shown().size(), e.blocksDeletion ? 1 : 0);
        if (e.blocksDeletion)
            continue;
        ASSERT_TRUE(model.DELETE_PR_PROGRAM());
        commit();
        EXPECT_EQ(at(e.table, 4, 1, 2, Y), 0);
    }
}

} // namespace
