#pragma once
// What the benchmarks share: the large demo database, the start window in
// its shell, the median of a series of timings, the result line, and
// statements run straight through sqlite3 as the floor to measure against.

#include "core/config/userinfo.h"
#include "core/shell/standardshellwindow.h"
#include "demodata/demobuilder.h"
#include "mainwindow/screenrightsapplier.h"
#include "mainwindow/startwindow.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlitefunctions.h"

#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

// Builds the large demo town, `scale` times larger, into `folder` with
// `year` as working year; false after printing why it failed.
inline bool buildLargeDemo(const QString& folder, int year, int scale = 1)
{
    pr::demo::DemoOptions options;
    options.folder = folder;
    options.large = true;
    options.scale = scale;
    options.workingYear = year;
    const auto built = pr::demo::buildDemo(options);
    if (!built.ok)
        std::fprintf(stderr, "%s\n", qPrintable(built.error));
    return built.ok;
}

// The folder of a large demo town `scale` times larger: the one the
// environment variable `variable` names (built before with pr_demodata for
// `year`), or one built into `scratch`. Empty after printing why it failed.
inline QString largeDemoFolder(const char* variable, const QTemporaryDir& scratch, int year, int scale = 1)
{
    const QString given = qEnvironmentVariable(variable);
    if (!given.isEmpty())
        return given;
    const QString folder = scratch.filePath(QStringLiteral("demo"));
    std::printf("building the large demo town%s ...\n",
                scale > 1 ? qPrintable(QStringLiteral(" %1 times larger (minutes)").arg(scale)) : "");
    return buildLargeDemo(folder, year, scale) ? folder : QString();
}

// The large demo town built into `folder` with `year` as working year and
// opened; nullptr after printing why it failed. `file` receives the
// database file.
inline std::unique_ptr<pr::sql::Connection> openLargeDemo(const QString& folder, int year, QString* file)
{
    if (!buildLargeDemo(folder, year))
        return nullptr;
    *file = pr::demo::demoDatabaseFile(folder);
    return pr::sql::Connection::openEmbedded(*file, pr::sql::Connection::OpenMode::MustExist);
}

// The shell with its start window open, the rights applied as the
// application does, the pages from `pages`.
inline pr::mainwindow::STARTWINDOW* openStartWindow(pr::core::STANDARDSHELLWINDOW& shell,
                                                    pr::mainwindow::STARTWINDOW::PageFactory pages = {})
{
    pr::core::aUserInfo().DEF_SHELL = &shell;
    shell.setStartWindowFactory([pages](pr::core::STANDARDSHELLWINDOW* owner) {
        auto* window = new pr::mainwindow::STARTWINDOW(owner, pages);
        window->setRightsPush(
            [window, owner](const QString& what) { pr::mainwindow::applyScreenRights(*window, *owner, what); });
        return window;
    });
    shell.resize(1200, 800);
    shell.show();
    shell.STARTWINDOW();
    return qobject_cast<pr::mainwindow::STARTWINDOW*>(shell.startWindow());
}

// Signs on as the demo's administrator over `conn`, at the root.
inline void signOnAsAdministrator(pr::sql::Connection* conn)
{
    auto& info = pr::core::aUserInfo();
    info.SPOJENIE = conn;
    info.DEF_PRIVILEG = true;
    info.DEF_UZIVATEL = QStringLiteral("spravca");
    info.DEF_TRIEDENIE = QStringLiteral("FK");
}

// The working year and its budget table at the root, drawn to December.
inline void settings(int year, const QString& table)
{
    auto& info = pr::core::aUserInfo();
    info.DEF_AKT_ROK = year;
    info.DEF_ROZP2004 = table;
    info.DEF_KOD1 = info.DEF_KOD2 = info.DEF_KOD3 = 0;
    info.DEF_CERPANIE_MES = 12;
    info.DEF_DATUM_ROZPOCTU = QDate(year, 12, 31);
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of `runs` runs of `work`, in milliseconds.
inline double timed(const std::function<void()>& work, int runs)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}

// "<what>: <ms>, <floor>: <ms>, ratio <r> (goal <= <g>)".
inline void line(const char* what, double ms, const char* floor, double floorMs, double goal)
{
    std::printf("%s: %.1f ms, %s: %.1f ms, ratio %.2f (goal <= %.1f)\n", what, ms, floor, floorMs, ms / floorMs, goal);
}

// Statements run straight through sqlite3 with the embedded functions; every
// row of a select goes to `row`.
class RawDb {
public:
    explicit RawDb(const QString& file)
    {
        sqlite3_open(file.toUtf8().constData(), &db_);
        pr::sql::registerSqliteFunctions(db_);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void run(const QString& sql, const std::function<void(sqlite3_stmt*)>& row = {})
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s\n%s\n", sqlite3_errmsg(db_), qPrintable(sql));
        while (sqlite3_step(st) == SQLITE_ROW)
            if (row)
                row(st);
        sqlite3_finalize(st);
    }

private:
    sqlite3* db_ = nullptr;
};

} // namespace bench
