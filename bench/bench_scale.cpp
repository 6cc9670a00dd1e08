// A city ten times the large demo town against the large town itself:
// 1. the combined text of the largest program's branch, time at 10x against
//    time at 1x: goal <= 12 (the branch's data is ten times larger);
// 2. one element's budget document end to end, and its drawing document,
//    time at 10x against time at 1x: goal <= 2 (the element's own data does
//    not grow);
// 3. the regular year's root page with drawing at 10x, its drawing and the
//    whole fill, against its raw grouped query with a hash join at 10x:
//    goal <= 1.5, as at 1x.
//
// The towns are built first (the 10x one takes minutes and 2 GB) unless
// PR_BENCH_DEMO names a folder with a large town (pr_demodata --large) and
// PR_BENCH_DEMO10 one with a town ten times larger (pr_demodata --scale 10),
// both built for the current year. Every time is the median of the runs of
// three rounds, each round visiting both towns, so that a change in the
// machine's load falls on both; the machine's load is printed at the start
// and the end.

#include "benchsupport.h"
#include "rawdrawing.h"

#include "budget/data/budgetlistcondition.h"
#include "budget/data/budgetload.h"
#include "budget/data/codelists.h"
#include "budget/data/cutoffdate.h"
#include "budget/data/drawing.h"
#include "budget/page/w_rozpocet.h"
#include "combined/combinedtext.h"
#include "core/config/userinfo.h"
#include "demodata/demosession.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/scriptedpromptservice.h"
#include "structure/c_pr_program.h"
#include "word/documentframe.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>
#include <functional>
#include <vector>

using pr::core::aUserInfo;

namespace {

const int kYear = QDate::currentDate().year();

struct Town {
    int scale;
    QString folder;
    QTemporaryDir built;

    QString file() const { return pr::demo::demoDatabaseFile(folder); }

