// The program's locks on the embedded database while its file and print
// dialogs list the database's folder and the data folder, and while it is
// asked to read or write the database's files under other names, with
// another program using the same database: the locks stay as they were,
// nothing is written over the database, and what the other program commits
// afterwards outlives the program's closing. Closing any descriptor of a
// file on Linux drops every lock the process holds on it, so a dialog that
// read a file to tell its kind, or a reader that opened one, would take the
// program's locks away.

#include "core/config/settingsfile.h"
#include "core/messages/textfilecommands.h"
#include "platform/dbf/dbftable.h"
#include "platform/office/docxdocument.h"
#include "platform/report/reportpainter.h"
#include "platform/report/reporttemplate.h"
#include "platform/report/reportviewer.h"
#include "platform/richtext/rtffile.h"
#include "platform/sql/connection.h"
#include "platform/sql/datasource.h"
#include "platform/text/cp1250.h"
#include "platform/ui/richeditor.h"
#include "support/dialogdriver.h"

#include <QAction>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

using pr::sql::Connection;

namespace {

// Another program on the same database: a Python process that keeps its
// connection open and runs one statement a line, each committed, answering
// the first value of its first row (or "ok").
class OtherProgram {
public:
    explicit OtherProgram(const QString& file)
    {
        process_.start(QStringLiteral("python3"),
                       {QStringLiteral("-u"), QStringLiteral("-c"),
                        QStringLiteral("import sqlite3,sys\n"
                                       "c=sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                       "for line in sys.stdin:\n"
                                       "    rows=c.execute(line).fetchall()\n"
                                       "    print(rows[0][0] if rows else 'ok', flush=True)\n"
                                       "c.close()\n"),
                        file});
        started_ = process_.waitForStarted(20000);
    }
    ~OtherProgram() { close(); }
    bool started() const { return started_; }

    QString run(const QString& sql)
    {
        process_.write(sql.toUtf8() + '\n');
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(20000))
                return QStringLiteral("<no answer: %1>").arg(QString::fromUtf8(process_.readAllStandardError()));
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    void close()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.closeWriteChannel();
        process_.waitForFinished(20000);
    }

private:
    QProcess process_;
    bool started_ = false;
};

// The locks this process holds, as /proc/locks lists them without the
// running number in front.
QStringList readOwnLocks()
{
    QFile file(QStringLiteral("/proc/locks"));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no /proc/locks>")};
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QStringList own;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(raw).simplified().split(u' ', Qt::SkipEmptyParts);
        // "1: POSIX ADVISORY READ <pid> <device:inode> <from> <to>"
        if (fields.size() >= 8 && fields.at(4) == pid)
            own << fields.mid(1).join(u' ');
    }
    own.sort();
    own.removeDuplicates();
    return own;
}

// /proc/locks lists the locks of every process in pieces; while other
// processes take and drop locks, one reading can show an entry twice or
// miss one. The locks are those two readings in a row agree on.
QStringList ownLocks()
{
    QStringList last = readOwnLocks();
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QStringList next = readOwnLocks();
        if (next == last)
            return next;
        last = next;
    }
    return last;
}

// Waits until the dialog has listed `folder` with the kind of every entry,
// which is when its listing has looked at each file.
bool listed(QFileDialog& dialog, const QString& folder, int entries)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return false;
    // Entries the name filter leaves out are listed too, only disabled.
    model->setNameFilterDisables(true);
    return QTest::qWaitFor(
        [&] {
            const QModelIndex root = model->index(folder);
            if (model->canFetchMore(root))
                model->fetchMore(root);
            if (model->rowCount(root) < entries)
                return false;
            for (int row = 0; row < model->rowCount(root); ++row)
                if (model->type(model->index(row, 0, root)).isEmpty())
                    return false;
            return true;
        },
        10000);
}

class DatabaseLocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dataFolder = dir.path();
        ASSERT_TRUE(QDir().mkpath(pr::sql::embeddedDatabaseFolder(dataFolder)));
        file = pr::sql::embeddedDatabaseFile(QStringLiteral("SQL_PR"), dataFolder);
        QFile settings(QDir(dataFolder).filePath(QStringLiteral("PR.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("ODBC_NAME=SQL_PR;\r\n");
        settings.close();
        pr::sql::SqlError error;
        conn = Connection::openEmbedded(file, Connection::OpenMode::CreateIfMissing, &error);
        ASSERT_TRUE(conn) << error.message.toStdString();
        ASSERT_TRUE(conn->execute(QStringLiteral("create table t (x integer)")).ok);
        ASSERT_TRUE(conn->commit());
    }

    void insert(int x)
    {
        ASSERT_TRUE(conn->execute(QStringLiteral("insert into t values(?)"), {x}).ok);
        ASSERT_TRUE(conn->commit());
    }

    // Opens the dialog `open` shows, lets it list `folder`, and gives the
    // locks held while it is listed; the dialog is then cancelled.
    QStringList locksWhileListing(const std::function<void()>& open, const QString& folder, int entries)
    {
        QStringList during;
        bool shown = false;
        WhenDialogShows<QFileDialog> dialog([&](QFileDialog& d) {
            shown = true;
            d.setDirectory(folder);
            EXPECT_TRUE(listed(d, folder, entries)) << folder.toStdString();
            during = ownLocks();
            d.reject();
        });
        open();
        EXPECT_TRUE(shown);
        return during;
    }

    // "Uložiť ako PDF" of the report preview.
    static void savePdf()
    {
        pr::report::ReportDocument doc;
        doc.pages.append(pr::report::LayoutPage{});
        WhenDialogShows<QPrintPreviewDialog> preview([](QPrintPreviewDialog& d) {
            d.findChild<QAction*>(QStringLiteral("ULOZPDF"))->trigger();
            d.reject();
        });
        pr::report::PrintPreviewViewer().show(doc, QStringLiteral("Zostava"), nullptr);
        EXPECT_TRUE(preview.acted());
    }

    // An editor's opening of an RTF or TXT file, started at `folder`.
    static void openText(const QString& folder)
    {
        QTextEdit editor;
        pr::core::TextFileCommands commands(&editor, &editor);
        commands.setTarget(folder, QStringLiteral("POPIS.RTF"));
        pr::core::setOpenFileDialog({});
        commands.FILEOPEN();
    }

    // The print dialog `print` opens, acted on by the function it is
    // given, with the home folder in the database's folder: whatever the
    // dialog lists is given time to list it with the kinds of its files.
    // The dialog is then cancelled.
    using Printing = std::function<bool(const std::function<void(QDialog&)>& act)>;
    QStringList locksWhilePrinting(const Printing& print, const QString& home)
    {
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home));
        QStringList during;
        const bool shown = print([&](QDialog& d) {
            // The print dialog offers no file of its own to print into.
            EXPECT_TRUE(d.findChildren<QCompleter*>().isEmpty());
            for (QFileSystemModel* model : d.findChildren<QFileSystemModel*>()) {
                ADD_FAILURE() << "the print dialog lists folders";
                model->setNameFilterDisables(true);
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] {
                        const QModelIndex root = model->index(home);
                        if (model->canFetchMore(root))
                            model->fetchMore(root);
                        for (int row = 0; row < model->rowCount(root); ++row)
                            if (model->type(model->index(row, 0, root)).isEmpty())
                                return false;
                        return model->rowCount(root) >= 3;
                    },
                    10000));
            }
            during = ownLocks();
            d.reject();
        });
        qputenv("HOME", oldHome);
        EXPECT_TRUE(shown);
        return during;
    }

    // Print in the report preview.
    static bool printReport(const std::function<void(QDialog&)>& act)
    {
        pr::report::ReportDocument doc;
        doc.pages.append(pr::report::LayoutPage{});
        bool acted = false;
        WhenDialogShows<QPrintPreviewDialog> preview([&](QPrintPreviewDialog& d) {
            WhenDialogShows<QDialog> printing(act);
            for (QAction* action : d.findChildren<QAction*>())
                if (action->text() == QPrintPreviewDialog::tr("Print"))
                    action->trigger();
            acted = printing.acted();
            if (d.isVisible())
                d.reject();
        });
        pr::report::PrintPreviewViewer().show(doc, QStringLiteral("Zostava"), nullptr);
        return preview.acted() && acted;
    }

    // Print in a text editor.
    static bool printText(const std::function<void(QDialog&)>& act)
    {
        pr::ui::RichEditor editor;
        editor.setPlainText(QStringLiteral("Text"));
        WhenDialogShows<QDialog> printing(act);
        editor.print();
        return printing.acted();
    }

    // The database as it stands on the disk, seen without opening it.
    QString fileState() const
    {
        struct stat st {};
        if (::stat(QFile::encodeName(file).constData(), &st) != 0)
            return QStringLiteral("<missing>");
        return QStringLiteral("%1:%2:%3:%4").arg(st.st_ino).arg(st.st_size).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
    }

    // Ways to the database's files under other names: by its own name, a
    // link, a hard link, a roundabout spelling, and side files of the engine.
    struct Way {
        const char* what;
        QString path;
    };
    QList<Way> waysToTheDatabase()
    {
        const QString folder = QFileInfo(file).absolutePath();
        const QString docs = QDir(dataFolder).filePath(QStringLiteral("doc"));
        EXPECT_TRUE(QDir().mkpath(docs));
        const QString link = QDir(docs).filePath(QStringLiteral("odkaz.docx"));
        const QString hard = QDir(docs).filePath(QStringLiteral("kopia.docx"));
        if (!QFileInfo(link).isSymLink()) {
            EXPECT_EQ(::symlink(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
        }
        if (!QFileInfo::exists(hard)) {
            EXPECT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hard).constData()), 0);
        }
        return {{"by name", file},
                {"through a link", link},
                {"through a hard link", hard},
                {"spelt round about", QDir(docs).filePath(QStringLiteral("../databaza/./SQL_PR.sqlite"))},
                {"its write-ahead log", file + QStringLiteral("-wal")},
                {"its journal, not there", QDir(folder).filePath(QStringLiteral("SQL_PR.sqlite-journal"))}};
    }

    QTemporaryDir dir;
    QString dataFolder;
    QString file;
    std::unique_ptr<Connection> conn;
};

