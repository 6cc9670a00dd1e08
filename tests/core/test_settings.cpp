/*
 * Tests the start-up settings chain. VYB_PARAM picks one KEY=value; entry out of a settings text.
 * APP_SETUSERINFO reads the private installation secrets file and an optional PR.ini into the
 * global UserInfo. Further readers fill UserInfo from the PARAMVEX table of a test database. File
 * tests run in a temporary folder that two environment variables point the drive root and the
 * installation file at, and every problem reported is captured as a box by a scripted prompt
 * service.
 */
#include "corefixture.h"

#include "core/config/installation.h"
#include "core/db/connectionfactory.h"
#include "core/startup/settings.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlselect.h"
#include "platform/text/cp1250.h"
#include "support/ordinaryuser.h"

#include <QDir>

#include <functional>

#include <sys/stat.h>

using namespace pr::core;

namespace {

TEST(VybParam, TakesTheFirstOccurrenceUpToTheSemicolon)
{
    // warns tells whether the row must produce exactly one box.
    struct Case {
        QString key;
        QString text;
        QString value;
        bool warns;
    };
    // The value runs from just after KEY= to the next semicolon on the same line, with blanks
    // kept. The search is a plain substring match, so in the second row XODBC_NAME=a; is found
    // first and gives a. A found key with no semicolon on its line warns and gives an empty value,
    // even when a later line has one. A missing key, wrong letter case or an empty value gives an
    // empty value with no box.
    const Case cases[] = {
        {QStringLiteral("ODBC_NAME"), QStringLiteral("ODBC_NAME= MYDSN ;\r\n"), QStringLiteral(" MYDSN "), false},
        {QStringLiteral("ODBC_NAME"), QStringLiteral("XODBC_NAME=a;\r\nODBC_NAME=b;\r\n"), QStringLiteral("a"), false},
        {QStringLiteral("START_ADRESAR"), QStringLiteral("START_ADRESAR=D:\\DATA;"), QStringLiteral("D:\\DATA"), false},
        {QStringLiteral("USER_NAME"), QStringLiteral("ODBC_NAME=x;\r\nUSER_NAME=jan"), QString(), true},
        {QStringLiteral("USER_NAME"), QStringLiteral("USER_NAME=jan\r\nSECONDS=5;"), QString(), true},
        {QStringLiteral("odbc_name"), QStringLiteral("ODBC_NAME=x;"), QString(), false},   // letter case counts
        {QStringLiteral("SECONDS"), QStringLiteral("ODBC_NAME=x;"), QString(), false},
        {QStringLiteral("UCT_DATABASE"), QStringLiteral("UCT_DATABASE=;"), QString(), false},
    };
    for (const Case& c : cases) {
        // A new service for each row, so each row's box count starts at zero.
        pr::ui::ScriptedPromptService prompts;
        EXPECT_EQ(VYB_PARAM(c.key, c.text), c.value) << c.text.toStdString();
        EXPECT_EQ(prompts.shown().size(), c.warns ? 1 : 0) << c.text.toStdString();
        if (c.warns) {
            EXPECT_EQ(prompts.captions().first(), QStringLiteral("Príkaz neobsahuje bodkočiarku"));
        }
    }
}

TEST(VybParam, TheWarningShowsOnlyTheLineAtFaultCutShort)
{
    struct Case {
        const char* what;
        QString text;
        QString shown;
    };
    // 10 characters of key and equals sign plus 300 more, so the line is longer than the 200
    // characters a warning may show.
    const QString longLine = QStringLiteral("USER_NAME=") + QString(300, QChar(u'ž'));
    // The warning shows only the faulty line, without its line break. A line longer than 200
    // characters is cut to 200 and gets an ellipsis. In the third row the 200th character would be
    // the first half of a surrogate pair, so the cut falls before the pair and keeps 10 + 189 =
    // 199 characters.
    const Case cases[] = {
        {"the rest of a long file", QStringLiteral("USER_NAME=jan\r\n") + QStringLiteral("SECONDS=5;\r\n").repeated(100000),
         QStringLiteral("USER_NAME=jan")},
        {"one megabyte without a line break", longLine + QString(1 << 20, QChar(u'x')),
         longLine.left(200) + QStringLiteral("…")},
        {"a cut between the halves of a pair", QStringLiteral("USER_NAME=") + QString(189, QChar(u'a'))
             + QStringLiteral("😀😀"),
         QStringLiteral("USER_NAME=") + QString(189, QChar(u'a')) + QStringLiteral("…")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pr::ui::ScriptedPromptService prompts;
        EXPECT_EQ(VYB_PARAM(QStringLiteral("USER_NAME"), c.text), QString());
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.texts().first(), c.shown);
    }
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Paths under the drive root, such as the marker folder below, resolve inside the
        // temporary folder, and the installation file lives there too.
        qputenv("PR_DRIVE_ROOT", dir.filePath(QStringLiteral("drives")).toUtf8());
        qputenv("PR_INSTALL_FILE", dir.filePath(QStringLiteral("instalacia.ini")).toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("PR_DRIVE_ROOT");
        qunsetenv("PR_INSTALL_FILE");
        // Every reader writes into the global UserInfo, so it is reset for the next test.
        aUserInfo() = UserInfo{};
    }
    // Writes PR.ini in code page 1250, marks the test failed when that fails, and returns its
    // path.
    QString writeIni(const QString& text)
    {
        const QString file = dir.filePath(QStringLiteral("PR.ini"));
        QString error;
        EXPECT_TRUE(pr::text::writeCp1250File(file, text, &error));
        return file;
    }
    QTemporaryDir dir;
    pr::ui::ScriptedPromptService prompts;
};

TEST_F(SettingsFile, DefaultsWithoutSettingsFile)
{
    QString error;
    // An empty secrets file is written because APP_SETUSERINFO stops when that file is missing.
    ASSERT_TRUE(writeInstallationSecrets(installationFile(), {}, &error)) << error.toStdString();
    // An empty path means no settings file, so only the built-in defaults apply.
    ASSERT_TRUE(APP_SETUSERINFO(QString()));
    EXPECT_EQ(aUserInfo().DEF_ODBC, QStringLiteral("SQL_PR"));
    EXPECT_EQ(aUserInfo().DEF_START_ADRESAR, QStringLiteral("C:\\BELVAN"));
    EXPECT_EQ(aUserInfo().DEF_SECONDS, 0);
    // The working year has no fixed expected value, only a lower bound.
    EXPECT_GE(aUserInfo().DEF_AKT_ROK, 2009);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(SettingsFile, SettingsFileSecretsAndMarkerFile)
{
    InstallationSecrets secrets;
    secrets.serviceUid = QStringLiteral("pr_sluzba");
    secrets.servicePwd = QStringLiteral("tajné;heslo");
    QString error;
    ASSERT_TRUE(writeInstallationSecrets(installationFile(), secrets, &error)) << error.toStdString();
    // SECONDS= -3 s reads as -3: the leading blank and the text after the number are ignored.
    const QString file = writeIni(QStringLiteral("ODBC_NAME=Mesto;\r\nUCT_DATABASE=UCTO;\r\nUSER_NAME=jano;\r\n"
                                                 "START_ADRESAR=D:\\DATA;\r\nSECONDS= -3 s;\r\n"));
    ASSERT_TRUE(APP_SETUSERINFO(file));
    EXPECT_EQ(aUserInfo().DEF_ODBC, QStringLiteral("Mesto"));
    EXPECT_EQ(aUserInfo().DEF_UCT_DATABASE, QStringLiteral("UCTO"));
    EXPECT_EQ(aUserInfo().DEF_UZIVATEL, QStringLiteral("jano"));
    EXPECT_EQ(aUserInfo().DEF_START_ADRESAR, QStringLiteral("D:\\DATA"));
    EXPECT_EQ(aUserInfo().DEF_SECONDS, -3);
    EXPECT_EQ(aUserInfo().DEF_ODBC_UID, QStringLiteral("pr_sluzba"));
    // The semicolon inside the password survives because the secrets file takes the whole line as
    // the value.
    EXPECT_EQ(aUserInfo().DEF_ODBC_PWD, QStringLiteral("tajné;heslo"));
    // INFO lists the settings but never the password.
    EXPECT_FALSE(INFO().contains(QStringLiteral("tajné")));

    // An empty marker file in a fixed folder under the drive root makes the next read replace the
    // start folder from PR.ini with a fixed path.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("drives/c/_BELVAN"))));
    QFile marker(dir.filePath(QStringLiteral("drives/c/_BELVAN/Belvan.SQL")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_TRUE(APP_SETUSERINFO(file));
    EXPECT_EQ(aUserInfo().DEF_START_ADRESAR, QStringLiteral("c:\\sqlaplications\\rozpocet"));
}

TEST_F(SettingsFile, PageCacheOfTheEmbeddedDatabaseIsTakenFromTheSettingsFile)
{
    QString error;
    ASSERT_TRUE(writeInstallationSecrets(installationFile(), {}, &error)) << error.toStdString();
    const struct {
        const char* entry;
        // SQLITE_CACHE_MB gives megabytes, with text after the number ignored. Zero, negative,
        // non-numeric or absent entries leave 0.
        int megabytes;   // 0: the connection's default
    } cases[] = {
        {"SQLITE_CACHE_MB=128;", 128},
        {"SQLITE_CACHE_MB= 32 MB;", 32},
        {"SQLITE_CACHE_MB=0;", 0},
        {"SQLITE_CACHE_MB=-8;", 0},
        {"SQLITE_CACHE_MB=veľa;", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(APP_SETUSERINFO(writeIni(QStringLiteral("ODBC_NAME=PrCacheTest;\r\n") + QString::fromUtf8(c.entry))));
        EXPECT_EQ(aUserInfo().embeddedPageCacheMb, c.megabytes);
    }

    // Every connection the settings open on the embedded database has it.
    ASSERT_TRUE(APP_SETUSERINFO(writeIni(QStringLiteral("ODBC_NAME=PrCacheTest;\r\nSQLITE_CACHE_MB=96;\r\n"))));
    // The data folder points at the temporary folder so the database file below is made there; the
    // old folder is put back at the end.
    const QString previousFolder = std::exchange(pr::core::dataFolder(), dir.path());
    // The database file is named after ODBC_NAME with .sqlite, so openConfiguredConnection can
    // find it.
    ASSERT_TRUE(pr::sql::Connection::openEmbedded(dir.filePath(QStringLiteral("PrCacheTest.sqlite")),
                                                  pr::sql::Connection::OpenMode::CreateIfMissing));
    pr::sql::SqlError openError;
    const auto conn = pr::core::openConfiguredConnection(QString(), QString(), &openError);
    ASSERT_TRUE(conn) << openError.message.toStdString();
    pr::sql::SqlSelect cache(conn.get(), QStringLiteral("PRAGMA cache_size"));
    ASSERT_TRUE(cache.execute());
    // A negative SQLite cache_size counts kibibytes, so 96 MB shows as -96 × 1024 = -98304.
    EXPECT_EQ(cache.value(0).toLongLong(), -96 * 1024);
    EXPECT_TRUE(prompts.shown().isEmpty());
    pr::core::dataFolder() = previousFolder;
}

TEST_F(SettingsFile, SecretsReadableByOthersStopTheStart)
{
    QFile f(installationFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Spojenie]\nHeslo=x\n");
    f.close();
    // Read permission for others on the secrets file is enough to stop the start.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_FALSE(APP_SETUSERINFO(QString()));
    ASSERT_EQ(prompts.shown().size(), 1);
    // The box reports the problem without quoting the file's contents.
    EXPECT_FALSE(prompts.texts().first().contains(QStringLiteral("Heslo=x")));
}

TEST_F(SettingsFile, AMissingSecretsFileStopsTheStartNamingIt)
{
    // No secrets file was written in this test.
    EXPECT_FALSE(APP_SETUSERINFO(QString()));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(installationFile())) << prompts.texts().first().toStdString();
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("neexistuje")));
}

TEST(InstallationFile, EveryByteAfterTheEqualsSignUpToTheLineEndIsTheValue)
{
    struct Case {
        const char* what;
        QByteArray text;
        QString uid;
        QString pwd;
    };
    // Every byte after the first equals sign up to the line end, less a final carriage return, is
    // the value: no list split, quote stripping, escape or variant decoding as QSettings would do.
    // Bytes that are not valid UTF-8 are read as code page 1250, and a UTF-8 byte order mark is
    // skipped. Section and key names match in any case with blanks trimmed. A line starting with a
    // semicolon is skipped, and only keys inside the [Spojenie] section count.
    const Case cases[] = {
        {"a comma makes no list", "[Spojenie]\nUzivatel=pr,sluzba\nHeslo=a, b\n", QStringLiteral("pr,sluzba"),
         QStringLiteral("a, b")},
        {"a semicolon does not cut", "[Spojenie]\nHeslo=tajné;heslo ; x\n", QString(), QStringLiteral("tajné;heslo ; x")},
        {"a backslash stays", "[Spojenie]\nHeslo=a\\b\\\n", QString(), QStringLiteral("a\\b\\")},
        {"no variant is read", "[Spojenie]\nHeslo=@Variant(\\0\\0\\0\\x7f)\n", QString(),
         QStringLiteral("@Variant(\\0\\0\\0\\x7f)")},
        {"quotes and blanks are kept", "[Spojenie]\nHeslo= \"x\" \r\n", QString(), QStringLiteral(" \"x\" ")},
        {"the first equals sign splits", "[Spojenie]\nHeslo==a=b\n", QString(), QStringLiteral("=a=b")},
        {"code page 1250 where not UTF-8", "[Spojenie]\nHeslo=\x9e\xe9\x9ala\n", QString(), QStringLiteral("žéšla")},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF[Spojenie]\nHeslo=\xc5\xbe\n", QString(), QStringLiteral("ž")},
        {"names in any case, blanks around them", " [ spojenie ] \r\n  UZIVATEL =jan\r\n", QStringLiteral("jan"),
         QString()},
        {"keys of other sections do not count", "[Udrzba]\nHeslo=u\n[Spojenie]\n;Heslo=c\nHeslo=s", QString(),
         QStringLiteral("s")},
        {"a key before any section counts nowhere", "Heslo=x\n", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InstallationSecrets s = parseInstallationSecrets(c.text);
        EXPECT_EQ(s.serviceUid, c.uid);
        EXPECT_EQ(s.servicePwd, c.pwd);
    }
}

// Bytes as a Windows editor saves the text: "Unicode" is UTF-16 little
// endian with its byte-order mark, "Unicode big endian" the other order.
QByteArray utf16(const QString& text, bool bigEndian = false)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

// Overwrites the file with exactly these bytes, then leaves it readable by its owner only, since
// secrets readable by others stop the start. A failed ASSERT here leaves only this helper.
void writeBytes(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(SettingsFile, UnicodeSettingsFilesAreRead)
{
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        // The same files are checked in both byte orders; the [Kod] section's Slovo gives the code
        // word.
        writeBytes(installationFile(),
                   utf16(QStringLiteral("[Spojenie]\r\nUzivatel=služba\r\n[Kod]\r\nSlovo=koncept\r\n"), bigEndian));
        const QString ini = dir.filePath(QStringLiteral("PR.ini"));
        writeBytes(ini, utf16(QStringLiteral("ODBC_NAME=Mesto;\r\nSTART_ADRESAR=D:\\Účtáreň;\r\n"), bigEndian));
        ASSERT_TRUE(APP_SETUSERINFO(ini));
        // Any unexpected box is printed, joined by bars.
        EXPECT_TRUE(prompts.shown().isEmpty()) << prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(installationSecrets().codeWord, QStringLiteral("koncept"));
        EXPECT_EQ(aUserInfo().DEF_ODBC_UID, QStringLiteral("služba"));
        EXPECT_EQ(aUserInfo().DEF_ODBC, QStringLiteral("Mesto"));
        EXPECT_EQ(aUserInfo().DEF_START_ADRESAR, QStringLiteral("D:\\Účtáreň"));
    }
    // UTF-8 with its mark.
    writeBytes(dir.filePath(QStringLiteral("PR.ini")), QByteArray("\xEF\xBB\xBF") + "USER_NAME=Mária;\r\n");
    ASSERT_TRUE(APP_SETUSERINFO(dir.filePath(QStringLiteral("PR.ini"))));
    EXPECT_EQ(aUserInfo().DEF_UZIVATEL, QStringLiteral("Mária"));
}

// A settings file that is there but cannot be read or decoded is named in
// one box with the reason, and the start-up stops: its values are needed.
TEST_F(SettingsFile, SettingsThatExistButCannotBeReadStopTheStart)
{
    QString error;
    ASSERT_TRUE(writeInstallationSecrets(installationFile(), {}, &error)) << error.toStdString();
    const QString ini = dir.filePath(QStringLiteral("PR.ini"));
    struct Case {
        const char* what;
        // Cases run in order, and each make removes what the one before it left, such as the
        // PR.ini folder or the pipe.
        std::function<void()> make;
        QString file;
        const char* reason;
    };
    const Case cases[] = {
        {"PR.ini is a folder", [&] { ASSERT_TRUE(QDir().mkpath(ini)); }, ini, "je priečinok"},
        {"PR.ini in broken UTF-16",
         [&] {
             QDir(ini).removeRecursively();
             // One extra byte gives an odd byte count, which no UTF-16 text can have.
             writeBytes(ini, utf16(QStringLiteral("ODBC_NAME=X;")) + 'x');
         },
         ini, "UTF-16"},
        {"the installation file in UTF-16 without its mark",
         [&] {
             writeBytes(ini, "ODBC_NAME=X;\r\n");
             // mid(2) drops the byte order mark: UTF-16 without its mark is refused.
             writeBytes(installationFile(), utf16(QStringLiteral("[Kod]\r\nSlovo=koncept\r\n")).mid(2));
         },
         installationFile(), "UTF-16 so značkou"},
        // A pipe would hold the start-up in its opening, a device would be
        // read for ever: neither is waited on.
        {"PR.ini is a pipe",
         [&] {
             writeBytes(installationFile(), "[Kod]\nSlovo=koncept\n");
             QFile::remove(ini);
             // A named pipe where PR.ini should be, created with owner-only access.
             ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
         },
         ini, "nie je obyčajný súbor"},
        {"PR.ini leads to /dev/zero",
         [&] {
             QFile::remove(ini);
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ini));
         },
         ini, "nie je obyčajný súbor"},
        {"PR.ini far too large",
         [&] {
             QFile::remove(ini);
             writeBytes(ini, "ODBC_NAME=X;\r\n");
             // 2 << 20 is 2,097,152 bytes, past the 1.0 MB the message names.
             ASSERT_TRUE(QFile(ini).resize(2 << 20));
         },
         ini, "najviac môže mať 1.0 MB"},
        {"PR.ini marked UTF-8 but is not",
         [&] { writeBytes(ini, QByteArray("\xEF\xBB\xBFUSER_NAME=j\xE1n;\r\n")); },
         ini, "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        prompts.clear();
        EXPECT_FALSE(APP_SETUSERINFO(ini));
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_TRUE(prompts.texts().first().contains(c.file)) << prompts.texts().first().toStdString();
        EXPECT_TRUE(prompts.texts().first().contains(QString::fromUtf8(c.reason))) << prompts.texts().first().toStdString();
    }
    // Valid secrets again, and PR.ini with no permissions at all.
    writeBytes(installationFile(), "[Kod]\nSlovo=koncept\n");
    QFile::setPermissions(ini, QFileDevice::Permissions());
    prompts.clear();
    // Run under asOrdinaryUser, the unreadable file gives one box saying the user may not read it.
    asOrdinaryUser([&] { EXPECT_FALSE(APP_SETUSERINFO(ini)); });
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("nemáte právo čítať"))) << prompts.texts().first().toStdString();
}

