// The budget record dialog and the limits on the large demo town (20,000
// budget lines a year in three years, about 400 nodes), each against the
// same work done by hand on sqlite3:
//  - opening the record dialog on a line in three-year mode (the line, its
//    first-year amount and its copies in the two later years): < 50 ms;
//  - a three-year Change: <= 2x one transaction doing, per year, one
//    duplicate count, one program sum and one update;
//  - a bulk change of 5,000 lines with its checks: <= 2x the raw UPDATE of
//    the same rows that also sets TRIED and DRUH;
//  - the limit roll-up of the largest program: <= 2x its grouped sums and
//    updates in one transaction;
//  - the limits window of the root: < 50 ms.

#include "benchsupport.h"
#include "budget/data/codelists.h"
#include "budgetrecord/bulkchange.h"
#include "budgetrecord/c_pr_limit.h"
#include "budgetrecord/lineloader.h"
#include "budgetrecord/recordowner.h"
#include "budgetrecord/recordsave.h"
#include "budgetrecord/w_limit.h"
#include "budgetrecord/w_zaznam.h"
#include "core/config/userinfo.h"
#include "core/startup/settings.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlitefunctions.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace pr::budgetrecord;
using pr::core::aUserInfo;

namespace {

constexpr int kYear = 2024;
// The number of runs each medianOf call makes.
constexpr int kRuns = 31;

// Answers the owner's queries with fixed values: operation ZMENA, three-year mode on, search
// present, and the list condition the bench sets.
class BenchOwner : public CodeListsOwner {
public:
    explicit BenchOwner(const pr::budget::CodeLists& lists) : CodeListsOwner(lists) {}
    QString E_DRUHOPERACIE() const override { return operation; }
    bool CHKTRIROKY() const override { return true; }
    bool hasSearch() const override { return true; }
    pr::core::SqlCondition listCondition() const override { return condition; }

    QString operation = QStringLiteral("ZMENA");
    // Empty unless a bench sets it. bulkChange puts the year and the ID range here.
    pr::core::SqlCondition condition;
};

struct Town {
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<pr::sql::Connection> conn;
    pr::budget::CodeLists lists;
    sqlite3* raw = nullptr;
    qint64 line = 0;
    // copies[0] is the line's copy in kYear+1 and copies[1] its copy in kYear+2.
    LineCopy copies[2];
    // The first and last ID of the year's first 5000 rows in ID order. Rows of other years can
    // fall inside this range, so both the bulk change's condition and its raw update also filter
    // on rok.
    qint64 firstOfBulk = 0;
    qint64 lastOfBulk = 0;
    // The KOD1 with the most PR_LIMIT rows in kYear. It is used for the roll-up.
    int largestProgram = 0;

    Town()
    {
        // The file path is taken from the same folder the demo is built in.
        file = pr::demo::demoDatabaseFile(dir.path());
        if (!bench::buildLargeDemo(dir.path(), kYear))
            std::exit(1);
        conn = pr::sql::Connection::openEmbedded(file, pr::sql::Connection::OpenMode::MustExist);
        // The user, its year, its table and three-year mode are set before the code lists load and
        // before lines are read.
        auto& u = aUserInfo();
        u = pr::core::UserInfo{};
        u.SPOJENIE = conn.get();
        u.DEF_AKT_ROK = kYear;
        u.DEF_PRIVILEG = true;
        u.DEF_ROZP2004 = QStringLiteral("ROZP3R");
        u.DEF_TRI_ROKY = true;
        // The working years are kYear, kYear+1 and kYear+2, each with its text.
        auto& w = pr::core::workingYears();
        for (int i = 0; i < 3; ++i) {
            w.years[i] = kYear + i;
            w.texts[i] = QString::number(kYear + i);
        }
        lists.reloadClassifications();
        lists.reloadStructure();
        findLineWithCopies();
        pr::sql::SqlSelect ids(conn.get(), QStringLiteral("select ID from ROZP3R where ROK=? order by ID limit 5000"),
                               {QString::number(kYear)});
        ids.execute();
        // With "order by ID limit 5000", the first row is the lowest ID and the last row is the
        // 5000th.
        ids.goTop();
        firstOfBulk = ids.integer(u"ID");
        ids.goBottom();
        lastOfBulk = ids.integer(u"ID");
        pr::sql::SqlSelect biggest(conn.get(),
                                   QStringLiteral("select KOD1, count(*) as n from PR_LIMIT where ROK=? "
                                                  "group by KOD1 order by n desc limit 1"),
                                   {kYear});
        biggest.execute();
        largestProgram = int(biggest.integer(u"KOD1"));
        sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        // Both handles write the same file. The 10-second busy timeout makes the raw handle retry,
        // instead of failing at once, while the other holds a lock.
        sqlite3_busy_timeout(raw, 10000);
        pr::sql::registerSqliteFunctions(raw); // the same comparison rules on both sides
    }

