// Reading 300,000 postings through the cached select against a raw sqlite3
// loop over the same query, and one transaction of 20,000 budget lines.
// Prints both times, their ratio and the cache's memory per row against the
// raw data size. Goal: ratio <= 2.0, memory <= 3x raw.

#include "platform/sql/connection.h"
#include "platform/sql/sqlitefunctions.h"
#include "platform/sql/sqlselect.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <random>

using pr::sql::Connection;
using pr::sql::SqlSelect;

namespace {

constexpr int kPostings = 300000;
// The same statement text goes to the raw loop and the cached select, so both read the same twelve
// columns in the same order and their times compare like for like.
const char* kQuery = "select IDPOLro, DATUMro, STAVro, EKro, HSro, FKro, ZDROJro, ANAro, PROGro, FKUro, POPISro, SUMAro "
                     "from trans_ro2026 order by IDPOLro";

// Members are destroyed in reverse order, so the connection closes before the temporary folder
// holding its file is removed; dir must stay declared first.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
    QString file;

    Fixture()
    {
        file = dir.filePath(QStringLiteral("bench.sqlite"));
        conn = Connection::openEmbedded(file, Connection::OpenMode::CreateIfMissing);
        conn->execute(QStringLiteral(
            "create table trans_ro2026 (IDPOLro varchar(20) collate SK_CI, DATUMro char(10) collate SK_CI, "
            "STAVro char(1) collate SK_CI, EKro char(6) collate SK_CI, HSro char(4) collate SK_CI, "
            "FKro char(5) collate SK_CI, ZDROJro char(4) collate SK_CI, ANAro char(6) collate SK_CI, "
            "PROGro char(7) collate SK_CI, FKUro varchar(5) collate SK_CI, POPISro varchar(60) collate SK_CI, "
            "SUMAro numeric(14,2))"));
        // A fixed seed gives the same 300,000 rows on every run, so the times of separate runs
        // compare.
        std::mt19937 rng(7);
        const char* texts[] = {"Elektrická energia – faktúra", "Vodné a stočné za mesiac", "Oprava chodníka Hlavná",
                               "Nákup kancelárskeho materiálu", "Mzdy zamestnancov"};
        const char* states[] = {"N", "V", "U", "P"};
        // Each row's id is the zero-padded index, e.g. i = 42 gives "P00000042". Days run 1 to 28,
        // so every generated date exists in any month. The amount is rng() % 10000000 / 100, e.g.
        // 1234567 gives "12345.67", always between 0.00 and 99999.99.
        for (int i = 0; i < kPostings; ++i) {
            conn->execute(QStringLiteral("insert into trans_ro2026 values(?,?,?,?,?,?,?,?,?,?,?,?)"),
                          {QStringLiteral("P%1").arg(i, 8, 10, QLatin1Char('0')),
                           QStringLiteral("%1/%2/2026").arg(int(rng() % 28 + 1), 2, 10, QLatin1Char('0')).arg(int(rng() % 12 + 1), 2, 10, QLatin1Char('0')),
                           QString::fromLatin1(states[rng() % 4]), QStringLiteral("6%1").arg(int(rng() % 40000), 5, 10, QLatin1Char('0')),
                           QStringLiteral("%1").arg(int(rng() % 20), 4, 10, QLatin1Char('0')), QStringLiteral("0%1").arg(int(rng() % 9000 + 1000)),
                           QStringLiteral("41  "), QString(), QStringLiteral("%1%2  ").arg(int(rng() % 13 + 1), 3).arg(int(rng() % 5 + 1), 2),
                           QString(), QString::fromUtf8(texts[rng() % 5]), QString::number((rng() % 10000000) / 100.0, 'f', 2)});
        }
        // The inserts are committed here so that the separate read-only handles opened by
        // BM_RawSqlite and printSummary see all rows.
        conn->commit();
    }
};

Fixture& fixture()
{
    // Built on the first call and shared by both read benchmarks and printSummary, so the long
    // fill happens once and outside any timed loop.
    static Fixture f;
    return f;
}

// Raw loop: step the same query and touch every column as text or number.
std::size_t rawRead(sqlite3* db, std::size_t* rawBytes)
{
    sqlite3_stmt* st = nullptr;
    // On a failed prepare the loop reports zero rows and leaves *rawBytes unchanged.
    if (sqlite3_prepare_v2(db, kQuery, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 0;
    }
    std::size_t rows = 0, bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c) {
            // Text counts its byte length; every other column type counts 8 bytes, the size of the
            // double it is read as. The sum is the raw size the cache's memory is weighed against.
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, c));
            } else {
                benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                bytes += 8;
            }
        }
        ++rows;
    }
    sqlite3_finalize(st);
    if (rawBytes)
        *rawBytes = bytes;
    return rows;
}

