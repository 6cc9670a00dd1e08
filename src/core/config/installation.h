#pragma once
// Settings of the installation that must stay secret: the service login of
// every connection, the maintenance login of the structure upgrade and the
// code word. They live in a file of their own, readable only by its owner,
// and are never shown, logged or traced.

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

// Reads the file. A missing file gives empty secrets; a file that others may
// read is refused with a message in *error.
bool loadInstallationSecrets(const QString& file, InstallationSecrets* secrets, QString* error);
// Writes the file readable only by its owner.
bool writeInstallationSecrets(const QString& file, const InstallationSecrets& secrets, QString* error);

// The secrets of this run, loaded at start-up.
InstallationSecrets& installationSecrets();

// Compares a typed secret with the configured one in constant time.
bool secretsEqual(const QString& typed, const QString& configured);

} // namespace pr::core
