// The administration's windows on the large demo town (some 400 nodes) with
// 1,000 employees: the fill of the employee list, of both trees of the
// access window and of the parameter list, each against its queries stepped
// through sqlite3 directly plus the same widgets filled from those rows;
// and the grant of an element (its program and subprogram not yet granted)
// against its three rows written and committed directly. Goals: each fill
// <= 2x, the grant <= 2x. The embedded engine commits without waiting for
// the disk, so there a commit costs about as little as a statement and the
// grant's own reads (the administrator right, the rows already there, the
// server clock) show in the ratio; on the server a commit's round trip and
// log flush outweigh them.

#include "admin/c_pr_adresy.h"
#include "admin/structuretree.h"
#include "admin/w_pr_adresy.h"
#include "admin/w_pr_paramvex.h"
#include "admin/w_pr_pristup.h"
#include "benchsupport.h"
#include "core/config/userinfo.h"
#include "core/startup/signon.h"
#include "mainwindow/mailtreeview.h"
#include "platform/grid/arrayserver.h"
#include "platform/grid/grid.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlitefunctions.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using pr::core::aUserInfo;

namespace {

// The year the demo town is built for, and the year every query and grant below filters on.
constexpr int kYear = 2024;
// The number of employee rows that Town adds to PR_ADRESY on top of the demo data.
constexpr int kEmployees = 1000;
// The number of rounds per measurement. In each round our call and its floor run one after the
// other, so both series see the same conditions.
constexpr int kRounds = 51;

// Holds what every bench shares: the temporary folder, the demo database file, the connection and
// two facts read from PR_PROGRAM. The folder is declared first, so it is destroyed last and the
// connection is closed before its files go.
struct Town {
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<pr::sql::Connection> conn;
    // The node key with the highest KOD1, then KOD2, then KOD3 among the year's rows with KOD3>0.
    // It is the row read first from the descending select in the constructor.
    pr::structure::NodeKey element;
    // The number of PR_PROGRAM rows for kYear. It is used only in the printed report.
    int nodes = 0;

    Town()
    {
        // Every bench needs the demo database, so a failed build ends the process with status 1.
        if (!bench::buildLargeDemo(dir.filePath(QStringLiteral("demo")), kYear))
            std::exit(1);
        // The same "demo" path is given to the build and to the file lookup, so both refer to one
        // database.
        file = pr::demo::demoDatabaseFile(dir.filePath(QStringLiteral("demo")));
        // MustExist is used because the file was just built above.
        conn = pr::sql::Connection::openEmbedded(file, pr::sql::Connection::OpenMode::MustExist);
        // For i=7 the row gets "bench 0000000000000000007" (the index zero-padded to 19 digits),
        // "zam7", and a description numbered 1000-7=993. Descriptions therefore count down from
        // 1000 to 1 against insertion order and contain accented letters, so the sorted list
        // really has to reorder text.
        for (int i = 0; i < kEmployees; ++i)
            conn->execute(QStringLiteral("INSERT INTO PR_ADRESY VALUES(?,'',?,?,' ')"),
                          {QStringLiteral("bench %1").arg(i, 19, 10, QLatin1Char('0')), QStringLiteral("zam%1").arg(i),
                           QStringLiteral("Zamestnanec č. %1 Ďurčová").arg(kEmployees - i)});
        // A single commit covers all 1000 inserts.
        conn->commit();
        pr::sql::SqlSelect s(conn.get(),
                             QStringLiteral("select KOD1,KOD2,KOD3 from PR_PROGRAM where ROK=? and KOD3>0 order by "
                                            "KOD1 desc,KOD2 desc,KOD3 desc"),
                             {kYear});
        // The first row of the descending order is the element that the grant bench uses.
        s.execute();
        element = {int(s.integer(u"KOD1")), int(s.integer(u"KOD2")), int(s.integer(u"KOD3"))};
        pr::sql::SqlSelect n(conn.get(), QStringLiteral("select count(*) as n from PR_PROGRAM where ROK=?"), {kYear});
        n.execute();
        nodes = int(n.integer(u"n"));
        // Resets the global user to a privileged administrator on this connection for kYear. The
        // windows and the grant read this global state.
        aUserInfo() = pr::core::UserInfo{};
        aUserInfo().SPOJENIE = conn.get();
        aUserInfo().DEF_AKT_ROK = kYear;
        aUserInfo().DEF_PRIVILEG = true;
        aUserInfo().DEF_UZIVATEL = QStringLiteral("spravca");
        // The SPRAVCA right is the administrator right that the grant checks before it writes.
        pr::core::aUserRights() = {QStringLiteral("SPRAVCA")};
    }
};

// Builds the town once, on first call, through a function-local static. main calls it before any
// timing, so building the demo is never measured.
Town& town()
{
    static Town t;
    return t;
}

// Opens a second handle on the same file. Without SQLITE_OPEN_CREATE it cannot create a new file.
// It registers the application's SQL functions so the floor queries can use the same functions the
// windows use.
sqlite3* openRaw()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(town().file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    pr::sql::registerSqliteFunctions(db);
    return db;
}

// Every column of every row as text, as a window reads them.
std::vector<std::vector<QString>> rawRows(sqlite3* db, const char* sql, const std::vector<QByteArray>& texts,
                                          const std::vector<int>& numbers)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    // Numbers are bound before texts, so each query must place its numeric placeholders first. In
    // the granted-tree query, kYear goes to ROK (1) and "referent" to ID_ZAM (2).
    int p = 1;
    for (int n : numbers)
        sqlite3_bind_int(st, p++, n);
    for (const QByteArray& t : texts)
        sqlite3_bind_text(st, p++, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    std::vector<std::vector<QString>> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QString> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            row.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                            sqlite3_column_bytes(st, c)));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

