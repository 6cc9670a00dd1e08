// The combined text on the large demo town: the outline of all programs
// (no node selected) and the branch of the largest program, each against
// the same statements run straight through sqlite3 plus building the same
// QTextDocument; and branches of growing size, whose time must grow with
// their number of nodes and no faster.
//
// The statements of the raw side are those the composition runs, caught
// once through the SQL trace, with their values written in. Set
// PR_BENCH_DEMO to a folder with a large demo built before
// (pr_demodata --large) to skip building one.

#include "benchsupport.h"
#include "combined/combinedtext.h"
#include "core/config/userinfo.h"
#include "core/db/connectionfactory.h"
#include "core/db/sqltrace.h"
#include "core/startup/settings.h"
#include "core/db/dbfunctions.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlitefunctions.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/scriptedpromptservice.h"
#include "structure/c_pr_program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using pr::core::aUserInfo;
using pr::combined::CombinedTextComposer;
using pr::combined::ComposedText;

namespace {

const int kYear = QDate::currentDate().year();

struct Demo {
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<pr::sql::Connection> conn;
    bool ok = false;

    Demo()
    {
        folder = bench::largeDemoFolder("PR_BENCH_DEMO", dir, kYear);
        if (folder.isEmpty())
            return;
        const QString file = pr::demo::demoDatabaseFile(folder);
        conn = pr::sql::Connection::openEmbedded(file, pr::sql::Connection::OpenMode::MustExist);
        if (!conn)
            return;
        auto& u = aUserInfo();
        u = pr::core::UserInfo{};
        u.SPOJENIE = conn.get();
        u.DEF_AKT_ROK = kYear;
        u.DEF_PRIVILEG = true;
        u.DEF_UZIVATEL = QStringLiteral("spravca");
        pr::core::dataFolder() = folder;
        u.DEF_ROZP2004 = pr::core::budgetTableOf(pr::core::SELECTPARAMVEX(QStringLiteral("PR_ROZP_MENO_%1").arg(kYear)));
        ok = !u.DEF_ROZP2004.isEmpty();
    }
    QString file() const { return pr::demo::demoDatabaseFile(folder); }
};

Demo& demo()
{
    static Demo d;
    return d;
}

// The statements a composition runs, with their values written in.
QStringList statementsOf(const std::function<void()>& compose)
{
    pr::ui::ScriptedPromptService prompts;
    for (int i = 0; i < 200000; ++i)
        prompts.answer(pr::ui::IDYES);
    pr::core::lSqlMonitor() = true;
    compose();
    pr::core::lSqlMonitor() = false;
    QStringList statements;
    for (const auto& box : prompts.shown())
        if (box.caption == u"Monitor")
            statements << box.text;
    return statements;
}

// Every statement stepped through sqlite3, every column of every row read.
void runRaw(sqlite3* db, const std::vector<QByteArray>& statements)
{
    static const bool profile = qEnvironmentVariableIsSet("PR_BENCH_PROFILE");
    std::vector<std::pair<double, QByteArray>> slow;
    for (const QByteArray& sql : statements) {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n%s\n", sqlite3_errmsg(db), sql.constData());
            continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(st, c));
            }
        }
        sqlite3_finalize(st);
        if (profile)
            slow.emplace_back(t.nsecsElapsed() / 1e6, sql.left(160));
    }
    if (profile) {
        std::sort(slow.begin(), slow.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t i = 0; i < std::min<std::size_t>(slow.size(), 12); ++i)
            std::printf("  %.2f ms %s\n", slow[i].first, slow[i].second.constData());
    }
}

sqlite3* openRaw()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(demo().file().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    pr::sql::registerSqliteFunctions(db);
    // The catalogue view the connection keeps for existence tests.
    sqlite3_exec(db,
                 "CREATE TEMP VIEW sysobjects AS SELECT name COLLATE SK_CI AS name, rowid AS id, type AS xtype "
                 "FROM main.sqlite_master WHERE type IN ('table','view')",
                 nullptr, nullptr, nullptr);
    return db;
}

struct Timing {
    double ours = 0;
    double raw = 0;
    int statements = 0;
};

