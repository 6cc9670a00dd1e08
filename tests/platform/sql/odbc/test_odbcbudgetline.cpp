// The kind of transaction the program runs: a budget line written into
// three years, one insert a year and its identity, committed or rolled back
// as a whole, as a second connection sees it. (The driver runs an insert
// with RETURNING but hands back no rows of it, so the identity is read by a
// select of its own.)

#include "odbcfixture.h"

#include "platform/sql/ddl.h"
#include "platform/text/dates.h"
#include "platform/text/money.h"

#include <QDate>

using pr::sql::ColType;
using pr::sql::Engine;
using pr::sql::SqlSelect;
using pr::text::Money;

namespace {

// The concept budget's columns a line insert writes, and its unique index.
pr::sql::TableDef budgetTable()
{
    pr::sql::TableDef t;
    t.name = QStringLiteral("ROZP3R");
    // name, type, size, scale, not null, default
    t.columns = {{QStringLiteral("UCET"), ColType::Char, 6, 0, false, {}},
                 {QStringLiteral("POL"), ColType::Char, 6, 0, false, {}},
                 {QStringLiteral("POPIS"), ColType::Char, 40, 0, false, {}},
                 {QStringLiteral("RS"), ColType::Numeric, 14, 2, false, {}},
                 {QStringLiteral("RU"), ColType::Numeric, 14, 2, false, {}},
                 {QStringLiteral("ROK"), ColType::Char, 4, 0, false, {}},
                 {QStringLiteral("TRIED"), ColType::Char, 40, 0, false, {}},
                 {QStringLiteral("KODEU"), ColType::Char, 7, 0, false, {}},
                 {QStringLiteral("UZIV"), ColType::Char, 30, 0, false, {}},
                 {QStringLiteral("DAT_UCIN"), ColType::Char, 10, 0, false, {}},
                 {QStringLiteral("ID"), ColType::IntIdentity, 0, 0, false, {}}};
    t.indexes = {{QStringLiteral("UNIK"), pr::sql::IndexKind::UniqueNonClustered,
                  {QStringLiteral("TRIED"), QStringLiteral("DAT_UCIN"), QStringLiteral("UZIV"), QStringLiteral("POPIS")}}};
    return t;
}

const QString kNode = QStringLiteral("  7 3 1");

struct YearAmount {
    int year;
    QString amount;
};

class OdbcBudgetLine : public OdbcDb {
protected:
    void SetUp() override
    {
        OdbcDb::SetUp();
        const auto table = budgetTable();
        exec(pr::sql::createTableSql(table, Engine::Sqlite));
        exec(pr::sql::createIndexSql(table, table.indexes.first(), Engine::Sqlite));
        ASSERT_TRUE(conn->commit());
        other = open();
        ASSERT_TRUE(other);
    }

    // One line in each year, as the budget record's save writes it: the
    // owner empty, the date of effect 1 January of the year, each insert
    // followed by the read of its identity. Stops at the first refused
    // insert and hands back its error.
    QList<qint64> writeLine(const QString& popis, const QList<YearAmount>& years, pr::sql::SqlError* failed)
    {
        QList<qint64> ids;
        for (const YearAmount& y : years) {
            const auto r = conn->execute(
                QStringLiteral("insert into ROZP3R (UCET,POL,POPIS,RS,RU,ROK,TRIED,KODEU,UZIV,DAT_UCIN) "
                               "values(?,?,?,?,?,?,?,?,?,?)"),
                {QStringLiteral("      "), QStringLiteral("637004"), popis, y.amount, y.amount, QString::number(y.year),
                 QStringLiteral("637004") + kNode + popis, kNode, QString(), pr::text::formatDate(QDate(y.year, 1, 1))});
            if (!r.ok) {
                *failed = r.error;
                break;
            }
            pr::sql::RowCache rows;
            QStringList columns;
            EXPECT_TRUE(conn->query(QStringLiteral("select last_insert_rowid() as ID"), {}, rows, columns, *failed));
            EXPECT_EQ(rows.rowCount(), 1);
            ids << rows.variant(0, 0).toLongLong();
        }
        return ids;
    }

    // The node's lines as the program counts them (an empty owner), by year.
    struct Line {
        QString year;
        Money amount;
        qint64 id;
    };
    QList<Line> counted(pr::sql::Connection& c)
    {
        SqlSelect s(&c, QStringLiteral("select ROK, RU, ID from ROZP3R where len(uziv)=0 and kodeu=? order by ROK"),
                    {kNode});
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        QList<Line> lines;
        for (; !s.eof(); s.skip())
            lines.append({s.text(u"rok"), s.money(u"ru"), s.integer(u"id")});
        return lines;
    }

    std::unique_ptr<pr::sql::Connection> other;
};

TEST_F(OdbcBudgetLine, ALineOfThreeYearsCommittedReachesTheSecondConnectionExactly)
{
    pr::sql::SqlError error;
    const QList<qint64> ids = writeLine(
        QStringLiteral("Údržba ciest – Hlavná"),
        {{2025, QStringLiteral("12500.10")}, {2026, QStringLiteral("13000.20")}, {2027, QStringLiteral("0.30")}}, &error);
    ASSERT_EQ(ids.size(), 3) << error.description().toStdString();
    EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), 3);
    EXPECT_TRUE(counted(*other).isEmpty());   // not yet committed

    ASSERT_TRUE(conn->commit());
    const QList<Line> lines = counted(*other);
    ASSERT_EQ(lines.size(), 3);
    const Money expected[] = {Money::fromCents(1250010), Money::fromCents(1300020), Money::fromCents(30)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].year, QString::number(2025 + i));
        EXPECT_EQ(lines[i].amount, expected[i]);
        EXPECT_EQ(lines[i].id, ids[i]);
    }
    SqlSelect sum(other.get(), QStringLiteral("select sum(ru) as spolu from ROZP3R where kodeu=?"), {kNode});
    ASSERT_TRUE(sum.execute());
    EXPECT_EQ(sum.money(u"spolu"), Money::fromCents(2550060));
}

TEST_F(OdbcBudgetLine, ALineRefusedInItsThirdYearIsRolledBackWhole)
{
    pr::sql::SqlError error;
    const QString popis = QStringLiteral("Verejné osvetlenie");
    ASSERT_EQ(writeLine(popis, {{2027, QStringLiteral("100.00")}}, &error).size(), 1);
    ASSERT_TRUE(conn->commit());

    // The third year holds that line already: the unique index refuses it.
    const auto ids = writeLine(
        popis, {{2025, QStringLiteral("1.10")}, {2026, QStringLiteral("2.20")}, {2027, QStringLiteral("3.30")}}, &error);
    EXPECT_EQ(ids.size(), 2);
    // The SQLite driver's state of every failure, and SQLite's constraint code.
    EXPECT_EQ(error.sqlState, QStringLiteral("HY000"));
    EXPECT_EQ(error.nativeCode, 19);
    EXPECT_TRUE(error.message.contains(QStringLiteral("UNIQUE"))) << error.description().toStdString();
    ASSERT_TRUE(conn->inTransaction());
    ASSERT_TRUE(conn->rollback());
    EXPECT_FALSE(conn->inTransaction());

    for (pr::sql::Connection* c : {conn.get(), other.get()}) {
        const QList<Line> lines = counted(*c);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].year, QStringLiteral("2027"));
        EXPECT_EQ(lines[0].amount, Money::fromCents(10000));
    }
}

} // namespace
