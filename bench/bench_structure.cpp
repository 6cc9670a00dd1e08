// Year copy and renumbering on the large demo database, each against the
// raw SQL statements it consists of, run in the same order on an identical
// copy of the database through sqlite3 directly. Goal: <= 1.5x.

#include "benchsupport.h"
#include "core/db/sqltrace.h"
#include "core/config/userinfo.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlitefunctions.h"
#include "platform/ui/scriptedpromptservice.h"
#include "structure/renumbering.h"
#include "structure/yearcopy.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

using namespace pr::core;

namespace {

// One temporary directory holds the demo and every copy of it for the whole run. As a
// function-local static it is created on first use, which comes after the QApplication in main.
// QTemporaryDir removes it with its contents at program exit.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Returns a fresh copy of the built demo database under `name`. The old file is removed first
// because QFile::copy does not overwrite an existing file. Without that step, a second run would
// work on a copy that an earlier run of the operation had already changed.
QString copyOfDemo(const QString& name)
{
    const QString target = folder().filePath(name);
    QFile::remove(target);
    QFile::copy(pr::demo::demoDatabaseFile(folder().filePath(QStringLiteral("demo"))), target);
    return target;
}

// Wires the global user info to one database copy for as long as the object lives. The operations
// read the connection, working year and rights from there, not from arguments.
struct Session {
    std::unique_ptr<pr::sql::Connection> conn;
    explicit Session(const QString& file, int year)
    {
        conn = pr::sql::Connection::openEmbedded(file, pr::sql::Connection::OpenMode::MustExist);
        // Resetting to a default UserInfo first keeps settings from an earlier session out of this
        // one.
        aUserInfo() = UserInfo{};
        aUserInfo().SPOJENIE = conn.get();
        aUserInfo().DEF_AKT_ROK = year;
        aUserInfo().DEF_PRIVILEG = true;
        aUserInfo().DEF_UZIVATEL = QStringLiteral("spravca");
    }
    // The destructor body runs before `conn` is destroyed. The global is therefore cleared while
    // the connection is still open and never keeps a pointer to a closed one.
    ~Session() { aUserInfo() = UserInfo{}; }
};

// The statements an operation runs, as the trace renders them.
QStringList capture(const QString& file, int year, const std::function<void()>& operation)
{
    Session session(file, year);
    pr::ui::ScriptedPromptService prompts;
    // Every prompt the operation shows takes one queued IDYES. With the monitor on, each statement
    // comes up as a box, so the queue is made deep enough for all of them plus the operation's own
    // questions.
    for (int i = 0; i < 200000; ++i)
        prompts.answer(pr::ui::IDYES);
    // The monitor is on only around the operation, so the session's setup adds no statements to
    // the capture.
    lSqlMonitor() = true;
    operation();
    lSqlMonitor() = false;
    QStringList statements;
    // Only boxes captioned "Monitor" hold statements. Other boxes are the operation's own
    // questions and are skipped.
    for (const auto& box : prompts.shown())
        if (box.caption == QLatin1String("Monitor"))
            statements << box.text;
    return statements;
}

// Times the operation on its own copy with the monitor off. Only the operation's questions need
// answers now, so ten are queued. Opening the session falls outside the timer.
double timed(const QString& file, int year, const std::function<void()>& operation)
{
    Session session(file, year);
    pr::ui::ScriptedPromptService prompts;
    for (int i = 0; i < 10; ++i)
        prompts.answer(pr::ui::IDYES);
    QElapsedTimer t;
    t.start();
    operation();
    return t.nsecsElapsed() / 1e6;
}

// Replays the captured statements on another copy. The same SQL functions are registered so that
// statements using them still prepare. Each statement is stepped to its end and its rows are
// dropped. A statement that fails to prepare is skipped, and finalizing its null handle does
// nothing. Opening and closing the database fall outside the measured time.
double raw(const QString& file, const QStringList& statements)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    pr::sql::registerSqliteFunctions(db);
    QElapsedTimer t;
    t.start();
    // One transaction around all statements, as an operation would run them. Otherwise sqlite3
    // autocommits every write on its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const QString& s : statements) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = s.toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return ms;
}

// `prepare`, if given, is SQL run through sqlite3 on every copy before use. The capture run, our
// runs and the raw runs therefore all start from the same state.
void compare(const char* what, int year, const std::function<void()>& operation, const char* prepare = nullptr)
{
    auto prepared = [&](const QString& name) {
        const QString file = copyOfDemo(name);
        if (prepare) {
            sqlite3* db = nullptr;
            sqlite3_open(file.toUtf8().constData(), &db);
            pr::sql::registerSqliteFunctions(db);
            sqlite3_exec(db, prepare, nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        return file;
    };
    // The capture gets its own copy because the operation changes the database it runs on.
    const QStringList statements = capture(prepared(QStringLiteral("capture.sqlite")), year, operation);
    double ours = 0, direct = 0;
    constexpr int runs = 3;
    // Each of the three rounds runs ours and raw in turn, each on a new copy, so both sides see
    // the same machine load.
    for (int i = 0; i < runs; ++i) {
        ours += timed(prepared(QStringLiteral("ours.sqlite")), year, operation);
        direct += raw(prepared(QStringLiteral("raw.sqlite")), statements);
    }
    // Both sums run over the same number of rounds, so `ours / direct` is the ratio of the
    // averages. For example, 300 ms against 200 ms gives 1.50.
    std::printf("%s: %.1f ms, its %lld raw statements %.1f ms, ratio %.2f (goal <= 1.5)\n", what, ours / runs,
                static_cast<long long>(statements.size()), direct / runs, ours / direct);
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets widgets be created without a display, unless the caller chose a
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int year = QDate::currentDate().year();
    if (!bench::buildLargeDemo(folder().filePath(QStringLiteral("demo")), year))
        return 1;
    // Into the empty year after the last one the demo holds.
    compare("year copy", year + 2, [] { pr::structure::KOPIAROZPOCTUDONOVEHOROKA(); });
    // Program 1 removed from every year: every other program moves down.
    compare("renumbering", year, [] { pr::structure::PRECISLOVANIE(); }, "delete from PR_PROGRAM where KOD1=1");
    return 0;
}
