/*
 * Covers the sign-on path from start to end. UZIVINI and MENUSPOJENIE read the name and password
 * from uziv.ini and open the shared connection. NAPLNPRISTUP and AUTORIZACIA check the password
 * against A_USER and load the rights from A_PRISTUP into aUserRights(). NOVESPOJENIE drives the
 * login dialog, and VRATSPOJENIE reconnects a dropped connection. The SignOn fixture fills both
 * tables in the embedded database and maps the drive root into a temporary folder so C:\ZUVUROZ
 * lands there. All steps share the global aUserInfo(), aUserRights() and shared connection, so
 * each test signs on first and only then authorises over the connection that sign-on installed.
 * The boxes the code shows are collected in prompts and checked instead of being shown.
 */
#include "corefixture.h"
#include "support/dialogdriver.h"

#include "core/db/connectionfactory.h"
#include "core/startup/signon.h"
#include "core/db/spojenie.h"
#include "core/db/sql_micro.h"
#include "core/db/sqltrace.h"
#include "core/startup/uv_okno_ok.h"
#include "platform/files/paths.h"
#include "platform/sql/sqlselect.h"
#include "platform/text/cp1250.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using namespace pr::core;
using pr::sql::Connection;

namespace {

// The refusal text is "Užívateľ " followed by the name and then this tail, so the tail begins with
// a blank to keep it apart from the name.
const QString kNotAuthorised = QStringLiteral(" nie je autorizovaný pre prácu s programom programové rozpočtovanie.");
// The whole text of the lost-connection box is compared exactly, including its leading blank.
const QString kLost = QStringLiteral(" Spojenie sa prerušilo, ukončite program a opakujte prihlásenie ...");

// Signs on as a user would: it types the name and password into the dialog's fields and presses
// BTNOK.
void signOnThroughDialog(UV_OKNO_OK& dialog, const QString& name, const QString& password)
{
    // The fields and the button are found by object name, so renaming them in the dialog breaks
    // every test that drives it.
    auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("MENO"));
    auto* passwordEdit = dialog.findChild<QLineEdit*>(QStringLiteral("HESLO"));
    // An ASSERT inside a void helper returns only from the helper, and the calling test goes on
    // after the failure is recorded.
    ASSERT_TRUE(nameEdit && passwordEdit);
    // The name field can open already filled with the default user, so it is emptied before
    // typing, or the typed name would be appended to it.
    nameEdit->clear();
    typeInto(nameEdit, name);
    typeInto(passwordEdit, password);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BTNOK")), Qt::LeftButton);
}

