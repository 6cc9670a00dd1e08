// The goals page after a click on a tree node: REFRESOKNA reads the node's
// goals, the first goal's indicators and the first indicator's monthly
// values and binds the three grids to them. Against it, the same three
// queries stepped through sqlite3 directly, every column of every row
// touched. Each node holds 50 goals, 500 indicators and 6,000 monthly
// values; three such nodes are in the database and the refills alternate
// between two of them. Goals: refill < 50 ms and <= 2x the raw queries.
// Shown for what it is, not against the goals: the refill together with
// the row measuring and painting it leaves to the event loop.

#include "benchsupport.h"
#include "core/schema/baseschema.h"
#include "core/config/userinfo.h"
#include "goals/w_ciel.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlitefunctions.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using pr::core::aUserInfo;

namespace {

// Each node holds 50 goals, 10 indicators per goal (500) and 12 months per indicator (6,000
// monthly rows).
constexpr int kYear = 2024;
constexpr int kGoals = 50;
constexpr int kIndicatorsPerGoal = 10;   // 500 a node
constexpr int kMonths = 12;              // 6,000 a node
constexpr int kNodes[] = {5, 6, 7};

// RTF text of 12 paragraphs, with node, goal and a percentage from 5 to 16 filled in, under a code
// page 1250 header.
QString goalRtf(int node, int goal)
{
    QString body;
    for (int i = 0; i < 12; ++i)
        body += QStringLiteral("Zv\\'fd\\'9ai\\'9d bezpe\\'e8nos\\'9d chodcov v \\'fa seku %1.%2 a zn\\'ed\\'9ei\\'9d "
                               "po\\'e8et neh\\'f4d o %3 percent.\\par ")
                    .arg(node)
                    .arg(goal)
                    .arg(i + 5);
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Tahoma;}}"
                          "\\viewkind4\\uc1\\pard\\f0\\fs20 ")
        + body + u'}';
}

// Node in two digits, the row kind, then n padded to 11 digits; for example, id(5, 1, 1) gives "05
// 1 2024 08:00:00000000001".
QString id(int node, int kind, int n)
{
    // 24 characters, unique per row.
    return QStringLiteral("%1 %2 2024 08:00:%3").arg(node, 2, 10, QLatin1Char('0')).arg(kind).arg(n, 11, 10,
                                                                                                  QLatin1Char('0'));
}

struct Database {
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<pr::sql::Connection> conn;

    Database()
    {
        file = dir.filePath(QStringLiteral("goals.sqlite"));
        conn = pr::sql::Connection::openEmbedded(file, pr::sql::Connection::OpenMode::CreateIfMissing);
        // A schema error is only printed, and the inserts still follow.
        QString error;
        if (!pr::core::createBaseSchema(*conn, kYear, {kYear}, &error)
            || !pr::core::createUpgradeTablesDirectly(*conn, &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        const QString text = QStringLiteral(
            "Zvýšiť bezpečnosť chodcov na priechodoch pre chodcov v celom meste, najmä pri školách a škôlkach, "
            "osvetlením, spomaľovacími prahmi a pravidelnou kontrolou dopravného značenia. ");
        // n is shared by goals, indicators and monthly values across all nodes, so no two ids
        // repeat.
        int n = 0;
        for (int node : kNodes) {
            for (int g = 1; g <= kGoals; ++g) {
                // The goal's id is kept so that its indicators can point to it.
                const QString goal = id(node, 1, ++n);
                conn->execute(QStringLiteral("INSERT INTO PR_CIEL VALUES(?,0,0,?,?,?,?,?,?,'V')"),
                              {node, kYear, QStringLiteral("Bezpečné cesty %1").arg(g), goalRtf(node, g),
                               text + text, goal, g});
                for (int i = 1; i <= kIndicatorsPerGoal; ++i) {
                    // Each indicator stores its goal's id, and its own id is given to its monthly
                    // values.
                    const QString indicator = id(node, 2, ++n);
                    conn->execute(QStringLiteral("INSERT INTO PR_UKAZOVATEL VALUES(?,0,0,?,?,?,?,?,0,'',?,?,?)"),
                                  {node, kYear, goalRtf(node, g), text, QStringLiteral("1250.50"),
                                   QStringLiteral("km opravených ciest"), goal, indicator, i});
                    for (int m = 1; m <= kMonths; ++m)
                        conn->execute(QStringLiteral("INSERT INTO PR_MONITOR VALUES(?,0,0,?,?,?,?,?,?,?,?)"),
                                      {node, kYear, m, QStringLiteral("%1.25").arg(m * 100),
                                       QStringLiteral("opravených %1 km").arg(m), QStringLiteral("plní sa"),
                                       indicator, m, id(node, 3, ++n)});
                }
            }
        }
        conn->commit();
    }
};

// Built once on first use and shared by the page, the raw queries and the summary.
Database& database()
{
    static Database db;
    return db;
}

struct Page {
    pr::ui::ScriptedPromptService prompts;
    std::unique_ptr<pr::goals::W_CIEL> page;
    int turn = 0;

    // Points the shared user info at the test database, then shows the page and processes the
    // pending events, so the first layout and paint fall outside the timings.
    Page()
    {
        aUserInfo() = pr::core::UserInfo{};
        aUserInfo().SPOJENIE = database().conn.get();
        aUserInfo().DEF_AKT_ROK = kYear;
        aUserInfo().DEF_PRIVILEG = true;
        aUserInfo().DEF_ZAPIS_POVOLENY = true;
        page = std::make_unique<pr::goals::W_CIEL>();
        page->resize(1000, 700);
        page->show();
        QCoreApplication::processEvents();
    }

    // A click on the other node: the settings, then the page's refill.
    void refill()
    {
        // Alternates between nodes 5 and 6, so each refill loads rows other than the ones shown;
        // node 7 is never selected.
        aUserInfo().DEF_KOD1 = kNodes[turn++ % 2];
        page->REFRESOKNA();
    }
    void repaint() { QCoreApplication::processEvents(); }
};

// The page's three queries, first goal and first indicator, every column
// of every row read.
int rawQueries(sqlite3* db, int node)
{
    // Binds year, node, 0 and 0 in that order, then any texts; a first-row ID value is copied out,
    // because the text pointer lasts only until the next step.
    auto run = [db](const char* sql, const std::vector<QByteArray>& texts, int year, int kod, QByteArray* firstId) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        int p = 1;
        sqlite3_bind_int(st, p++, year);
        sqlite3_bind_int(st, p++, kod);
        sqlite3_bind_int(st, p++, 0);
        sqlite3_bind_int(st, p++, 0);
        for (const QByteArray& t : texts)
            sqlite3_bind_text(st, p++, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                    const auto* text = sqlite3_column_text(st, c);
                    benchmark::DoNotOptimize(text);
                    if (firstId && rows == 0 && std::string_view(sqlite3_column_name(st, c)) == "ID")
                        *firstId = QByteArray(reinterpret_cast<const char*>(text), sqlite3_column_bytes(st, c));
                } else {
                    benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                }
            }
            ++rows;
        }
        sqlite3_finalize(st);
        return rows;
    };
    QByteArray goal, indicator;
    // Goals of the node, then the indicators of the first goal, then the months of the first
    // indicator: 50 + 10 + 12 = 72 rows.
    int rows = run(" select * from pr_ciel  WHERE ROK = ? AND  PR_Ciel.KOD1 = ? AND  PR_Ciel.KOD2 = ? AND "
                   " PR_Ciel.KOD3 = ?   order by KOD1,KOD2,KOD3,PORCIS ",
                   {}, kYear, node, &goal);
    rows += run(" select * from pr_ukazovatel  WHERE ROK = ? AND  PR_Ukazovatel.KOD1 = ? AND  PR_Ukazovatel.KOD2 = ? "
                "AND  PR_Ukazovatel.KOD3 = ? AND  PR_Ukazovatel.ID_CIEL = ?  order by KOD1,KOD2,KOD3,PORCIS ",
                {goal}, kYear, node, &indicator);
    rows += run(" select * from pr_monitor  WHERE ROK = ? AND  PR_monitor.KOD1 = ? AND  PR_monitor.KOD2 = ? AND "
                " PR_monitor.KOD3 = ? AND  PR_monitor.ID_UKAZOVATEL = ?  order by MESIAC ",
                {indicator}, kYear, node, nullptr);
    return rows;
}

