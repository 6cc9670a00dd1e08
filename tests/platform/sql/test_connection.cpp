/*
 * Exercises the embedded connection on real database files: binding, transactions as a second
 * connection sees them, errors, attached databases, loss and reopening of the connection, and the
 * page cache. It then checks the rules that turn a data source name into a database file or an
 * ODBC connection string. Each ConnectionTest starts from an empty, committed pol table of four
 * columns, and open() gives another connection to the same file. This lets a test tell committed
 * work from work its own connection still holds open.
 */
#include "sqlfixture.h"

#include "platform/sql/datasource.h"
#include "platform/sql/sqlselect.h"
#include "platform/text/money.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using pr::sql::Connection;
using pr::sql::SqlSelect;

namespace {

class ConnectionTest : public EmbeddedDb {
protected:
    void SetUp() override
    {
        EmbeddedDb::SetUp();
        exec(QStringLiteral("create table pol (id integer, popis varchar(40) collate SK_CI, suma numeric(14,2), "
                            "pozn varchar(10) collate SK_CI)"));
        commit();
    }
    // Counts every row of pol as connection c sees it, so it counts pending rows only on the
    // connection that made them.
    int count(Connection& c)
    {
        SqlSelect s(&c, QStringLiteral("select * from pol"));
        EXPECT_TRUE(s.execute());
        return s.rowCount();
    }
};

TEST_F(ConnectionTest, HostileTextsReachTheDatabaseUnchanged)
{
    const QStringList texts = {QStringLiteral("O'Brien"), QStringLiteral("\"úvodzovky\""), QStringLiteral("a]b[c"),
                               QStringLiteral("x'; drop table pol; --"), QStringLiteral("Žltý kôň ďatľa ?"),
                               QString(4000, QChar(u'ľ'))};
    int id = 0;
    // Each text goes in as a bound parameter with ids 1 to 6. Quotes, brackets, a statement-like
    // text and a literal '?' must all arrive as plain data.
    for (const QString& t : texts)
        exec(QStringLiteral("insert into pol values(?,?,0,'')"), {++id, t});
    commit();
    SqlSelect s(conn.get(), QStringLiteral("select id, popis from pol order by id"));
    ASSERT_TRUE(s.execute());
    for (const QString& t : texts) {
        ASSERT_FALSE(s.eof());
        // The select names popis but the value is read as POPIS, so column lookup ignores case.
        EXPECT_EQ(s.text(u"POPIS"), t);
        s.skip();
    }
    EXPECT_TRUE(conn->tableExists(QStringLiteral("pol")));
}

TEST_F(ConnectionTest, ChangesWaitForCommitAndRollbackDropsThem)
{
    // Opened before the insert, this second connection sees only committed rows.
    auto other = open();
    exec(QStringLiteral("insert into pol values(1,'a',1.5,'')"));
    EXPECT_TRUE(conn->inTransaction());
    EXPECT_EQ(count(*conn), 1);     // own change visible
    EXPECT_EQ(count(*other), 0);    // not yet committed
    ASSERT_TRUE(conn->commit());
    EXPECT_EQ(count(*other), 1);

    exec(QStringLiteral("insert into pol values(2,'b',2,'')"));
    exec(QStringLiteral("delete from pol where id=1"));
    // The rollback drops both the insert of row 2 and the delete of row 1, so the committed row 1
    // is all that is left.
    ASSERT_TRUE(conn->rollback());
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(count(*conn), 1);
}

TEST_F(ConnectionTest, ARefusedCommitRollsBackAndTheNextCommitStoresOnlyItsOwnWork)
{
    // A deferred reference that no row satisfies fails only at the commit,
    // after every statement went through.
    pr::sql::RowCache rows;
    QStringList columns;
    pr::sql::SqlError error;
    ASSERT_TRUE(conn->query(QStringLiteral("PRAGMA foreign_keys = ON"), {}, rows, columns, error));
    exec(QStringLiteral("create table nikde (id integer primary key)"));
    exec(QStringLiteral("create table kotva (id integer references nikde(id) deferrable initially deferred)"));
    commit();

    exec(QStringLiteral("insert into pol values(1,'a',1,'')"));
    exec(QStringLiteral("insert into kotva values(7)"));
    // Both inserts went through; the commit itself fails and fills error.
    EXPECT_FALSE(conn->commit(&error));
    EXPECT_TRUE(error.message.contains(QStringLiteral("FOREIGN KEY"))) << error.message.toStdString();
    EXPECT_FALSE(conn->inTransaction());

    // After the refused commit, pol's row 1 is gone as well. The next commit stores only this row,
    // so pol stays empty for both connections.
    exec(QStringLiteral("insert into nikde values(7)"));   // would satisfy the reference
    commit();
    EXPECT_EQ(count(*conn), 0);
    auto other = open();
    EXPECT_EQ(count(*other), 0);
}

TEST_F(ConnectionTest, ReportsRowsAffectedAndErrors)
{
    // Three pending rows; "id >= 2" matches rows 2 and 3, so 2 rows are reported.
    exec(QStringLiteral("insert into pol values(1,'a',1,''),(2,'b',2,''),(3,'c',3,'')"));
    auto r = conn->execute(QStringLiteral("update pol set pozn='x' where id>=?"), {2});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.rowsAffected, 2);
    // A statement that matches nothing still succeeds, with 0 rows affected.
    r = conn->execute(QStringLiteral("delete from pol where id=?"), {99});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.rowsAffected, 0);
    r = conn->execute(QStringLiteral("insert into neexistuje values(1)"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.message.contains(QStringLiteral("neexistuje"))) << r.error.message.toStdString();
    EXPECT_FALSE(r.error.sqlState.isEmpty());
}

