// The file commands of the rich-text editors: export into the node's
// folder and hand-over to the word processor, and loading a text file.

#include "core/messages/textfilecommands.h"
#include "core/config/userinfo.h"
#include "platform/richtext/rtffile.h"
#include "platform/ui/desktopservice.h"
#include "platform/ui/richeditor.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace pr::core;

namespace {

// Each test gets a fresh temporary start folder and an editor with a known text. The commands
// target node 5 in 2024, and a scripted open-file dialog records each request and returns chosen.
class TextFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every path below lies inside this folder, so the test must stop if the folder could not
        // be made.
        ASSERT_TRUE(dir.isValid());
        aUserInfo() = UserInfo{};
        aUserInfo().DEF_START_ADRESAR = dir.path();
        editor.setPlainText(QStringLiteral("Zníženie nehodovosti o 10 %"));
        // Targets the year folder for node 5 of 2024 and a name with three zero numbers, which
        // gives CIEL5_0_0_0.RTF under PR/DOC/5/2024.
        files.setTarget(textExportFolder(5, 2024), textExportName(QStringLiteral("CIEL"), 5, 0, 0, 0));
        // The hook captures this, so TearDown must clear it before the fixture goes away.
        setOpenFileDialog([this](const OpenFileRequest& r) {
            requests << r;
            return chosen;
        });
    }
    void TearDown() override
    {
        // The hooks are global, and clearing them keeps a later test from calling into a destroyed
        // fixture.
        setOpenFileDialog({});
        setLoadNotice({});
        aUserInfo() = UserInfo{};
    }

    // Writes the bytes to a file inside the temporary folder and returns its path. Any subfolders
    // in name must already exist. A failed open is recorded, but the path is still returned.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    pr::ui::ScriptedPromptService prompts;
    pr::ui::ScriptedDesktopService desktop;
    pr::ui::RichEditor editor;
    // Must stay declared after editor: members are built in declaration order, so the pointer it
    // receives is to an editor that already exists.
    TextFileCommands files{&editor, nullptr};
    // Every open-file request the hook received, in order.
    QList<OpenFileRequest> requests;
    // The path the hook returns. While it stays empty, the dialog counts as cancelled.
    QString chosen;
};

TEST_F(TextFiles, ExportNamesTheNodeAndOrderNumberInTheYearFolder)
{
    // The prefix is followed by the four numbers joined with underscores and then .RTF: 12, 2, 1,
    // 3 gives CIEL12_2_1_3.RTF.
    EXPECT_EQ(textExportName(QStringLiteral("CIEL"), 12, 2, 1, 3), QStringLiteral("CIEL12_2_1_3.RTF"));
    EXPECT_EQ(files.CFNAME(), QStringLiteral("CIEL5_0_0_0.RTF"));
    EXPECT_EQ(files.exportPath(), dir.path() + QStringLiteral("/PR/DOC/5/2024/CIEL5_0_0_0.RTF"));

    // An installation's Windows folder lands under the drive root.
    const QByteArray oldRoot = qgetenv("PR_DRIVE_ROOT");
    // With a drive-letter start folder, C:\BELVAN maps to <root>/c/BELVAN, and PR/DOC/7/2025 is
    // appended. The variable is set back afterwards for the other tests.
    qputenv("PR_DRIVE_ROOT", dir.path().toUtf8());
    aUserInfo().DEF_START_ADRESAR = QStringLiteral("C:\\BELVAN");
    EXPECT_EQ(textExportFolder(7, 2025), dir.path() + QStringLiteral("/c/BELVAN/PR/DOC/7/2025"));
    qputenv("PR_DRIVE_ROOT", oldRoot);
}

TEST_F(TextFiles, ExportCreatesTheMissingYearFolderReplacesTheOldFileAndOpensIt)
{
    // The export itself must create the whole PR/DOC/5/2024 chain.
    ASSERT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("PR"))));
    ASSERT_TRUE(files.RTFSAVE());
    ASSERT_TRUE(QFileInfo(files.exportPath()).isFile());

    editor.setPlainText(QStringLiteral("Druhá verzia cieľa"));
    // Saving over an existing export of the same text succeeds without any question.
    ASSERT_TRUE(files.RTFSAVE());

    QTextDocument back;
    // Reading the file back shows that the second text replaced the first.
    ASSERT_TRUE(pr::richtext::loadRtfFile(files.exportPath(), &back));
    EXPECT_EQ(back.toPlainText(), QStringLiteral("Druhá verzia cieľa"));
    // Each successful save hands the file to the desktop, so two saves list the path twice.
    EXPECT_EQ(desktop.opened(), QStringList({files.exportPath(), files.exportPath()}));
    EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join('|').toStdString();
}

