// The text kinds:
//  - the refill of the eight text pages for a node with 200 texts of each
//    kind, against the pages' queries stepped through sqlite3 directly and
//    their rows put into a QStandardItemModel (goal <= 2x);
//  - the same for a page of 200 texts of 5,000 characters each (goal <= 2x);
//  - a 1 MB RTF of Slovak text (\'xx escapes, 5,000 paragraphs) into the
//    editor, and out of it again as RTF with its plain copy (each < 100 ms);
//  - what New of a monthly comment reads (the month check and the latest
//    month's text) when the year holds 12 comments of 1 MB each, against
//    reading one such comment (goal <= 1.5x).

#include "benchsupport.h"
#include "core/config/userinfo.h"
#include "core/schema/baseschema.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlitefunctions.h"
#include "platform/ui/richeditor.h"
#include "platform/ui/scriptedpromptservice.h"
#include "texts/c_pr_text.h"
#include "texts/w_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using pr::core::aUserInfo;
using pr::texts::TextKind;
namespace kinds = pr::texts::kinds;

namespace {

// Every schema year and stored text uses this year. id() writes 2024 literally, so the two must
// change together.
constexpr int kYear = 2024;
constexpr int kTexts = 200;
constexpr int kManyKindsNode = 5;   // 200 short texts of every kind
constexpr int kLongTextsNode = 6;   // 200 budget comments of 5,000 characters
constexpr int kLargeMonthsNode = 7; // 12 monitoring comments of 1 MB

// One sentence with Slovak diacritics. It is repeated to build the plain text of the long comments
// and of the short texts.
const QString kSentence = QStringLiteral("Zvýšiť bezpečnosť chodcov na priechodoch v celom meste, najmä pri školách. ");

// Text IDs in the stored form: the node zero-padded to two digits, a kind digit, then `n`
// zero-padded to eleven digits. For example, id(5, 1, 37) gives "05 1 2024 08:00:00000000037". `n`
// grows across all inserts, so IDs never collide.
QString id(int node, int kind, int n)
{
    return QStringLiteral("%1 %2 2024 08:00:%3").arg(node, 2, 10, QLatin1Char('0')).arg(kind).arg(n, 11, 10,
                                                                                                  QLatin1Char('0'));
}

// Slovak paragraphs as the editors write them: code page 1250 escapes.
QByteArray slovakRtf(int paragraphs)
{
    // Each paragraph holds a bold "Odsek n: " label followed by a plain Slovak sentence in 10 pt
    // Tahoma. writeRtf turns the document into RTF, where the accented letters become escapes.
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Tahoma")});
    plain.setFontPointSize(10);
    QTextCharFormat strong = plain;
    strong.setFontWeight(QFont::Bold);
    for (int n = 0; n < paragraphs; ++n) {
        if (n > 0)
            c.insertBlock();
        c.insertText(QStringLiteral("Odsek %1: ").arg(n), strong);
        c.insertText(QStringLiteral("Údržba miestnych komunikácií a verejnej zelene, ťažké úlohy čakajú ďalej, "
                                    "žiaci škôl a obyvatelia mesta Horná Lúka. Rozpočet sa čerpá rovnomerne."),
                     plain);
    }
    return pr::richtext::writeRtf(doc);
}

// Builds one database file for the whole run with the schema for kYear. Nodes 5, 6 and 7 each get
// the data one measurement needs.
struct Database {
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<pr::sql::Connection> conn;
    QString largeId;