void BM_RawSqlite(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* db = nullptr;
    // A second handle beside the fixture's connection, opened read-only on the same file.
    sqlite3_open_v2(f.file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    pr::sql::registerSqliteFunctions(db);   // the same comparison rules on both sides
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRead(db, nullptr));
    sqlite3_close(db);
    // Items are iterations times kPostings, so the library's reported rate is rows per second.
    state.SetItemsProcessed(state.iterations() * kPostings);
}

void BM_CachedSelect(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // A new SqlSelect each iteration, so every run fills its cache from the database rather
        // than reusing the previous result.
        SqlSelect s(f.conn.get(), QString::fromLatin1(kQuery));
        s.execute();
        benchmark::DoNotOptimize(s.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kPostings);
}

void BM_InsertBudgetLines(benchmark::State& state)
{
    for (auto _ : state) {
        // Creating the file and table is kept out of the time; only the 20,000 inserts and their
        // commit are measured.
        state.PauseTiming();
        QTemporaryDir dir;
        auto conn = Connection::openEmbedded(dir.filePath(QStringLiteral("b.sqlite")), Connection::OpenMode::CreateIfMissing);
        conn->execute(QStringLiteral(
            "create table ROZP3R (UCET char(6), OD char(2), SK char(1), TR char(1), PT char(1), POL char(6), HS char(4), "
            "POPIS char(40), CERP_RS numeric(14,2), PERC_RS numeric(6,1), PERC_RU numeric(6,1), RS numeric(14,2), "
            "RU numeric(14,2), ROK char(4), TRIED char(40), DRUH char(1), KODEU char(7), PV char(1), ZDROJ char(4), "
            "ROK2 numeric(12,2), ROK1 numeric(12,2), UZIV char(30), DAT_UCIN char(10), ROKplus1 numeric(14,2), "
            "ROKplus2 numeric(14,2), ORG varchar(10), ID integer primary key autoincrement)"));
        conn->commit();
        state.ResumeTiming();
        // Sixteen placeholders take the sixteen bound values; the columns given as literals (0,
        // 'V', '') are fixed for every line, and ID is left to autoincrement.
        for (int i = 0; i < 20000; ++i)
            conn->execute(QStringLiteral("insert into ROZP3R (UCET,OD,SK,TR,PT,POL,HS,POPIS,CERP_RS,PERC_RS,PERC_RU,RS,RU,ROK,"
                                         "TRIED,DRUH,KODEU,PV,ZDROJ,ROK2,ROK1,UZIV,DAT_UCIN,ROKplus1,ROKplus2,ORG) "
                                         "values(?,?,?,?,?,?,?,?,0,0,0,?,?,?,?,?,?,'V',?,0,0,'',?,0,0,'')"),
                          {QString(), QStringLiteral("04"), QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("0"),
                           QStringLiteral("635006"), QStringLiteral("0001"), QStringLiteral("Údržba ciest %1").arg(i),
                           QStringLiteral("1200.00"), QStringLiteral("1200.00"), QStringLiteral("2026"),
                           QStringLiteral("04510635006      41     7  1 0001   %1").arg(i), QStringLiteral("B"),
                           QStringLiteral("  7  1 "), QStringLiteral("41  "), QStringLiteral("01/01/2026")});
        conn->commit();
    }
}

// The reads repeat for at least two seconds each; the insert runs exactly three times, since each
// iteration builds a new database.
BENCHMARK(BM_RawSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CachedSelect)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InsertBudgetLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// The ratio and memory figures in one line at the end.
void printSummary()
{
    Fixture& f = fixture();
    sqlite3* db = nullptr;
    sqlite3_open_v2(f.file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    pr::sql::registerSqliteFunctions(db);
    std::size_t rawBytes = 0;
    QElapsedTimer t;
    qint64 raw = 0, cached = 0;
    // Raw and cached reads alternate five times so a change in load falls on both. Sums in
    // nanoseconds divided by 5e6 give the mean in milliseconds, e.g. 600,000,000 ns gives 120.0
    // ms; the ratio divides the sums directly.
    for (int i = 0; i < 5; ++i) {
        t.start();
        rawRead(db, &rawBytes);
        raw += t.nsecsElapsed();
        t.start();
        SqlSelect s(f.conn.get(), QString::fromLatin1(kQuery));
        s.execute();
        cached += t.nsecsElapsed();
        // The line is printed inside the loop because the last select, whose cacheBytes it
        // reports, ends with the loop body.
        if (i == 4)
            std::printf("\ncached select: %.1f ms, raw sqlite3: %.1f ms, ratio %.2f (goal <= 2.0)\n"
                        "cache memory %.1f bytes/row, raw data %.1f bytes/row, ratio %.2f (goal <= 3.0)\n",
                        cached / 5e6, raw / 5e6, double(cached) / double(raw), double(s.cacheBytes()) / kPostings,
                        double(rawBytes) / kPostings, double(s.cacheBytes()) / double(rawBytes));
    }
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Runs after the benchmarks, so the fixture is normally built already; if a filter skipped
    // both read benchmarks, the first call here builds it.
    printSummary();
    benchmark::Shutdown();
    return 0;
}
