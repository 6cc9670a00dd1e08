// The budget document on the large demo town.
// 1. The engine filling the element template with content read beforehand,
//    against the floor of opening, parsing, serialising and zipping the same
//    template unchanged. Goal: ratio <= 3.
// 2. One node end to end (template, questions, reads, fill, write) against
//    its reads plus that fill and write. Goal: ratio <= 1.5.
// 3. Branch runs of a program of n and of about 2n nodes. Goal:
//    time(2n) / time(n) <= 2.2.

#include "benchsupport.h"
#include "demodata/demosession.h"
#include "core/config/userinfo.h"
#include "core/db/connectionfactory.h"
#include "core/db/dbfunctions.h"
#include "core/startup/settings.h"
#include "platform/office/docxdocument.h"
#include "platform/office/docxpackage.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/scriptedpromptservice.h"
#include "resources/doctemplates.h"
#include "structure/c_pr_program.h"
#include "combined/budgetsums.h"
#include "combined/nodedescriptions.h"
#include "combined/nodedrawing.h"
#include "word/budgetdocument.h"
#include "word/documentcommand.h"
#include "word/documentframe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using bench::median;
using namespace pr::word;

namespace {

// The year the demo is built for. It is also part of every output path.
constexpr int kYear = 2026;

// One run only. The callers take medians themselves.
double timeMs(const std::function<void()>& f)
{
    return bench::timed(f, 1);
}

struct Town {
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<pr::sql::Connection> conn;
    pr::ui::ScriptedPromptService prompts;

    // Either uses the demo named by PR_BENCH_DEMO or builds one into `dir`. It returns false if
    // that fails or the session does not open.
    bool open()
    {
        // A large demo built before (pr_demodata --large) saves building one.
        folder = bench::largeDemoFolder("PR_BENCH_DEMO", dir, kYear);
        if (folder.isEmpty())
            return false;
        conn = pr::demo::openDemoSession(folder, kYear);
        return conn != nullptr;
    }
    // For example, output(3) gives "<folder>/belvan/PR/DOC/3/2026/".
    QString output(int kod1) const
    {
        return folder + QStringLiteral("/belvan/PR/DOC/%1/%2/").arg(kod1).arg(kYear);
    }
    // Changes only the selected node in the global user info. Document code reads it from there.
    void select(const NodeCodes& node)
    {
        auto& info = pr::core::aUserInfo();
        info.DEF_KOD1 = node.kod1;
        info.DEF_KOD2 = node.kod2;
        info.DEF_KOD3 = node.kod3;
    }
    // The number of PR_PROGRAM rows of the year under `kod1`, or 0 if the query fails.
    int branchSize(int kod1)
    {
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("SELECT count(*) FROM PR_PROGRAM WHERE ROK = ? AND KOD1 = ?"),
                             {kYear, kod1});
        return s.execute() ? int(s.value(0).toLongLong()) : 0;
    }
};

// The content is read once, outside the timer, so only the fill counts. The floor loads the same
// template bytes, parses every .xml and .rels part, and zips the package unchanged. Both are
// medians of 201 runs, at index 100.
void engineAgainstFloor(Town& town)
{
    const QByteArray templ = pr::resources::documentTemplate(QStringLiteral("PRVOK1.docx"));
    const NodeCodes node{3, 1, 1};
    town.select(node);
    pr::structure::C_PR_PROGRAM model;
    const BudgetDocument content = readBudgetDocument(model, node, kYear, true, false);
    const double fill = bench::timed([&] {
        pr::office::DocxDocument doc;
        doc.openBytes(templ, QStringLiteral("PRVOK1.docx"));
        doc.runMacro(QStringLiteral("SkocHlavicka"));
        doc.typeText(QStringLiteral("Mesto"));
        doc.runMacro(QStringLiteral("SkocDokument"));
        fillBudgetDocument(doc, content);
        // The volatile read of the zip size keeps the zip step from being optimised away.
        volatile auto kept = doc.package().toZip(nullptr).size(); (void)kept;
    }, 201);
    const double floor = bench::timed([&] {
        pr::office::DocxPackage package;
        package.loadBytes(templ, QStringLiteral("PRVOK1.docx"), nullptr);
        for (const QString& part : package.partNames())
            if (part.endsWith(QLatin1String(".xml")) || part.endsWith(QLatin1String(".rels")))
                package.xml(part, nullptr);
        volatile auto kept = package.toZip(nullptr).size(); (void)kept;
    }, 201);
    bench::line("engine fill of PRVOK1 with read content", fill, "open+parse+serialise+zip floor", floor, 3);
}

