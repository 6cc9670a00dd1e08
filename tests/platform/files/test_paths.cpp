/*
 * Checks how Windows and POSIX paths are mapped onto a local drive root taken from PR_DRIVE_ROOT.
 * The fixture points that variable at a fresh temporary directory that holds folders and one file
 * in mixed-case spellings, and TearDown restores the variable. Tables of cases show toLocalPath
 * and joinPath taking the on-disk spelling of each existing component, and stopping the lookup
 * below a file or a missing folder. Other tests cover absolute-path checks, ensureFolder and the
 * fallback root.
 */
#include "platform/files/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pr::files;

namespace {

// Every test gets its own drive root with a few folders spelled the way an
// old installation left them.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Both the old value and whether it was set at all are kept, so TearDown can tell an unset
        // variable from an empty one and restore exactly that.
        savedRoot = qgetenv("PR_DRIVE_ROOT");
        hadRoot = qEnvironmentVariableIsSet("PR_DRIVE_ROOT");
        qputenv("PR_DRIVE_ROOT", root.path().toUtf8());
        // These spellings differ on purpose from the test inputs: lowercase, mixed and uppercase
        // names with accented letters, under the drive folders c and d.
        for (const QString& folder : {QStringLiteral("c/belvan/Pr"),
                                      QStringLiteral("c/dokumenty/ROZPOČET"),
                                      QStringLiteral("c/ZUVUROZ/Šablóny"),
                                      QStringLiteral("d/Tlač")})
            ASSERT_TRUE(QDir(root.path()).mkpath(folder));
        // Opening for writing creates an empty file. Lookups must stop below it, and ensureFolder
        // must refuse to turn it into a folder.
        QFile file(root.path() + QStringLiteral("/c/belvan/Pr/Rozpočet.RPT"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void TearDown() override
    {
        if (hadRoot)
            qputenv("PR_DRIVE_ROOT", savedRoot);
        else
            qunsetenv("PR_DRIVE_ROOT");
    }

    // Expected results are built from the root, with the drive letter as a lowercase folder
    // directly under it.
    QString local(const QString& rest) const { return root.path() + u'/' + rest; }

    QTemporaryDir root;
    QByteArray savedRoot;
    bool hadRoot = false;
};

struct MappingCase {
    const char16_t* windows;
    const char16_t* expectedUnderRoot;
};

TEST_F(PathsTest, WindowsPathsTakeTheSpellingFoundOnDisk)
{
    // A drive letter maps to a lowercase folder and a UNC path maps to unc/server/share. For
    // example, C:\BELVAN\.\x\..\PR drops '.', cancels x with '..', then matches belvan and Pr on
    // disk. A '..' above the drive stays at the drive, and repeated or trailing separators fold
    // away.
    const MappingCase cases[] = {
        {u"C:\\BELVAN\\PR\\DOC", u"c/belvan/Pr/DOC"},
        {u"c:\\tlac", u"c/tlac"},
        {u"C:\\Dokumenty\\Rozpočet", u"c/dokumenty/ROZPOČET"},
        {u"c:/zuvuroz/ŠABLÓNY/nová", u"c/ZUVUROZ/Šablóny/nová"},
        {u"D:\\TLAČ", u"d/Tlač"},
        {u"C:\\belvan\\pr\\rozpočet.rpt", u"c/belvan/Pr/Rozpočet.RPT"},
        // below a file or a missing folder nothing is looked up any more
        {u"C:\\belvan\\pr\\rozpočet.rpt\\pr", u"c/belvan/Pr/Rozpočet.RPT/pr"},
        {u"C:\\nie\\je\\BELVAN", u"c/nie/je/BELVAN"},
        {u"C:\\\\BELVAN\\\\\\Pr\\", u"c/belvan/Pr"},
        {u"C:\\BELVAN\\.\\x\\..\\PR", u"c/belvan/Pr"},
        {u"C:\\..\\..\\BELVAN", u"c/belvan"},
        {u"C:\\", u"c"},
        {u"\\\\server\\Zdieľané\\pr", u"unc/server/Zdieľané/pr"},
    };
    for (const MappingCase& c : cases) {
        const QString windows = QString::fromUtf16(c.windows);
        EXPECT_EQ(toLocalPath(windows), local(QString::fromUtf16(c.expectedUnderRoot))) << windows.toStdString();
    }
}

TEST_F(PathsTest, PosixPathsStayUnlessOnlyTheCaseDiffers)
{
    const QString existing = local(QStringLiteral("c/belvan/Pr"));
    EXPECT_EQ(toLocalPath(existing), existing);
    EXPECT_EQ(toLocalPath(existing + QStringLiteral("//DOC/")), existing + QStringLiteral("/DOC"));
    // A POSIX path under the root is still matched ignoring case and comes back in the on-disk
    // spelling. A path with nothing on disk comes back unchanged.
    EXPECT_EQ(toLocalPath(local(QStringLiteral("C/BELVAN/pr"))), existing);
    EXPECT_EQ(toLocalPath(QStringLiteral("/nikde/Žiadny")), QStringLiteral("/nikde/Žiadny"));
}

TEST_F(PathsTest, RelativePartsComeBackUnresolved)
{
    // A leading backslash without a drive does not make a path absolute. It is dropped, and the
    // rest comes back relative, with '/' separators and doubled ones folded.
    EXPECT_EQ(toLocalPath(u"\\rozp3r\\x.rpt"), QStringLiteral("rozp3r/x.rpt"));
    EXPECT_EQ(toLocalPath(u"rozp3r\\\\Výkaz.rpt"), QStringLiteral("rozp3r/Výkaz.rpt"));
    EXPECT_EQ(toLocalPath(u""), QString());
}

TEST_F(PathsTest, JoinMapsBaseAndRelativePartTogether)
{
    struct JoinCase {
        QString base;
        const char16_t* relative;
        QString expected;
    };
    // An absolute relative part such as D:\tlač replaces the base. With no base, or a relative
    // base, the result stays relative.
    const JoinCase cases[] = {
        {QStringLiteral("C:\\BELVAN"), u"\\PR\\Rozpočet.rpt", local(QStringLiteral("c/belvan/Pr/Rozpočet.RPT"))},
        {QStringLiteral("c:\\belvan\\"), u"pr\\nový\\x.rpt", local(QStringLiteral("c/belvan/Pr/nový/x.rpt"))},
        {local(QStringLiteral("c/BELVAN")), u"\\pr", local(QStringLiteral("c/belvan/Pr"))},
        {QStringLiteral("C:\\BELVAN"), u"D:\\tlač", local(QStringLiteral("d/Tlač"))},
        {QString(), u"\\rozp3r\\x.rpt", QStringLiteral("rozp3r/x.rpt")},
        {QStringLiteral("rozp3r"), u"\\x.rpt", QStringLiteral("rozp3r/x.rpt")},
    };
    for (const JoinCase& c : cases)
        EXPECT_EQ(joinPath(c.base, QString::fromUtf16(c.relative)), c.expected)
            << c.base.toStdString() << " + " << QString::fromUtf16(c.relative).toStdString();
}

TEST_F(PathsTest, AbsolutePathsAreRecognised)
{
    for (const char16_t* path : {u"C:\\BELVAN", u"z:", u"\\\\server\\share", u"/home/starosta"})
        EXPECT_TRUE(isAbsoluteWindowsOrPosix(path)) << QString::fromUtf16(path).toStdString();
    // Only a plain letter before the colon counts as a drive, so a digit or Č does not.
    for (const char16_t* path : {u"\\rozp3r\\x.rpt", u"rozp3r\\x.rpt", u"", u"1:\\x", u"Č:\\x"})
        EXPECT_FALSE(isAbsoluteWindowsOrPosix(path)) << QString::fromUtf16(path).toStdString();
}

TEST_F(PathsTest, EnsureFolderCreatesUnderTheExistingSpelling)
{
    EXPECT_TRUE(ensureFolder(u"C:\\BELVAN\\PR\\Výstupy\\2024"));
    EXPECT_TRUE(QDir(local(QStringLiteral("c/belvan/Pr/Výstupy/2024"))).exists());
    // New folders go under the existing lowercase belvan, so no uppercase twin appears beside it.
    EXPECT_FALSE(QDir(local(QStringLiteral("c/BELVAN"))).exists());
    EXPECT_TRUE(ensureFolder(u"c:\\belvan\\pr\\VÝSTUPY")); // already there
    EXPECT_FALSE(ensureFolder(u"C:\\BELVAN\\PR\\Rozpočet.rpt")); // a file is in the way
    EXPECT_FALSE(ensureFolder(u""));
}

// A trailing slash in the variable is dropped. With the variable unset, the root is an absolute
// path ending in progrozpocet/drives.
TEST(DriveRoot, FallsBackToTheUsersDataFolder)
{
    const QByteArray saved = qgetenv("PR_DRIVE_ROOT");
    const bool had = qEnvironmentVariableIsSet("PR_DRIVE_ROOT");
    qputenv("PR_DRIVE_ROOT", "/tmp/jednotky/");
    EXPECT_EQ(driveRoot(), QStringLiteral("/tmp/jednotky"));
    qunsetenv("PR_DRIVE_ROOT");
    EXPECT_TRUE(driveRoot().endsWith(QStringLiteral("/progrozpocet/drives")));
    EXPECT_TRUE(driveRoot().startsWith(u'/'));
    if (had)
        qputenv("PR_DRIVE_ROOT", saved);
}

} // namespace
