/*
 * Keeps the shared database connection and the user's rights in function-local statics and fills
 * them during sign-on. MENUSPOJENIE signs on from the name and password fields of uziv.ini and
 * NOVESPOJENIE through the UV_OKNO_OK dialog; both install their connection with
 * installSharedConnection, which keeps the replaced one on a stack that releasePreviousConnection
 * pops, newest first. AUTORIZACIA then checks the user and password against A_USER and loads the
 * A_PRISTUP codes into the rights list, while a PasswordWiper blanks the stored password on every
 * return. closeSharedConnections drops all of them.
 */
#include "core/startup/signon.h"

#include "core/db/connectionfactory.h"
#include "core/db/dbfunctions.h"
#include "core/config/installation.h"
#include "core/messages/messages.h"
#include "core/config/userinfo.h"
#include "core/startup/uv_okno_ok.h"
#include "platform/files/filegate.h"
#include "platform/files/paths.h"
#include "platform/sql/connection.h"
#include "platform/sql/embeddedfile.h"
#include "platform/text/cp1250.h"
#include "platform/ui/promptservice.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <vector>

using pr::sql::Connection;
using pr::sql::Dialect;

namespace pr::core {
namespace {

const QString kSignOnCaption = QStringLiteral("Prihlásenie ");
const QString kNoDataSource = QStringLiteral("Nie je určený zdroj ODBC.");
const QString kBadLogin = QStringLiteral(" Chybné meno alebo heslo, opakujte prihlásenie ...");
const QString kAccountingFolder = QStringLiteral("C:\\ZUVUROZ");
constexpr qint64 kUziviniField = 20;

// Connections replaced by a later sign-on, newest last.
std::vector<std::unique_ptr<Connection>>& replacedConnections()
{
    static std::vector<std::unique_ptr<Connection>> list;
    return list;
}

bool isBlankOrControl(QChar c)
{
    // Every code unit up to the space, tabs and line ends included, counts as blank.
    return c.unicode() <= u' ';
}

QString trimTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlankOrControl(text.at(end - 1)))
        --end;
    return text.left(end);
}

// Overwrites the characters before letting the text go, so the password
// does not linger in this buffer.
void wipe(QString& secret)
{
    secret.fill(QChar(u' '));
    secret = QString();
}

// Wipes DEF_HESLO on every way out of the authorisation.
class PasswordWiper {
public:
    PasswordWiper() = default;
    // Runs on every return from AUTORIZACIA, accepted or refused, so DEF_HESLO is blank once the
    // check ends.
    ~PasswordWiper() { wipe(aUserInfo().DEF_HESLO); }
    PasswordWiper(const PasswordWiper&) = delete;
    PasswordWiper& operator=(const PasswordWiper&) = delete;
};

void showReadError(const QString& description)
{
    pr::ui::errorBox(QStringLiteral("Chyba"), description);
}

} // namespace

QStringList& aUserRights()
{
    static QStringList rights;
    return rights;
}

bool hasRight(const QString& code)
{
    // Trailing blanks and letter case are ignored on both sides; e.g. "rozpro  " matches "ROZPRO".
    const QString wanted = trimTrailingBlanks(code).toUpper();
    for (const QString& right : std::as_const(aUserRights())) {
        if (trimTrailingBlanks(right).toUpper() == wanted)
            return true;
    }
    return false;
}

std::unique_ptr<Connection>& sharedConnection()
{
    static std::unique_ptr<Connection> connection;
    return connection;
}

void installSharedConnection(std::unique_ptr<Connection> connection)
{
    // The previous connection is kept alive, not closed, until releasePreviousConnection hands it
    // out or closeSharedConnections drops it.
    if (sharedConnection())
        replacedConnections().push_back(std::move(sharedConnection()));
    sharedConnection() = std::move(connection);
    // SPOJENIE is a raw pointer to the owned connection and is changed together with it.
    aUserInfo().SPOJENIE = sharedConnection().get();
}

