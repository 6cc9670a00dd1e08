// The range of codes of a node's subtree, as the embedded database compares
// the code columns (Slovak collation): every code of the subtree falls in
// it and no code of another node does, at the edges of every part's numbers.

#include "combined/coderange.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlselect.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using pr::combined::CodeRange;

namespace {

// Seven-character code: the program right aligned in three, subprogram and element right aligned
// in two, and a zero part written as two blanks. For example 3.1.0 gives "  3 1  ".
QString codeOf(int k1, int k2, int k3)
{
    const auto part = [](int n) { return n ? QStringLiteral("%1").arg(n, 2) : QStringLiteral("  "); };
    return QStringLiteral("%1").arg(k1, 3) + part(k2) + part(k3);
}

TEST(CodeRange, BoundsOfEachLevelAndWhereTheNumbersRunOut)
{
    // From is the node's code without trailing blanks. To is the code of the next number at the
    // node's level, so 3.9 runs to "  310". At 99 the bound carries up a level (3.99 to "  4").
    // Program 999 has nothing after it, so its upper bound is empty. 3.0.5 is taken as program 3.
    const struct {
        int k1, k2, k3;
        const char* from;
        const char* to;
    } cases[] = {
        {3, 0, 0, "  3", "  4"},           {3, 1, 0, "  3 1", "  3 2"},       {3, 9, 0, "  3 9", "  310"},
        {3, 1, 1, "  3 1 1", "  3 1 2"},   {3, 1, 99, "  3 199", "  3 2"},    {3, 99, 0, "  399", "  4"},
        {3, 99, 99, "  39999", "  4"},     {999, 0, 0, "999", ""},            {999, 99, 99, "9999999", ""},
        {3, 0, 5, "  3", "  4"},   // an element without a subprogram is no node: its program
    };
    for (const auto& c : cases) {
        const CodeRange r = CodeRange::of(c.k1, c.k2, c.k3);
        EXPECT_EQ(r.from, QLatin1String(c.from)) << c.k1 << "." << c.k2 << "." << c.k3;
        EXPECT_EQ(r.to, QLatin1String(c.to)) << c.k1 << "." << c.k2 << "." << c.k3;
    }
}

TEST(CodeRange, HoldsExactlyTheSubtreeUnderTheDatabasesCollation)
{
    QTemporaryDir dir;
    auto conn = pr::sql::Connection::openEmbedded(dir.filePath(QStringLiteral("r.sqlite")),
                                                  pr::sql::Connection::OpenMode::CreateIfMissing);
    ASSERT_TRUE(conn);
    ASSERT_TRUE(conn->execute(QStringLiteral("create table t (k1 int, k2 int, k3 int, c char(7) collate SK_CI)")).ok);
    // Numbers at the edges of one and two digits. Programs such as 2, 11, 101 and 998 are inserted
    // but never queried, so they sit beside the queried ones and a range that is too wide would
    // catch them.
    const int numbers[] = {0, 1, 2, 9, 10, 11, 19, 20, 98, 99};
    for (int k1 : {1, 2, 9, 10, 11, 99, 100, 101, 998, 999})
        for (int k2 : numbers)
            for (int k3 : numbers)
                if (k2 > 0 || k3 == 0) {
                    ASSERT_TRUE(conn->execute(QStringLiteral("insert into t values(?,?,?,?)"),
                                              {k1, k2, k3, codeOf(k1, k2, k3)})
                                    .ok);
                }
    ASSERT_TRUE(conn->commit());

    for (int k1 : {1, 9, 10, 99, 100, 999})
        for (int k2 : numbers)
            for (int k3 : numbers) {
                if (k2 == 0 && k3 != 0)
                    continue;
                QString sql = QStringLiteral("select k1, k2, k3 from t where 1=1");
                pr::sql::SqlParams params;
                // The range is appended to the always-true where clause on the SK_CI-collated
                // column, so the comparison uses the database's Slovak collation rather than plain
                // byte order.
                CodeRange::of(k1, k2, k3).appendTo(sql, params, QStringLiteral("c"));
                pr::sql::SqlSelect s(conn.get(), sql, params);
                ASSERT_TRUE(s.execute()) << s.statusDescription().toStdString();
                QSet<QString> found;
                for (s.goTop(); !s.eof(); s.skip())
                    found << codeOf(int(s.integer(u"k1")), int(s.integer(u"k2")), int(s.integer(u"k3")));
                QSet<QString> expected;
                for (int e2 : numbers)
                    for (int e3 : numbers)
                        if ((e2 > 0 || e3 == 0) && (k2 == 0 || e2 == k2) && (k3 == 0 || e3 == k3))
                            expected << codeOf(k1, e2, e3);
                EXPECT_EQ(found, expected) << codeOf(k1, k2, k3).toStdString();
            }
}

} // namespace