sqlite3* openRaw()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(database().file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    pr::sql::registerSqliteFunctions(db);   // the same comparison rules on both sides
    return db;
}

void BM_PageRefillAfterNodeClick(benchmark::State& state)
{
    Page p;
    for (auto _ : state) {
        p.refill();
        // The repaint is left out of the timing and is measured only in BM_PageRefillAndRepaint.
        state.PauseTiming();
        p.repaint();
        state.ResumeTiming();
    }
    state.counters["goals"] = p.page->OSEL() ? p.page->OSEL()->rowCount() : 0;
}

void BM_PageRefillAndRepaint(benchmark::State& state)
{
    Page p;
    for (auto _ : state) {
        p.refill();
        p.repaint();
    }
}

void BM_RawQueriesOfTheSameRows(benchmark::State& state)
{
    // Builds the database before it is opened, since the raw connection is read-only and the file
    // must already exist.
    database();
    sqlite3* db = openRaw();
    int turn = 0;
    int rows = 0;
    for (auto _ : state)
        rows = rawQueries(db, kNodes[turn++ % 2]);
    sqlite3_close(db);
    // Reports the row count of the last run.
    state.counters["rows"] = rows;
}

BENCHMARK(BM_PageRefillAfterNodeClick)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawQueriesOfTheSameRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PageRefillAndRepaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

using bench::median;

// Both medians and their ratio in one line at the end.
void printSummary()
{
    Page p;
    sqlite3* db = openRaw();
    // The repaint figure comes from the same timer start as the refill, so it holds refill plus
    // repaint; the raw queries restart the timer.
    std::vector<double> page, repaint, raw;
    for (int i = 0; i < 101; ++i) {
        QElapsedTimer t;
        t.start();
        p.refill();
        page.push_back(t.nsecsElapsed() / 1e6);
        p.repaint();
        repaint.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        benchmark::DoNotOptimize(rawQueries(db, kNodes[i % 2]));
        raw.push_back(t.nsecsElapsed() / 1e6);
    }
    sqlite3_close(db);
    const double ours = median(page), direct = median(raw);
    std::printf("\npage refill after a node click: %.2f ms (goal < 50), raw queries of the same rows: %.2f ms, "
                "ratio %.2f (goal <= 2.0); with the repaint it leaves: %.2f ms\n",
                ours, direct, ours / direct, median(repaint));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The registered benchmarks run first, then the summary, with its own 101 runs.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    benchmark::Shutdown();
    return 0;
}
