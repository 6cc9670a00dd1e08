// Which paths lead to a file of an open database, and what the gate lets
// the program read: each spelling, link and side file of a registered
// database is caught, by what it is where it exists and by where it leads
// where it does not; anything but a regular file is refused before anything
// could wait on it.

#include "platform/files/databasefiles.h"
#include "platform/files/filegate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace pr::files;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class FileGate : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("databaza")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("doc")));
        writeFile(path("databaza/SQL_PR.sqlite"), "SQLite format 3");
        writeFile(path("databaza/SQL_PR.sqlite-wal"), "wal");
        writeFile(path("doc/popis.rtf"), "{\\rtf1 popis}");
        ASSERT_EQ(::symlink("../databaza/SQL_PR.sqlite", QFile::encodeName(path("doc/odkaz.rtf")).constData()), 0);
        ASSERT_EQ(::link(QFile::encodeName(path("databaza/SQL_PR.sqlite")).constData(),
                         QFile::encodeName(path("doc/kopia.docx")).constData()),
                  0);
        ASSERT_EQ(::symlink("../databaza/SQL_PR.sqlite-journal", QFile::encodeName(path("doc/journal.pdf")).constData()),
                  0);
        ASSERT_EQ(::symlink("databaza", QFile::encodeName(path("data")).constData()), 0);
        registerDatabaseFile(path("databaza/SQL_PR.sqlite"));
    }
    void TearDown() override { unregisterDatabaseFile(path("databaza/SQL_PR.sqlite")); }

    QString path(const char* relative) const { return dir.filePath(QString::fromUtf8(relative)); }

    QTemporaryDir dir;
};

TEST_F(FileGate, EveryPathToAnOpenDatabasesFilesIsCaught)
{
    struct Case {
        const char* path;
        bool database;
    };
    const Case cases[] = {
        {"databaza/SQL_PR.sqlite", true},
        {"databaza/../databaza/SQL_PR.sqlite", true},
        {"databaza//SQL_PR.sqlite", true},
        {"data/SQL_PR.sqlite", true},             // through a linked folder
        {"doc/odkaz.rtf", true},                  // a link to it
        {"doc/kopia.docx", true},                 // a hard link
        {"databaza/SQL_PR.sqlite-wal", true},
        {"databaza/SQL_PR.sqlite-shm", true},     // not there yet, the engine's name
        {"databaza/SQL_PR.sqlite-journal", true},
        {"doc/journal.pdf", true},                // a link to where the journal will stand
        {"doc/popis.rtf", false},
        {"databaza/SQL_PR.sqlite.pdf", false},
        {"databaza/INE.sqlite", false},
        {"doc/novy.docx", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isDatabaseFile(path(c.path)), c.database) << c.path;

    // Registered twice, it stays until it has been let go twice.
    registerDatabaseFile(path("data/SQL_PR.sqlite"));
    unregisterDatabaseFile(path("databaza/SQL_PR.sqlite"));
    EXPECT_TRUE(isDatabaseFile(path("doc/odkaz.rtf")));
    unregisterDatabaseFile(path("databaza/SQL_PR.sqlite"));
    for (const Case& c : cases)
        EXPECT_FALSE(isDatabaseFile(path(c.path))) << c.path;
    registerDatabaseFile(path("databaza/SQL_PR.sqlite"));
}

TEST_F(FileGate, OutputsOntoTheDatabaseAreRefusedNamingTheFile)
{
    for (const char* target : {"doc/odkaz.rtf", "doc/kopia.docx", "databaza/SQL_PR.sqlite-journal"}) {
        const QString refusal = outputRefusal(path(target));
        EXPECT_EQ(refusal, QStringLiteral("Súbor %1 patrí otvorenej databáze. Program ho neprepíše.").arg(path(target)));
    }
    EXPECT_EQ(outputRefusal(path("doc/popis.rtf")), QString());
    EXPECT_EQ(outputRefusal(path("doc/novy.pdf")), QString());
}

// Nothing here may wait: a pipe nobody writes to would hold the program for good.
TEST_F(FileGate, OnlyRegularFilesOtherThanTheDatabaseAreOpenedForReading)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("doc/rura.ini")).constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(path("doc/nuly.ini")).constData()), 0);
    struct Case {
        const char* path;
        QString error;   // empty: it opens
    };
    const Case cases[] = {
        {"doc/popis.rtf", {}},
        {"doc/rura.ini", QStringLiteral("%1 nie je obyčajný súbor.")},
        {"doc/nuly.ini", QStringLiteral("%1 nie je obyčajný súbor.")},
        {"doc", QStringLiteral("%1 je priečinok, nie súbor.")},
        {"doc/chyba.rtf", QStringLiteral("Súbor sa nedá otvoriť: %1")},
        {"doc/odkaz.rtf", QStringLiteral("Súbor %1 patrí otvorenej databáze. Program ho neotvorí.")},
        {"doc/kopia.docx", QStringLiteral("Súbor %1 patrí otvorenej databáze. Program ho neotvorí.")},
        {"databaza/SQL_PR.sqlite-wal", QStringLiteral("Súbor %1 patrí otvorenej databáze. Program ho neotvorí.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QFile file;
        QString error;
        const bool opened = openInputFile(&file, path(c.path), &error);
        EXPECT_EQ(opened, c.error.isEmpty());
        EXPECT_EQ(error, c.error.isEmpty() ? QString() : c.error.arg(path(c.path)));
        EXPECT_EQ(inputRefusal(path(c.path)), c.error.isEmpty() ? QString() : c.error.arg(path(c.path)));
        if (opened) {
            EXPECT_EQ(file.readAll(), QByteArray("{\\rtf1 popis}"));
        }
    }
}

} // namespace
