// The embedded database file before use: every way it can be unusable is
// refused with one message naming the file and the cause; new files are
// private; a locked database makes statements wait with a notice, then fail
// with a clear message.

#include "sqlfixture.h"

#include "platform/sql/embeddedfile.h"
#include "platform/sql/sqlselect.h"
#include "support/ordinaryuser.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sqlite3.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

using pr::sql::Connection;

namespace {

class EmbeddedFile : public EmbeddedDb {
protected:
    // A database of several pages, closed, so its file holds everything.
    QString database(const QString& name)
    {
        auto c = open(name);
        EXPECT_TRUE(c->execute(QStringLiteral("create table t (id integer primary key, text varchar(200) collate SK_CI)")).ok);
        EXPECT_TRUE(c->execute(QStringLiteral("create index t_text on t(text)")).ok);
        EXPECT_TRUE(c->execute(QStringLiteral("create table plain (x integer)")).ok);
        for (int i = 0; i < 400; ++i)
            EXPECT_TRUE(c->execute(QStringLiteral("insert into t values(?,?)"), {i, QString(150, QChar(u'a' + i % 26))}).ok);
        EXPECT_TRUE(c->commit());
        c.reset();
        return dir.filePath(name);
    }
    static void writeAt(const QString& file, qint64 offset, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(offset));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
};

TEST_F(EmbeddedFile, EveryUnusableFileIsNamedWithItsCause)
{
    struct Case {
        const char* what;
        std::function<QString()> make;   // the file
        const char* cause;
    };
    const Case cases[] = {
        {"missing", [this] { return dir.filePath(QStringLiteral("chyba.sqlite")); }, "neexistuje"},
        {"a text file",
         [this] {
             const QString f = dir.filePath(QStringLiteral("text.sqlite"));
             writeAt(f, 0, "ODBC_NAME=SQL_PR;\r\n");
             return f;
         },
         "nie je databáza"},
        {"an empty file",
         [this] {
             const QString f = dir.filePath(QStringLiteral("prazdny.sqlite"));
             QFile(f).open(QIODevice::WriteOnly);
             return f;
         },
         "nie je databáza"},
        {"longer than its pages",
         [this] {
             const QString f = database(QStringLiteral("dlhsia.sqlite"));
             writeAt(f, QFileInfo(f).size(), QByteArray(4096, '\0'));
             return f;
         },
         "je poškodená"},
        {"cut in half",
         [this] {
             const QString f = database(QStringLiteral("skratena.sqlite"));
             QFile(f).resize(QFileInfo(f).size() / 2);
             return f;
         },
         "je poškodená"},
        {"a folder", [this] { return dir.path(); }, "nie je možné čítať"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = c.make();
        pr::sql::SqlError error;
        EXPECT_EQ(Connection::openEmbedded(file, Connection::OpenMode::MustExist, &error), nullptr);
        EXPECT_EQ(error.sqlState, pr::sql::kUnusableDatabaseState);
        EXPECT_TRUE(error.message.contains(file)) << error.message.toStdString();
        EXPECT_TRUE(error.message.contains(QString::fromUtf8(c.cause))) << error.message.toStdString();
        EXPECT_FALSE(error.message.contains(u'\n'));

        // Attached as the accounting database, the same.
        pr::sql::SqlError attachError;
        EXPECT_FALSE(conn->attach(QStringLiteral("UCTO"), file, &attachError));
        EXPECT_EQ(attachError.message, error.message);
    }
}

// A damaged page the opening does not read: the file opens (the opening's
// cost does not grow with the file), the check of every page finds it, and
// a statement that meets it rolls its transaction back, releasing the
// database, before the damage is told, once.
TEST_F(EmbeddedFile, DamageBeyondTheOpeningIsFoundByTheWholeCheckAndByAStatement)
{
    const QString good = database(QStringLiteral("cela.sqlite"));
    EXPECT_FALSE(pr::sql::WholeDatabaseCheck(good).run().isSet());

    const QString file = database(QStringLiteral("poskodena.sqlite"));
    writeAt(file, 4096, QByteArray(12, '\xff'));   // the header of the table's first page
    pr::sql::SqlError error;
    auto c = Connection::openEmbedded(file, Connection::OpenMode::MustExist, &error);
    ASSERT_TRUE(c) << error.message.toStdString();

    const pr::sql::SqlError found = pr::sql::WholeDatabaseCheck(file).run();
    EXPECT_TRUE(pr::sql::isDamage(found.nativeCode));
    EXPECT_EQ(found.sqlState, pr::sql::kUnusableDatabaseState);
    EXPECT_TRUE(found.message.contains(file) && found.message.contains(QStringLiteral("je poškodená")))
        << found.message.toStdString();
    pr::sql::WholeDatabaseCheck interrupted(file);
    interrupted.interrupt();
    EXPECT_EQ(interrupted.run().sqlState, pr::sql::kInterruptedCheckState);

    QList<pr::sql::SqlError> told;
    bool otherCouldWrite = false;
    pr::sql::setDamageHandler([&](const pr::sql::SqlError& e) {
        told << e;
        auto other = Connection::openEmbedded(file, Connection::OpenMode::MustExist);
        otherCouldWrite = other && other->execute(QStringLiteral("insert into plain values(7)")).ok && other->commit();
    });
    const int limit = pr::sql::busyWaitLimit();
    pr::sql::setBusyWaitLimit(300);
    ASSERT_TRUE(c->execute(QStringLiteral("insert into plain values(1)")).ok);
    pr::sql::RowCache rows;
    QStringList columns;
    EXPECT_FALSE(c->query(QStringLiteral("select sum(length(text)) from t"), {}, rows, columns, error));
    pr::sql::setBusyWaitLimit(limit);
    pr::sql::setDamageHandler({});
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().message, error.message);
    EXPECT_TRUE(error.message.contains(file) && error.message.contains(QStringLiteral("je poškodená")))
        << error.message.toStdString();
    EXPECT_TRUE(otherCouldWrite);
    c.reset();
    auto after = Connection::openEmbedded(file, Connection::OpenMode::MustExist);
    ASSERT_TRUE(after);
    pr::sql::SqlSelect plain(after.get(), QStringLiteral("select group_concat(x) as x from plain"));
    ASSERT_TRUE(plain.execute());
    EXPECT_EQ(plain.text(u"x"), QStringLiteral("7"));
}

TEST_F(EmbeddedFile, AFileThatMayNotBeWrittenIsReadOnly)
{
    const QString file = database(QStringLiteral("citanie.sqlite"));
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    pr::sql::SqlError error;
    asOrdinaryUser([&] {
        EXPECT_EQ(Connection::openEmbedded(file, Connection::OpenMode::MustExist, &error), nullptr);
    });
    EXPECT_TRUE(error.message.contains(QStringLiteral("len na čítanie"))) << error.message.toStdString();
}

TEST_F(EmbeddedFile, AGoodFileOpensAndNewFilesArePrivate)
{
    const QString file = database(QStringLiteral("dobra.sqlite"));
    EXPECT_TRUE(pr::sql::readableByOthers(file) == false);
    pr::sql::SqlError error;
    auto c = Connection::openEmbedded(file, Connection::OpenMode::MustExist, &error);
    ASSERT_TRUE(c) << error.message.toStdString();
    EXPECT_TRUE(c->execute(QStringLiteral("insert into t values(1000,'x')")).ok);
    // The engine's side files take the database's mode.
    for (const QString& f : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")}) {
        ASSERT_TRUE(QFileInfo::exists(f)) << f.toStdString();
        EXPECT_EQ(QFile::permissions(f) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                           | QFileDevice::WriteOther),
                  QFileDevice::Permissions())
            << f.toStdString();
    }
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ReadOther);
    EXPECT_TRUE(pr::sql::readableByOthers(file));
}