TEST(InstallationFile, WrittenSecretsReadBackAndStayPrivate)
{
    QTemporaryDir dir;
    // The sub folder does not exist yet; the write makes it.
    const QString file = dir.filePath(QStringLiteral("sub/instalacia.ini"));
    InstallationSecrets secrets;
    secrets.serviceUid = QStringLiteral("pr,služba");
    // Characters an INI writer could alter or read differently (a semicolon, @Variant, backslash,
    // blanks, equals signs, a comma) must all come back unchanged.
    secrets.servicePwd = QStringLiteral(" ;@Variant(x)\\ ");
    secrets.maintenanceUid = QStringLiteral("sa");
    secrets.maintenancePwd = QStringLiteral("=heslo=");
    secrets.codeWord = QStringLiteral("koncept");
    QString error;
    ASSERT_TRUE(writeInstallationSecrets(file, secrets, &error)) << error.toStdString();
    // Neither group nor others may read the written file.
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    InstallationSecrets read;
    ASSERT_TRUE(loadInstallationSecrets(file, &read, &error)) << error.toStdString();
    EXPECT_EQ(read.serviceUid, secrets.serviceUid);
    EXPECT_EQ(read.servicePwd, secrets.servicePwd);
    EXPECT_EQ(read.maintenanceUid, secrets.maintenanceUid);
    EXPECT_EQ(read.maintenancePwd, secrets.maintenancePwd);
    EXPECT_EQ(read.codeWord, secrets.codeWord);

    // A value with a line break cannot be stored on one line, so the write is refused.
    secrets.codeWord = QStringLiteral("dva\nriadky");
    EXPECT_FALSE(writeInstallationSecrets(file, secrets, &error));
}

