// Which program the desktop has for a file, how the file reaches the
// desktop's opener, and what the user is told when no program opened it.

#include "platform/files/databasefiles.h"
#include "platform/ui/desktopassociations.h"
#include "platform/ui/desktopservice.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pr::ui;

namespace {

const char* const kWriter = "[Desktop Entry]\nType=Application\nName=Writer\nExec=writer %U\n"
                            "MimeType=application/vnd.openxmlformats-officedocument.wordprocessingml.document;"
                            "application/rtf;\n";
const char* const kEditor = "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor %F\nMimeType=text/plain;\n";

class Associations : public ::testing::Test {
protected:
    // A file of the fixture's desktop, its path relative to the temporary folder.
    void put(const QString& relative, const QByteArray& content)
    {
        const QString path = dir.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    DesktopAssociations::Folders folders() const
    {
        return {{dir.filePath(QStringLiteral("user/applications")), dir.filePath(QStringLiteral("system/applications"))},
                {dir.filePath(QStringLiteral("config"))}};
    }

    QStringList programsFor(const QString& name) const { return DesktopAssociations(folders()).programsFor(name); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(Associations, AProgramIsFoundByTheFilesTypeOrATypeItDerivesFrom)
{
    put(QStringLiteral("system/applications/writer.desktop"), kWriter);
    put(QStringLiteral("system/applications/gnome/editor.desktop"), kEditor);
    const struct {
        const char* file;
        QStringList programs;
    } cases[] = {
        {"PROGRAM_07_00_00.DOCX", {QStringLiteral("writer.desktop")}},
        {"Komplet5_0_0.TXT", {QStringLiteral("gnome-editor.desktop")}},
        // RTF is text: the text editor opens it as well.
        {"Komplet5_0_0.RTF", {QStringLiteral("gnome-editor.desktop"), QStringLiteral("writer.desktop")}},
        {"zostava.pdf", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(programsFor(QString::fromUtf8(c.file)), c.programs) << c.file;
}

TEST_F(Associations, NoProgramWhereTheEntriesDoNotStandBehindOne)
{
    const struct {
        const char* what;
        const char* path;
        QByteArray content;
    } cases[] = {
        {"hidden by the user", "user/applications/writer.desktop", "[Desktop Entry]\nHidden=true\n"},
        {"program not installed", "system/applications/writer.desktop",
         QByteArray(kWriter) + "TryExec=/nonexistent/writer\n"},
        {"not a program", "system/applications/writer.desktop",
         QByteArray(kWriter).replace("Type=Application", "Type=Link")},
        {"taken off the type", "config/mimeapps.list",
         "[Removed Associations]\napplication/vnd.openxmlformats-officedocument.wordprocessingml.document="
         "writer.desktop;\n"},
    };
    for (const auto& c : cases) {
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        put(QStringLiteral("system/applications/writer.desktop"), kWriter);
        put(QString::fromUtf8(c.path), c.content);
        EXPECT_EQ(programsFor(QStringLiteral("a.docx")), QStringList()) << c.what;
    }
}

TEST_F(Associations, AnAssociationAddedInTheListsCounts)
{
    put(QStringLiteral("system/applications/viewer.desktop"), "[Desktop Entry]\nType=Application\nExec=viewer\n");
    put(QStringLiteral("config/mimeapps.list"), "[Added Associations]\ntext/plain=viewer.desktop;missing.desktop;\n");
    EXPECT_EQ(programsFor(QStringLiteral("a.txt")), QStringList{QStringLiteral("viewer.desktop")});
}

namespace {

// A desktop of the test's own: the user's XDG folders in a temporary folder,
// the programs registered there alone (not the machine's), and on PATH
// nothing but the opener `xdg-open` a case writes, which records every
// argument it got, one a line, before it does what the case says.
class OwnDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const std::pair<const char*, QString> session[] = {
            {"XDG_DATA_HOME", dir.filePath(QStringLiteral("data"))},
            {"XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config"))},
            {"XDG_CURRENT_DESKTOP", QString()},
            {"PATH", dir.filePath(QStringLiteral("bin"))},
        };
        for (const auto& [name, value] : session) {
            saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, value.toLocal8Bit());
        }
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    }
    void TearDown() override
    {
        setDesktopService(nullptr);
        for (const auto& s : saved) {
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }

    DesktopAssociations::Folders folders() const
    {
        return {{dir.filePath(QStringLiteral("data/applications"))}, {dir.filePath(QStringLiteral("config"))}};
    }

    // A program of the desktop: its entry in the user's applications folder.
    void registerProgram(const QString& id, const QByteArray& entry)
    {
        const QString path = dir.filePath(QStringLiteral("data/applications/") + id);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(entry);
    }

    // The opener on PATH: records its arguments, then runs `then`.
    void writeOpener(const QByteArray& then)
    {
        QFile file(dir.filePath(QStringLiteral("bin/xdg-open")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + dir.filePath(QStringLiteral("handed")).toLocal8Bit()
                   + "'\n" + then + "\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    // What the opener got, one argument a line.
    QStringList handed() const
    {
        QFile file(dir.filePath(QStringLiteral("handed")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QString document(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("obsah");
        return path;
    }

    QTemporaryDir dir;
    ScriptedPromptService prompts;

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QList<Saved> saved;
};

} // namespace

// Handed over only where a program of the desktop opens the file: the opener
// of a file without one would try whatever it finds.
TEST_F(OwnDesktop, TheDesktopServiceDoesNotHandOverAFileNoProgramOpens)
{
    writeOpener("exit 0");
    const struct {
        const char* what;
        const char* program;   // the one program the desktop has
        const char* file;
        bool handedOver;
    } cases[] = {
        {"word processor, document", "writer", "Rozpočet mesta.DOCX", true},
        {"word processor, text file", "writer", "Komplet5_0_0.TXT", false},
        {"text editor alone, document", "editor", "Rozpočet mesta.DOCX", false},
        {"text editor alone, RTF (it is text)", "editor", "Komplet5_0_0.RTF", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.filePath(QStringLiteral("data"))).removeRecursively();
        QFile::remove(dir.filePath(QStringLiteral("handed")));
        prompts.clear();
        if (QByteArray(c.program) == "writer")
            registerProgram(QStringLiteral("writer.desktop"), kWriter);
        else
            registerProgram(QStringLiteral("editor.desktop"), kEditor);
        const QString path = document(QString::fromUtf8(c.file));

        QtDesktopService service(folders());
        setDesktopService(&service);
        QSignalSpy ended(&service, &QtDesktopService::openerEnded);
        EXPECT_EQ(openFileOrWarn(path, QStringLiteral("Start MS-Word"), nullptr), c.handedOver);
        if (c.handedOver) {
            ASSERT_TRUE(ended.wait());
            EXPECT_EQ(handed(), QStringList{path});   // one argument, blank and accents and all
            EXPECT_EQ(ended.constFirst(), (QVariantList{path, true}));
            EXPECT_TRUE(prompts.shown().isEmpty());
        } else {
            EXPECT_TRUE(ended.isEmpty());
            ASSERT_EQ(prompts.shown().size(), 1);
            EXPECT_TRUE(prompts.texts().constFirst().contains(path)) << prompts.texts().constFirst().toStdString();
        }
        setDesktopService(nullptr);
    }
}

// The opener runs apart from the program; its end is watched, and a failed
// one is told once, naming the file, with the caption of the command.
TEST_F(OwnDesktop, AnOpenerThatFailsIsToldOnceNamingTheFile)
{
    registerProgram(QStringLiteral("writer.desktop"), kWriter);
    const QString path = document(QStringLiteral("PROGRAM_07_00_00.DOCX"));
    const struct {
        const char* what;
        QByteArray opener;   // empty: none on PATH
        bool got;            // the opener got the file
        bool told;
    } cases[] = {
        {"opens", "exit 0", true, false},
        {"ends with an error", "exit 4", true, true},
        {"is killed", "kill -9 $$", true, true},
        {"is not there", {}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dir.filePath(QStringLiteral("bin/xdg-open")));
        QFile::remove(dir.filePath(QStringLiteral("handed")));
        if (!c.opener.isEmpty())
            writeOpener(c.opener);
        prompts.clear();

        QtDesktopService service(folders());
        setDesktopService(&service);
        QSignalSpy ended(&service, &QtDesktopService::openerEnded);
        EXPECT_TRUE(openFileOrWarn(path, QStringLiteral("Start MS-Word"), nullptr));
        // Handed over without waiting: nothing is known yet.
        EXPECT_TRUE(prompts.shown().isEmpty());
        ASSERT_TRUE(ended.wait());
        EXPECT_EQ(ended.constFirst(), (QVariantList{path, !c.told}));
        EXPECT_EQ(handed(), c.got ? QStringList{path} : QStringList());
        if (c.told) {
            ASSERT_EQ(prompts.shown().size(), 1);
            const PromptRequest& box = prompts.shown().constFirst();
            EXPECT_EQ(box.caption, QStringLiteral("Start MS-Word"));
            EXPECT_EQ(box.icon, BoxIcon::Warning);
            EXPECT_TRUE(box.text.contains(path)) << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(QStringLiteral("neotvoril žiadny program"))) << box.text.toStdString();
        } else {
            EXPECT_TRUE(prompts.shown().isEmpty());
        }
        setDesktopService(nullptr);
    }
}

TEST(DesktopService, AFileNoProgramOpenedIsToldWithItsFullPath)
{
    ScriptedDesktopService desktop;
    ScriptedPromptService prompts;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Komplet5_0_0.RTF"));

    EXPECT_TRUE(openFileOrWarn(path, QStringLiteral("Start MS-Word"), nullptr));
    EXPECT_TRUE(prompts.shown().isEmpty());

    desktop.answer(false);
    EXPECT_FALSE(openFileOrWarn(path, QStringLiteral("Start MS-Word"), nullptr));
    ASSERT_EQ(prompts.shown().size(), 1);
    const PromptRequest& box = prompts.shown().constFirst();
    EXPECT_EQ(box.caption, QStringLiteral("Start MS-Word"));
    EXPECT_EQ(box.icon, BoxIcon::Warning);
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(path))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("neotvoril žiadny program"))) << box.text.toStdString();

    // A relative path is told as the full path the user can find.
    EXPECT_TRUE(notOpenedText(QStringLiteral("Komplet.TXT"))
                    .contains(QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("Komplet.TXT")))));
}

// A document that is a file of the open database under another name goes
// to no program: one box names it.
TEST(DesktopService, TheDatabaseUnderADocumentsNameGoesToNoProgram)
{
    ScriptedDesktopService desktop;
    ScriptedPromptService prompts;
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("SQL_PR.sqlite"));
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString link = dir.filePath(QStringLiteral("Komplet5_0_0.RTF"));
    ASSERT_TRUE(QFile::link(database, link));
    pr::files::registerDatabaseFile(database);
    EXPECT_FALSE(openFileOrWarn(link, QStringLiteral("Start MS-Word"), nullptr));
    pr::files::unregisterDatabaseFile(database);
    EXPECT_TRUE(desktop.opened().isEmpty());
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Súbor %1 patrí otvorenej databáze. Program ho neotvorí.").arg(link)});
}