    bool prepare(const char* variable)
    {
        folder = bench::largeDemoFolder(variable, built, kYear, scale);
        return !folder.isEmpty();
    }
};

void select(int kod1, int kod2, int kod3)
{
    auto& info = aUserInfo();
    info.DEF_KOD1 = kod1;
    info.DEF_KOD2 = kod2;
    info.DEF_KOD3 = kod3;
}

// The program of most nodes in the working year and its number of nodes.
std::pair<int, int> largestProgram()
{
    pr::sql::SqlSelect s(aUserInfo().SPOJENIE,
                         QStringLiteral("select KOD1, count(*) as N from pr_program where ROK = ? group by KOD1 "
                                        "order by count(*) desc, KOD1"),
                         {kYear});
    if (!s.execute() || s.eof())
        return {0, 0};
    return {int(s.integer(u"KOD1")), int(s.integer(u"N"))};
}

// One untimed run to warm the connection's cache, then `runs` timed ones.
void measure(std::vector<double>& into, const std::function<void()>& work, int runs)
{
    work();
    for (int i = 0; i < runs; ++i)
        into.push_back(bench::timed(work, 1));
}

struct Timings {
    std::vector<double> branch, budgetDocument, drawingDocument, drawing, rawDrawing, pageFill;
    int program = 0;
    int nodes = 0;
    std::size_t rows = 0;
};

// One round on a town: its session opened anew, every path measured.
bool round(const Town& town, Timings& t)
{
    const auto conn = pr::demo::openDemoSession(town.folder, kYear);
    if (!conn)
        return false;
    pr::ui::ScriptedPromptService prompts;
    pr::structure::C_PR_PROGRAM model;

    std::tie(t.program, t.nodes) = largestProgram();
    select(t.program, 0, 0);
    pr::combined::CombinedTextComposer composer(model);
    measure(t.branch, [&] {
        QTextDocument document;
        pr::combined::renderInto(composer.branch().value_or(pr::combined::ComposedText{}), &document);
    }, 3);

    // The element as the Komplet page's document buttons make it.
    const pr::word::NodeCodes element{3, 1, 1};
    select(element.kod1, element.kod2, element.kod3);
    const QString output = pr::word::outputFolder(aUserInfo().DEF_START_ADRESAR, element.kod1, kYear);
    for (const auto& [kind, times] : {std::pair{pr::word::DocumentKind::Budget, &t.budgetDocument},
                                      std::pair{pr::word::DocumentKind::Drawing, &t.drawingDocument}}) {
        const QString path = output + pr::word::outputFileName(kind, element);
        bool made = true;
        measure(*times, [&, kind = kind] {
            QFile::remove(path);
            made = made
                && pr::word::makeDocument({kind, QStringLiteral("1"), element, kYear}, model).state
                       == pr::word::DocumentOutcome::State::Made;
        }, 5);
        if (!made) {
            std::fprintf(stderr, "the document %s was not made: %s\n", qPrintable(path),
                         qPrintable(prompts.texts().join(u'\n')));
            return false;
        }
    }

    // The regular year at the root, drawn to December, as the budget page shows it.
    bench::settings(kYear - 1, QStringLiteral("ROZP2004"));
    pr::budget::W_ROZPOCET page;
    page.resize(1400, 900);
    page.show();
    page.checkBox(QStringLiteral("CHKCERPANIE"))->setChecked(true);
    measure(t.pageFill, [&] {
        page.NAPLNDATALISTWIEW(QVariant(), QStringLiteral("StartWindow"));
        page.repaint();
    }, 1);
    pr::budget::CodeLists lists;
    lists.reloadClassifications();
    lists.reloadStructure();
    pr::budget::ListConditionArgs ordered;
    ordered.order = true;
    pr::budget::BudgetRows rows;
    pr::budget::loadBudgetRows(rows, QStringLiteral("ROZP2004"), page.NAPLNDATALISTWIEWPODMIENKA(ordered), lists);
    t.rows = rows.size();
    measure(t.drawing, [&] { pr::budget::NAPLNCERPANIE(rows); }, 3);
    bench::RawDb raw(town.file());
    const QString cutOff = pr::budget::drawingCutOffDate(kYear - 1, 12).toString(QStringLiteral("dd/MM/yyyy"));
    measure(t.rawDrawing, [&] {
        if (bench::rawGroupedDrawing(raw, rows, kYear - 1, cutOff) < 0)
            std::printf("-");
    }, 3);
    aUserInfo() = pr::core::UserInfo{};
    return true;
}

void printLoad(const char* when)
{
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("load average %s: %s", when, load.readLine().constData());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    Town one{1, {}, {}};
    Town ten{10, {}, {}};
    if (!one.prepare("PR_BENCH_DEMO") || !ten.prepare("PR_BENCH_DEMO10"))
        return 1;

    printLoad("at the start");
    Timings t1, t10;
    for (int r = 0; r < 3; ++r)
        if (!round(one, t1) || !round(ten, t10))
            return 1;
    printLoad("at the end");

    using bench::median;
    std::printf("largest program %d: %d nodes at 1x, %d at 10x; regular year at the root: %zu rows at 1x, %zu at 10x\n",
                t1.program, t1.nodes, t10.nodes, t1.rows, t10.rows);
    bench::line("combined text of the largest program's branch at 10x", median(t10.branch), "at 1x", median(t1.branch),
                12);
    bench::line("budget document of element 3.1.1 end to end at 10x", median(t10.budgetDocument), "at 1x",
                median(t1.budgetDocument), 2);
    bench::line("drawing document of element 3.1.1 end to end at 10x", median(t10.drawingDocument), "at 1x",
                median(t1.drawingDocument), 2);
    bench::line("root page drawing of the regular year at 10x (NAPLNCERPANIE)", median(t10.drawing),
                "raw grouped query and hash join at 10x", median(t10.rawDrawing), 1.5);
    bench::line("root page of the regular year filled with drawing at 10x", median(t10.pageFill),
                "raw grouped query and hash join at 10x", median(t10.rawDrawing), 1.5);
    std::printf("at 1x: root page drawing %.1f ms, the page filled with drawing %.1f ms, raw grouped query and hash "
                "join %.1f ms\n",
                median(t1.drawing), median(t1.pageFill), median(t1.rawDrawing));
    return 0;
}
