#pragma once
// What the benchmarks share: the large demo database and the median of a
// series of timings.

#include "demodata/demobuilder.h"

#include <QString>

#include <algorithm>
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

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace bench
