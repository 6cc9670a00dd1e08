#pragma once
// Sign-on: opening the shared connection (automatically from the accounting
// program's uziv.ini, else through the login dialog), checking the user and
// the password against the accounting database's A_USER, and reading the
// user's rights from A_PRISTUP.
//
// Every connection is opened with the installation's service login; the name
// and password the user types never reach the database server. The user is
// identified only by AUTORIZACIA.

#include "platform/sql/sqlerror.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

class QWidget;

namespace pr::sql { class Connection; }

namespace pr::core {

// Rights of the signed-on user in this program: the KOD of every granted
// A_PRISTUP row, upper-cased as read (a fixed-width code keeps its blanks).
QStringList& aUserRights();
// Whether `code` is among aUserRights, ignoring case and trailing blanks.
bool hasRight(const QString& code);

// Owner of the shared connection; aUserInfo().SPOJENIE is its raw pointer.
std::unique_ptr<pr::sql::Connection>& sharedConnection();
// Makes `connection` the shared one and sets SPOJENIE to it. The connection
// it replaces is not destroyed – readers may still hold it – but kept for
// releasePreviousConnection().
void installSharedConnection(std::unique_ptr<pr::sql::Connection> connection);
// The connection most recently replaced by a sign-on (the user
// administration keeps it to switch back); nullptr when there is none.
std::unique_ptr<pr::sql::Connection> releasePreviousConnection();
// Closes the shared connection and every replaced one still kept;
// SPOJENIE becomes nullptr. Called before the application object goes.
void closeSharedConnections();

// A new connection to the configured data source with the service login
// (DEF_ODBC_UID / DEF_ODBC_PWD); nullptr when it cannot be opened.
std::unique_ptr<pr::sql::Connection> openServiceConnection(pr::sql::SqlError* error = nullptr);

// The text without leading and trailing blanks (and control characters,
// which fixed-width files may carry as padding).
QString trimBlanks(QStringView text);

// One field of <folder>\uziv.ini (code page 1250, two fields of 20 bytes):
// selector "U" the user name, any other the password, untrimmed. A file that
// cannot be read gives " ".
QString UZIVINI(const QString& selector, const QString& folder);
// Why C:\ZUVUROZ\uziv.ini, which is there, cannot be read (a folder, a
// pipe, a device, a file of the open database), naming it; empty when it
// can or when there is none.
QString signOnFileProblem();
// The same field from the file's first bytes.
QString uzivIniField(QByteArrayView fileStart, const QString& selector);

// Automatic sign-on from C:\ZUVUROZ\uziv.ini. False without a message when
// the file is missing or names nobody; boxes over `shell` when the data
// source is not set or the connection cannot be opened.
bool MENUSPOJENIE(QWidget* shell);

// Sign-on through the login dialog over `shell`; a non-empty `text` is shown
// as its headline (the user administration's privileged sign-on). False when
// the user leaves the dialog or the connection is not usable.
bool NOVESPOJENIE(QWidget* shell, const QString& text = QString());

// Checks DEF_UZIVATEL and DEF_HESLO against A_USER and fills aUserRights
// from A_PRISTUP; may set DEF_READ_ONLY. DEF_HESLO is wiped afterwards
// whatever the outcome.
bool AUTORIZACIA(QWidget* shell);
bool NAPLNPRISTUP(QWidget* shell);

} // namespace pr::core
