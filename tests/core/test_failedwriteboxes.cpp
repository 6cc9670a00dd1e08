// A write of the statement wrapper that fails lets the database go before
// its box waits for the user: while the box shows, another connection
// writes and commits. Each failure comes after a row the same operation
// wrote first.

#include "corefixture.h"

#include "core/db/sql_micro.h"
#include "support/boxwritecheck.h"

namespace {

class WrapperWriteBoxes : public CoreDb, public ::testing::WithParamInterface<int> {
public:
    static const QList<FailedWrite<WrapperWriteBoxes>>& cases();

protected:
    // The first row of the operation, then `next` on the same connection.
    void afterARow(const std::function<void(pr::core::SQL_MICRO&)>& next)
    {
        pr::core::SQL_MICRO micro(conn.get());
        ASSERT_TRUE(micro.STMTEXEC(QStringLiteral("INSERT INTO PARAMVEX VALUES(?,?,'','PR','','')"),
                                   {QStringLiteral("PRVY"), QStringLiteral("1")}));
        next(micro);
        // Nothing of the failed operation stays.
        pr::sql::RowCache rows;
        QStringList columns;
        pr::sql::SqlError error;
        const QString sql = QStringLiteral("SELECT KOD FROM PARAMVEX WHERE KOD = 'PRVY'");
        ASSERT_TRUE(conn->query(sql, {}, rows, columns, error));
        EXPECT_EQ(rows.rowCount(), 0);
    }
};

const QList<FailedWrite<WrapperWriteBoxes>>& WrapperWriteBoxes::cases()
{
    static const QList<FailedWrite<WrapperWriteBoxes>> list{
        {"RefusedStatement",
         [](WrapperWriteBoxes& t) {
             t.refuseWrites(QStringLiteral("PARAMVEX"), QStringLiteral("INSERT"), QStringLiteral("NEW.KOD = 'DRUHY'"));
         },
         [](WrapperWriteBoxes& t, BoxWriteCheck&) {
             t.afterARow([](pr::core::SQL_MICRO& micro) {
                 EXPECT_FALSE(micro.STMTEXEC(QStringLiteral("INSERT INTO PARAMVEX VALUES(?,?,'','PR','','')"),
                                             {QStringLiteral("DRUHY"), QStringLiteral("2")}));
             });
         },
         "Zápis odmietnutý"},
        {"ChangeThatTouchedNoRow",
         [](WrapperWriteBoxes& t) { t.skipWrites(QStringLiteral("PARAMVEX"), QStringLiteral("UPDATE")); },
         [](WrapperWriteBoxes& t, BoxWriteCheck&) {
             t.afterARow([](pr::core::SQL_MICRO& micro) {
                 EXPECT_FALSE(micro.changeRows(QStringLiteral("UPDATE PARAMVEX SET HODNOTA = ? WHERE KOD = ?"),
                                               {QStringLiteral("3"), QStringLiteral("PRVY")},
                                               QStringLiteral("Parameter")));
             });
         },
         "Záznam medzitým vymazal iný používateľ, zmena nebola zapísaná."},
        {"RefusedCommit",
         [](WrapperWriteBoxes& t) { t.refuseCommitsAfterChangesTo(QStringLiteral("PARAMVEX")); },
         [](WrapperWriteBoxes& t, BoxWriteCheck&) {
             t.afterARow([](pr::core::SQL_MICRO& micro) { EXPECT_FALSE(micro.COMMIT()); });
         },
         "FOREIGN KEY"},
    };
    return list;
}

FAILED_WRITE_TESTS(WrapperWriteBoxes);

} // namespace