// Medians of the composition with its document against the raw statements
// with the same document.
Timing measure(const std::function<ComposedText()>& compose, int runs)
{
    const QStringList caught = statementsOf([&] { compose(); });
    std::vector<QByteArray> statements;
    for (const QString& s : caught)
        statements.push_back(s.toUtf8());
    const ComposedText composed = compose();
    sqlite3* db = openRaw();
    std::vector<double> ours, raw;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        {
            QTextDocument document;
            pr::combined::renderInto(compose(), &document);
        }
        ours.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        runRaw(db, statements);
        {
            QTextDocument document;
            pr::combined::renderInto(composed, &document);
        }
        raw.push_back(t.nsecsElapsed() / 1e6);
    }
    sqlite3_close(db);
    return {bench::median(ours), bench::median(raw), int(statements.size())};
}

void selectNode(int k1, int k2, int k3)
{
    aUserInfo().DEF_KOD1 = k1;
    aUserInfo().DEF_KOD2 = k2;
    aUserInfo().DEF_KOD3 = k3;
}

// Programs of the year with their number of nodes, largest first.
std::vector<std::pair<int, int>> programsBySize()
{
    pr::sql::SqlSelect s(demo().conn.get(),
                         QStringLiteral("select KOD1, count(*) as N from pr_program where ROK = ? group by KOD1 "
                                        "order by count(*) desc, KOD1"),
                         {kYear});
    s.execute();
    std::vector<std::pair<int, int>> out;
    for (s.goTop(); !s.eof(); s.skip())
        out.emplace_back(int(s.integer(u"KOD1")), int(s.integer(u"N")));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (!demo().ok) {
        std::fprintf(stderr, "no large demo database\n");
        return 1;
    }
    pr::ui::ScriptedPromptService quiet;
    pr::structure::C_PR_PROGRAM model;
    CombinedTextComposer composer(model);

    selectNode(0, 0, 0);
    const Timing outline = measure([&] { return composer.outline().value_or(ComposedText{}); }, 21);
    std::printf("outline of all programs (%d statements): %.2f ms, raw statements and document: %.2f ms, "
                "ratio %.2f (goal <= 3)\n",
                outline.statements, outline.ours, outline.raw, outline.ours / outline.raw);

    const auto programs = programsBySize();
    const auto [largest, nodes] = programs.front();
    selectNode(largest, 0, 0);
    const Timing branch = measure([&] { return composer.branch().value_or(ComposedText{}); }, 5);
    std::printf("branch of the largest program %d, %d nodes (%d statements): %.2f ms, raw statements and "
                "document: %.2f ms, ratio %.2f (goal <= 3)\n",
                largest, nodes, branch.statements, branch.ours, branch.raw, branch.ours / branch.raw);

    // A click on the largest program with the box unticked, for reference.
    const Timing node = measure([&] { return composer.node(largest, 0, 0); }, 11);
    std::printf("text of program %d alone (%d statements): %.2f ms, raw statements and document: %.2f ms\n", largest,
                node.statements, node.ours, node.raw);

    // Growing branches: the smallest program, then programs of more nodes,
    // each the fastest of five runs, the least disturbed by other work on the
    // machine. The programs take turns, so that a change in the machine's
    // load falls on all of them alike.
    std::vector<std::pair<int, double>> perSize;
    for (auto it = programs.rbegin(); it != programs.rend(); ++it)
        perSize.emplace_back(it->second, 1e300);
    for (int round = 0; round < 5; ++round) {
        std::size_t i = 0;
        for (auto it = programs.rbegin(); it != programs.rend(); ++it, ++i) {
            selectNode(it->first, 0, 0);
            QElapsedTimer t;
            t.start();
            QTextDocument document;
            pr::combined::renderInto(composer.branch().value_or(ComposedText{}), &document);
            perSize[i].second = std::min(perSize[i].second, t.nsecsElapsed() / 1e6);
        }
    }
    std::size_t i = 0;
    for (auto it = programs.rbegin(); it != programs.rend(); ++it, ++i)
        std::printf("branch of program %d, %d nodes: %.2f ms\n", it->first, it->second, perSize[i].second);
    const auto [smallN, smallT] = perSize.front();
    const auto [largeN, largeT] = perSize.back();
    // The two ends scaled to a doubling of the nodes.
    const double doubling = std::pow(largeT / smallT, std::log(2.0) / std::log(double(largeN) / smallN));
    std::printf("branch time(2n)/time(n) from %d to %d nodes: %.2f ms, %.2f ms, ratio %.2f (goal <= 2.2)\n", smallN,
                largeN, smallT, largeT, doubling);
    return 0;
}