// Takes the list by value and returns it sorted, so rights can be compared whatever order
// A_PRISTUP hands them back in.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// An embedded database with the accounting tables filled for the sign-on,
// reached by the sign-on through the configured data source, and a drive
// root of its own for C:\ZUVUROZ.
class SignOn : public CoreDb {
protected:
    // Order matters here: the data folder and drive root must point into the temporary folders
    // before C:\ZUVUROZ is made and before any sign-on looks for its data source.
    void SetUp() override
    {
        CoreDb::SetUp();
        // dataFolder() is global, so its old value is kept for TearDown to put back before later
        // tests run.
        savedFolder = dataFolder();
        dataFolder() = dir.path();
        // Both the value and whether the variable was set are kept, so TearDown can unset it again
        // instead of leaving it set to an empty value.
        savedDriveRoot = qgetenv("PR_DRIVE_ROOT");
        hadDriveRoot = qEnvironmentVariableIsSet("PR_DRIVE_ROOT");
        qputenv("PR_DRIVE_ROOT", QFile::encodeName(drives.path()));
        // UZIVINI looks for uziv.ini in this folder, and writeUzivIni can only create the file
        // once the folder exists.
        ASSERT_TRUE(pr::files::ensureFolder(u"C:\\ZUVUROZ"));

        // DEF_ODBC names the data source the sign-on opens. DEF_UZIVATEL holds a marker value that
        // the tests expect to find unchanged after every failed sign-on.
        UserInfo& info = aUserInfo();
        info.DEF_ODBC = QStringLiteral("SQL_PR");
        info.DEF_ODBC_UID = QStringLiteral("servis");
        info.DEF_ODBC_PWD = QStringLiteral("servisné heslo");
        info.DEF_UZIVATEL = QStringLiteral("predvolený");
        // Rights left over from another test would hide whether authorisation loads them or not.
        aUserRights().clear();

        // The first user's stored password ends in blanks. Her ROZPRO code is padded to ten
        // characters, her DOCSPOJ has a blank POV, and her SPRAVCA is granted under program UC.
        // AuthorisationDecisions expects only the padded ROZPRO for her, so neither the blank POV
        // nor the other program is loaded.
        addUser(QStringLiteral("Mária Kováčová"), QStringLiteral("tajné   "), QStringLiteral("N"));
        grant(QStringLiteral("Mária Kováčová"), QStringLiteral("ROZPRO    "), QStringLiteral("A"));
        grant(QStringLiteral("Mária Kováčová"), QStringLiteral("DOCSPOJ   "), QStringLiteral(" "));
        grant(QStringLiteral("Mária Kováčová"), QStringLiteral("SPRAVCA   "), QStringLiteral("A"), QStringLiteral("UC"));
        // This user's rights are spelled in lower case and mixed case. ROZPRO has POV "R", which
        // still grants the right but makes the user read-only.
        addUser(QStringLiteral("Ján O'Hara"), QStringLiteral("ôsmy"), QStringLiteral("N"));
        grant(QStringLiteral("Ján O'Hara"), QStringLiteral("ROZPRO"), QStringLiteral("R"));
        grant(QStringLiteral("Ján O'Hara"), QStringLiteral("spravca"), QStringLiteral("A"));
        // A NULL password and R_ONLY "A": any password is accepted and the user is read-only.
        addUser(QStringLiteral("Peter Žiak"), QVariant(), QStringLiteral("A"));
        grant(QStringLiteral("Peter Žiak"), QStringLiteral("ROZPRO"), QStringLiteral("A"));
        // A password of blanks only is treated like none, and this user has no rights at all.
        addUser(QStringLiteral("Zuzana Ďurišová"), QStringLiteral("   "), QStringLiteral("N"));
        // This grant has no A_USER row; its name is only the start of another user's name, so a
        // lookup that matched by prefix would wrongly pick it up.
        grant(QStringLiteral("Ján"), QStringLiteral("DOCSPOJ"), QStringLiteral("A"));
        // The sign-on opens a connection of its own, so it only sees these rows once they are
        // committed.
        commit();
    }
    void TearDown() override
    {
        // Closed before the base fixture tears down, so no connection the sign-on opened outlives
        // the database it points at.
        closeSharedConnections();
        aUserRights().clear();
        // The SQL monitor flag is global; left on, it would add Monitor boxes to the next test's
        // prompts.
        lSqlMonitor() = false;
        dataFolder() = savedFolder;
        if (hadDriveRoot)
            qputenv("PR_DRIVE_ROOT", savedDriveRoot);
        else
            qunsetenv("PR_DRIVE_ROOT");
        CoreDb::TearDown();
    }

    // MENO is set to the user name itself, since the tests only check names and rights.
    void addUser(const QString& name, const QVariant& password, const QString& readOnly)
    {
        exec(QStringLiteral("insert into A_USER (UZIVATEL, HESLO, R_ONLY, MENO) values (?,?,?,?)"),
             {name, password, readOnly, name});
    }
    // FUNKCIA is a fixed placeholder. The program defaults to PR, the program whose rights the
    // sign-on reads.
    void grant(const QString& user, const QString& code, const QString& pov, const QString& program = QStringLiteral("PR"))
    {
        exec(QStringLiteral("insert into A_PRISTUP (PROGRAM, UZIVATEL, KOD, FUNKCIA, POV) values (?,?,?,?,?)"),
             {program, user, code, QStringLiteral("Funkcia"), pov});
    }

