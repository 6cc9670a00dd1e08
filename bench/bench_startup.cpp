// Start-up to the ready start window on a database of more than 1 GB (the
// large demo town grown by copies of its postings) against the same start-up
// on the demo town: the opening's checks must not grow with the file (goal
// <= 1.3x). The "Komplet" branch view on the large file right after a
// checkpoint against without one: a further connection must not check the
// whole file again (goal <= 1.1x). Also, as before: the start-up against a
// bare Qt window that opens the same database (goal <= 1.5x) and the
// structure upgrade's check of an up-to-date database (under a tenth of the
// start-up).
//
// Each start-up is a new Application, whose check of every page runs in the
// background once the start window is ready; it ends with the Application,
// before the next measurement. The cache is warm: one start-up on each
// database runs before the measured ones.

#include "benchsupport.h"
#include "combined/combinedtext.h"
#include "core/config/installation.h"
#include "core/db/connectionfactory.h"
#include "core/schema/structureupgrade.h"
#include "core/startup/application.h"
#include "core/startup/databasecheck.h"
#include "core/startup/signon.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/scriptedpromptservice.h"
#include "structure/c_pr_program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTemporaryDir>

#include <cstdio>

using namespace pr::core;

namespace {

const int kYear = QDate::currentDate().year();
constexpr qint64 kLargeSize = qint64(1) << 30;

// A demo town in `folder` laid out as an installation the program starts in:
// PR.ini beside the database's folder, the installation file, the accounting
// program's sign-on file.
bool prepareTown(const QString& folder, bool large)
{
    pr::demo::DemoOptions options;
    options.folder = folder;
    options.large = large;
    options.workingYear = kYear;
    const auto built = pr::demo::buildDemo(options);
    if (!built.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(built.error));
        return false;
    }
    QString error;
    if (!writeInstallationSecrets(QDir(folder).filePath(QStringLiteral("instalacia.ini")), {}, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    QDir().mkpath(QDir(folder).filePath(QStringLiteral("drives/c/zuvuroz")));
    QFile uziv(QDir(folder).filePath(QStringLiteral("drives/c/zuvuroz/uziv.ini")));
    return uziv.open(QIODevice::WriteOnly) && uziv.write("spravca             spravca             ") == 40;
}

// The large town grown past 1 GB by SQL: copies of the working year's
// postings in a table of their own, the journal checkpointed into the file.
bool grow(const QString& file)
{
    bench::RawDb db(file);
    const QString postings = QStringLiteral("trans_ro%1").arg(kYear);
    db.run(QStringLiteral("CREATE TABLE ARCHIV_POHYBOV AS SELECT * FROM %1").arg(postings));
    while (QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size() < kLargeSize + kLargeSize / 20)
        db.run(QStringLiteral("INSERT INTO ARCHIV_POHYBOV SELECT * FROM %1").arg(postings));
    db.run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return QFileInfo(file).size() >= kLargeSize;
}

struct Towns {
    QTemporaryDir dir;
    QString small, large;
    bool ok = false;
    Towns()
    {
        small = dir.filePath(QStringLiteral("demo"));
        large = dir.filePath(QStringLiteral("velka"));
        std::printf("building the demo town and the large one, growing it past 1 GB ...\n");
        ok = prepareTown(small, false) && prepareTown(large, true) && grow(pr::demo::demoDatabaseFile(large));
        if (ok)
            std::printf("demo town %.1f MB, large %.1f MB\n", QFileInfo(pr::demo::demoDatabaseFile(small)).size() / 1e6,
                        QFileInfo(pr::demo::demoDatabaseFile(large)).size() / 1e6);
    }
};

// Runs in `folder` as the program started there.
void enter(const QString& folder)
{
    QDir::setCurrent(folder);
    qputenv("PR_DRIVE_ROOT", QDir(folder).filePath(QStringLiteral("drives")).toUtf8());
    qputenv("PR_INSTALL_FILE", QDir(folder).filePath(QStringLiteral("instalacia.ini")).toUtf8());
}

// Leftovers of the last measurement (windows deleted later, posted events).
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

std::unique_ptr<Application> newApplication()
{
    return std::make_unique<Application>([](STANDARDSHELLWINDOW* shell) { return new QWidget(shell); });
}

// One start-up to the ready start window, in milliseconds.
double startUpOnce(const QString& folder)
{
    enter(folder);
    settle();
    pr::ui::ScriptedPromptService prompts;
    for (int i = 0; i < 4; ++i)
        prompts.answer(pr::ui::IDYES);   // the concept-budget question
    QElapsedTimer t;
    t.start();
    double ms = 0;
    {
        auto app = newApplication();
        if (app->startUp({QStringLiteral("progrozpocet")}) != Application::Outcome::Ready)
            std::fprintf(stderr, "start-up did not reach the start window: %s\n", qPrintable(prompts.texts().join(u'|')));
        QCoreApplication::processEvents();
        ms = double(t.nsecsElapsed()) / 1e6;
    }
    aUserInfo() = UserInfo{};
    return ms;
}

double bareWindowOnce(const QString& file)
{
    settle();
    QElapsedTimer t;
    t.start();
    QMainWindow window;
    auto conn = pr::sql::Connection::openEmbedded(file, pr::sql::Connection::OpenMode::MustExist);
    pr::sql::SqlSelect s(conn.get(), QStringLiteral("select HODNOTA from PARAMVEX where KOD=?"),
                         {QStringLiteral("PR_TRIEDENIE")});
    s.execute();
    window.setWindowTitle(s.text(u"HODNOTA"));
    window.showNormal();
    QCoreApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

double upgradeCheckOnce(const QString& folder)
{
    settle();
    aUserInfo() = UserInfo{};
    dataFolder() = folder;
    auto conn = openConfiguredConnection(QString(), QString(), nullptr);
    aUserInfo().SPOJENIE = conn.get();
    aUserInfo().DEF_ROZP2004 = QStringLiteral("ROZP3R");
    QElapsedTimer t;
    t.start();
    StructureUpgrade().DOPLNSTRUKTURUTABULIEK();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    aUserInfo() = UserInfo{};
    return ms;
}

// The program with the most nodes in the working year.
int largestProgram(pr::sql::Connection* conn)
{
    pr::sql::SqlSelect s(conn,
                         QStringLiteral("select KOD1, count(*) as N from pr_program where ROK = ? group by KOD1 "
                                        "order by count(*) desc, KOD1"),
                         {aUserInfo().DEF_AKT_ROK});
    s.execute();
    return s.eof() ? 0 : int(s.integer(u"KOD1"));
}

// The "Komplet" branch view of the largest program, its further connection
// opened each time, after the program started on the large town; with
// `checkpointFirst` a write of the program's own is checkpointed into the
// file before each view (outside the time), as the program's work does.
double branchView(const QString& folder, bool checkpointFirst, int runs)
{
    enter(folder);
    settle();
    pr::ui::ScriptedPromptService prompts;
    for (int i = 0; i < 4; ++i)
        prompts.answer(pr::ui::IDYES);
    auto app = newApplication();
    if (app->startUp({QStringLiteral("progrozpocet")}) != Application::Outcome::Ready)
        std::fprintf(stderr, "start-up did not reach the start window\n");
    if (app->databaseCheck())
        app->databaseCheck()->wait();
    pr::sql::Connection* conn = aUserInfo().SPOJENIE;
    aUserInfo().DEF_KOD1 = largestProgram(conn);
    aUserInfo().DEF_KOD2 = aUserInfo().DEF_KOD3 = 0;
    pr::structure::C_PR_PROGRAM model;
    pr::combined::CombinedTextComposer composer(model);
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        if (checkpointFirst) {
            conn->execute(QStringLiteral("update PARAMVEX set HODNOTA=HODNOTA where KOD=?"), {QStringLiteral("PR_TRIEDENIE")});
            conn->commit();
            pr::sql::RowCache rows;
            QStringList columns;
            pr::sql::SqlError error;
            conn->query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"), {}, rows, columns, error);
        }
        QElapsedTimer t;
        t.start();
        composer.branch();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    app.reset();
    aUserInfo() = UserInfo{};
    return bench::median(ms);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    Towns towns;
    if (!towns.ok)
        return 1;
    constexpr int kRuns = 9;

    // Warm cache: each database read once before it is measured.
    startUpOnce(towns.small);
    startUpOnce(towns.large);
    std::vector<double> small, large, bare, upgrade;
    for (int i = 0; i < kRuns; ++i) {
        small.push_back(startUpOnce(towns.small));
        large.push_back(startUpOnce(towns.large));
        bare.push_back(bareWindowOnce(pr::demo::demoDatabaseFile(towns.large)));
        upgrade.push_back(upgradeCheckOnce(towns.large));
    }
    const double largeMs = bench::median(large);
    bench::line("start-up on the database of more than 1 GB", largeMs, "start-up on the demo town",
                bench::median(small), 1.3);
    bench::line("start-up on the large database", largeMs, "bare window opening it", bench::median(bare), 1.5);
    std::printf("upgrade check %.1f ms = %.1f %% of the start-up (goal < 10 %%)\n", bench::median(upgrade),
                100.0 * bench::median(upgrade) / largeMs);

    const double before = branchView(towns.large, false, kRuns);
    const double after = branchView(towns.large, true, kRuns);
    bench::line("Komplet branch view on the large database after a checkpoint", after, "without one", before, 1.1);
    closeSharedConnections();
    return 0;
}