TEST_F(DatabaseLocks, FileDialogsKeepTheLocksAndAnotherProgramsRowsOutliveTheProgram)
{
    OtherProgram other(file);
    if (!other.started())
        GTEST_SKIP() << "python3 is not installed";
    insert(1);
    ASSERT_EQ(other.run(QStringLiteral("select count(*) from t")), QStringLiteral("1"));
    const QStringList before = ownLocks();
    ASSERT_FALSE(before.isEmpty()) << "the program holds no lock on its database";

    const QString databaseFolder = QFileInfo(file).absolutePath();
    struct Listing {
        const char* what;
        QString folder;
        int entries;   // the database with its journal and shared memory; PR.ini and the database folder
    };
    const Listing listings[] = {{"database folder", databaseFolder, 3}, {"data folder", dataFolder, 2}};
    for (const Listing& l : listings) {
        SCOPED_TRACE(l.what);
        EXPECT_EQ(locksWhileListing(&savePdf, l.folder, l.entries), before) << "Uložiť ako PDF";
        EXPECT_EQ(ownLocks(), before);
        EXPECT_EQ(locksWhileListing([&] { openText(l.folder); }, l.folder, l.entries), before) << "otvorenie RTF";
        EXPECT_EQ(ownLocks(), before);
    }
    EXPECT_EQ(locksWhilePrinting(&printReport, databaseFolder), before) << "Tlačiť v náhľade zostavy";
    EXPECT_EQ(ownLocks(), before);
    EXPECT_EQ(locksWhilePrinting(&printText, databaseFolder), before) << "Tlačiť v editore";
    EXPECT_EQ(ownLocks(), before);

    // The other program leaves (the last one out tidies the journal away,
    // so it must see that the program is still there); each side then sees
    // what the other commits, and a row the other program commits stays
    // after the program has closed the database.
    other.close();
    insert(2);
    OtherProgram again(file);
    EXPECT_EQ(again.run(QStringLiteral("select count(*) from t")), QStringLiteral("2"));
    EXPECT_EQ(again.run(QStringLiteral("insert into t values(3)")), QStringLiteral("ok"));
    conn->close();
    EXPECT_EQ(again.run(QStringLiteral("select group_concat(x) from (select x from t order by x)")),
              QStringLiteral("1,2,3"));
    again.close();
    OtherProgram later(file);
    EXPECT_EQ(later.run(QStringLiteral("select group_concat(x) from (select x from t order by x)")),
              QStringLiteral("1,2,3"));
    EXPECT_EQ(later.run(QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
}

// Every writer of the program refuses a path that is, or would replace, a
// file of the open database, naming it; the database stays as it was and
// keeps every row.
TEST_F(DatabaseLocks, NothingIsWrittenOverTheDatabaseWhateverPathLeadsToIt)
{
    insert(1);
    const QStringList before = ownLocks();
    ASSERT_FALSE(before.isEmpty());
    pr::report::ReportDocument report;
    report.pages.append(pr::report::LayoutPage{});
    QTextDocument text;
    text.setPlainText(QStringLiteral("Text"));
    struct Writer {
        const char* what;
        std::function<bool(const QString& path, QString* error)> write;
    };
    const Writer writers[] = {
        {"PDF", [&](const QString& path, QString* error) { return pr::report::writePdf(report, path, QString(), error); }},
        {"RTF", [&](const QString& path, QString* error) { return pr::richtext::saveRtfFile(path, text, error); }},
        {"TXT", [&](const QString& path, QString* error) { return pr::text::writeCp1250File(path, u"text", error); }},
        {"DBF",
         [&](const QString& path, QString* error) {
             return pr::dbf::DbfTable::create(path, {{QStringLiteral("KOD"), 'C', 4, 0}}, error) != nullptr;
         }},
        {"DOCX",
         [&](const QString& path, QString* error) {
             pr::office::DocxDocument doc;
             EXPECT_TRUE(doc.open(QStringLiteral(":/doctemplates/PROGRAM1.docx"))) << doc.error().text().toStdString();
             const bool saved = doc.saveAs(path);
             *error = doc.error().text();
             return saved;
         }},
    };
    const QString state = fileState();
    for (const Way& way : waysToTheDatabase()) {
        for (const Writer& w : writers) {
            SCOPED_TRACE(std::string(way.what) + ", " + w.what);
            QString error;
            EXPECT_FALSE(w.write(way.path, &error));
            EXPECT_EQ(error, QStringLiteral("Súbor %1 patrí otvorenej databáze. Program ho neprepíše.").arg(way.path));
            EXPECT_EQ(fileState(), state);
            EXPECT_EQ(ownLocks(), before);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-journal")));
    insert(2);
    conn->close();
    OtherProgram later(file);
    if (!later.started())
        GTEST_SKIP() << "python3 is not installed";
    EXPECT_EQ(later.run(QStringLiteral("select group_concat(x) from (select x from t order by x)")), QStringLiteral("1,2"));
    EXPECT_EQ(later.run(QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
}

// Every reader of files from outside refuses the database's files under
// any name without opening them, so the locks stay.
TEST_F(DatabaseLocks, NoInputOpensTheDatabaseWhateverPathLeadsToIt)
{
    insert(1);
    const QStringList before = ownLocks();
    ASSERT_FALSE(before.isEmpty());
    struct Reader {
        const char* what;
        std::function<bool(const QString& path, QString* error)> read;
    };
    const Reader readers[] = {
        {"RTF", [](const QString& path, QString* error) { QTextDocument d; return pr::richtext::loadRtfFile(path, &d, error); }},
        {"TXT", [](const QString& path, QString* error) { QString t; return pr::text::readCp1250File(path, &t, error); }},
        {"report template",
         [](const QString& path, QString* error) { return pr::report::ReportTemplate::load(path, error).has_value(); }},
        {"DBF", [](const QString& path, QString* error) { return pr::dbf::DbfTable::open(path, error) != nullptr; }},
        {"DOCX",
         [](const QString& path, QString* error) {
             pr::office::DocxDocument doc;
             const bool opened = doc.open(path);
             *error = doc.error().text();
             return opened;
         }},
        {"settings",
         [](const QString& path, QString* error) {
             QByteArray bytes;
             bool unicode = false;
             return pr::core::readSettingsBytes(path, &bytes, &unicode, error);
         }},
    };
    for (const Way& way : waysToTheDatabase()) {
        if (!QFileInfo::exists(way.path))
            continue;
        for (const Reader& r : readers) {
            SCOPED_TRACE(std::string(way.what) + ", " + r.what);
            QString error;
            EXPECT_FALSE(r.read(way.path, &error));
            EXPECT_EQ(error, QStringLiteral("Súbor %1 patrí otvorenej databáze. Program ho neotvorí.").arg(way.path));
            EXPECT_EQ(ownLocks(), before);
        }
    }
}

} // namespace
