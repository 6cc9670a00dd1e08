// Start-up to the ready start window on the large demo database, against a
// bare Qt window that opens the same database, and the structure upgrade's
// check of an up-to-date database. Goals: start-up <= 1.5x the bare window;
// the upgrade check under a tenth of the start-up.
//
// Each start-up checks the database file as a freshly started program does
// (the check's memo of a file that passed lives only as long as the
// process); the bare window opens the file without that check. Events left
// by one measurement are handled before the next one starts.

#include "core/config/installation.h"
#include "core/startup/application.h"
#include "core/db/connectionfactory.h"
#include "core/startup/signon.h"
#include "core/shell/standardshellwindow.h"
#include "core/schema/structureupgrade.h"
#include "core/config/userinfo.h"
#include "demodata/demobuilder.h"
#include "platform/sql/connection.h"
#include "platform/sql/embeddedfile.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace pr::core;

namespace {

struct LargeDemo {
    QTemporaryDir dir;
    LargeDemo()
    {
        pr::demo::DemoOptions options;
        options.folder = dir.path();
        options.large = true;
        const auto result = pr::demo::buildDemo(options);
        if (!result.ok)
            std::fprintf(stderr, "%s\n", qPrintable(result.error));
        qputenv("PR_DRIVE_ROOT", dir.filePath(QStringLiteral("drives")).toUtf8());
        qputenv("PR_INSTALL_FILE", dir.filePath(QStringLiteral("instalacia.ini")).toUtf8());
        QString error;
        if (!pr::core::writeInstallationSecrets(pr::core::installationFile(), {}, &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        QDir().mkpath(dir.filePath(QStringLiteral("drives/c/zuvuroz")));
        QFile uziv(dir.filePath(QStringLiteral("drives/c/zuvuroz/uziv.ini")));
        uziv.open(QIODevice::WriteOnly);
        uziv.write("spravca             spravca             ");
        uziv.close();
        QDir::setCurrent(dir.path());
    }
};

LargeDemo& demo()
{
    static LargeDemo d;
    return d;
}

QString databaseFile()
{
    return demo().dir.filePath(QStringLiteral("SQL_PR.sqlite"));
}

// Leftovers of the last measurement (windows deleted later, posted events).
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A new modification time: the next opening checks the file again.
void forgetCheckedFile()
{
    static int tick = 0;
    QFile file(databaseFile());
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTime().addSecs(++tick), QFileDevice::FileModificationTime);
}

qint64 startUpOnce()
{
    demo();
    settle();
    forgetCheckedFile();
    pr::ui::ScriptedPromptService prompts;
    for (int i = 0; i < 4; ++i)
        prompts.answer(pr::ui::IDYES);   // the concept-budget question
    QElapsedTimer t;
    t.start();
    {
        Application app([](STANDARDSHELLWINDOW* shell) { return new QWidget(shell); });
        const auto outcome = app.startUp({QStringLiteral("progrozpocet")});
        QCoreApplication::processEvents();
        if (outcome != Application::Outcome::Ready)
            std::fprintf(stderr, "start-up did not reach the start window\n");
        const qint64 elapsed = t.nsecsElapsed();
        aUserInfo() = UserInfo{};
        return elapsed;
    }
}

qint64 bareWindowOnce()
{
    settle();
    QElapsedTimer t;
    t.start();
    QMainWindow window;
    auto conn = pr::sql::Connection::openEmbedded(databaseFile(), pr::sql::Connection::OpenMode::CreateIfMissing);
    pr::sql::SqlSelect s(conn.get(), QStringLiteral("select HODNOTA from PARAMVEX where KOD=?"),
                         {QStringLiteral("PR_TRIEDENIE")});
    s.execute();
    window.setWindowTitle(s.text(u"HODNOTA"));
    window.showNormal();
    QCoreApplication::processEvents();
    return t.nsecsElapsed();
}

qint64 upgradeCheckOnce()
{
    settle();
    aUserInfo() = UserInfo{};
    dataFolder() = demo().dir.path();
    auto conn = openConfiguredConnection(QString(), QString(), nullptr);
    aUserInfo().SPOJENIE = conn.get();
    aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R");
    QElapsedTimer t;
    t.start();
    StructureUpgrade().DOPLNSTRUKTURUTABULIEK();
    const qint64 elapsed = t.nsecsElapsed();
    aUserInfo() = UserInfo{};
    return elapsed;
}

void BM_StartUp(benchmark::State& state)
{
    demo();
    for (auto _ : state)
        state.SetIterationTime(startUpOnce() / 1e9);
}

void BM_BareWindow(benchmark::State& state)
{
    demo();
    for (auto _ : state)
        state.SetIterationTime(bareWindowOnce() / 1e9);
}

void BM_UpgradeCheck(benchmark::State& state)
{
    demo();
    for (auto _ : state)
        state.SetIterationTime(upgradeCheckOnce() / 1e9);
}

BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_UpgradeCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The opening check of the file alone, as a start-up makes it.
qint64 fileCheckOnce()
{
    forgetCheckedFile();
    QElapsedTimer t;
    t.start();
    pr::sql::verifyEmbeddedDatabase(databaseFile());
    return t.nsecsElapsed();
}

void printSummary()
{
    qint64 start = 0, bare = 0, upgrade = 0, check = 0;
    constexpr int runs = 10;
    for (int i = 0; i < runs; ++i) {
        start += startUpOnce();
        bare += bareWindowOnce();
        upgrade += upgradeCheckOnce();
        check += fileCheckOnce();
    }
    std::printf("\nstart-up %.1f ms, bare window %.1f ms, ratio %.2f (goal <= 1.5)\n"
                "upgrade check %.1f ms = %.1f %% of start-up (goal < 10 %%)\n",
                start / 1e6 / runs, bare / 1e6 / runs, double(start) / double(bare), upgrade / 1e6 / runs,
                100.0 * double(upgrade) / double(start));
    std::printf("of the start-up, the opening check of the database file: %.1f ms\n", check / 1e6 / runs);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    closeSharedConnections();
    benchmark::Shutdown();
    return 0;
}