TEST_F(TextFiles, ALongExportKeepsItsMarkAndAnotherTextsExportIsAskedAbout)
{
    // 20000 copies of an 11-character phrase push the RTF past 200 KiB. The identity mark must
    // still be found in a file that large.
    editor.setPlainText(QStringLiteral("Dlhý cieľ. ").repeated(20000));
    files.setIdentity(QStringLiteral("PR_CIEL:A1:2024"));
    ASSERT_TRUE(files.RTFSAVE());
    ASSERT_GT(QFileInfo(files.exportPath()).size(), 200 * 1024);
    EXPECT_EQ(exportIdentity(files.exportPath()), QStringLiteral("PR_CIEL:A1:2024"));

    // Saving another identity to the same path asks once. Answering no fails the save and keeps
    // the first mark.
    files.setIdentity(QStringLiteral("PR_CIEL:B2:2024"));
    prompts.answer(pr::ui::IDNO);
    EXPECT_FALSE(files.RTFSAVE());
    EXPECT_EQ(prompts.texts().size(), 1);
    EXPECT_EQ(exportIdentity(files.exportPath()), QStringLiteral("PR_CIEL:A1:2024"));
}

TEST_F(TextFiles, ExportFailuresAreReportedOnce)
{
    // A file where the year folder should be: nothing can be written.
    QDir(dir.path()).mkpath(QStringLiteral("PR/DOC/5"));
    // A plain file where the year folder belongs makes the folder impossible to create. The save
    // fails with one message and opens nothing.
    write(QStringLiteral("PR/DOC/5/2024"), "obsadené");
    EXPECT_FALSE(files.RTFSAVE());
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Uloženie do súboru")});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Súbor CIEL5_0_0_0.RTF nebol úspešňe uložený")});
    EXPECT_TRUE(desktop.opened().isEmpty());

    // Written, but nothing on the desktop opens it.
    prompts.clear();
    QFile::remove(dir.filePath(QStringLiteral("PR/DOC/5/2024")));
    // Once the blocking file is gone the write succeeds. The desktop then refuses to open the
    // file, so the save still fails, with one warning that names the file.
    desktop.answer(false);
    EXPECT_FALSE(files.RTFSAVE());
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Start MS-Word")});
    // The text is built from the path last handed to the desktop, which shows that the open was
    // tried.
    EXPECT_EQ(prompts.texts(), QStringList{pr::ui::notOpenedText(desktop.opened().constLast())});
    EXPECT_TRUE(prompts.texts().constFirst().contains(QStringLiteral("CIEL5_0_0_0.RTF")));
    EXPECT_EQ(prompts.shown().constFirst().icon, pr::ui::BoxIcon::Warning);

    // Opening an export that is not there.
    prompts.clear();
    QFile::remove(files.exportPath());
    // Opening an export that is missing fails with a message naming the full path.
    EXPECT_FALSE(files.ZOBRAZ_WORD_RTF());
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Otvorenie súboru")});
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Súbor ") + files.exportPath()
                          + QStringLiteral(" neexistuje, operácia bude ukončená.")});
}

TEST_F(TextFiles, OnlyRtfAndTxtNamesLoadInAnyLetterCase)
{
    // The bold control word covers the first word, which the bold check at position 1 reads.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Tahoma;}}\\f0 \\b Cie\\'be\\b0  mesta\\par}";
    // A text file whose content looks like RTF stays plain text.
    const QByteArray txt = "{\\rtf1 nie RTF}\r\nDruh\xe1 riadok";
    struct Case {
        const char* name;
        const QByteArray* bytes;
        const char* text;   // nullptr: refused
        // Whether the first character should be bold.
        bool bold;
    };
    // Only the suffix after the last dot decides, in any letter case. ".rtfx", ".doc" and a bare
    // "RTF" without a dot are refused.
    const Case cases[] = {
        {"popis.RTF", &rtf, "Cieľ mesta", true},
        {"popis2.rtf", &rtf, "Cieľ mesta", true},
        {"popis.Txt", &txt, "{\\rtf1 nie RTF}\nDruhá riadok", false},
        {"notes.doc", &rtf, nullptr, false},
        {"popis.rtfx", &rtf, nullptr, false},
        {"RTF", &rtf, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        // Reset before each case, so a refused load can be seen to keep the text.
        editor.setPlainText(QStringLiteral("pôvodný text"));
        const QString path = write(QString::fromLatin1(c.name), *c.bytes);
        const bool loaded = files.DOOPENFILE(path);
        if (c.text) {
            EXPECT_TRUE(loaded);
            EXPECT_TRUE(prompts.shown().isEmpty());
            EXPECT_EQ(editor.toPlainText(), QString::fromUtf8(c.text));
            QTextCursor at(editor.document());
            // charFormat reports the character before the cursor, so position 1 checks the first
            // character.
            at.setPosition(1);
            EXPECT_EQ(at.charFormat().fontWeight() == QFont::Bold, c.bold);
        } else {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(editor.toPlainText(), QStringLiteral("pôvodný text"));
            EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Chyba otvorenia súbora")});
            EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Chyba otvorenia súbora ") + path
                                                   + QStringLiteral(" - nie je RTF alebo TXT súbor")});
            ASSERT_EQ(prompts.shown().size(), 1);
            // A refusal is one box with only an Ok button and no icon.
            EXPECT_EQ(prompts.shown().constFirst().buttons, pr::ui::BoxButtons::Ok);
            EXPECT_EQ(prompts.shown().constFirst().icon, pr::ui::BoxIcon::None);
        }
    }
}

