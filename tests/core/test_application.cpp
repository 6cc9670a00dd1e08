// The whole start-up on an embedded database: sign-on, parameters, rights,
// structure upgrade, run log and the shell with its caption.
#include "core/config/installation.h"
#include "core/messages/textfilecommands.h"
#include "core/shell/infoznam.h"
#include "core/startup/application.h"
#include "core/startup/databasecheck.h"
#include "core/schema/baseschema.h"
#include "core/startup/signon.h"
#include "core/shell/infoznam.h"
#include "core/shell/standardshellwindow.h"
#include "core/config/userinfo.h"
#include "core/startup/uv_okno_ok.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlselect.h"
#include "platform/text/cp1250.h"
#include "platform/ui/richeditor.h"
#include "platform/ui/scriptedpromptservice.h"
#include "support/dialogdriver.h"
#include "support/qtprinters.h"

#include <QDate>
#include <QFile>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <sys/stat.h>

using namespace pr::core;
using pr::sql::Connection;
using pr::ui::IDNO;
using pr::ui::IDYES;

namespace {

class StartUp : public ::testing::Test {
protected:
    // Order matters here: the current folder and both environment variables must be set before any
    // start-up reads PR.ini, the sign-on file or the installation file. The database must also be
    // committed and closed before the Application opens it on a connection of its own.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // TearDown restores this folder, so a later test does not keep running inside a temporary
        // directory that has already been removed.
        savedFolder = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // writeUzivIni puts the sign-on file under this root, at drives/c/zuvuroz, where the
        // start-up looks for it.
        qputenv("PR_DRIVE_ROOT", dir.filePath(QStringLiteral("drives")).toUtf8());
        qputenv("PR_INSTALL_FILE", dir.filePath(QStringLiteral("instalacia.ini")).toUtf8());
        QString error;
        // Writes an installation file with an empty set of secrets at the path that
        // PR_INSTALL_FILE now names.
        ASSERT_TRUE(pr::core::writeInstallationSecrets(pr::core::installationFile(), {}, &error));
        // PR.ini is written in CP1250 with a CRLF line end, and it names the database file the
        // fixture creates next. AnUnusableDatabaseIsToldOnceAndEndsTheStart rewrites this file to
        // point elsewhere.
        ASSERT_TRUE(pr::text::writeCp1250File(dir.filePath(QStringLiteral("PR.ini")),
                                              QStringLiteral("ODBC_NAME=SQL_PR;\r\n"), &error));
        // This connection is local to SetUp and is destroyed when SetUp returns. After that, only
        // the application and logRows open the file.
        auto conn = Connection::openEmbedded(dir.filePath(QStringLiteral("SQL_PR.sqlite")),
                                             Connection::OpenMode::CreateIfMissing);
        ASSERT_TRUE(conn);
        // Only the current year is given, so the yearly tables carry that year in their names.
        // logRows reads protokol<year> for this reason.
        ASSERT_TRUE(createBaseSchema(*conn, year, {year}, &error)) << error.toStdString();
        ASSERT_TRUE(createUpgradeTablesDirectly(*conn, &error)) << error.toStdString();
        // An ASSERT inside a lambda returns only from the lambda. A failed insert therefore marks
        // the test failed but lets SetUp carry on with the next row.
        auto run = [&conn](const QString& sql, const pr::sql::SqlParams& params = {}) {
            const auto r = conn->execute(sql, params);
            ASSERT_TRUE(r.ok) << r.error.message.toStdString();
        };
        // Each of the three users has a password equal to the user name. The apostrophe in o'neill
        // has to survive sign-on and the run log, as LoginDialogWithTheCommandLineName checks.
        for (const QString& user : {QStringLiteral("spravca"), QStringLiteral("o'neill"), QStringLiteral("bezprav")})
            run(QStringLiteral("insert into A_USER values(?,?,' ',' ',' ',' ',' ')"), {user, user});
        // spravca gets ROZPRO and SPRAVCA, o'neill gets only ROZPRO, and bezprav gets only
        // DOCSPOJ. The tests show the effects: without ROZPRO the start is refused, SPRAVCA adds
        // "Správca" to the caption, and o'neill ends without DEF_PRIVILEG.
        for (const auto& [user, right] : {std::pair{"spravca", "ROZPRO"}, std::pair{"spravca", "SPRAVCA"},
                                          std::pair{"o'neill", "ROZPRO"}, std::pair{"bezprav", "DOCSPOJ"}})
            run(QStringLiteral("insert into A_PRISTUP (PROGRAM,UZIVATEL,KOD,FUNKCIA,POV) values('PR',?,?,'','A')"),
                {QString::fromUtf8(user), QString::fromUtf8(right)});
        // The key uses DEF_AKT_ROK of the user info as it stands before any start-up. The value
        // RIADNY lets the start go ahead without the concept warning that
        // DecliningTheConceptBudgetEndsQuietly triggers.
        run(QStringLiteral("insert into PARAMVEX values(?,?,'','PR','','')"),
            {QStringLiteral("PR_ROZP_MENO_%1").arg(aUserInfo().DEF_AKT_ROK), QStringLiteral("RIADNY")});
        // The commit makes the rows visible to the application's own connection.
        ASSERT_TRUE(conn->commit());
    }
    void TearDown() override
    {
        QDir::setCurrent(savedFolder);
        qunsetenv("PR_DRIVE_ROOT");
        qunsetenv("PR_INSTALL_FILE");
        aUserInfo() = UserInfo{};
    }
    // The bytes are written as given. The tests place the user name and the password in fields of
    // 20 characters each, and the password field may be left unpadded.
    void writeUzivIni(const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("drives/c/zuvuroz"))));
        QFile f(dir.filePath(QStringLiteral("drives/c/zuvuroz/uziv.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList logRows()
    {
        // MustExist makes the call fail instead of creating an empty file. Each row comes back as
        // "user|text", so an empty list means no START row was written.
        auto conn = Connection::openEmbedded(dir.filePath(QStringLiteral("SQL_PR.sqlite")), Connection::OpenMode::MustExist);
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("select UZIVATEL, TEXT from protokol%1").arg(year));
        EXPECT_TRUE(s.execute());
        QStringList rows;
        for (; !s.eof(); s.skip())
            rows << s.text(u"UZIVATEL") + QLatin1Char('|') + s.text(u"TEXT");
        return rows;
    }
    std::unique_ptr<Application> application()
    {
        // The shell owns the start window through Qt parentage. The object name STARTWINDOW lets
        // it be found inside the shell.
        return std::make_unique<Application>([](STANDARDSHELLWINDOW* shell) {
            auto* w = new QWidget(shell);
            w->setObjectName(QStringLiteral("STARTWINDOW"));
            return w;
        });
    }

    void expectDamageToEndInOneBox(const char* table);

    const int year = QDate::currentDate().year();
    QTemporaryDir dir;
    QString savedFolder;
    // The service records every box that is shown; answer() queues the replies for yes/no
    // questions. Each test builds a fresh fixture, so boxes do not carry over between tests.
    pr::ui::ScriptedPromptService prompts;
};

TEST_F(StartUp, AutomaticSignOnReachesTheStartWindow)
{
    // Both fields are padded to 20 characters: seven letters followed by thirteen spaces.
    writeUzivIni("spravca             spravca             ");
    auto app = application();
    ASSERT_EQ(app->startUp({QStringLiteral("progrozpocet")}), Application::Outcome::Ready)
        << prompts.texts().join(QLatin1Char('\n')).toStdString();
    // Any box here means some start-up step complained, so the joined texts are printed to show
    // which step it was.
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(app->shell());
    EXPECT_EQ(app->shell()->windowTitle(),
              QStringLiteral(" spravca - Programový rozpočet 2023.0812 RP2 ,Atívna práca s programom ,Aktívna práca "
                             "s prog. štruktúrou ,Aktívna práca s monitoringom ,Správca"));
    EXPECT_TRUE(aUserInfo().DEF_STARTWINDOW);
    EXPECT_EQ(aUserInfo().DEF_ROZP2004, QStringLiteral("ROZP2004"));
    EXPECT_TRUE(aUserInfo().DEF_HESLO.isEmpty());
    // Exactly one START row is expected, and it is attributed to the user who signed on.
    EXPECT_EQ(logRows(), QStringList{QStringLiteral("spravca|START programu PR 2023.0812")});
}

// Servis / Kontrola databázy on a whole database: every page is read and the
// outcome told, naming the file.
TEST_F(StartUp, TheServiceMenuChecksEveryPage)
{
    writeUzivIni("spravca             spravca             ");
    auto app = application();
    ASSERT_EQ(app->startUp({QStringLiteral("progrozpocet")}), Application::Outcome::Ready);
    // The background check started by the start-up is awaited first. processEvents then delivers
    // its queued completion, so any box it raised would already be counted.
    ASSERT_TRUE(app->databaseCheck());
    app->databaseCheck()->wait();
    QCoreApplication::processEvents();
    // Only one box is expected in total, so the background check of an undamaged database adds
    // none. The single box comes from the menu check.
    checkDatabasesNow(app->shell());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.captions().first(), QStringLiteral("Databáza"));
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("nenašla chybu")));
    EXPECT_TRUE(prompts.texts().first().contains(dir.filePath(QStringLiteral("SQL_PR.sqlite"))));
}