    // The Windows path goes through the drive root, so it ends up inside the temporary drives
    // folder.
    QString uzivIni() const { return pr::files::toLocalPath(u"C:\\ZUVUROZ\\uziv.ini"); }
    // Truncate lets a short file replace a longer one left by an earlier case, and the size check
    // catches a short write.
    void writeUzivIni(const QByteArray& bytes)
    {
        QFile file(uzivIni());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The text is encoded to CP1250 before padding, so each accented letter counts as one byte.
    // For example "jano" becomes "jano" plus 16 blanks. Text longer than 20 bytes is not cut.
    static QByteArray field(const QString& text)
    {
        return pr::text::toCp1250(text).leftJustified(20, ' ');
    }
    // The name fills the first twenty bytes and the password the next twenty, which is the layout
    // UZIVINI reads back.
    void writeLogin(const QString& name, const QString& password) { writeUzivIni(field(name) + field(password)); }

    // Counts rows through the fixture's own connection, so it sees only what the shared connection
    // has committed. The table and condition are spliced into the text, while only the values are
    // bound.
    qint64 rowsIn(const QString& table, const QString& condition, const pr::sql::SqlParams& params)
    {
        pr::sql::SqlSelect s(conn.get(), QStringLiteral("select count(*) as n from ") + table + QStringLiteral(" where ") + condition,
                             params);
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        return s.integer(u"n");
    }

    // The root that PR_DRIVE_ROOT points at during each test, so drive paths never reach the real
    // file system.
    QTemporaryDir drives;
    QString savedFolder;
    QByteArray savedDriveRoot;
    bool hadDriveRoot = false;
    // Passed as the parent to every sign-on call, so the tests can tell which boxes are owned by
    // the shell.
    QWidget shell;
};

// Without the file, both fields come back as one blank. With the file, each field comes back raw
// with its padding, and the trailing CRLF is not part of the password.
TEST_F(SignOn, UziviniGivesTheRawFieldsAndABlankWithoutFile)
{
    EXPECT_EQ(UZIVINI(QStringLiteral("U"), QStringLiteral("C:\\ZUVUROZ")), QStringLiteral(" "));
    EXPECT_EQ(UZIVINI(QStringLiteral("H"), QStringLiteral("C:\\ZUVUROZ")), QStringLiteral(" "));
    writeUzivIni(field(QStringLiteral("Ľubomír Šťastný")) + field(QStringLiteral(" žltý kôň")) + "\r\n");
    // The folder is matched without regard to letter case.
    EXPECT_EQ(UZIVINI(QStringLiteral("U"), QStringLiteral("c:\\zuvuroz")), QStringLiteral("Ľubomír Šťastný     "));
    EXPECT_EQ(UZIVINI(QStringLiteral("H"), QStringLiteral("C:\\ZUVUROZ")), QStringLiteral(" žltý kôň           "));
    // Any key other than "U" reads the password field.
    EXPECT_EQ(UZIVINI(QStringLiteral("X"), QStringLiteral("C:\\ZUVUROZ")), QStringLiteral(" žltý kôň           "));
}

// MENUSPOJENIE trims both fields, so the leading blank of the name and the trailing blank of the
// password are dropped. A 22-byte file gives the password "ab", and a 6-byte file gives a name
// with no password. A missing file, an empty file or a blank name means no sign-on, and
// DEF_UZIVATEL keeps its old value.
TEST_F(SignOn, AutomaticSignOnFromUziv)
{
    const struct {
        const char* label;
        std::optional<QByteArray> file;
        bool signedOn;
        QString name;
        QString password;
    } cases[] = {
        {"missing", std::nullopt, false, {}, {}},
        {"blank name", QByteArray(20, ' ') + field(QStringLiteral("heslo")), false, {}, {}},
        {"empty file", QByteArray(), false, {}, {}},
        {"cp1250 letters", field(QStringLiteral(" Ľubomír Šťastný")) + field(QStringLiteral("žltý kôň ")), true,
         QStringLiteral("Ľubomír Šťastný"), QStringLiteral("žltý kôň")},
        {"short password", field(QStringLiteral("jano")) + "ab", true, QStringLiteral("jano"), QStringLiteral("ab")},
        {"name only", QByteArray("jano  "), true, QStringLiteral("jano"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts without a shared connection, so a success can only come from this
        // case's own sign-on.
        closeSharedConnections();
        // SPOJENIE is reset to the fixture connection, so a failed sign-on shows as SPOJENIE still
        // pointing at it.
        aUserInfo().SPOJENIE = conn.get();
        aUserInfo().DEF_UZIVATEL = QStringLiteral("predvolený");
        aUserInfo().DEF_HESLO.clear();
        // Removed even when the case writes a file, so the "missing" case really has no file to
        // read.
        QFile::remove(uzivIni());
        if (c.file)
            writeUzivIni(*c.file);

        // The automatic sign-on shows no box in any of these cases, not even when it gives up for
        // lack of a name.
        EXPECT_EQ(MENUSPOJENIE(&shell), c.signedOn);
        EXPECT_TRUE(prompts.shown().isEmpty());
        if (c.signedOn) {
            // A successful sign-on replaces SPOJENIE with the shared connection it opened.
            ASSERT_NE(aUserInfo().SPOJENIE, conn.get());
            EXPECT_EQ(aUserInfo().SPOJENIE, sharedConnection().get());
            EXPECT_TRUE(aUserInfo().SPOJENIE->isConnected());
            EXPECT_EQ(aUserInfo().DEF_UZIVATEL, c.name);
            EXPECT_EQ(aUserInfo().DEF_HESLO, c.password);
        } else {
            EXPECT_EQ(aUserInfo().SPOJENIE, conn.get());
            EXPECT_EQ(aUserInfo().DEF_UZIVATEL, QStringLiteral("predvolený"));
        }
    }
}

// Once a login is present, a failure of the data source is told in one box owned by the shell with
// the caption "Prihlásenie ", and SPOJENIE, the user and the password all stay as they were.
TEST_F(SignOn, AutomaticSignOnFailuresAreToldOverTheShell)
{
    const struct {
        QString source;
        QString text;
    } cases[] = {
        {QString(), QStringLiteral("Nie je určený zdroj ODBC.")},
        // A missing embedded database is no matter of the login: it is named.
        {QStringLiteral("NEEXISTUJE"), QStringLiteral("Databáza %1 neexistuje.")
                                           .arg(QDir(pr::core::dataFolder()).filePath(QStringLiteral("databaza/NEEXISTUJE.sqlite")))},
    };
    // A valid login is written so that the failure can only come from the data source.
    writeLogin(QStringLiteral("Mária Kováčová"), QStringLiteral("tajné"));
    for (const auto& c : cases) {
        prompts.clear();
        aUserInfo().DEF_ODBC = c.source;
        EXPECT_FALSE(MENUSPOJENIE(&shell));
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.captions().first(), QStringLiteral("Prihlásenie "));
        EXPECT_EQ(prompts.texts().first(), c.text);
        EXPECT_EQ(prompts.shown().first().owner.data(), &shell);
        EXPECT_EQ(aUserInfo().SPOJENIE, conn.get());
        EXPECT_EQ(aUserInfo().DEF_UZIVATEL, QStringLiteral("predvolený"));
        EXPECT_TRUE(aUserInfo().DEF_HESLO.isEmpty());
    }
}

// Each case signs on afresh from uziv.ini and then authorises. The password is compared with the
// letter case kept, only after the stored trailing blanks are dropped, and a prefix of it is not
// enough. An unknown user is refused in a box owned by the shell.
TEST_F(SignOn, AuthorisationDecisions)
{
    const struct {
        QString name;
        QString password;
        bool authorised;
        QStringList rights;
        bool readOnly;
        QString caption;
        QString text;
    } cases[] = {
        // The stored password's trailing blanks do not count.
        {QStringLiteral("Mária Kováčová"), QStringLiteral("tajné"), true, {QStringLiteral("ROZPRO    ")}, false, {}, {}},
        {QStringLiteral("Mária Kováčová"), QStringLiteral("Tajné"), false, {}, false, QStringLiteral("Heslo:"),
         QStringLiteral("Nesprávne heslo v autorizácii.")},
        {QStringLiteral("Mária Kováčová"), QStringLiteral("tajn"), false, {}, false, QStringLiteral("Heslo:"),
         QStringLiteral("Nesprávne heslo v autorizácii.")},
        {QStringLiteral("Mária Kováčová"), QString(), false, {}, false, QStringLiteral("Heslo:"),
         QStringLiteral("Nesprávne heslo v autorizácii.")},
        // Read-only through ROZPRO "R", administrator at the same time.
        {QStringLiteral("Ján O'Hara"), QStringLiteral("ôsmy"), true, {QStringLiteral("ROZPRO"), QStringLiteral("SPRAVCA")},
         true, {}, {}},
        // No stored password: anything goes; R_ONLY "A" makes the user read-only.
        {QStringLiteral("Peter Žiak"), QStringLiteral("čokoľvek"), true, {QStringLiteral("ROZPRO")}, true, {}, {}},
        {QStringLiteral("Zuzana Ďurišová"), QStringLiteral("ďateľ"), true, {}, false, {}, {}},
        {QStringLiteral("Neznámy Užívateľ"), QStringLiteral("heslo"), false, {}, false, QStringLiteral("Autorizácia"),
         QStringLiteral("Užívateľ Neznámy Užívateľ") + kNotAuthorised},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.name + QLatin1Char('/') + c.password).toStdString());
        closeSharedConnections();
        // Read-only is reset before each case so that only this authorisation can set it.
        aUserInfo().DEF_READ_ONLY = false;
        // The leftover "STARÉ" right proves the list is replaced, not added to, even when
        // authorisation fails.
        aUserRights() = QStringList{QStringLiteral("STARÉ")};
        prompts.clear();
        writeLogin(c.name, c.password);
        ASSERT_TRUE(MENUSPOJENIE(&shell));

        // The sign-on does not check the password, so even the wrong-password cases must get this
        // far before NAPLNPRISTUP refuses them.
        EXPECT_EQ(NAPLNPRISTUP(&shell), c.authorised);
        EXPECT_EQ(sorted(aUserRights()), c.rights);
        EXPECT_EQ(aUserInfo().DEF_READ_ONLY, c.readOnly);
        // The password is cleared after authorisation whether it passes or not.
        EXPECT_TRUE(aUserInfo().DEF_HESLO.isEmpty());
        if (c.caption.isEmpty()) {
            EXPECT_TRUE(prompts.shown().isEmpty());
            continue;
        }
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.captions().first(), c.caption);
        EXPECT_EQ(prompts.texts().first(), c.text);
        // The user-table box belongs to the shell; the password box has no owner.
        EXPECT_EQ(prompts.shown().first().owner.data(), c.caption == u"Autorizácia" ? &shell : nullptr);
    }
}