    // Walks the year's lines in ID order and keeps the first one with a copy in both later years.
    // The third year is only looked up once the second is found. If no line qualifies, the process
    // exits with status 1.
    void findLineWithCopies()
    {
        LineLoader loader(QStringLiteral("ROZP3R"));
        pr::sql::SqlSelect ids(conn.get(), QStringLiteral("select ID from ROZP3R where ROK=? order by ID"),
                               {QString::number(kYear)});
        ids.execute();
        for (ids.goTop(); !ids.eof(); ids.skip()) {
            const LoadedLine l = loader.read(ids.integer(u"ID"));
            const auto second = loader.copyIn(l.line, kYear + 1);
            const auto third = second ? loader.copyIn(l.line, kYear + 2) : std::nullopt;
            if (second && third) {
                line = ids.integer(u"ID");
                copies[0] = *second;
                copies[1] = *third;
                return;
            }
        }
        std::fprintf(stderr, "no line with copies in three years\n");
        std::exit(1);
    }
};

Town& town()
{
    static Town t;
    return t;
}

// Runs the work kRuns times and returns the median in milliseconds.
double medianOf(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return bench::median(times);
}

// One statement on the raw handle, its rows stepped through.
void rawRun(const char* sql, const std::vector<QVariant>& params)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(town().raw, sql, -1, &st, nullptr);
    int p = 1;
    for (const QVariant& v : params) {
        // QString values are bound as text and every other value as a 64-bit integer, so the same
        // list can mix text years and numeric IDs.
        if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, p++, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(st, p++, v.toLongLong());
        }
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
}

const char* const kIdentity =
    " rok=? and HS=? and UCET=? and POPIS=? and OD=? and SK=? and TR=? and PT=? and POL=? and ZDROJ=? and uziv=''"
    " and ORG=? and KODEU=?";

// The year as text comes first, then the line's stored fields and the three node keys.
std::vector<QVariant> identityParams(const BudgetLine& l, int year)
{
    const auto n = l.node();
    return {QString::number(year), l.hs,          l.ana,           l.popis, l.storedOd(), l.storedSk(), l.storedTr(),
            l.storedPt(),          l.storedPol(), l.storedZdroj(), l.org,   n.kod1,       n.kod2,       n.kod3};
}

void printLine(const char* what, double ours, const char* floor, double theirs, const char* goal)
{
    std::printf("%s: %.2f ms, %s: %.2f ms, ratio %.2f (goal %s)\n", what, ours, floor, theirs, ours / theirs, goal);
}

void openingTheDialog()
{
    Town& t = town();
    BenchOwner owner(t.lists);
    pr::ui::ScriptedPromptService prompts;
    // The dialog is constructed and destroyed within each run, so both opening and closing are
    // timed.
    const double ours = medianOf([&] { W_ZAZNAM dialog(nullptr, owner, t.line); });
    const LoadedLine l = LineLoader(QStringLiteral("ROZP3R")).read(t.line);
    const double raw = medianOf([&] {
        // The floor reads the line with its program code, then its first-year amount, then looks
        // up its copies in both later years by the full set of identity fields.
        rawRun("select CAST(substring(kodeu,1,3) AS INTEGER),*,1 from ROZP3R where ID=?", {t.line});
        rawRun("select RU from ROZP3R where ID=? and rok=?", {t.line, QString::number(kYear)});
        for (int year : {kYear + 1, kYear + 2})
            rawRun("select ID,RU from ROZP3R where kodeu=? and hs=? and pol=? and ucet=? and druh=? and od=? and sk=? "
                   "and tr=? and pt=? and zdroj=? and popis=? and org=? and rok=? and uziv='' order by ID",
                   {l.line.KODEU(), l.line.hs, l.line.storedPol(), l.line.ana, l.line.druh.left(1), l.line.storedOd(),
                    l.line.storedSk(), l.line.storedTr(), l.line.storedPt(), l.line.storedZdroj(), l.line.popis,
                    l.line.org, QString::number(year)});
    });
    printLine("record dialog opened on a line in three-year mode", ours, "raw reads of the line and its copies", raw,
              "< 50 ms");
}