// A text window reads a file under the shared wait notice, which says what
// runs and is closed again afterwards.
TEST_F(StartUp, AFileReadIntoATextShowsTheWaitNotice)
{
    writeUzivIni("spravca             spravca             ");
    auto app = application();
    ASSERT_EQ(app->startUp({QStringLiteral("progrozpocet")}), Application::Outcome::Ready);
    ASSERT_TRUE(oInfOznam());
    QFile file(dir.filePath(QStringLiteral("popis.TXT")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is written in the single-byte code page; the expectation below shows which
    // character the byte outside ASCII must become.
    file.write("Cie\xbe mesta");
    file.close();
    pr::ui::RichEditor editor;
    TextFileCommands files(&editor, nullptr);
    ASSERT_TRUE(files.DOOPENFILE(file.fileName()));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Cieľ mesta"));
    // The notice keeps its last texts after it is hidden, so they can be read here. The isVisible
    // check then proves it was closed.
    EXPECT_EQ(oInfOznam()->fixedText1()->text(), QStringLiteral("Načítavam súbor do textu"));
    EXPECT_EQ(oInfOznam()->fixedText2()->text(), QStringLiteral("Čakaj - pracujem"));
    EXPECT_FALSE(oInfOznam()->isVisible());
}

TEST_F(StartUp, LoginDialogWithTheCommandLineName)
{
    QString shownName;
    // The driver acts when the modal login dialog appears. It records the name that was filled in,
    // replaces it with o'neill, types the password and presses OK.
    WhenDialogShows<UV_OKNO_OK> driver([&](UV_OKNO_OK& dialog) {
        auto* name = control<QLineEdit>(dialog, "MENO");
        shownName = name->text();
        name->clear();
        typeInto(name, QStringLiteral("o'neill"));
        typeInto(control<QLineEdit>(dialog, "HESLO"), QStringLiteral("o'neill"));
        QTest::mouseClick(control<QPushButton>(dialog, "BTNOK"), Qt::LeftButton);
    });
    auto app = application();
    // The second command-line argument is expected to prefill MENO, which shownName checks. The
    // third argument is only passed along.
    EXPECT_EQ(app->startUp({QStringLiteral("progrozpocet"), QStringLiteral("jan"), QStringLiteral("druhé")}),
              Application::Outcome::Ready);
    EXPECT_TRUE(driver.acted());
    EXPECT_EQ(shownName, QStringLiteral("jan"));
    // o'neill holds ROZPRO but not SPRAVCA.
    EXPECT_FALSE(aUserInfo().DEF_PRIVILEG);
    EXPECT_EQ(logRows(), QStringList{QStringLiteral("o'neill|START programu PR 2023.0812")});
}

TEST_F(StartUp, RefusalsEndWithoutALogRow)
{
    struct Case {
        QByteArray uziv;
        QString caption;
    };
    // Each case rewrites the sign-on file and expects a Failed outcome, no shell and exactly one
    // box. A wrong password is told under the caption "Heslo:", while the other two refusals come
    // under "Autorizácia".
    const Case cases[] = {
        {"nikto               x", QStringLiteral("Autorizácia")},     // unknown user
        {"spravca             zle", QStringLiteral("Heslo:")},        // wrong password
        {"bezprav             bezprav", QStringLiteral("Autorizácia")},   // no ROZPRO
    };
    for (const Case& c : cases) {
        // Clearing first makes the caption comparison cover only the boxes of this case.
        prompts.clear();
        writeUzivIni(c.uziv);
        auto app = application();
        EXPECT_EQ(app->startUp({QStringLiteral("progrozpocet")}), Application::Outcome::Failed) << c.uziv.constData();
        EXPECT_EQ(app->shell(), nullptr);
        EXPECT_EQ(prompts.captions(), QStringList{c.caption}) << c.uziv.constData();
        EXPECT_TRUE(logRows().isEmpty());
    }
}

// The accounting system's sign-on file is read only when it is a regular
// file: a pipe would hold the start-up in its opening for good.
TEST_F(StartUp, ASignOnFileThatIsNoRegularFileStopsTheStartNamingIt)
{
    const QString uziv = dir.filePath(QStringLiteral("drives/c/zuvuroz/uziv.ini"));
    // Opening a FIFO for reading blocks until a writer appears, so the start-up would hang if it
    // opened the file. The expected outcome is one box naming the path.
    for (const char* what : {"pipe", "folder"}) {
        SCOPED_TRACE(what);
        // Both removals are needed because the previous round left either a FIFO, which is a file
        // entry, or a folder.
        QFile::remove(uziv);
        QDir(uziv).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(uziv).absolutePath()));
        if (std::string(what) == "pipe") {
            // mkfifo returns 0 on success; mode 0600 limits the pipe to its owner.
            ASSERT_EQ(::mkfifo(QFile::encodeName(uziv).constData(), 0600), 0);
        } else {
            ASSERT_TRUE(QDir().mkpath(uziv));
        }
        prompts.clear();
        auto app = application();
        EXPECT_EQ(app->startUp({QStringLiteral("progrozpocet")}), Application::Outcome::Failed);
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_TRUE(prompts.texts().first().contains(uziv)) << prompts.texts().first().toStdString();
        EXPECT_TRUE(logRows().isEmpty());
    }
}