// The same grid filled from rows read directly.
void fillGrid(pr::grid::Grid* grid, const std::vector<std::vector<QString>>& rows, const QStringList& fields)
{
    // A fresh array source with the given field names is built on every call, with room reserved
    // for all rows. Each text cell becomes a QVariant string.
    auto array = std::make_shared<pr::grid::ArrayServer>(fields);
    array->reserve(int(rows.size()));
    for (const auto& row : rows)
        array->appendRow(std::vector<QVariant>(row.begin(), row.end()));
    // Rebinding and moving to the first row are inside the timed floor, so the grid's own cost
    // counts on both sides of the ratio.
    grid->rebind(array);
    grid->GOTOP();
}

// A row {"3","1","0","Roads","P"} becomes key {3,1,0}, text "Roads" and kind "P" when withKind is
// set, or an empty kind otherwise. Rows need four columns, or five with withKind.
QList<pr::admin::TreeRow> treeRows(const std::vector<std::vector<QString>>& rows, bool withKind)
{
    QList<pr::admin::TreeRow> out;
    for (const auto& r : rows)
        out.append({{r[0].toInt(), r[1].toInt(), r[2].toInt()}, r[3], withKind ? r[4] : QString()});
    return out;
}

// Returns milliseconds as a double, converted from nanoseconds. For example, 2,500,000 ns gives
// 2.5.
double timed(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// Prints the two medians and their ratio next to the goal. It only reports and never fails the
// run.
void report(const char* what, const std::vector<double>& ours, const std::vector<double>& floor, double goal,
            const char* floorName = "its queries and the same widgets")
{
    const double a = bench::median(ours);
    const double b = bench::median(floor);
    std::printf("%s: %.2f, %s: %.2f, ratio %.2f (goal <= %.1f)\n", what, a, floorName, b, a / b, goal);
}

void employeeList(sqlite3* db)
{
    std::unique_ptr<pr::admin::W_PR_ADRESY> list(pr::admin::W_PR_ADRESY::open(nullptr));
    std::vector<double> ours, floor;
    for (int i = 0; i < kRounds; ++i) {
        ours.push_back(timed([&] { list->REFRESOKNA(); }));
        // The floor fills the window's own grid. After the loop, that grid holds the floor's rows.
        floor.push_back(timed([&] {
            fillGrid(list->BBROWSER1(),
                     rawRows(db, "SELECT ID,ORGSTR1,ID_ZAM,POPIS_ZAM,PAR1 FROM PR_ADRESY ORDER BY POPIS_ZAM ", {}, {}),
                     {QStringLiteral("ID"), QStringLiteral("ORGSTR1"), QStringLiteral("ID_ZAM"),
                      QStringLiteral("POPIS_ZAM"), QStringLiteral("PAR1")});
        }));
    }
    // The count comes from the last fill, which is the floor's.
    std::printf("employee list of %d rows, times in ms\n", list->BBROWSER1()->rowCount());
    report("employee list fill", ours, floor, 2.0);
}

void accessWindow(sqlite3* db)
{
    std::unique_ptr<pr::admin::W_PR_ADRESY> list(pr::admin::W_PR_ADRESY::open(nullptr));
    // The access window is built over a list window and that list's current record.
    pr::admin::W_PR_PRISTUP window(list.get(), list->record());
    // Selects the employee whose grants the second tree shows. The floor binds the same login.
    window.SID_ZAM(QStringLiteral("referent"));
    std::vector<double> ours, floor, ours1, floor1;
    const QByteArray login("referent");
    for (int i = 0; i < kRounds; ++i) {
        ours.push_back(timed([&] { window.REFRESTREEVIEWPROGRAM(); }));
        // The floor for the full structure tree: every node of the year with no kind column,
        // filled with both flags off.
        floor.push_back(timed([&] {
            pr::admin::fillStructureTree(
                window.TREEVIEWPROGRAM(),
                treeRows(rawRows(db, "select KOD1,KOD2,KOD3,POPIS from pr_program  WHERE ROK = ? order by "
                                     "KOD1,KOD2,KOD3 ",
                                 {}, {kYear}),
                         false),
                false, false, QString());
        }));
        ours1.push_back(timed([&] { window.REFRESTREEVIEWPROGRAM1(); }));
        // The floor for the granted tree: PR_PROGRAM joined to this employee's PR_PRISTUP rows on
        // the three keys and the year, with par1 as the kind. It is filled with both flags on.
        floor1.push_back(timed([&] {
            pr::admin::fillStructureTree(
                window.TREEVIEWPROGRAM1(),
                treeRows(rawRows(db,
                                 "select pr_program.KOD1,pr_program.KOD2,pr_program.KOD3,pr_program.POPIS,"
                                 "pr_pristup.par1 from pr_program,pr_pristup  WHERE pr_program.ROK = ? AND "
                                 "pr_program.KOD1 = pr_pristup.KOD1  AND pr_program.KOD2 = pr_pristup.KOD2  AND "
                                 "pr_program.KOD3 = pr_pristup.KOD3  AND pr_program.ROK = pr_pristup.ROK  AND "
                                 "pr_pristup.ID_ZAM = ?  order by pr_program.KOD1,pr_program.KOD2,pr_program.KOD3 ",
                                 {login}, {kYear}),
                         true),
                true, true, QString());
        }));
    }
    std::printf("structure of %d nodes\n", town().nodes);
    report("access window, structure tree fill", ours, floor, 2.0);
    report("access window, granted tree fill", ours1, floor1, 2.0);
}

void parameterList(sqlite3* db)
{
    // The parameter window is opened on the BLOKUJ_MONITOR family.
    std::unique_ptr<pr::admin::W_PR_PARAMVEX> window(pr::admin::W_PR_PARAMVEX::open(QStringLiteral("BLOKUJ_MONITOR")));
    std::vector<double> ours, floor;
    for (int i = 0; i < kRounds; ++i) {
        ours.push_back(timed([&] { window->REFRESOKNA(); }));
        floor.push_back(timed([&] {
            // The floor reads every PR parameter and drops the non-family keys in C++, so the cost
            // of that filter counts in the floor.
            auto rows = rawRows(db, "select KOD,HODNOTA,POPIS,PROG from PARAMVEX where prog = ? ORDER BY KOD ",
                                {QByteArray("PR")}, {});
            std::erase_if(rows, [](const auto& r) { return !pr::admin::isFamilyKey(r[0], u"BLOKUJ_MONITOR"_qs); });
            fillGrid(window->BBROWSER1(), rows,
                     {QStringLiteral("KOD"), QStringLiteral("HODNOTA"), QStringLiteral("POPIS"), QStringLiteral("PROG")});
        }));
    }
    report("parameter list fill", ours, floor, 2.0);
}

void grantOfAnElement()
{
    // The record whose ID_ZAM "benchmark" receives the grants. Every benchmark row is deleted by
    // that ID.
    pr::admin::C_PR_ADRESY record;
    record.C_ID_ZAM(QStringLiteral("benchmark"));
    const auto e = town().element;
    pr::sql::Connection& conn = *town().conn;
    // Deletes and commits all of the benchmark employee's grants. Running it before each timing
    // means the element, its program and its subprogram always start ungranted.
    auto clear = [&] {
        conn.execute(QStringLiteral("DELETE FROM PR_PRISTUP WHERE ID_ZAM='benchmark'"));
        conn.commit();
    };
    std::vector<double> ours, rows, one;
    for (int i = 0; i < kRounds; ++i) {
        clear();
        // Our grant of the element for kYear, made with its own checks.
        ours.push_back(timed([&] { record.INSERT_SQL_PR_PRISTUP(e, kYear); }));
        clear();
        // The grant's three rows written and committed on the same connection.
        rows.push_back(timed([&] {
            // For element {5,2,3} this writes (5,0,0), (5,2,0) and (5,2,3), that is program,
            // subprogram and element, in one multi-row statement. The nine parameters fill the ?
            // slots in that order.
            conn.execute(QStringLiteral("INSERT INTO PR_PRISTUP VALUES(?,0,0,?,'bench 1','benchmark','','P'),"
                                        "(?,?,0,?,'bench 2','benchmark','','P'),(?,?,?,?,'bench 3','benchmark','','P')"),
                         {e.kod1, kYear, e.kod1, e.kod2, kYear, e.kod1, e.kod2, e.kod3, kYear});
            conn.commit();
        }));
        clear();
        // A single-row insert with its commit. It is printed only as a reference, not as part of a
        // ratio.
        one.push_back(timed([&] {
            conn.execute(QStringLiteral("INSERT INTO PR_PRISTUP VALUES(?,?,?,?,'bench id','benchmark','','P')"),
                         {e.kod1, e.kod2, e.kod3, kYear});
            conn.commit();
        }));
    }
    // The final clear leaves no benchmark grants in the file.
    clear();
    report("grant of an element with its program and subprogram", ours, rows, 2.0,
           "its three rows written and committed");
    // The embedded engine commits without waiting for the disk (WAL, synchronous NORMAL), so one commit is little
    // more than a statement; the grant's checks (the administrator right, the rows present, the clock) then count.
    std::printf("  for comparison, one insert and its commit: %.2f ms\n", bench::median(one));
}

} // namespace

int main(int argc, char** argv)
{
    // Runs headless unless the caller has chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Captures any prompts the windows raise. Their texts are printed at the end, so a bench that
    // hit a box is visible in the output.
    pr::ui::ScriptedPromptService prompts;
    // The town is built before the raw handle opens, because openRaw needs the file to exist.
    town();
    sqlite3* db = openRaw();
    employeeList(db);
    accessWindow(db);
    parameterList(db);
    grantOfAnElement();
    // Only the raw handle is closed here. The town's connection is closed when the static is
    // destroyed after main.
    sqlite3_close(db);
    if (!prompts.shown().isEmpty())
        std::printf("boxes shown: %s\n", qPrintable(prompts.texts().join(QLatin1Char('|'))));
    return 0;
}