void threeYearChange()
{
    Town& t = town();
    BenchOwner owner(t.lists);
    pr::ui::ScriptedPromptService prompts;
    LoadedLine loaded = LineLoader(QStringLiteral("ROZP3R")).read(t.line);
    SaveRequest r;
    r.operation = QStringLiteral("ZMENA");
    r.line = loaded.line;
    r.line.ru2 = t.copies[0].ru;
    r.line.ru3 = t.copies[1].ru;
    r.threeYears = true;
    r.id = t.line;
    r.id2 = t.copies[0].id;
    r.id3 = t.copies[1].id;
    r.loadedNode = loaded.line.node();
    int turn = 0;
    const double ours = medianOf([&] {
        // ana alternates between "22" (even turn) and "11" (odd turn), so each save really changes
        // the line.
        r.line.ana = turn++ % 2 ? QStringLiteral("11") : QStringLiteral("22");
        // A fresh RecordSave per run. If it refuses, the prompt texts that explain the refusal are
        // printed.
        RecordSave save(nullptr, owner);
        if (!save.run(r).close)
            std::fprintf(stderr, "three-year change refused: %s\n", qPrintable(prompts.texts().join(u'|')));
    });
    const QByteArray count = QByteArray("select count(*) from ROZP3R where") + kIdentity + " and ID<>?";
    const double raw = medianOf([&] {
        rawRun("BEGIN", {});
        const qint64 rows[3] = {t.line, t.copies[0].id, t.copies[1].id};
        // turn carries on from our runs, so the raw side also alternates its value.
        const QString ana = turn++ % 2 ? QStringLiteral("11") : QStringLiteral("22");
        for (int i = 0; i < 3; ++i) {
            auto params = identityParams(loaded.line, kYear + i);
            params.push_back(rows[i]);
            rawRun(count.constData(), params);
            // The program sum for each year, over lines with an empty uziv.
            rawRun("select sum(ru) from ROZP3R where rok=? and len(uziv)=0 and CAST(substring(kodeu,1,3) AS INTEGER)=?",
                   {QString::number(kYear + i), loaded.line.node().kod1});
            // The value goes to UCET, the column that identityParams fills from ana.
            rawRun("update ROZP3R set UCET=? where ID=?", {ana, rows[i]});
        }
        rawRun("COMMIT", {});
    });
    printLine("three-year change of a line", ours, "one hand-written transaction of the same work", raw, "<= 2.0");
}

void bulkChange()
{
    Town& t = town();
    BenchOwner owner(t.lists);
    // The bulk acts on the year's rows within the ID range of the first 5000 lines. DEF_KOD1 is
    // set to 0 as well.
    owner.condition = {QStringLiteral(" rok=? and ID between ? and ?"),
                       {QString::number(kYear), t.firstOfBulk, t.lastOfBulk}};
    aUserInfo().DEF_KOD1 = 0;
    pr::ui::ScriptedPromptService prompts;
    int turn = 0;
    const double ours = medianOf([&] {
        BudgetLine f;
        // Both fields read the same parity before turn advances. Turn 0 gives "717001" and "22",
        // turn 1 gives "633006" and "11".
        f.ek = turn % 2 ? QStringLiteral("633006") : QStringLiteral("717001");
        f.ana = turn++ % 2 ? QStringLiteral("11") : QStringLiteral("22");
        // A yes is queued for the prompt the bulk change may raise, before each run.
        prompts.answer(pr::ui::IDYES);
        BulkChange bulk(nullptr, owner);
        if (!bulk.run(f, false))
            std::fprintf(stderr, "bulk change refused: %s\n", qPrintable(prompts.texts().join(u'|')));
    });
    const double raw = medianOf([&] {
        const bool odd = turn++ % 2;
        const QString pol = odd ? QStringLiteral("633006") : QStringLiteral("717001");
        // UCET is padded to six characters, so TRIED is built from the same padded text as the
        // stored column.
        const QString ucet = odd ? QStringLiteral("11    ") : QStringLiteral("22    ");
        rawRun("BEGIN", {});
        // The nine values fill POL, UCET, DRUH, the two TRIED slots, rok, the two ID bounds and
        // rok again, in that order. DRUH is "B" on odd turns and "K" on even ones.
        rawRun("update ROZP3R set POL=?,UCET=?,DRUH=?,TRIED=OD||SK||TR||PT||?||?||ZDROJ||KODEU||HS||'   '||"
               "coalesce(rtrim(ORG),'') where rok=? and ID between ? and ? and rok=? and len(uziv)=0",
               {pol, ucet, odd ? QStringLiteral("B") : QStringLiteral("K"), pol, ucet, QString::number(kYear),
                t.firstOfBulk, t.lastOfBulk, QString::number(kYear)});
        rawRun("COMMIT", {});
    });
    printLine("bulk change of 5000 lines with its checks", ours, "raw update of the same rows with TRIED and DRUH", raw,
              "<= 2.0");
}