class LockedDatabase : public EmbeddedFile {
protected:
    void SetUp() override
    {
        EmbeddedFile::SetUp();
        file = database(QStringLiteral("zamknuta.sqlite"));
        savedLimit = pr::sql::busyWaitLimit();
        pr::sql::setBusyWaitLimit(700);
        pr::sql::setBusyObserver([this](bool waiting) { told << waiting; });
    }
    void TearDown() override
    {
        pr::sql::setBusyObserver({});
        pr::sql::setBusyWaitLimit(savedLimit);
        if (holder)
            sqlite3_close_v2(holder);
        EmbeddedFile::TearDown();
    }
    // Another program takes the database for itself: no one else reads it.
    void lockByAnotherProgram()
    {
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO plain VALUES(1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(holder);
    }
    // Another program is writing: others may read but not write.
    void writeByAnotherProgram()
    {
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE; INSERT INTO plain VALUES(1);", nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(holder);
    }
    void release()
    {
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(holder);
        holder = nullptr;
    }

    QString file;
    int savedLimit = 0;
    QList<bool> told;
    sqlite3* holder = nullptr;
};

TEST_F(LockedDatabase, OpeningWaitsWithANoticeThenNamesTheLock)
{
    lockByAnotherProgram();
    pr::sql::SqlError error;
    EXPECT_EQ(Connection::openEmbedded(file, Connection::OpenMode::MustExist, &error), nullptr);
    EXPECT_TRUE(error.message.contains(file)) << error.message.toStdString();
    EXPECT_TRUE(error.message.contains(QStringLiteral("zamknutú iný program"))) << error.message.toStdString();
    EXPECT_EQ(told, (QList<bool>{true, false}));
}

TEST_F(LockedDatabase, AStatementWaitsWithANoticeThenFailsWithAClearMessage)
{
    auto c = Connection::openEmbedded(file, Connection::OpenMode::MustExist);
    ASSERT_TRUE(c);
    writeByAnotherProgram();
    const auto r = c->execute(QStringLiteral("insert into t values(2000,'x')"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.message.contains(QStringLiteral("zamknutú iný program"))) << r.error.message.toStdString();
    EXPECT_EQ(told, (QList<bool>{true, false}));
    c->rollback();

    // The other program lets go once the statement is seen waiting: the
    // statement goes through after its wait. No clock decides when.
    told.clear();
    pr::sql::setBusyWaitLimit(60000);   // only a bound should the notice never come
    std::mutex mutex;
    std::condition_variable changed;
    bool waiting = false;
    const auto seeWaiting = [&] {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            waiting = true;
        }
        changed.notify_one();
    };
    pr::sql::setBusyObserver([&](bool wait) {
        told << wait;
        if (wait)
            seeWaiting();
    });
    std::thread other([&] {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return waiting; });
        release();
    });
    const auto late = c->execute(QStringLiteral("insert into t values(2001,'y')"));
    seeWaiting();   // a statement that never waited lets the other program go all the same
    other.join();
    EXPECT_TRUE(late.ok) << late.error.message.toStdString();
    EXPECT_EQ(told, (QList<bool>{true, false}));
    EXPECT_TRUE(c->commit());
}