TEST_F(StartUp, DecliningTheConceptBudgetEndsQuietly)
{
    // The password has no padding after it, and the second start in this test still reaches Ready.
    writeUzivIni("spravca             spravca");
    {
        auto conn = Connection::openEmbedded(dir.filePath(QStringLiteral("SQL_PR.sqlite")), Connection::OpenMode::MustExist);
        // The statement changes every PARAMVEX row, and SetUp inserted exactly one. The scope
        // closes this connection before the start-up runs.
        ASSERT_TRUE(conn->execute(QStringLiteral("update PARAMVEX set HODNOTA='KONCEPT'")).ok);
        ASSERT_TRUE(conn->commit());
    }
    // The concept budget is announced as a yes/no question. Answering no ends the start as
    // Declined with no shell and no log row.
    prompts.answer(IDNO);
    auto app = application();
    EXPECT_EQ(app->startUp({QStringLiteral("progrozpocet")}), Application::Outcome::Declined);
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Upozornenie")});
    EXPECT_EQ(app->shell(), nullptr);
    EXPECT_TRUE(logRows().isEmpty());

    prompts.clear();
    // The database is unchanged and a fresh Application is used, so only the answer differs
    // between the two starts.
    prompts.answer(IDYES);
    auto again = application();
    EXPECT_EQ(again->startUp({QStringLiteral("progrozpocet")}), Application::Outcome::Ready);
}

