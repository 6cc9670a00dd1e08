// Which program the desktop has for a file, and what the user is told when
// no program opened it.

#include "platform/ui/desktopassociations.h"
#include "platform/ui/desktopservice.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

TEST_F(Associations, TheDesktopServiceDoesNotHandOverAFileNoProgramOpens)
{
    // The opener would be started and fail unseen; the file is not opened.
    put(QStringLiteral("system/applications/writer.desktop"), kWriter);
    put(QStringLiteral("PROGRAM_07_00_00.TXT"), "text");
    QtDesktopService service(folders());
    EXPECT_FALSE(service.openFile(dir.filePath(QStringLiteral("PROGRAM_07_00_00.TXT"))));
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
