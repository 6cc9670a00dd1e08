/*
 * Loads, parses, writes and compares the installation's secret settings. loadInstallationSecrets
 * first checks that the file exists and that group and others have no rights on it, then reads it
 * through readSettingsBytes and hands the bytes to parseInstallationSecrets. The parser fills the
 * InstallationSecrets fields that kEntries maps to section and key pairs. writeInstallationSecrets
 * walks the same table, so reading and writing agree on the names. Buffers that held secrets are
 * overwritten once used, and secretsEqual compares without stopping at the first difference.
 */
#include "core/config/installation.h"

#include "core/config/settingsfile.h"
#include "platform/text/cp1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

namespace pr::core {
namespace {

// One known setting: its section, its key and the field of InstallationSecrets it fills, as a
// pointer to member so one loop serves every field.
struct Entry {
    const char* section;
    const char* key;
    QString InstallationSecrets::*value;
};

// Entries of one section stand together, because the writer starts a new "[Section]" header each
// time the section changes from the previous entry.
const Entry kEntries[] = {
    {"Spojenie", "Uzivatel", &InstallationSecrets::serviceUid},
    {"Spojenie", "Heslo", &InstallationSecrets::servicePwd},
    {"Udrzba", "Uzivatel", &InstallationSecrets::maintenanceUid},
    {"Udrzba", "Heslo", &InstallationSecrets::maintenancePwd},
    {"Kod", "Slovo", &InstallationSecrets::codeWord},
};

// UTF-8, or code page 1250 where the bytes are no valid UTF-8.
QString decodeValue(QByteArrayView bytes)
{
    // Each value is decoded on its own, so one line may be UTF-8 and another code page 1250.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return pr::text::fromCp1250(bytes);
}

// Only spaces and tabs are stripped, from both ends.
QByteArrayView trimmed(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && (bytes.front() == ' ' || bytes.front() == '\t'))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\t'))
        bytes.chop(1);
    return bytes;
}

bool sameName(QByteArrayView bytes, const char* name)
{
    // Both names go through QString, so "spojenie" and "SPOJENIE" both match "Spojenie".
    return QString::fromUtf8(bytes).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

QString installationFile()
{
    // An empty variable counts as unset.
    const QString configured = qEnvironmentVariable("PR_INSTALL_FILE");
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/progrozpocet/instalacia.ini");
}

InstallationSecrets parseInstallationSecrets(QByteArrayView bytes)
{
    InstallationSecrets secrets;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QByteArrayView section;
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        QByteArrayView line = end < 0 ? bytes : bytes.first(end);
        bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArrayView head = trimmed(line);
        if (head.isEmpty() || head.front() == ';' || head.front() == '#')
            continue;
        // "[]" gives an empty section, under which no key matches; a key before any header matches
        // nothing either.
        if (head.front() == '[' && head.back() == ']') {
            section = trimmed(head.sliced(1, head.size() - 2));
            continue;
        }
        // The '=' is searched in the untrimmed line, and the value keeps everything after it,
        // including a ';' or '#' that follows.
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArrayView key = trimmed(line.first(equals));
        for (const Entry& e : kEntries)
            if (sameName(section, e.section) && sameName(key, e.key))
                secrets.*e.value = decodeValue(line.sliced(equals + 1));
    }
    return secrets;
}

bool loadInstallationSecrets(const QString& file, InstallationSecrets* secrets, QString* error)
{
    *secrets = InstallationSecrets{};
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!QFileInfo::exists(file))
        return fail(QStringLiteral("Súbor s prihlasovacími údajmi inštalácie neexistuje: %1\n"
                                   "Vytvorte ho a obmedzte jeho práva len na vlastníka (chmod 600).")
                        .arg(file));
    // Any read or write bit for group or others refuses the file; execute bits are not checked.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
        | QFileDevice::WriteOther;
    if (QFile::permissions(file) & others)
        return fail(QStringLiteral("Súbor s prihlasovacími údajmi inštalácie môžu čítať aj iní používatelia: %1\n"
                                   "Obmedzte jeho práva len na vlastníka (chmod 600).")
                        .arg(file));
    const QString unreadable = QStringLiteral("Súbor s prihlasovacími údajmi inštalácie sa nedá prečítať: %1").arg(file);
    QByteArray bytes;
    bool unicode = false;
    QString reason;
    if (!readSettingsBytes(file, &bytes, &unicode, &reason))
        return fail(unreadable + QLatin1Char('\n') + reason);
    *secrets = parseInstallationSecrets(bytes);
    // The raw bytes are wiped once the values are decoded.
    bytes.fill('\0');
    return true;
}

bool writeInstallationSecrets(const QString& file, const InstallationSecrets& secrets, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return fail(QStringLiteral("Priečinok sa nedá vytvoriť: %1").arg(QFileInfo(file).absolutePath()));
    QByteArray text;
    QByteArrayView section;
    for (const Entry& e : kEntries) {
        const QString& value = secrets.*e.value;
        // A value is the rest of its line: a line break cannot be kept.
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            return fail(QStringLiteral("Hodnota %1/%2 nesmie obsahovať koniec riadka.")
                            .arg(QLatin1String(e.section), QLatin1String(e.key)));
        // For example, the two Spojenie entries give one "[Spojenie]" line followed by "Uzivatel="
        // and "Heslo=" lines.
        if (section != e.section) {
            section = e.section;
            text += '[' + QByteArray(e.section) + "]\n";
        }
        text += QByteArray(e.key) + '=' + value.toUtf8() + '\n';
    }
    // Private before the secrets go in, so they never stand in a file that
    // others could read.
    QFile f(file);
    const bool written = f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && f.write(text) == text.size()
        && f.flush();
    f.close();
    text.fill('\0');
    if (!written)
        return fail(QStringLiteral("Súbor sa nedá zapísať: %1").arg(file));
    // Owner-only rights are set again on the closed file, and this result becomes the function's
    // result.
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
    // Unequal lengths already mark a difference: "ab" against "abc" runs three rounds with diff
    // starting at 1, the missing byte being read as 0.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned char>(x ^ y);
    }
    return diff == 0;
}

} // namespace pr::core
