#pragma once
// What the benchmarks share: the large demo database, the start window in
// its shell and the median of a series of timings.

#include "core/config/userinfo.h"
#include "core/shell/standardshellwindow.h"
#include "demodata/demobuilder.h"
#include "mainwindow/screenrightsapplier.h"
#include "mainwindow/startwindow.h"
#include "platform/sql/connection.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <vector>

namespace bench {

// Builds the large demo town into `folder` with `year` as working year;
// false after printing why it failed.
inline bool buildLargeDemo(const QString& folder, int year)
{
    pr::demo::DemoOptions options;
    options.folder = folder;
    options.large = true;
    options.workingYear = year;
    const auto built = pr::demo::buildDemo(options);
    if (!built.ok)
        std::fprintf(stderr, "%s\n", qPrintable(built.error));
    return built.ok;
}

// The large demo town built into `folder` with `year` as working year and
// opened; nullptr after printing why it failed. `file` receives the
// database file.
inline std::unique_ptr<pr::sql::Connection> openLargeDemo(const QString& folder, int year, QString* file)
{
    if (!buildLargeDemo(folder, year))
        return nullptr;
    *file = folder + QStringLiteral("/SQL_PR.sqlite");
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

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace bench