TEST(CommandLine, FirstWordAfterTheProgramIsTheUser)
{
    // A program name alone or a blank first word gives no user; words after the first are ignored.
    EXPECT_EQ(commandLineUser({QStringLiteral("/opt/progrozpocet")}), QString());
    EXPECT_EQ(commandLineUser({QStringLiteral("progrozpocet"), QStringLiteral("jan"), QStringLiteral("druhé")}),
              QStringLiteral("jan"));
    EXPECT_EQ(commandLineUser({QStringLiteral("progrozpocet"), QStringLiteral("  ")}), QString());
}

// Both names are renamed whatever their letter case, and come out in upper case.
TEST(DataSourceRename, AppliesToBothNamesInAnyCase)
{
    aUserInfo() = UserInfo{};
    aUserInfo().DEF_ODBC = QStringLiteral("dazezeda");
    aUserInfo().DEF_UCT_DATABASE = QStringLiteral("DAZEZEDA");
    renameDataSources();
    EXPECT_EQ(aUserInfo().DEF_ODBC, QStringLiteral("REDEDUVA"));
    EXPECT_EQ(aUserInfo().DEF_UCT_DATABASE, QStringLiteral("REDEDUVA"));
    aUserInfo() = UserInfo{};
}

class Parameters : public CoreDb {
protected:
    // Inserts one PARAMVEX row with this key and value; the other four columns are fixed.
    void param(const QString& key, const QString& value)
    {
        exec(QStringLiteral("insert into PARAMVEX values(?,?,'','PR','','')"), {key, value});
    }
};