std::unique_ptr<Connection> releasePreviousConnection()
{
    auto& list = replacedConnections();
    // An empty stack gives nullptr; otherwise the caller takes ownership of the newest replaced
    // connection.
    if (list.empty())
        return nullptr;
    std::unique_ptr<Connection> previous = std::move(list.back());
    list.pop_back();
    return previous;
}

void closeSharedConnections()
{
    // SPOJENIE is cleared before the reset, so it never points at a destroyed connection.
    aUserInfo().SPOJENIE = nullptr;
    sharedConnection().reset();
    replacedConnections().clear();
}

std::unique_ptr<Connection> openServiceConnection(pr::sql::SqlError* error)
{
    const UserInfo& info = aUserInfo();
    return openConfiguredConnection(info.DEF_ODBC_UID, info.DEF_ODBC_PWD, error);
}

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrControl(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin).toString();
}

QString uzivIniField(QByteArrayView fileStart, const QString& selector)
{
    // The file starts with two 20-byte fields, name then password; a short read shortens the
    // fields, e.g. 25 bytes give a full name and a 5-byte password.
    const QByteArrayView name = fileStart.first(std::min<qsizetype>(fileStart.size(), kUziviniField));
    const QByteArrayView password = fileStart.sliced(name.size()).first(
        std::min<qsizetype>(fileStart.size() - name.size(), kUziviniField));
    // Any selector other than "U" selects the password field.
    return pr::text::fromCp1250(selector == u"U" ? name : password);
}

namespace {

QString uzivIniPath(const QString& folder)
{
    return pr::files::toLocalPath(QString(folder + QStringLiteral("\\uziv.ini")));
}

} // namespace

QString signOnFileProblem()
{
    const QString path = uzivIniPath(kAccountingFolder);
    // No file only means no automatic sign-on.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return {};
    return pr::files::inputRefusal(path);
}

QString UZIVINI(const QString& selector, const QString& folder)
{
    QFile file;
    // A file that cannot be opened gives one space, which trimBlanks in MENUSPOJENIE turns into an
    // empty name, so the automatic sign-on is skipped.
    if (!pr::files::openInputFile(&file, uzivIniPath(folder), nullptr))
        return QStringLiteral(" ");
    QByteArray start = file.read(2 * kUziviniField);
    const QString field = uzivIniField(start, selector);
    // The raw bytes, password included, are zeroed before the buffer is released.
    start.fill('\0');
    return field;
}

bool MENUSPOJENIE(QWidget* shell)
{
    const QString name = trimBlanks(UZIVINI(QStringLiteral("U"), kAccountingFolder));
    if (name.isEmpty())
        return false;
    QString password = trimBlanks(UZIVINI(QStringLiteral("H"), kAccountingFolder));
    // The password has already been read, so it is wiped on this path as well.
    if (aUserInfo().DEF_ODBC.trimmed().isEmpty()) {
        wipe(password);
        pr::ui::informationBox(kSignOnCaption, kNoDataSource, shell);
        return false;
    }
    pr::sql::SqlError error;
    // The connection uses the installation's service credentials; the name and password from
    // uziv.ini are only stored afterwards for AUTORIZACIA.
    std::unique_ptr<Connection> connection = openServiceConnection(&error);
    if (!connection) {
        wipe(password);
        // A database file that cannot be used is no matter of the login.
        pr::ui::informationBox(kSignOnCaption,
                               error.sqlState == pr::sql::kUnusableDatabaseState ? error.message : kBadLogin, shell);
        return false;
    }
    installSharedConnection(std::move(connection));
    UserInfo& info = aUserInfo();
    info.DEF_UZIVATEL = name;
    info.DEF_HESLO = std::move(password);
    return true;
}

