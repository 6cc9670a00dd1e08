#pragma once
// Settings of the installation that must stay secret: the service login of
// every connection, the maintenance login of the structure upgrade and the
// code word. They live in a file of their own, readable only by its owner,
// and are never shown, logged or traced.

#include <QByteArrayView>
#include <QString>

namespace pr::core {

struct InstallationSecrets {
    QString serviceUid;
    QString servicePwd;
    QString maintenanceUid;
    QString maintenancePwd;
    QString codeWord;
};

// $PR_INSTALL_FILE, else instalacia.ini in the user's configuration folder.
QString installationFile();

// The file's text: "[Section]" lines and "key=value" lines below them
// (sections Spojenie, Udrzba and Kod; keys Uzivatel, Heslo and Slovo; names
// in any letter case). A value is every byte after the first "=" up to the
// end of its line, blanks and all, read as UTF-8, or as code page 1250 where
// it is no valid UTF-8. Lines starting with ";" or "#" are comments; a key
// given twice counts with its last value.
InstallationSecrets parseInstallationSecrets(QByteArrayView bytes);

// Reads the file, in UTF-16 too when it starts with its byte-order mark
// (see readSettingsBytes). A missing file, one that others may read or one
// that cannot be read or decoded is refused with a message in *error that
// names the file and the reason.
bool loadInstallationSecrets(const QString& file, InstallationSecrets* secrets, QString* error);
// Writes the file readable only by its owner, in UTF-8; a value with a line
// break is refused.
bool writeInstallationSecrets(const QString& file, const InstallationSecrets& secrets, QString* error);

// The secrets of this run, loaded at start-up.
InstallationSecrets& installationSecrets();

// Compares a typed secret with the configured one in constant time.
bool secretsEqual(const QString& typed, const QString& configured);

} // namespace pr::core