TEST_F(Parameters, BudgetTableAndWorkingYears)
{
    struct Case {
        QString value;
        QString ahead;   // PR_ROZP_MENO_ of the year + 3
        QString table;
        int firstYear;
    };
    // With year 2024, PR_ROZP_MENO_2024 picks the budget table, ignoring case and trailing blanks:
    // koncept gives ROZP3R and riadny gives ROZP2004. Any other value, or none, leaves the table
    // empty. The working years start at 2024, except in the row where the year 2027 is marked
    // KONCEPT, where they start at 2025.
    const Case cases[] = {
        {QStringLiteral("koncept "), QString(), QStringLiteral("ROZP3R"), 2024},
        {QStringLiteral("riadny"), QStringLiteral("KONCEPT"), QStringLiteral("ROZP2004"), 2025},
        {QStringLiteral("ROZP2004"), QString(), QString(), 2024},
        {QString(), QStringLiteral("riadny"), QString(), 2024},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty table and commits, so the reader sees only this row's
        // parameters.
        exec(QStringLiteral("delete from PARAMVEX"));
        if (!c.value.isEmpty())
            param(QStringLiteral("PR_ROZP_MENO_2024"), c.value);
        if (!c.ahead.isEmpty())
            param(QStringLiteral("PR_ROZP_MENO_2027"), c.ahead);
        commit();
        aUserInfo().DEF_AKT_ROK = 2024;
        readBudgetTableAndWorkingYears();
        EXPECT_EQ(aUserInfo().DEF_ROZP2004, c.table) << c.value.toStdString();
        EXPECT_EQ(workingYears().years[0], c.firstYear);
        EXPECT_EQ(workingYears().texts[2], QString::number(c.firstYear + 2));
    }
}