    Database()
    {
        file = dir.filePath(QStringLiteral("texts.sqlite"));
        conn = pr::sql::Connection::openEmbedded(file, pr::sql::Connection::OpenMode::CreateIfMissing);
        QString error;
        // A failure here is only printed. The inserts below still run and will show their own
        // errors.
        if (!pr::core::createBaseSchema(*conn, kYear, {kYear}, &error)
            || !pr::core::createUpgradeTablesDirectly(*conn, &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        const QString shortRtf = QString::fromLatin1(slovakRtf(3)).replace(u'\'', u'"');
        int n = 0;
        // Node 5: 200 texts for every kind. Months cycle through 1 to 12 (i = 13 gives 1 again),
        // and each plain text is cut to 300 characters.
        for (const TextKind* kind : pr::texts::allKinds())
            for (int i = 1; i <= kTexts; ++i)
                insert(*kind, kManyKindsNode, i, (i - 1) % 12 + 1, shortRtf, (kSentence + kSentence).left(300), ++n);
        QString longText;
        while (longText.size() < 5000)
            longText += kSentence;
        const QString longRtf = QString::fromLatin1(slovakRtf(60)).replace(u'\'', u'"');
        // Node 6: 200 budget comments with a long RTF and 5,000 plain characters. The month passed
        // is 0, and insert uses it only for monthly kinds.
        for (int i = 1; i <= kTexts; ++i)
            insert(kinds::KOMENTAR_ROZ(), kLongTextsNode, i, 0, longRtf, longText.left(5000), ++n);
        const QString largeRtf = QString::fromLatin1(slovakRtf(5000)).replace(u'\'', u'"');
        // Node 7: one comment a month, each carrying the 5,000-paragraph RTF.
        for (int month = 1; month <= 12; ++month) {
            insert(kinds::KOMENTAR_MONITOR(), kLargeMonthsNode, month, month, largeRtf, longText.left(5000), ++n);
            // Set again after every insert, so the value ends as the ID of the December comment.
            // It matches the stored ID only because insert also uses kind digit 9 for monthly
            // kinds.
            largeId = id(kLargeMonthsNode, 9, n);
        }
        // One commit after all inserts. The read-only sqlite3 handles from openRaw see the texts
        // only after it.
        conn->commit();
    }

    // Monthly kinds also fill MESIAC and get 9 as the ID's kind digit; all other kinds get 1.
    // PORCIS doubles as the description number.
    void insert(const TextKind& kind, int node, int porcis, int month, const QString& rtf, const QString& plain, int n)
    {
        const QString textId = id(node, kind.isMonthly() ? 9 : 1, n);
        if (kind.isMonthly())
            conn->execute(QStringLiteral("INSERT INTO %1 (KOD1,KOD2,KOD3,ROK,MESIAC,SKR_POPIS,POPIS,POPIS_TXT,ID,"
                                         "PORCIS) VALUES(?,0,0,?,?,?,?,?,?,?)")
                              .arg(kind.tableName()),
                          {node, kYear, month, QStringLiteral("Popis %1").arg(porcis), rtf, plain, textId, porcis});
        else
            conn->execute(QStringLiteral("INSERT INTO %1 (KOD1,KOD2,KOD3,ROK,SKR_POPIS,POPIS,POPIS_TXT,ID,PORCIS) "
                                         "VALUES(?,0,0,?,?,?,?,?,?)")
                              .arg(kind.tableName()),
                          {node, kYear, QStringLiteral("Popis %1").arg(porcis), rtf, plain, textId, porcis});
    }
};

// Built on first call, which makes the slow data generation happen before any timed loop starts.
Database& database()
{
    static Database db;
    return db;
}

// Clears the global user info, then points it at the shared connection, the year and `node`, which
// the pages and records read.
void settings(int node)
{
    aUserInfo() = pr::core::UserInfo{};
    aUserInfo().SPOJENIE = database().conn.get();
    aUserInfo().DEF_AKT_ROK = kYear;
    aUserInfo().DEF_PRIVILEG = true;
    aUserInfo().DEF_KOD1 = node;
}

// The page's query stepped through sqlite3, its rows put into a model the
// way the page shows them.
int rawListing(sqlite3* db, const TextKind& kind, int node)
{
    const QByteArray sql = kind.isMonthly()
        ? QStringLiteral("SELECT ID, SKR_POPIS, POPIS_TXT, PORCIS, MESIAC FROM %1 WHERE ROK = ? AND KOD1 = ? AND KOD2 "
                         "= ? AND KOD3 = ? ORDER BY MESIAC, PORCIS")
              .arg(kind.tableName())
              .toUtf8()
        : QStringLiteral("SELECT ID, SKR_POPIS, POPIS_TXT, PORCIS FROM %1 WHERE ROK = ? AND KOD1 = ? AND KOD2 = ? AND "
                         "KOD3 = ? ORDER BY PORCIS")
              .arg(kind.tableName())
              .toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kYear);
    sqlite3_bind_int(st, 2, node);
    sqlite3_bind_int(st, 3, 0);
    sqlite3_bind_int(st, 4, 0);
    QStandardItemModel model(0, kind.isMonthly() ? 2 : 3);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [st](int c) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                     sqlite3_column_bytes(st, c));
        };
        QList<QStandardItem*> items;
        if (kind.isMonthly())
            items << new QStandardItem(QString::number(sqlite3_column_int(st, 4))) << new QStandardItem(text(2));
        else
            items << new QStandardItem(QString::number(rows + 1)) << new QStandardItem(text(2))
                  << new QStandardItem(text(1));
        model.appendRow(items);
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// A separate read-only sqlite3 handle on the same file, with the embedded functions registered.
sqlite3* openRaw()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(database().file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    pr::sql::registerSqliteFunctions(db);
    return db;
}

// One shown text page per kind. processEvents lets their first layout and paint happen at
// construction, before anything is timed.
struct Pages {
    pr::ui::ScriptedPromptService prompts;
    std::vector<std::unique_ptr<pr::texts::W_TEXT>> pages;