// hasRight compares with aUserRights() without regard to letter case or trailing blanks, but needs
// the whole code to match.
TEST_F(SignOn, RightsLookupIgnoresCaseAndTrailingBlanks)
{
    writeLogin(QStringLiteral("Ján O'Hara"), QStringLiteral("ôsmy"));
    ASSERT_TRUE(MENUSPOJENIE(&shell));
    ASSERT_TRUE(AUTORIZACIA(&shell));
    EXPECT_TRUE(hasRight(QStringLiteral("spravca")));
    EXPECT_TRUE(hasRight(QStringLiteral("ROZPRO    ")));
    EXPECT_FALSE(hasRight(QStringLiteral("DOCSPOJ")));   // granted to "Ján", not to this user
    // The list is set directly, so the comparison is tested apart from what the database holds.
    aUserRights() = QStringList{QStringLiteral("DOCSPOJ   ")};
    EXPECT_TRUE(hasRight(QStringLiteral("docspoj")));
    // "DOC" is only the start of DOCSPOJ, so it does not match.
    EXPECT_FALSE(hasRight(QStringLiteral("DOC")));
}

// With the monitor on, AUTORIZACIA shows one Monitor box per read: first A_USER, then A_PRISTUP.
// The name's apostrophe appears doubled inside quotes, and the password is never shown.
TEST_F(SignOn, TraceShowsBothReadsWithTheQuotedNameButNeverThePassword)
{
    writeLogin(QStringLiteral("Ján O'Hara"), QStringLiteral("ôsmy"));
    ASSERT_TRUE(MENUSPOJENIE(&shell));
    lSqlMonitor() = true;
    // One answer is queued for each of the two Monitor boxes the two reads bring up.
    prompts.answer(pr::ui::IDYES);
    prompts.answer(pr::ui::IDYES);
    ASSERT_TRUE(AUTORIZACIA(&shell));
    ASSERT_EQ(prompts.captions(), QStringList(2, QStringLiteral("Monitor")));
    EXPECT_TRUE(prompts.texts().at(0).contains(QStringLiteral("A_USER"))) << prompts.texts().at(0).toStdString();
    EXPECT_TRUE(prompts.texts().at(1).contains(QStringLiteral("A_PRISTUP"))) << prompts.texts().at(1).toStdString();
    for (const QString& text : prompts.texts()) {
        EXPECT_TRUE(text.contains(QStringLiteral("'Ján O''Hara'"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("ôsmy")));
    }
}

// DEF_UCT_DATABASE makes AUTORIZACIA read A_USER and A_PRISTUP from UCTO.sqlite in the data
// folder. The main database has no such user, so success proves where the rows came from. A name
// with anything other than a plain name in it is refused with an error box.
TEST_F(SignOn, AccountingTablesComeFromTheNamedDatabase)
{
    {
        pr::sql::SqlError error;
        // The accounting database is built and closed in its own block, so its connection is gone
        // before the sign-on opens the file.
        auto acct = Connection::openEmbedded(dir.filePath(QStringLiteral("UCTO.sqlite")),
                                             Connection::OpenMode::CreateIfMissing, &error);
        ASSERT_TRUE(acct) << error.message.toStdString();
        QString schemaError;
        ASSERT_TRUE(createBaseSchema(*acct, QDate::currentDate().year(), {}, &schemaError)) << schemaError.toStdString();
        ASSERT_TRUE(acct->execute(QStringLiteral("insert into A_USER (UZIVATEL, HESLO, R_ONLY) values (?,?,?)"),
                                  {QStringLiteral("Účtovník"), QStringLiteral("účet"), QStringLiteral("N")})
                        .ok);
        ASSERT_TRUE(acct->execute(QStringLiteral("insert into A_PRISTUP (PROGRAM, UZIVATEL, KOD, POV) values (?,?,?,?)"),
                                  {QStringLiteral("PR"), QStringLiteral("Účtovník"), QStringLiteral("ROZPRO"), QStringLiteral("A")})
                        .ok);
        ASSERT_TRUE(acct->commit());
    }
    // The blanks around the name are trimmed before it is used.
    aUserInfo().DEF_UCT_DATABASE = QStringLiteral(" UCTO ");
    writeLogin(QStringLiteral("Účtovník"), QStringLiteral("účet"));
    ASSERT_TRUE(MENUSPOJENIE(&shell));
    EXPECT_TRUE(AUTORIZACIA(&shell));
    EXPECT_EQ(aUserRights(), QStringList{QStringLiteral("ROZPRO")});

    // A database name that is not a plain name never reaches a statement.
    lSqlMonitor() = true;
    aUserInfo().DEF_UCT_DATABASE = QStringLiteral("UCTO; drop table A_USER");
    // AUTORIZACIA cleared the password on the first call, so it is set again to check that a
    // refusal clears it as well.
    aUserInfo().DEF_HESLO = QStringLiteral("účet");
    EXPECT_FALSE(AUTORIZACIA(&shell));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().icon, pr::ui::BoxIcon::Error);
    EXPECT_TRUE(aUserRights().isEmpty());
    EXPECT_TRUE(aUserInfo().DEF_HESLO.isEmpty());
}