TEST_F(Parameters, LocksThatCannotBeReadStayOn)
{
    param(QStringLiteral("BLOKUJ_STROM"), QStringLiteral("N"));
    // Renaming the table away makes every read of the locks fail.
    exec(QStringLiteral("ALTER TABLE PARAMVEX RENAME TO PARAMVEX_INA"));
    commit();
    aUserInfo().DEF_AKT_ROK = 2024;
    EXPECT_FALSE(readWorkingYearLocks());
    EXPECT_TRUE(aUserInfo().DEF_BLOKUJ_STROM);
    EXPECT_TRUE(aUserInfo().DEF_BLOKUJ_MONITOR);
    EXPECT_TRUE(aUserInfo().DEF_BLOKUJ_KOMPLET);
    // One box for the whole failure, naming the key BLOKUJ_KOMPLET_2024.
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("BLOKUJ_KOMPLET_2024")));
    EXPECT_TRUE(prompts.texts().first().contains(QStringLiteral("zostáva zablokovaná")));

    // Readable again: the stored values count, a missing one leaves the flag.
    exec(QStringLiteral("ALTER TABLE PARAMVEX_INA RENAME TO PARAMVEX"));
    commit();
    prompts.clear();
    EXPECT_TRUE(readWorkingYearLocks());
    EXPECT_FALSE(aUserInfo().DEF_BLOKUJ_STROM);
    EXPECT_TRUE(aUserInfo().DEF_BLOKUJ_MONITOR);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(Parameters, RemainingParametersAndBudgetDate)
{
    // TRI_ROKY takes only exactly A, while the lock keys accept a lower-case a and surrounding
    // blanks.
    param(QStringLiteral("PR_TRI_ROKY"), QStringLiteral("a"));
    param(QStringLiteral("BLOKUJ_STROM"), QStringLiteral("a"));
    param(QStringLiteral("BLOKUJ_KOMPLET_2024"), QStringLiteral(" A "));
    param(QStringLiteral("BLOKUJ_MONITOR_2024"), QStringLiteral("N"));
    param(QStringLiteral("PR_PRVOK_POV"), QStringLiteral("NNNNAAAAN"));
    param(QStringLiteral("PR_CERPANIE_MES_2024"), QStringLiteral("2"));
    param(QStringLiteral("CESTA_PR"), QStringLiteral("E:\\PR"));
    commit();
    aUserInfo().DEF_AKT_ROK = 2024;
    aUserInfo().DEF_TRI_ROKY = true;
    // Both flags start true, so the results show what the stored values changed.
    aUserInfo().DEF_BLOKUJ_MONITOR = true;
    readRemainingParameters();
    const UserInfo& i = aUserInfo();
    EXPECT_FALSE(i.DEF_TRI_ROKY);          // "a" is not "A" here
    EXPECT_TRUE(i.DEF_BLOKUJ_STROM);       // but is here
    EXPECT_TRUE(i.DEF_BLOKUJ_KOMPLET);
    EXPECT_FALSE(i.DEF_BLOKUJ_MONITOR);
    EXPECT_EQ(i.DEF_PR_PRVOK_POV, QStringLiteral("NNNNAAAAN"));
    EXPECT_EQ(i.DEF_PR_PROGRAM_POV, QStringLiteral("NAAAAAAAN"));
    EXPECT_EQ(i.DEF_START_ADRESAR, QStringLiteral("E:\\PR"));
    EXPECT_EQ(i.DEF_CERPANIE_MES, 2);
    // Month 2 of 2024 gives the budget date as the last day of February, the 29th in that leap
    // year.
    EXPECT_EQ(i.DEF_DATUM_ROZPOCTU, QDate(2024, 2, 29));

    exec(QStringLiteral("delete from PARAMVEX"));
    commit();
    readRemainingParameters();
    // With no rows, the month falls back to 3 and the date is 31 March.
    EXPECT_EQ(aUserInfo().DEF_DATUM_ROZPOCTU, QDate(2024, 3, 31));

    param(QStringLiteral("PR_CERPANIE_MES_2024"), QStringLiteral("14"));
    commit();
    readRemainingParameters();
    // Month 14 is impossible: MAXDENVMESIACI shows its Mesiac:14 box, and the month falls back to
    // 3.
    EXPECT_EQ(aUserInfo().DEF_CERPANIE_MES, 3);
    EXPECT_EQ(aUserInfo().DEF_DATUM_ROZPOCTU, QDate(2024, 3, 31));
    EXPECT_TRUE(prompts.captions().contains(QStringLiteral("Mesiac:14")));
}