TEST_F(StartUp, AnUnusableDatabaseIsToldOnceAndEndsTheStart)
{
    const QString database = dir.filePath(QStringLiteral("SQL_PR.sqlite"));
    struct Case {
        const char* what;
        std::function<void()> make;
        QString named;   // the box names it
    };
    // The cases run in order and share PR.ini, so they depend on each other. The third case
    // rewrites PR.ini back to SQL_PR after the first two changed it, and the fourth relies on
    // that.
    const Case cases[] = {
        {"a name that is no file name",
         [this] {
             QString error;
             ASSERT_TRUE(pr::text::writeCp1250File(dir.filePath(QStringLiteral("PR.ini")),
                                                   QStringLiteral("ODBC_NAME=../SQL_PR;\r\n"), &error));
         },
         QStringLiteral("ODBC_NAME")},
        {"a missing database",
         [this] {
             QString error;
             ASSERT_TRUE(pr::text::writeCp1250File(dir.filePath(QStringLiteral("PR.ini")),
                                                   QStringLiteral("ODBC_NAME=INA;\r\n"), &error));
         },
         dir.filePath(QStringLiteral("databaza/INA.sqlite"))},
        {"longer than its pages",
         [this, database] {
             QString error;
             ASSERT_TRUE(pr::text::writeCp1250File(dir.filePath(QStringLiteral("PR.ini")),
                                                   QStringLiteral("ODBC_NAME=SQL_PR;\r\n"), &error));
             QFile f(database);
             ASSERT_TRUE(f.open(QIODevice::Append));
             // This appends one zero page of 4096 bytes, the page size these tests assume, so the
             // file becomes longer than its recorded page count.
             f.write(QByteArray(4096, '\0'));
         },
         database},
        {"not a database",
         [database] {
             QFile f(database);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("SQL_PR");
         },
         database},
    };
    writeUzivIni("spravca             spravca             ");
    // The driver would cancel the login if the dialog appeared. login.acted() staying false proves
    // that the database is judged before the login dialog is ever shown.
    WhenDialogShows<UV_OKNO_OK> login([](UV_OKNO_OK& dialog) {
        QTest::mouseClick(control<QPushButton>(dialog, "BTNOPUSTI"), Qt::LeftButton);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        prompts.clear();
        auto app = application();
        EXPECT_EQ(app->startUp({QStringLiteral("progrozpocet")}), Application::Outcome::Failed);
        // Exactly one box is expected, captioned "Databáza" and naming what is wrong.
        ASSERT_EQ(prompts.shown().size(), 1) << prompts.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(prompts.captions().first(), QStringLiteral("Databáza"));
        EXPECT_TRUE(prompts.texts().first().contains(c.named)) << prompts.texts().first().toStdString();
        EXPECT_FALSE(login.acted());
        EXPECT_EQ(app->shell(), nullptr);
    }
}

// Stands in for the boxes in a child process that ends on its own: each
// box goes to the error output as "@caption: text", the only '@' there.
class BoxesToErrorOutput final : public pr::ui::PromptService {
public:
    // The object is the global prompt service for as long as it lives, so it must outlive every
    // box of the start-up.
    BoxesToErrorOutput() { pr::ui::setPromptService(this); }
    ~BoxesToErrorOutput() override { pr::ui::setPromptService(nullptr); }
    int showBox(const pr::ui::PromptRequest& request) override
    {
        // The '@' prefix is what the regex of expectDamageToEndInOneBox counts.
        std::fprintf(stderr, "@%s: %s\n", qPrintable(request.caption), qPrintable(request.text));
        // Every box, questions included, is answered with OK.
        return pr::ui::IDOK;
    }
};

// Damage the opening does not look for ends the program in one box however
// it is met: by a statement of the start-up, or by the check of every page
// that runs once the start window is ready. The root page of `table` gets a
// kind no page has; the start-up runs in a child process.
void StartUp::expectDamageToEndInOneBox(const char* table)
{
    // The threadsafe style re-runs the test binary with only this test instead of forking a
    // process that may already have threads. As a result, the child repeats SetUp and the damage
    // below in its own temporary folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString database = dir.filePath(QStringLiteral("SQL_PR.sqlite"));
    writeUzivIni("spravca             spravca             ");
    qint64 root = 0;
    {
        auto conn = Connection::openEmbedded(database, Connection::OpenMode::MustExist);
        ASSERT_TRUE(conn);
        // NIKTO_NECITA is a table that no start-up step reads. It is created on every call, so its
        // root page exists for either test.
        ASSERT_TRUE(conn->execute(QStringLiteral("create table if not exists NIKTO_NECITA (x integer)")).ok);
        ASSERT_TRUE(conn->commit());
        // rootpage in sqlite_master is the 1-based number of the table's first b-tree page.
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("select rootpage from sqlite_master where name=?"),
                             {QString::fromLatin1(table)});
        ASSERT_TRUE(s.execute() && !s.eof());
        root = s.integer(u"rootpage");
    }
    QFile f(database);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Page n starts at byte (n−1)·4096; for example, root page 3 starts at offset 8192. The first
    // byte of a b-tree page header holds the page type, and that byte is what gets overwritten.
    ASSERT_TRUE(f.seek((root - 1) * 4096));
    f.write(QByteArray(1, '\x42'));
    f.close();
    // If the block runs to its end without the program exiting, the death test fails. The regex
    // allows exactly one '@', so a second box or a box under another caption also fails it.
    EXPECT_EXIT(
        {
            BoxesToErrorOutput boxes;
            auto app = application();
            app->startUp({QStringLiteral("progrozpocet")});
            QTest::qWait(20000);
        },
        ::testing::ExitedWithCode(1), "^[^@]*@Databáza: Databáza [^@]*/SQL_PR\\.sqlite je poškodená[^@]*$");
}