TEST_F(TextFiles, AnRtfNameThatCannotBeReadKeepsTheText)
{
    editor.setPlainText(QStringLiteral("pôvodný text"));
    // The name passes the check but the file does not exist. The text stays, and one message with
    // the same caption is shown.
    EXPECT_FALSE(files.DOOPENFILE(dir.filePath(QStringLiteral("chyba.rtf"))));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("pôvodný text"));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Chyba otvorenia súbora")});
    EXPECT_FALSE(prompts.texts().constFirst().isEmpty());
}

// Reading a file into the text runs under the wait notice, which is gone
// again when the file is refused; a file past what the editor holds is
// refused with the limit it passes and the text stays.
TEST_F(TextFiles, ALoadRunsUnderTheWaitNoticeAndAFilePastTheLimitsKeepsTheText)
{
    QStringList notices;   // the notice shown or hidden, with the text at that moment
    // Records each show or hide together with the editor text at that moment, so the order proves
    // when the text changes.
    setLoadNotice([this, &notices](bool loading) {
        notices << (loading ? QStringLiteral("zobrazené: ") : QStringLiteral("skryté: ")) + editor.toPlainText();
    });
    editor.setPlainText(QStringLiteral("pôvodný text"));
    // 1001 characters with no break point, one over the 1000 named in the message.
    const QString word = write(QStringLiteral("slovo.TXT"), QByteArray(1001, 'w'));
    EXPECT_FALSE(files.DOOPENFILE(word));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("pôvodný text"));
    EXPECT_EQ(prompts.captions(), QStringList{QStringLiteral("Chyba otvorenia súbora")});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Súbor ") + word
                                           + QStringLiteral(" má slovo dlhé 1001 znakov (bez miesta na zalomenie "
                                                            "riadku), najviac môže mať 1000.")});
    EXPECT_TRUE(files.DOOPENFILE(write(QStringLiteral("nový.TXT"), "Nov\xfd cie\xbe")));
    // The refused load shows and hides around the unchanged text. The accepted load hides the
    // notice only after the new text is in.
    EXPECT_EQ(notices, (QStringList{QStringLiteral("zobrazené: pôvodný text"), QStringLiteral("skryté: pôvodný text"),
                                    QStringLiteral("zobrazené: pôvodný text"), QStringLiteral("skryté: Nový cieľ")}));
}

TEST_F(TextFiles, OpenDialogStartsAtTheExportAndLoadsWhatIsChosen)
{
    // chosen is empty, so the dialog counts as cancelled: FILEOPEN fails and the text stays.
    EXPECT_FALSE(files.FILEOPEN());   // cancelled
    ASSERT_EQ(requests.size(), 1);
    // The dialog starts at the export path, with the RTF filter listed first and preselected.
    EXPECT_EQ(requests[0].startPath, files.exportPath());
    EXPECT_EQ(requests[0].filters,
              QStringList({QStringLiteral("Rich Edit Text (*.RTF)"), QStringLiteral("TXT (*.TXT)")}));
    EXPECT_EQ(requests[0].selectedFilter, QStringLiteral("Rich Edit Text (*.RTF)"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Zníženie nehodovosti o 10 %"));

    chosen = write(QStringLiteral("nový.TXT"), "Nov\xfd cie\xbe");
    // Once a path is chosen it loads as DOOPENFILE would, with no message.
    EXPECT_TRUE(files.FILEOPEN());
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Nový cieľ"));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

} // namespace
