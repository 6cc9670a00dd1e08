// The program's locks on the embedded database while its file dialogs list
// the database's folder and the data folder, with another program using the
// same database: the locks stay as they were, and what the other program
// commits afterwards outlives the program's closing. Closing any descriptor
// of a file on Linux drops every lock the process holds on it, so a dialog
// that read a file to tell its kind would take the program's locks away.

#include "core/messages/textfilecommands.h"
#include "platform/report/reportviewer.h"
#include "platform/sql/connection.h"
#include "platform/sql/datasource.h"
#include "support/dialogdriver.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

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

} // namespace