// Dropping A_PRISTUP makes the rights read fail after the password has matched. The error box has
// no owner and names the table, no rights are left, and the password is cleared.
TEST_F(SignOn, FailedRightsReadIsShownAndRefuses)
{
    exec(QStringLiteral("drop table A_PRISTUP"));
    commit();
    writeLogin(QStringLiteral("Mária Kováčová"), QStringLiteral("tajné"));
    ASSERT_TRUE(MENUSPOJENIE(&shell));
    EXPECT_FALSE(AUTORIZACIA(&shell));
    ASSERT_EQ(prompts.shown().size(), 1);
    const auto& box = prompts.shown().first();
    EXPECT_EQ(box.icon, pr::ui::BoxIcon::Error);
    EXPECT_EQ(box.owner.data(), nullptr);
    EXPECT_TRUE(box.text.contains(QStringLiteral("A_PRISTUP"), Qt::CaseInsensitive)) << box.text.toStdString();
    EXPECT_TRUE(aUserRights().isEmpty());
    EXPECT_TRUE(aUserInfo().DEF_HESLO.isEmpty());
}

// The first OK fails because the data source does not exist; the box is owned by the dialog and
// the dialog stays open. After DEF_ODBC is corrected, a second OK signs on with the name trimmed.
// The typed password's trailing blank does not stop authorisation, and AUTORIZACIA adds no box of
// its own.
TEST_F(SignOn, LoginDialogSignsOnAQuotedNameAfterAFailedAttempt)
{
    aUserInfo().DEF_ODBC = QStringLiteral("NEEXISTUJE");
    WhenDialogShows<UV_OKNO_OK> driver([&](UV_OKNO_OK& dialog) {
        EXPECT_EQ(dialog.parentWidget(), &shell);
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("MENO"))->text(), QStringLiteral("predvolený"));
        // The typed name keeps its apostrophe, which reaches the rights read intact, as the rights
        // expected further down show.
        signOnThroughDialog(dialog, QStringLiteral(" Ján O'Hara "), QStringLiteral("ôsmy "));
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.texts().first(), QStringLiteral(" Chybné meno alebo heslo, opakujte prihlásenie ..."));
        EXPECT_EQ(prompts.shown().first().owner.data(), &dialog);
        EXPECT_TRUE(dialog.isVisible());
        // Changed while the dialog is still open, so the retry uses the corrected source.
        aUserInfo().DEF_ODBC = QStringLiteral("SQL_PR");
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BTNOK")), Qt::LeftButton);
    });
    ASSERT_TRUE(NOVESPOJENIE(&shell));
    EXPECT_TRUE(driver.acted());
    EXPECT_EQ(aUserInfo().SPOJENIE, sharedConnection().get());
    EXPECT_NE(aUserInfo().SPOJENIE, conn.get());
    EXPECT_EQ(aUserInfo().DEF_UZIVATEL, QStringLiteral("Ján O'Hara"));

    EXPECT_TRUE(AUTORIZACIA(&shell));
    EXPECT_EQ(sorted(aUserRights()), (QStringList{QStringLiteral("ROZPRO"), QStringLiteral("SPRAVCA")}));
    EXPECT_TRUE(aUserInfo().DEF_HESLO.isEmpty());
    // The only box is the one from the failed attempt.
    EXPECT_EQ(prompts.shown().size(), 1);
}

