// The budget page on the large demo town (about 400 nodes, 20,000 budget
// lines a year, 300,000 postings), as administrator at the root:
//  - concept year: the page fill with the grid's first paint against the
//    raw query of the same rows filling a QStandardItemModel (goal <= 2x),
//    and a click on a tree node to the refilled page (goal < 100 ms);
//  - regular year: the drawing against the raw grouped query with a hash
//    join of the same keys (goal <= 1.5x), the fill with drawing against
//    the fill without plus twice that query, the old per-line drawing for
//    reference, the summary with drawing against its raw queries (goal
//    <= 2x), and the rebuild of the hidden versions over 20,000 lines of
//    three versions each (goal < 1 s).

#include "benchsupport.h"
#include "rawdrawing.h"
#include "budget/data/budgetlistcondition.h"
#include "budget/data/budgetload.h"
#include "budget/data/codelists.h"
#include "budget/data/cutoffdate.h"
#include "budget/data/drawing.h"
#include "budget/data/hiddenversions.h"
#include "budget/page/w_rozpocet.h"
#include "core/config/userinfo.h"
#include "mainwindow/mailtreeview.h"
#include "mainwindow/startwindow.h"
#include "platform/grid/grid.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlitefunctions.h"
#include "platform/text/justify.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <vector>

using namespace pr::budget;
using pr::core::aUserInfo;
using bench::line;
using bench::median;
using bench::RawDb;
using bench::settings;
using bench::timed;

