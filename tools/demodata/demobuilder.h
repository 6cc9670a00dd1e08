#pragma once
// Builds a demo data folder: an embedded database of an invented Slovak town
// (users, parameters, code lists, program structure, texts, goals,
// indicators, budget lines and postings) and the PR.ini that points the
// application at it. The same options always give the same data for the
// same day.

#include <QDate>
#include <QString>

namespace pr::demo {

// Elements a subprogram may have (two digits) allow the large variant's
// eight a subprogram twelve times.
inline constexpr int kMaxScale = 12;

struct DemoOptions {
    QString folder;
    bool large = false;   // about 400 nodes, 20,000 budget lines, 300,000 postings a year
    // The large variant multiplied: elements, budget lines and postings, and
    // with them the elements' texts, goals and limits (1..kMaxScale).
    int scale = 1;
    int workingYear = QDate::currentDate().year();
};

// Counts are those of the working year: nodes of the program structure,
// lines of its budget (ROZP3R) and its postings (trans_ro<year>).
struct DemoResult {
    bool ok = false;
    QString error;
    QString databaseFile;
    int nodes = 0;
    int budgetLines = 0;
    int postings = 0;
};

// Creates the database in the folder of its own beside PR.ini,
// <folder>/databaza/SQL_PR.sqlite, and <folder>/PR.ini (the folders too when
// missing). Refuses when the database file exists already; on any failure
// the half-built database file is removed again.
DemoResult buildDemo(const DemoOptions& options);

// The demo's database file in `folder` as the application finds it (one
// built before the databases had a folder of their own stands beside PR.ini).
QString demoDatabaseFile(const QString& folder);

} // namespace pr::demo