bool NOVESPOJENIE(QWidget* shell, const QString& text)
{
    // Parented to the shell, which may close while the dialog runs.
    QPointer<UV_OKNO_OK> dialog = new UV_OKNO_OK(shell, [] { return openServiceConnection(); });
    if (!text.isEmpty())
        dialog->SETTEXT(text);
    const int result = dialog->exec();
    // The QPointer becomes null when the shell, and the dialog with it, was destroyed during exec,
    // and the dialog must not be touched then.
    if (!dialog)
        return false;
    std::unique_ptr<Connection> connection = dialog->takeConnection();
    // The connection is taken out before the dialog is deleted, so it outlives the dialog.
    delete dialog.data();
    if (result != QDialog::Accepted || !connection)
        return false;
    // A connection that is no longer connected is refused and not installed.
    if (!connection->isConnected()) {
        pr::ui::errorBox(QStringLiteral("aUserInfo[SPOJENIE] "), QStringLiteral("Chyba spojenia "), shell);
        return false;
    }
    installSharedConnection(std::move(connection));
    return true;
}

bool AUTORIZACIA(QWidget* shell)
{
    PasswordWiper wiper;
    aUserRights().clear();
    UserInfo& info = aUserInfo();
    Connection* conn = info.SPOJENIE;

    const QString database = trimBlanks(info.DEF_UCT_DATABASE);
    // The database name becomes part of the SQL text instead of a bound parameter, so a non-empty
    // one must pass Dialect::isSafeIdentifier.
    if (!database.isEmpty() && !Dialect::isSafeIdentifier(database)) {
        showReadError(QStringLiteral("Neplatné meno databázy: ") + database);
        return false;
    }
    // Without a connection the T-SQL dialect forms the qualified names.
    const Dialect& dialect = conn ? conn->dialect() : Dialect::tsql();
    const QString name = trimBlanks(info.DEF_UZIVATEL);

    auto user = SQLSEL(QStringLiteral("select * from ") + dialect.qualified(database, QStringLiteral("A_USER"))
                           + QStringLiteral(" where UZIVATEL=?"),
                       conn, {name});
    if (!user->execute()) {
        showReadError(user->statusDescription());
        return false;
    }
    if (user->eof()) {
        pr::ui::informationBox(QStringLiteral("Autorizácia"),
                               QStringLiteral("Užívateľ ") + info.DEF_UZIVATEL
                                   + QStringLiteral(" nie je autorizovaný pre prácu s programom programové rozpočtovanie."),
                               shell);
        return false;
    }
    // Read-only is only ever switched on here; when R_ONLY is not "A" it keeps its earlier value.
    if (trimBlanks(user->text(u"R_ONLY")) == u"A")
        info.DEF_READ_ONLY = true;
    {
        QString stored = trimBlanks(user->text(u"HESLO"));
        // An empty stored password accepts any entered one; otherwise secretsEqual compares them.
        const bool accepted = stored.isEmpty() || secretsEqual(info.DEF_HESLO, stored);
        wipe(stored);
        if (!accepted) {
            OZT(QStringLiteral("Heslo:"), QStringLiteral("Nesprávne heslo v autorizácii."));
            return false;
        }
    }
    user->close();

    auto rights = SQLSEL(QStringLiteral("select * from ") + dialect.qualified(database, QStringLiteral("A_PRISTUP"))
                             + QStringLiteral(" where UZIVATEL=? and PROGRAM=? and POV in (?,?)"),
                         conn, {name, QStringLiteral("PR"), QStringLiteral("A"), QStringLiteral("R")});
    if (!rights->execute()) {
        showReadError(rights->statusDescription());
        return false;
    }
    for (rights->goTop(); !rights->eof(); rights->skip()) {
        // Codes are stored upper-cased with their trailing blanks kept; hasRight ignores those
        // blanks.
        const QString code = rights->text(u"KOD").toUpper();
        aUserRights().append(code);
        if (trimTrailingBlanks(code) == u"ROZPRO" && trimBlanks(rights->text(u"POV")).toUpper() == u"R")
            info.DEF_READ_ONLY = true;
    }
    return true;
}

bool NAPLNPRISTUP(QWidget* shell)
{
    // The rights list is filled by the full authorisation, password check included.
    return AUTORIZACIA(shell);
}

} // namespace pr::core