    Pages()
    {
        for (const TextKind* kind : pr::texts::allKinds()) {
            pages.push_back(std::make_unique<pr::texts::W_TEXT>(*kind));
            pages.back()->resize(1000, 700);
            pages.back()->show();
        }
        QCoreApplication::processEvents();
    }
    void refillAll()
    {
        for (auto& page : pages)
            page->NAPLNBBROWSER();
    }
    // Finds the page by the identity of its kind object. If no page matches, it returns the first
    // page.
    pr::texts::W_TEXT& of(const TextKind& kind)
    {
        for (auto& page : pages)
            if (&page->kind() == &kind)
                return *page;
        return *pages.front();
    }
};

// A single run in milliseconds. The callers take the median over many runs.
double timed(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// Only the loop is timed, so building the database and the pages does not count.
void BM_EightPagesRefill(benchmark::State& state)
{
    database();
    settings(kManyKindsNode);
    Pages pages;
    for (auto _ : state)
        pages.refillAll();
}

void BM_EightListingsRaw(benchmark::State& state)
{
    database();
    sqlite3* db = openRaw();
    for (auto _ : state)
        for (const TextKind* kind : pr::texts::allKinds())
            benchmark::DoNotOptimize(rawListing(db, *kind, kManyKindsNode));
    sqlite3_close(db);
}

// Each benchmark keeps iterating for at least one second and reports in milliseconds.
BENCHMARK(BM_EightPagesRefill)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EightListingsRaw)->Unit(benchmark::kMillisecond)->MinTime(1.0);

using bench::median;

// Like bench::line but with two decimals, since some of these timings are short.
void printLine(const char* what, double ours, const char* floorName, double floor, double goal)
{
    std::printf("%s: %.2f ms, %s: %.2f ms, ratio %.2f (goal <= %.1f)\n", what, ours, floorName, floor, ours / floor,
                goal);
}

// Runs after the Google Benchmark runs and prints ratio lines. Each figure is the median of
// alternating runs: index 15 of 31 sorted times, or index 5 of 11.
void printSummary()
{
    database();
    sqlite3* db = openRaw();
    pr::ui::ScriptedPromptService prompts;
    std::printf("\n");

    {
        settings(kManyKindsNode);
        Pages pages;
        std::vector<double> ours, raw;
        // Ours and raw alternate so that load changes on the machine fall on both.
        for (int i = 0; i < 31; ++i) {
            ours.push_back(timed([&] { pages.refillAll(); }));
            raw.push_back(timed([&] {
                for (const TextKind* kind : pr::texts::allKinds())
                    benchmark::DoNotOptimize(rawListing(db, *kind, kManyKindsNode));
            }));
        }
        printLine("eight text pages of 200 texts refilled", median(ours), "raw queries into a model", median(raw), 2.0);
    }
    {
        settings(kLongTextsNode);
        Pages pages;
        // Only the budget comment page is refilled and timed here. The other seven pages just
        // exist alongside it.
        pr::texts::W_TEXT& page = pages.of(kinds::KOMENTAR_ROZ());
        std::vector<double> ours, raw;
        for (int i = 0; i < 31; ++i) {
            ours.push_back(timed([&] { page.NAPLNBBROWSER(); }));
            raw.push_back(timed([&] { benchmark::DoNotOptimize(rawListing(db, kinds::KOMENTAR_ROZ(), kLongTextsNode)); }));
        }
        printLine("page of 200 texts of 5,000 characters refilled", median(ours), "raw query into a model",
                  median(raw), 2.0);
    }
    {
        // The full 5,000-paragraph RTF, loaded as is.
        const QString rtf = QString::fromLatin1(slovakRtf(5000));
        pr::ui::RichEditor editor;
        std::vector<double> load, save;
        for (int i = 0; i < 11; ++i) {
            load.push_back(timed([&] { editor.setRtf(rtf); }));
            save.push_back(timed([&] {
                benchmark::DoNotOptimize(editor.rtf());
                benchmark::DoNotOptimize(editor.plainTextCrLf());
            }));
        }
        // The measured size is printed so the "1 MB" in the line below can be checked.
        std::printf("(%.2f MB of RTF, %d paragraphs)\n", rtf.size() / 1048576.0, editor.document()->blockCount());
        // The floor is a fixed 100 ms with goal 1, so a ratio below 1.0 means the run took under
        // 100 ms.
        printLine("1 MB RTF into the editor", median(load), "goal", 100.0, 1.0);
        printLine("1 MB RTF and its plain copy out of the editor", median(save), "goal", 100.0, 1.0);
    }
    {
        settings(kLargeMonthsNode);
        std::vector<double> ours, one;
        for (int i = 0; i < 31; ++i) {
            // New checks month 3 against the year's comments and reads the latest month's text,
            // with the record placed on node 7.
            ours.push_back(timed([&] {
                pr::texts::C_PR_KOMENTAR_MONITOR r;
                r.place({kLargeMonthsNode, 0, 0}, kYear);
                benchmark::DoNotOptimize(r.KONTROLA_NOVY_PR_TEXT(kYear, 3));
                benchmark::DoNotOptimize(r.SELECT_PR_TEXT_POSLEDNY_MESIAC(kYear));
            }));
            one.push_back(timed([&] {
                pr::texts::C_PR_KOMENTAR_MONITOR r;
                // The December comment found by the ID remembered at build time.
                r.ID(database().largeId);
                benchmark::DoNotOptimize(r.SELECT_PR_TEXT(kYear));
            }));
        }
        printLine("New of a monthly comment over 12 comments of 1 MB", median(ours), "reading one of them",
                  median(one), 1.5);
    }
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Consumes the benchmark's own command-line flags before the registered benchmarks run. The
    // summary runs after them.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    benchmark::Shutdown();
    return 0;
}