// BTNOPUSTI leaves without signing on: no shared connection is made, the fixture connection and
// user stay, and no box appears even though a password had been typed.
TEST_F(SignOn, LeavingTheLoginDialogKeepsTheOldConnection)
{
    WhenDialogShows<UV_OKNO_OK> driver([](UV_OKNO_OK& dialog) {
        typeInto(dialog.findChild<QLineEdit*>(QStringLiteral("HESLO")), QStringLiteral("žirafa"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BTNOPUSTI")), Qt::LeftButton);
    });
    EXPECT_FALSE(NOVESPOJENIE(&shell));
    EXPECT_TRUE(driver.acted());
    EXPECT_EQ(aUserInfo().SPOJENIE, conn.get());
    EXPECT_FALSE(sharedConnection());
    EXPECT_EQ(aUserInfo().DEF_UZIVATEL, QStringLiteral("predvolený"));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// Starting from a normal sign-on, a privileged sign-on opens a second connection and keeps the
// first as the previous one. releasePreviousConnection hands it over once, still connected.
// Installing it again makes the privileged connection the previous one in turn.
TEST_F(SignOn, PrivilegedSignOnHandsBackThePreviousConnection)
{
    writeLogin(QStringLiteral("Mária Kováčová"), QStringLiteral("tajné"));
    ASSERT_TRUE(MENUSPOJENIE(&shell));
    // Only the raw pointer is kept: the shared connection still owns it until it is released.
    Connection* first = aUserInfo().SPOJENIE;

    WhenDialogShows<UV_OKNO_OK> driver([](UV_OKNO_OK& dialog) {
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("TXTPRIVILEG"))->text(),
                  QStringLiteral("Prihlásenie pod privilegovaným menom"));
        EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("MENO"))->text().isEmpty());
        signOnThroughDialog(dialog, QStringLiteral("Peter Žiak"), QStringLiteral("x"));
    });
    // The text passed in appears in TXTPRIVILEG, and the name field opens empty rather than filled
    // with the default user.
    ASSERT_TRUE(NOVESPOJENIE(&shell, QStringLiteral("Prihlásenie pod privilegovaným menom")));
    Connection* privileged = aUserInfo().SPOJENIE;
    EXPECT_NE(privileged, first);
    EXPECT_EQ(aUserInfo().DEF_UZIVATEL, QStringLiteral("Peter Žiak"));

    std::unique_ptr<Connection> previous = releasePreviousConnection();
    ASSERT_EQ(previous.get(), first);
    EXPECT_TRUE(previous->isConnected());
    // The previous connection was handed over, so a second call returns nothing.
    EXPECT_FALSE(releasePreviousConnection());

    // Switching back keeps the privileged one for its owner to take.
    installSharedConnection(std::move(previous));
    EXPECT_EQ(aUserInfo().SPOJENIE, first);
    EXPECT_EQ(releasePreviousConnection().get(), privileged);
}