namespace {

// %1 is the budget table and %2 the rendered list condition. The 15 selected columns match the 15
// columns of the model filled below.
const QString kLines = QStringLiteral("select id,kodeu,od,sk,tr,pt,pol,popis,hs,ucet,zdroj,ru,org,dat_ucin,cerp_rs from %1"
                                      " where  kodeu in (select kod from pr_program) and %2");

// Renders a condition in the sqlite dialect, so the raw queries use the same text against the
// embedded file.
QString rendered(const pr::core::SqlCondition& c)
{
    return c.rendered(pr::sql::Dialect::sqlite());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // The concept year is the current year, the regular year is the year before, and the
    // hidden-versions data goes to year+5.
    const int year = QDate::currentDate().year();
    QString file;
    // A null connection means the demo could not be built, and the process exits with status 1.
    // The file path is returned for the raw handle.
    auto conn = bench::openLargeDemo(folder.filePath(QStringLiteral("demo")), year, &file);
    if (!conn)
        return 1;
    pr::ui::ScriptedPromptService prompts;
    RawDb raw(file);
    bench::signOnAsAdministrator(conn.get());
    auto& info = aUserInfo();
    // Selects the concept year's table, ROZP3R, for the page.
    settings(year, QStringLiteral("ROZP3R"));

    // --- Concept year: the page fill ------------------------------------------
    W_ROZPOCET page;
    // Sizing, showing and one event pass happen before timing, so the first measured fill does not
    // pay for the window's creation.
    page.resize(1400, 900);
    page.show();
    QApplication::processEvents();
    const auto fill = [&page] {
        page.NAPLNDATALISTWIEW(QVariant(), QStringLiteral("StartWindow"));
        // repaint paints synchronously, so the grid's first paint falls inside the measured time.
        page.repaint();
    };
    const double pageFill = timed(fill, 7);
    // The number of rows the page's own fill loaded. This is reported next to the raw timing.
    const std::size_t conceptRows = aBudgetRows().size();
    ListConditionArgs ordered;
    // The ordered condition makes the raw query read the page's rows in the page's order.
    ordered.order = true;
    const QString conceptSql = kLines.arg(QStringLiteral("ROZP3R"), rendered(page.NAPLNDATALISTWIEWPODMIENKA(ordered)));
    const double conceptRaw = timed(
        [&] {
            // A new model is built on each run, and it owns the items appended to it.
            QStandardItemModel model(0, 15);
            raw.run(conceptSql, [&model](sqlite3_stmt* st) {
                QList<QStandardItem*> items;
                for (int c = 0; c < 15; ++c)
                    items << new QStandardItem(bench::columnText(st, c));
                model.appendRow(items);
            });
        },
        7);
    std::printf("concept year at the root: %zu rows\n", conceptRows);
    line("page fill with the grid's first paint", pageFill, "raw query into a QStandardItemModel", conceptRaw, 2.0);

    // --- Concept year: a click on a tree node ---------------------------------
    {
        pr::core::STANDARDSHELLWINDOW shell;
        // The factory builds a budget page only for the W_ROZPOCET class name and returns null for
        // any other class.
        auto* start = bench::openStartWindow(shell, [](const QString& pageClass, pr::mainwindow::STARTWINDOW* owner) {
            return pageClass == QLatin1String("W_ROZPOCET") ? static_cast<QWidget*>(new W_ROZPOCET(owner)) : nullptr;
        });
        start->tabControl()->setCurrentWidget(start->page(QStringLiteral("W_ROZPOCET")));
        QApplication::processEvents();
        QList<QTreeWidgetItem*> items;
        // Collects every tree item in iteration order.
        for (QTreeWidgetItemIterator it(start->treeView()); *it; ++it)
            items << *it;
        std::vector<double> clicks;
        // Item 0 is skipped, and every ninth item after it is clicked. With 400 items that means
        // indices 1, 10, …, 397: 45 clicks.
        for (int i = 1; i < items.size(); i += 9) {
            QElapsedTimer t;
            t.start();
            start->treeView()->setCurrentItem(items[i]);
            start->repaint();
            // Each click is timed from the selection change to the end of the synchronous repaint.
            clicks.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("node click to the refilled budget page, %zu nodes: median %.1f ms, worst %.1f ms (goal < 100 ms)\n",
                    clicks.size(), median(clicks), *std::max_element(clicks.begin(), clicks.end()));
        // The global shell pointer is cleared before the shell goes out of scope at the end of
        // this block.
        info.DEF_SHELL = nullptr;
    }

    // --- Regular year: the drawing --------------------------------------------
    settings(year - 1, QStringLiteral("ROZP2004"));
    // Drawing is switched on and the page filled once without timing, before the separate rows are
    // loaded.
    page.checkBox(QStringLiteral("CHKCERPANIE"))->setChecked(true);
    page.NAPLNDATALISTWIEW(QVariant(), QStringLiteral("StartWindow"));
    CodeLists lists;
    lists.reloadClassifications();
    lists.reloadStructure();
    BudgetRows rows;
    // A separate row set with the same ordered condition, so NAPLNCERPANIE is timed on its own,
    // without the page fill.
    loadBudgetRows(rows, QStringLiteral("ROZP2004"), page.NAPLNDATALISTWIEWPODMIENKA(ordered), lists);
    std::printf("regular year at the root: %zu rows\n", rows.size());
    const double drawing = timed([&rows] { NAPLNCERPANIE(rows); }, 7);

    // The cut-off date for December of the regular year, formatted dd/MM/yyyy for the queries'
    // date103 comparisons.
    const QString cutOff = drawingCutOffDate(year - 1, 12).toString(QStringLiteral("dd/MM/yyyy"));
    const double groupedRaw = timed(
        [&] {
            // A negative result prints "-" in the output.
            if (bench::rawGroupedDrawing(raw, rows, year - 1, cutOff) < 0)
                std::printf("-");
        },
        7);
    line("drawing of the list (NAPLNCERPANIE)", drawing, "raw grouped query and hash join", groupedRaw, 1.5);

    const double withDrawing = timed(fill, 5);
    page.checkBox(QStringLiteral("CHKCERPANIE"))->setChecked(false);
    const double withoutDrawing = timed([&page] {
        page.NAPLNDATALISTWIEW();
        page.repaint();
    }, 5);
    // The goal is that the fill with drawing costs no more than the fill without it plus two
    // grouped queries.
    std::printf("root fill with drawing: %.1f ms, fill without drawing + 2x raw grouped query: %.1f ms, ratio %.2f "
                "(goal <= 1.0)\n",
                withDrawing, withoutDrawing + 2 * groupedRaw, withDrawing / (withoutDrawing + 2 * groupedRaw));

    {
        // The drawing as one query per line, for reference: a sample of the
        // lines, the time scaled to all of them.
        QElapsedTimer t;
        t.start();
        double total = 0;
        int sampled = 0;
        int lines = 0;
        for (const BudgetRow& r : rows) {
            // Only item lines that are not organisation lines are counted, and every tenth of them
            // is queried. If 150 sampled lines take 3 ms out of 1500 lines, the estimate is
            // 3×1500/150 = 30 ms. std::max keeps the divisor at least 1 when nothing is sampled.
            if (!r.isItem() || r.isOrganisationLine())
                continue;
            if (++lines % 10 != 0)
                continue;
            ++sampled;
            using pr::text::RIGHTJUSTIFY;
            // A seven-character node code built from the program, subprogram and element at widths
            // 3, 2 and 2.
            const QString code = RIGHTJUSTIFY(r.PROGRAM, 3) + RIGHTJUSTIFY(r.PODPROGRAM, 2) + RIGHTJUSTIFY(r.PRVOK, 2);
            // .arg(year-1) fills %1 first, then the multi-argument arg fills %2 to %8. The line's
            // values are spliced into the SQL text, one statement per line.
            raw.run(QStringLiteral("select sum(sumaro) from trans_ro%1 where date103(DATUMro)<=date103('%2') and "
                                   "STAVro IN ('N','V','U') and EKro='%3' and HSro='%4' and FKro='%5' and ZDROJro='%6'"
                                   " and ANAro='%7' and PROGro='%8' and len(FKUro)=0")
                        .arg(year - 1)
                        .arg(cutOff, r.EK, r.HS, r.FK, r.ZDROJ, r.ANALYTIKA, code),
                    [&total](sqlite3_stmt* st) { total += sqlite3_column_double(st, 0); });
        }
        std::printf("drawing as one query per line (reference, %d of %d lines timed): %.1f ms\n", sampled, lines,
                    t.nsecsElapsed() / 1e6 * lines / std::max(sampled, 1));
    }

    // --- Regular year: the summary with drawing -------------------------------
    page.checkBox(QStringLiteral("CHKCERPANIE"))->setChecked(true);
    // Drawing and summary are both on, so NAPLNDATALISTWIEWSUMAR includes the drawing.
    page.checkBox(QStringLiteral("CHKSUMAR"))->setChecked(true);
    const double summary = timed([&page] {
        page.NAPLNDATALISTWIEWSUMAR();
        page.repaint();
    }, 5);
    // The summary's raw queries use the unordered condition, since they group and do not need the
    // list order.
    const QString condition = rendered(page.NAPLNDATALISTWIEWPODMIENKA());
    const double summaryRaw = timed(
        [&] {
            // The sums are accumulated only so each query's rows are actually read.
            double total = 0;
            const auto add = [&total](sqlite3_stmt* st) { total += sqlite3_column_double(st, 0); };
            raw.run(QStringLiteral("select sum(ru),kodeu from ROZP2004 where kodeu in (select kod from pr_program) and %1"
                                   " group by kodeu order by kodeu")
                        .arg(condition),
                    add);
            raw.run(QStringLiteral("select sum(ru),kodeu from ROZP2004 where %1 group by kodeu").arg(condition), add);
            raw.run(QStringLiteral("select sum(SUMAro),PROGro from trans_ro%1 where date103(DATUMro)<=date103('%2') and "
                                   "STAVro in ('N','V','U') and len(FKUro)=0 and substring(EKro,1,1) between '6' and '9'"
                                   " group by PROGro")
                        .arg(year - 1)
                        .arg(cutOff),
                    add);
            raw.run(QStringLiteral("select sum(cerp_rs),kodeu from ROZP2004 where len(org)>0 and date103(dat_ucin)<="
                                   "date103('%1') and %2 group by kodeu")
                        .arg(cutOff, condition),
                    add);
        },
        5);
    line("summary with drawing", summary, "its raw queries", summaryRaw, 2.0);
    page.checkBox(QStringLiteral("CHKSUMAR"))->setChecked(false);

    // --- Hidden versions: 20,000 lines of three versions each -----------------
    const int versionsYear = year + 5;
    // Each concept-year row is copied three times, dated 01/01, 15/03 and 20/06 of versionsYear
    // through a cross join with a three-row union. 20,000 lines therefore give 60,000 rows, all
    // with ROK set to versionsYear and AKT 'A'.
    conn->execute(QStringLiteral("insert into ROZP2004 (UCET,OD,SK,TR,PT,POL,HS,POPIS,CERP_RS,RU,RS,ROK,DRUH,KODEU,"
                                 "ZDROJ,UZIV,DAT_UCIN,ORG,AKT,ROZBOR) select UCET,OD,SK,TR,PT,POL,HS,POPIS,CERP_RS,RU,RS,"
                                 "?,DRUH,KODEU,ZDROJ,UZIV,v.d,ORG,'A','' from ROZP3R, (select '01/01/%1' as d union"
                                 " all select '15/03/%1' union all select '20/06/%1') v where ROZP3R.rok=?")
                      .arg(versionsYear),
                  {QString::number(versionsYear), QString::number(year)});
    conn->commit();
    settings(versionsYear, QStringLiteral("ROZP2004"));
    // A budget date of 30 April falls after the first two version dates and before the third.
    info.DEF_DATUM_ROZPOCTU = QDate(versionsYear, 4, 30);
    ListConditionArgs asOf;
    asOf.keepHidden = true;
    const pr::core::SqlCondition versions = page.NAPLNDATALISTWIEWPODMIENKA(asOf);
    const double rebuild = timed(
        [&versions] {
            // The hidden versions are reset before every rebuild, so each run starts from nothing.
            resetHiddenVersions();
            NAPLNDOUBLEDAT_UCIN(versions, QStringLiteral("ROZP2004"));
        },
        5);
    std::printf("hidden-versions rebuild over 20,000 lines of 3 versions: %.1f ms (goal < 1000 ms)\n", rebuild);
    // The global user is reset before conn is destroyed at the end of main, so the global does not
    // keep pointing at a closed connection.
    info = pr::core::UserInfo{};
    return 0;
}