TEST_F(ConnectionTest, AnInsertHandsBackItsIdentityInsideTheTransaction)
{
    exec(QStringLiteral("create table lines (ID INTEGER PRIMARY KEY AUTOINCREMENT, popis text)"));
    commit();
    pr::sql::RowCache rows;
    QStringList columns;
    // The dialect turns the insert into a statement that also gives back the new ID. The overload
    // of execute with rows and columns receives it as a one-row result.
    const QString sql = conn->dialect().insertReturningIdentity(QStringLiteral("insert into lines (popis) values(?)"),
                                                                QStringLiteral("ID"));
    // A fresh AUTOINCREMENT table numbers from 1, so the two inserts return 1 and then 2.
    for (const qint64 expected : {1, 2}) {
        const auto r = conn->execute(sql, {QStringLiteral("Ľ'a")}, rows, columns);
        ASSERT_TRUE(r.ok) << r.error.message.toStdString();
        ASSERT_EQ(rows.rowCount(), 1);
        EXPECT_EQ(rows.variant(0, 0).toLongLong(), expected);
        EXPECT_EQ(columns, QStringList{QStringLiteral("ID")});
    }
    // Getting the identity back does not end the transaction; after the rollback no row of lines
    // remains.
    EXPECT_TRUE(conn->inTransaction());
    ASSERT_TRUE(conn->rollback());
    SqlSelect left(conn.get(), QStringLiteral("select * from lines"));
    ASSERT_TRUE(left.execute());
    EXPECT_EQ(left.rowCount(), 0);
}