// While the connection is connected, VRATSPOJENIE returns SPOJENIE unchanged, and it returns null
// when there is none, without showing a box.
TEST_F(SignOn, ConnectionIsGivenAsItIsWhileConnected)
{
    EXPECT_EQ(VRATSPOJENIE(), conn.get());
    aUserInfo().SPOJENIE = nullptr;
    EXPECT_EQ(VRATSPOJENIE(), nullptr);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// When the connection drops with nothing pending, VRATSPOJENIE reconnects the same object without
// a box and calls the session-renewed handler once. Automatic commit stays off after the
// reconnect.
TEST_F(SignOn, DropWithoutPendingWorkReconnectsSilently)
{
    // A service connection is installed, so the reconnect has a source to reopen from.
    installSharedConnection(openServiceConnection());
    Connection* c = aUserInfo().SPOJENIE;
    ASSERT_NE(c, nullptr);
    int renewed = 0;
    // The handler counts renewals. It is checked to stay at zero while the connection is live.
    setSessionRenewedHandler([&renewed] { ++renewed; });
    EXPECT_EQ(VRATSPOJENIE(), c);
    EXPECT_EQ(renewed, 0);
    c->markDropped();
    ASSERT_EQ(VRATSPOJENIE(), c);
    EXPECT_TRUE(c->isConnected());
    EXPECT_TRUE(prompts.shown().isEmpty());
    // What the old session's temporary tables were remembered by is forgotten.
    EXPECT_EQ(renewed, 1);
    // The handler holds a reference to a local counter, so it is removed before the test returns.
    setSessionRenewedHandler({});

    // Automatic commit stays off: the write waits for the commit.
    SQL_MICRO micro(VRATSPOJENIE());
    ASSERT_TRUE(micro.STMTEXEC(QStringLiteral("insert into PARAMVEX (KOD, HODNOTA) values (?,?)"),
                               {QStringLiteral("PR_ŠTÍTOK"), QStringLiteral("áno")}));
    // The insert opened a transaction. The fixture connection cannot see the row until COMMIT.
    EXPECT_TRUE(c->inTransaction());
    EXPECT_EQ(rowsIn(QStringLiteral("PARAMVEX"), QStringLiteral("KOD=?"), {QStringLiteral("PR_ŠTÍTOK")}), 0);
    ASSERT_TRUE(micro.COMMIT());
    EXPECT_EQ(rowsIn(QStringLiteral("PARAMVEX"), QStringLiteral("KOD=?"), {QStringLiteral("PR_ŠTÍTOK")}), 1);
}

// When the connection drops while a statement is uncommitted, VRATSPOJENIE still returns the
// connection but shows the lost-connection box once, with no owner. Further writes and the commit
// are refused, while ROLLBACK succeeds and leaves neither row. A new SQL_MICRO then works without
// another box.
TEST_F(SignOn, DropInTheMiddleOfWorkLeavesNothingHalfWritten)
{
    installSharedConnection(openServiceConnection());
    Connection* c = aUserInfo().SPOJENIE;
    ASSERT_NE(c, nullptr);
    const QString insert = QStringLiteral("insert into PARAMVEX (KOD, HODNOTA) values (?,?)");

    SQL_MICRO micro(VRATSPOJENIE());
    ASSERT_TRUE(micro.STMTEXEC(insert, {QStringLiteral("PR_PRVÁ"), QStringLiteral("1")}));
    // The drop comes after the first insert, so there is uncommitted work to protect.
    c->markDropped();

    ASSERT_EQ(VRATSPOJENIE(), c);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.captions().first(), QStringLiteral("Spojenie"));
    EXPECT_EQ(prompts.texts().first(), kLost);
    EXPECT_EQ(prompts.shown().first().owner.data(), nullptr);

    // The second half of the operation and its commit are refused; the
    // caller rolls back.
    EXPECT_FALSE(micro.STMTEXEC(insert, {QStringLiteral("PR_DRUHÁ"), QStringLiteral("2")}, false));
    EXPECT_FALSE(micro.COMMIT());
    ASSERT_TRUE(micro.ROLLBACK());
    EXPECT_EQ(rowsIn(QStringLiteral("PARAMVEX"), QStringLiteral("KOD in (?,?)"),
                     {QStringLiteral("PR_PRVÁ"), QStringLiteral("PR_DRUHÁ")}),
              0);

    // Work after the rollback goes on normally, without another box.
    prompts.clear();
    SQL_MICRO next(VRATSPOJENIE());
    ASSERT_TRUE(next.STMTEXEC(insert, {QStringLiteral("PR_ĎALŠIA"), QStringLiteral("3")}));
    ASSERT_TRUE(next.COMMIT());
    EXPECT_EQ(rowsIn(QStringLiteral("PARAMVEX"), QStringLiteral("KOD=?"), {QStringLiteral("PR_ĎALŠIA")}), 1);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

// When the drop cannot be reconnected, VRATSPOJENIE returns null and shows the lost-connection box
// once, with no owner.
TEST_F(SignOn, FailedReconnectGivesNoConnection)
{
    const QString accounting = dir.filePath(QStringLiteral("UCTO.sqlite"));
    {
        auto acct = Connection::openEmbedded(accounting, Connection::OpenMode::CreateIfMissing);
        ASSERT_TRUE(acct);
        ASSERT_TRUE(acct->execute(QStringLiteral("create table POKUS (A int)")).ok);
        ASSERT_TRUE(acct->commit());
    }
    // Setting the accounting database makes the reconnect open UCTO.sqlite, which is removed
    // below.
    aUserInfo().DEF_UCT_DATABASE = QStringLiteral("UCTO");
    installSharedConnection(openServiceConnection());
    ASSERT_TRUE(sharedConnection());
    sharedConnection()->markDropped();
    // The -wal and -shm files are removed along with the main file, so nothing is left that the
    // reconnect could reopen.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(accounting + suffix);

    EXPECT_EQ(VRATSPOJENIE(), nullptr);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.captions().first(), QStringLiteral("Spojenie"));
    EXPECT_EQ(prompts.texts().first(), kLost);
    EXPECT_EQ(prompts.shown().first().owner.data(), nullptr);
}

} // namespace