void rollUp()
{
    Town& t = town();
    pr::ui::ScriptedPromptService prompts;
    // A new C_PR_LIMIT is used for each run of the roll-up.
    const double ours = medianOf([&] { C_PR_LIMIT().rollUp(t.largestProgram, kYear); });
    const double raw = medianOf([&] {
        rawRun("BEGIN", {});
        sqlite3_stmt* st = nullptr;
        // Sums the positive type-3 limits of each KOD2 in the program. For KOD2 1 with limits 100
        // and 50 the sum is 150.
        sqlite3_prepare_v2(t.raw,
                           "select kod2,sum([LIMIT]) from pr_limit where rok=? and kod1=? and typ='3' and [LIMIT]>0 "
                           "group by kod1,kod2",
                           -1, &st, nullptr);
        sqlite3_bind_int(st, 1, kYear);
        sqlite3_bind_int(st, 2, t.largestProgram);
        std::vector<std::pair<int, double>> sums;
        while (sqlite3_step(st) == SQLITE_ROW)
            sums.emplace_back(sqlite3_column_int(st, 0), sqlite3_column_double(st, 1));
        sqlite3_finalize(st);
        for (const auto& [kod2, sum] : sums)
            rawRun("update pr_limit set [LIMIT]=? where rok=? and kod1=? and kod2=? and typ='2'",
                   {QString::number(sum, 'f', 2), kYear, t.largestProgram, kod2});
        // Reads the program total of the positive type-2 limits, then sets the type-1 row from the
        // same sum through a subquery.
        rawRun("select sum([LIMIT]) from pr_limit where rok=? and kod1=? and typ='2' and [LIMIT]>0 group by kod1",
               {kYear, t.largestProgram});
        rawRun("update pr_limit set [LIMIT]=(select sum([LIMIT]) from pr_limit where rok=? and kod1=? and typ='2' and "
               "[LIMIT]>0) where rok=? and kod1=? and typ='1'",
               {kYear, t.largestProgram, kYear, t.largestProgram});
        rawRun("COMMIT", {});
    });
    printLine("limit roll-up of the largest program", ours, "its grouped sums and updates in one transaction", raw,
              "<= 2.0");
}

void limitsWindowOfTheRoot()
{
    // Codes 0/0/0 select the root for the limits window.
    aUserInfo().DEF_KOD1 = 0;
    aUserInfo().DEF_KOD2 = 0;
    aUserInfo().DEF_KOD3 = 0;
    pr::ui::ScriptedPromptService prompts;
    // The window is built and destroyed within each run.
    const double ours = medianOf([] { W_LIMIT window(nullptr); });
    const double raw = medianOf([&] {
        // The floor reads the rows with any nonzero code, then the year total row whose codes are
        // all zero.
        rawRun("select KOD1,KOD2,KOD3,POPIS,TYP,ROK,[LIMIT] from pr_limit where rok=? and (kod1+kod2+kod3)>0 "
               "order by kod1,kod2,kod3",
               {kYear});
        rawRun("select [LIMIT] from pr_limit where rok=? and kod1=0 and kod2=0 and kod3=0", {kYear});
    });
    printLine("limits window of the root", ours, "raw reads of its rows and the year total", raw, "< 50 ms");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The town is built before any timing.
    town();
    openingTheDialog();
    threeYearChange();
    bulkChange();
    rollUp();
    limitsWindowOfTheRoot();
    // Only the raw handle is closed here. The town's connection is closed when the static is
    // destroyed after main.
    sqlite3_close(town().raw);
    return 0;
}
