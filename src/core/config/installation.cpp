#include "core/config/installation.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace pr::core {
namespace {

const char* const kServiceUid = "Spojenie/Uzivatel";
const char* const kServicePwd = "Spojenie/Heslo";
const char* const kMaintenanceUid = "Udrzba/Uzivatel";
const char* const kMaintenancePwd = "Udrzba/Heslo";
const char* const kCodeWord = "Kod/Slovo";

} // namespace

QString installationFile()
{
    const QString configured = qEnvironmentVariable("PR_INSTALL_FILE");
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/progrozpocet/instalacia.ini");
}

bool loadInstallationSecrets(const QString& file, InstallationSecrets* secrets, QString* error)
{
    *secrets = InstallationSecrets{};
    if (!QFileInfo::exists(file))
        return true;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
        | QFileDevice::WriteOther;
    if (QFile::permissions(file) & others) {
        if (error)
            *error = QStringLiteral("Súbor s prihlasovacími údajmi inštalácie môžu čítať aj iní používatelia: %1\n"
                                    "Obmedzte jeho práva len na vlastníka (chmod 600).")
                         .arg(file);
        return false;
    }
    QSettings ini(file, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("Súbor s prihlasovacími údajmi inštalácie sa nedá prečítať: %1").arg(file);
        return false;
    }
    secrets->serviceUid = ini.value(QLatin1String(kServiceUid)).toString();
    secrets->servicePwd = ini.value(QLatin1String(kServicePwd)).toString();
    secrets->maintenanceUid = ini.value(QLatin1String(kMaintenanceUid)).toString();
    secrets->maintenancePwd = ini.value(QLatin1String(kMaintenancePwd)).toString();
    secrets->codeWord = ini.value(QLatin1String(kCodeWord)).toString();
    return true;
}

bool writeInstallationSecrets(const QString& file, const InstallationSecrets& secrets, QString* error)
{
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        if (error)
            *error = QStringLiteral("Priečinok sa nedá vytvoriť: %1").arg(QFileInfo(file).absolutePath());
        return false;
    }
    // Created empty and private first, so the secrets never stand in a file
    // that others could read.
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            if (error)
                *error = QStringLiteral("Súbor sa nedá zapísať: %1").arg(file);
            return false;
        }
    }
    QSettings ini(file, QSettings::IniFormat);
    ini.setValue(QLatin1String(kServiceUid), secrets.serviceUid);
    ini.setValue(QLatin1String(kServicePwd), secrets.servicePwd);
    ini.setValue(QLatin1String(kMaintenanceUid), secrets.maintenanceUid);
    ini.setValue(QLatin1String(kMaintenancePwd), secrets.maintenancePwd);
    ini.setValue(QLatin1String(kCodeWord), secrets.codeWord);
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("Súbor sa nedá zapísať: %1").arg(file);
        return false;
    }
    return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

InstallationSecrets& installationSecrets()
{
    static InstallationSecrets secrets;
    return secrets;
}

bool secretsEqual(const QString& typed, const QString& configured)
{
    const QByteArray a = typed.toUtf8();
    const QByteArray b = configured.toUtf8();
    // Every byte is looked at whatever the lengths, so the time taken tells
    // nothing about how much of the secret was right.
    const qsizetype n = std::max(a.size(), b.size());
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned char>(x ^ y);
    }
    return diff == 0;
}

} // namespace pr::core