TEST(Info, ListsTheSettingsWithoutSecrets)
{
    aUserInfo() = UserInfo{};
    aUserInfo().DEF_VERZIA = kVersion;
    aUserInfo().DEF_BLOKUJ_KOMPLET = true;
    aUserInfo().DEF_READ_ONLY = true;
    aUserInfo().DEF_ODBC_PWD = QStringLiteral("tajne");
    aUserInfo().DEF_AKT_ROK = 2024;
    // INFO joins its lines with carriage return and line feed.
    const QStringList lines = INFO().split(QStringLiteral("\r\n"));
    // The first line is the version and the second is blank.
    EXPECT_EQ(lines.at(0), QStringLiteral("DEF_VERZIA = 2023.0812"));
    EXPECT_EQ(lines.at(1), QString());
    EXPECT_TRUE(lines.contains(QStringLiteral("DEF_BLOKUJ_STROM = nie")));
    EXPECT_TRUE(lines.contains(QStringLiteral("DEF_BLOKUJ_KOMPLET = áno")));
    EXPECT_TRUE(lines.contains(QStringLiteral("DEF_READ_ONLY = Pasívny prístup ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("DEF_ZAOKR_EUR = N ")));
    // Booleans show as áno or nie, and numbers are right-aligned in ten characters: the default 3
    // follows nine blanks.
    EXPECT_TRUE(lines.contains(QStringLiteral("DEF_CERPANIE_MES =          3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("DEF_AKT_ROK:2024")));
    // The password set above must not appear anywhere in the text.
    EXPECT_FALSE(INFO().contains(QStringLiteral("tajne")));
    aUserInfo() = UserInfo{};
}

} // namespace