// Opening one more connection to a database already in use (a page reading
// beside the main connection) must leave the first one's hold on the file:
// otherwise another program closing the database takes the journal with it
// and what the first connection writes afterwards never reaches the file.
TEST_F(EmbeddedFile, ASecondConnectionLeavesTheFirstOnesHoldOnTheFile)
{
    const QString file = database(QStringLiteral("zdielana.sqlite"));
    auto first = Connection::openEmbedded(file, Connection::OpenMode::MustExist);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->execute(QStringLiteral("insert into plain values(1)")).ok);
    ASSERT_TRUE(first->commit());
    auto second = Connection::openEmbedded(file, Connection::OpenMode::MustExist);
    ASSERT_TRUE(second);

    const auto otherProgram = [&file](const char* sql) {
        QProcess p;
        p.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); "
                                "print(c.execute(sys.argv[2]).fetchone()[0]); c.close()"),
                 file, QString::fromLatin1(sql)});
        EXPECT_TRUE(p.waitForFinished(20000));
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    };
    ASSERT_EQ(otherProgram("select count(*) from plain"), QStringLiteral("1"));
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("-wal")));

    ASSERT_TRUE(first->execute(QStringLiteral("insert into plain values(2)")).ok);
    ASSERT_TRUE(first->commit());
    EXPECT_EQ(otherProgram("select count(*) from plain"), QStringLiteral("2"));
}

} // namespace