TEST_F(ConnectionTest, ClosedConnectionRefusesWork)
{
    // After close, each kind of work fails without reaching the file: execute reports 08003, the
    // select gets a status, and commit returns false.
    conn->close();
    EXPECT_FALSE(conn->isConnected());
    const auto r = conn->execute(QStringLiteral("insert into pol values(1,'a',1,'')"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.sqlState, QStringLiteral("08003"));
    SqlSelect s(conn.get(), QStringLiteral("select * from pol"));
    EXPECT_FALSE(s.execute());
    EXPECT_TRUE(s.hasStatus());
    EXPECT_FALSE(conn->commit());
}

TEST_F(ConnectionTest, AttachedAccountingDatabaseIsReachableByItsName)
{
    {
        // The block commits and then destroys this second connection, so the file holds the table
        // before it is attached.
        auto acct = open(QStringLiteral("UCTO.sqlite"));
        ASSERT_TRUE(acct->execute(QStringLiteral("create table PARAMVEX (KOD varchar(40) collate SK_CI, HODNOTA varchar(40) collate SK_CI)")).ok);
        ASSERT_TRUE(acct->execute(QStringLiteral("insert into PARAMVEX values('PR_TRIEDENIE','EK')")).ok);
        ASSERT_TRUE(acct->commit());
    }
    ASSERT_TRUE(conn->attach(QStringLiteral("UCTO"), dir.filePath(QStringLiteral("UCTO.sqlite"))));
    const QString table = conn->dialect().qualified(QStringLiteral("UCTO"), QStringLiteral("PARAMVEX"));
    EXPECT_EQ(table, QStringLiteral("UCTO.PARAMVEX"));
    // 'pr_triedenie' finds 'PR_TRIEDENIE' through the column's SK_CI collation, and 'hodnota'
    // finds the HODNOTA column.
    SqlSelect s(conn.get(), QStringLiteral("select HODNOTA from %1 where KOD=?").arg(table), {QStringLiteral("pr_triedenie")});
    ASSERT_TRUE(s.execute()) << s.statusDescription().toStdString();
    EXPECT_EQ(s.text(u"hodnota"), QStringLiteral("EK"));
    // tableExists also finds a table that lives only in the attached file.
    EXPECT_TRUE(conn->tableExists(QStringLiteral("paramvex")));

    // A schema name with a semicolon and a space is refused, and so is a file that was never
    // created in the directory.
    EXPECT_FALSE(conn->attach(QStringLiteral("x; drop"), dir.filePath(QStringLiteral("UCTO.sqlite"))));
    EXPECT_FALSE(conn->attach(QStringLiteral("CHYBA"), dir.filePath(QStringLiteral("chyba.sqlite"))));
}

TEST_F(ConnectionTest, DropInTheMiddleOfWorkNeverCommitsTheRestAlone)
{
    exec(QStringLiteral("insert into pol values(1,'pred výpadkom',1,'')"));
    commit();
    exec(QStringLiteral("insert into pol values(2,'prvá polovica',2,'')"));
    // The drop loses the pending row 2. reopen connects again but flags the transaction as lost,
    // so later statements cannot commit on top of a half-done operation.
    conn->markDropped();
    EXPECT_FALSE(conn->isConnected());
    ASSERT_TRUE(conn->reopen());
    EXPECT_TRUE(conn->transactionLost());
    // The second half of the operation is refused, and so is its commit.
    const auto r = conn->execute(QStringLiteral("insert into pol values(3,'druhá polovica',3,'')"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.sqlState, QStringLiteral("08S01"));
    EXPECT_FALSE(conn->commit());
    // Only the rollback clears the lost flag; the single committed row 1 is what remains.
    ASSERT_TRUE(conn->rollback());
    EXPECT_FALSE(conn->transactionLost());
    EXPECT_EQ(count(*conn), 1);
    // Work after the rollback goes on normally.
    exec(QStringLiteral("insert into pol values(4,'nová práca',4,'')"));
    // Rows 1 and 4 are stored, so the count is 2.
    commit();
    EXPECT_EQ(count(*conn), 2);
}

TEST_F(ConnectionTest, ReopenKeepsTheAttachedDatabase)
{
    {
        auto acct = open(QStringLiteral("UCTO.sqlite"));
        ASSERT_TRUE(acct->execute(QStringLiteral("create table A_USER (UZIVATEL varchar(20) collate SK_CI)")).ok);
        ASSERT_TRUE(acct->commit());
    }
    ASSERT_TRUE(conn->attach(QStringLiteral("UCTO"), dir.filePath(QStringLiteral("UCTO.sqlite"))));
    conn->markDropped();
    // With no pending work the reopen loses nothing. The attached file is attached again, so its
    // table is still found.
    ASSERT_TRUE(conn->reopen());
    EXPECT_FALSE(conn->transactionLost());
    EXPECT_TRUE(conn->tableExists(QStringLiteral("a_user")));
}

TEST_F(ConnectionTest, EveryFileHasThePageCacheOfTheConnectionAfterAttachAndReopen)
{
    // The cache each file of the connection has now, in KiB.
    const auto cacheKib = [this](const char* schema) {
        SqlSelect s(conn.get(), QStringLiteral("PRAGMA \"%1\".cache_size").arg(QLatin1String(schema)));
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        // SQLite reports a cache size given in KiB as a negative number, so it is negated; 24 MB
        // reads as -24576 and is returned as 24576.
        return -s.value(0).toLongLong();
    };
    EXPECT_EQ(cacheKib("main"), Connection::kDefaultPageCacheMb * 1024);

    ASSERT_TRUE(conn->setPageCache(24));
    { auto acct = open(QStringLiteral("UCTO.sqlite")); }
    ASSERT_TRUE(conn->attach(QStringLiteral("UCTO"), dir.filePath(QStringLiteral("UCTO.sqlite"))));
    // The size was set before the attach, yet the attached file gets it too.
    EXPECT_EQ(cacheKib("main"), 24 * 1024);
    EXPECT_EQ(cacheKib("UCTO"), 24 * 1024);

    conn->markDropped();
    // The reopen applies the same size to both files again.
    ASSERT_TRUE(conn->reopen());
    EXPECT_EQ(cacheKib("main"), 24 * 1024);
    EXPECT_EQ(cacheKib("UCTO"), 24 * 1024);

    // Sizes out of reason are brought to the nearest that is not.
    const struct {
        int asked;
        int kept;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {Connection::kMaxPageCacheMb + 1, Connection::kMaxPageCacheMb}};
    for (const auto& c : cases) {
        ASSERT_TRUE(conn->setPageCache(c.asked));
        EXPECT_EQ(conn->pageCacheMb(), c.kept) << c.asked;
        EXPECT_EQ(cacheKib("UCTO"), c.kept * 1024) << c.asked;
    }
}

TEST_F(ConnectionTest, ReusedStatementsSeeSchemaChangesAndNewValues)
{
    const QString read = QStringLiteral("select * from pol where id=?");
    // The statement runs once on the four-column table before the column is added. The same SQL
    // text must then show five columns and the new rows, not a stale prepared form.
    SqlSelect before(conn.get(), read, {1});
    ASSERT_TRUE(before.execute());
    EXPECT_EQ(before.columnCount(), 4);
    exec(QStringLiteral("alter table pol add column par1 char(1)"));
    exec(QStringLiteral("insert into pol values(1,'a',1,'',' '),(2,'b',2,'','T')"));
    commit();
    for (int id : {1, 2}) {
        SqlSelect after(conn.get(), read, {id});
        ASSERT_TRUE(after.execute());
        EXPECT_EQ(after.columnCount(), 5);
        EXPECT_EQ(after.text(u"popis"), id == 1 ? QStringLiteral("a") : QStringLiteral("b"));
    }
}

TEST(OpenEmbedded, MissingFileIsNotCreatedSilently)
{
    QTemporaryDir dir;
    pr::sql::SqlError error;
    const QString file = dir.filePath(QStringLiteral("SQL_PR.sqlite"));
    // MustExist fails with a message and leaves no file behind.
    EXPECT_FALSE(Connection::openEmbedded(file, Connection::OpenMode::MustExist, &error));
    EXPECT_FALSE(error.message.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

TEST(DataSourceRule, UnknownDsnMeansEmbeddedFileInTheDatabaseFolderOrBesideTheSettings)
{
    // An unknown name resolves to an embedded file named after it, inside the databaza folder
    // under the given directory.
    const auto ds = pr::sql::resolveDataSource(QStringLiteral("SQL_PR_neznamy"), QStringLiteral("/data"));
    EXPECT_EQ(ds.kind, pr::sql::DataSource::Kind::Embedded);
    EXPECT_EQ(ds.file, QStringLiteral("/data/databaza/SQL_PR_neznamy.sqlite"));
    // A database beside the settings (an older installation) is used where it is,
    // unless the database folder holds one of the same name.
    QTemporaryDir data;
    const QString beside = data.filePath(QStringLiteral("SQL_PR.sqlite"));
    // An empty file is enough, since only its presence decides the choice below.
    QFile(beside).open(QIODevice::WriteOnly);
    EXPECT_EQ(pr::sql::embeddedDatabaseFile(QStringLiteral("SQL_PR"), data.path()), beside);
    QDir(data.path()).mkdir(QStringLiteral("databaza"));
    const QString own = data.filePath(QStringLiteral("databaza/SQL_PR.sqlite"));
    QFile(own).open(QIODevice::WriteOnly);
    // Once the databaza folder has a file of the same name, that file wins over the one beside the
    // settings.
    EXPECT_EQ(pr::sql::embeddedDatabaseFile(QStringLiteral("SQL_PR"), data.path()), own);
    // Names that would leave the folder are not usable as file names.
    EXPECT_TRUE(pr::sql::embeddedDatabaseFile(QStringLiteral("../etc/x"), QStringLiteral("/data")).isEmpty());
    EXPECT_TRUE(pr::sql::embeddedDatabaseFile(QStringLiteral(""), QStringLiteral("/data")).isEmpty());
}

TEST(OdbcConnectionString, BracesValuesThatWouldChangeIt)
{
    // The password holds ';' and '}', so it is wrapped in braces with each '}' doubled: ab;c}d
    // becomes {ab;c}}d}. UID pr has neither and stays bare.
    EXPECT_EQ(Connection::odbcConnectionString(QStringLiteral("SQL_PR"), QStringLiteral("pr"), QStringLiteral("ab;c}d")),
              QStringLiteral("DSN=SQL_PR;UID=pr;PWD={ab;c}}d}"));
}

} // namespace