void nodeEndToEnd(Town& town)
{
    const NodeCodes node{3, 1, 1};
    town.select(node);
    pr::structure::C_PR_PROGRAM model;
    const QString path = town.output(3) + outputFileName(DocumentKind::Budget, node);
    // The file is removed first so every one of the 21 runs writes it anew.
    const double whole = bench::timed([&] {
        QFile::remove(path);
        makeDocument({DocumentKind::Budget, QStringLiteral("1"), node, kYear}, model);
    }, 21);
    const QString templ = town.folder + QStringLiteral("/belvan/PR/DOC/PRVOK1.docx");
    // The same steps done by hand, with the template opened from the demo folder on disk. It
    // writes to the same path as the whole run above.
    const double parts = bench::timed([&] {
        const BudgetDocument content = readBudgetDocument(model, node, kYear, true, false);
        pr::office::DocxDocument doc;
        doc.open(templ);
        doc.runMacro(QStringLiteral("SkocHlavicka"));
        doc.typeText(QStringLiteral("Mesto"));
        doc.runMacro(QStringLiteral("SkocDokument"));
        fillBudgetDocument(doc, content);
        doc.saveAs(path);
    }, 21);
    bench::line("one node end to end (3.1.1)", whole, "its reads plus fill and write", parts, 1.5);
}

void branchLinear(Town& town)
{
    // Removes the branch's output folder first, so each run writes all its documents again.
    const auto run = [&](int kod1) {
        town.select({kod1, 0, 0});
        return timeMs([&] {
            QDir(town.output(kod1)).removeRecursively();
            runBranch(DocumentKind::Budget, QStringLiteral("2"));
        });
    };
    const int small = 6;   // 28 nodes
    const int large = 3;   // 55 nodes
    // Node counts from the database. These, not the figures in the comments above, drive the
    // per-node times and the scaling below.
    const int n = town.branchSize(small);
    const int n2 = town.branchSize(large);
    // The two branches in turn, so that a change in the machine's load
    // falls on both.
    std::vector<double> smallRuns;
    std::vector<double> largeRuns;
    for (int i = 0; i < 9; ++i) {
        smallRuns.push_back(run(small));
        largeRuns.push_back(run(large));
    }
    const double t = median(smallRuns);
    const double t2 = median(largeRuns);
    std::printf("branch run of %d nodes: %.1f ms (%.2f ms a node), of %d nodes: %.1f ms (%.2f ms a node)\n", n, t,
                t / n, n2, t2, t2 / n2);
    // Where the time goes: one pass over each branch, node by node, by level,
    // with the budget figures batched as in a branch run.
    for (int kod1 : {small, large}) {
        town.select({kod1, 0, 0});
        QDir(town.output(kod1)).removeRecursively();
        const auto nodes = pr::combined::branchNodes();
        pr::combined::BudgetBatch budget;
        pr::combined::DrawingBatch drawing;
        double byLevel[3] = {0, 0, 0};
        int count[3] = {0, 0, 0};
        pr::structure::C_PR_PROGRAM model;
        for (const auto& key : *nodes) {
            const NodeCodes node{key.kod1, key.kod2, key.kod3};
            town.select(node);
            byLevel[int(node.level())] += timeMs([&] {
                makeDocument({DocumentKind::Budget, QStringLiteral("2"), node, kYear}, model);
            });
            ++count[int(node.level())];
        }
        std::printf("program %d: %d programs %.1f ms, %d subprograms %.1f ms, %d elements %.1f ms a node\n", kod1,
                    count[0], byLevel[0] / std::max(count[0], 1), count[1], byLevel[1] / std::max(count[1], 1),
                    count[2], byLevel[2] / std::max(count[2], 1));
    }
    // Scaled to exactly twice the nodes.
    bench::line("branch run of 2n nodes", t2 * (2.0 * n / n2), "of n nodes", t, 2.2);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Town town;
    // Exits with 1 if no demo could be found, built or opened.
    if (!town.open())
        return 1;
    engineAgainstFloor(town);
    nodeEndToEnd(town);
    branchLinear(town);
    return 0;
}