TEST_F(StartUp, ADamagedPageTheStartUpReadsEndsTheProgramInOneBox)
{
    expectDamageToEndInOneBox("A_USER");
}

TEST_F(StartUp, ADamagedPageNoStepReadsEndsTheProgramInOneBoxOnceTheWindowIsReady)
{
    expectDamageToEndInOneBox("NIKTO_NECITA");
}

TEST_F(StartUp, ADatabaseOthersMayReadIsWarnedOf)
{
    const QString database = dir.filePath(QStringLiteral("SQL_PR.sqlite"));
    // A new database must have neither group nor other read rights. Adding ReadOther afterwards
    // still lets the start reach Ready, but with one warning that names the file and the chmod 600
    // remedy.
    EXPECT_EQ(QFile::permissions(database) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions())
        << "a new database is private";
    QFile::setPermissions(database, QFile::permissions(database) | QFileDevice::ReadOther);
    writeUzivIni("spravca             spravca             ");
    auto app = application();
    ASSERT_EQ(app->startUp({QStringLiteral("progrozpocet")}), Application::Outcome::Ready);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.captions().first(), QStringLiteral("Upozornenie"));
    EXPECT_TRUE(prompts.texts().first().contains(database));
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("chmod 600")));
}

// The texts of the wait notices as they are painted.
class NoticePaints : public QObject {
public:
    // The filter is application-wide, and the destructor removes it. The object's scope therefore
    // decides which paints are recorded.
    NoticePaints() { qApp->installEventFilter(this); }
    ~NoticePaints() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* label = qobject_cast<QLabel*>(watched);
        // window() limits recording to labels inside the wait notice. Labels repaint often, so
        // only the first paint of each text is kept, in order of first appearance.
        if (event->type() == QEvent::Paint && label && qobject_cast<INFOZNAM*>(label->window())
            && !texts.contains(label->text()))
            texts << label->text();
        // Returning false lets every paint go through.
        return false;
    }
};

TEST_F(StartUp, WhileAnotherProgramHoldsTheDatabaseTheNoticeSaysWhatItWaitsForAndHowLong)
{
    writeUzivIni("spravca             spravca             ");
    auto app = application();
    ASSERT_EQ(app->startUp({QStringLiteral("progrozpocet")}), Application::Outcome::Ready);
    // Another program writes for a second and a half.
    QProcess other;
    // The child takes the write lock with BEGIN IMMEDIATE and creates a table. It prints ok, holds
    // the lock for 1.5 s, then commits.
    other.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sqlite3,sys,time\n"
                                "c=sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                "c.execute('begin immediate')\n"
                                "c.execute('create table zamok (x)')\n"
                                "print('ok', flush=True)\n"
                                "time.sleep(1.5)\n"
                                "c.execute('commit')\n"),
                 dir.filePath(QStringLiteral("SQL_PR.sqlite"))});
    // A process that cannot start is taken to mean python3 is not installed, so the test is
    // skipped rather than failed.
    if (!other.waitForStarted(20000))
        GTEST_SKIP() << "python3 is not installed";
    // Waiting for "ok" guarantees the lock is held before the application writes. Otherwise the
    // application's write could run first and no notice would appear.
    ASSERT_TRUE(other.waitForReadyRead(20000)) << other.readAllStandardError().toStdString();
    ASSERT_EQ(other.readLine().trimmed(), QByteArray("ok"));

    NoticePaints notice;
    // The write goes through the connection that the start-up installed in SPOJENIE. It succeeds
    // once the other program commits, well within the 10 s limit the notice states.
    const auto written = aUserInfo().SPOJENIE->execute(QStringLiteral("create table cakanie (x int)"));
    EXPECT_TRUE(written.ok) << written.error.message.toStdString();
    EXPECT_EQ(notice.texts, (QStringList{QStringLiteral("Čakám na databázu"),
                                         QStringLiteral("Databázu má zamknutú iný program. Čakám, kým ju uvoľní, "
                                                        "najviac 10 s.")}));
    EXPECT_TRUE(other.waitForFinished(20000));
}

TEST_F(StartUp, CancelledLoginEndsTheProgram)
{
    // No sign-on file is written here, so the login dialog appears. Cancelling it gives Failed and
    // writes no log row.
    WhenDialogShows<UV_OKNO_OK> driver([](UV_OKNO_OK& dialog) {
        QTest::mouseClick(control<QPushButton>(dialog, "BTNOPUSTI"), Qt::LeftButton);
    });
    auto app = application();
    EXPECT_EQ(app->startUp({QStringLiteral("progrozpocet")}), Application::Outcome::Failed);
    EXPECT_TRUE(driver.acted());
    EXPECT_TRUE(logRows().isEmpty());
}

} // namespace
