/*
 * Fills the global UserInfo in stages: APP_SETUSERINFO resets it and applies PR.ini and the
 * installation secrets, renameDataSources and commandLineUser adjust it, and after the sign-on
 * readBudgetTableAndWorkingYears, readWorkingYearLocks and readRemainingParameters take values
 * from the parameter table. A value a source does not give leaves what an earlier stage set, so
 * the order of these calls decides which source wins. The marker file is applied after PR.ini and
 * again after the table's base folder, so it has the last word over both. INFO renders the
 * resulting state, including the three working years held in a function-local static.
 */
#include "core/startup/settings.h"

#include "core/db/dbfunctions.h"
#include "core/config/installation.h"
#include "core/config/settingsfile.h"
#include "core/messages/messages.h"
#include "core/config/userinfo.h"
#include "platform/files/paths.h"
#include "platform/text/cp1250.h"
#include "platform/text/dates.h"
#include "platform/text/justify.h"
#include "platform/text/numbers.h"
#include "platform/ui/promptservice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace pr::core {
namespace {

const QString kMarkerFile = QStringLiteral("c:\\_belvan\\belvan.sql");
const QString kMarkerFolder = QStringLiteral("c:\\sqlaplications\\rozpocet");

void applyMarkerFile()
{
    // Applied after each source of the start folder, so when the marker file exists its folder
    // always wins.
    if (QFileInfo::exists(pr::files::toLocalPath(kMarkerFile)))
        aUserInfo().DEF_START_ADRESAR = kMarkerFolder;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("áno") : QStringLiteral("nie");
}

} // namespace

WorkingYears& workingYears()
{
    // Built on first use and shared by every caller until the program ends.
    static WorkingYears years;
    return years;
}

QString VYB_PARAM(const QString& key, const QString& text)
{
    const qsizetype at = text.indexOf(key + QLatin1Char('='));
    if (at < 0)
        return {};
    // Everything from the key onward, so the ';' and '\n' searches below count from the key's
    // start.
    const QString rest = text.mid(at);
    const qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
    const qsizetype lineFeed = rest.indexOf(QLatin1Char('\n'));
    // A line feed before the semicolon means the value would run past its line; e.g.
    // "ODBC_NAME=X\nUSER_NAME=Y;" reports the ODBC_NAME line instead of taking "X\nUSER_NAME=Y".
    if (semicolon < 0 || (lineFeed >= 0 && lineFeed < semicolon)) {
        // Only the line at fault, cut to what a box can show.
        constexpr qsizetype kShown = 200;
        // Up to 201 characters are kept so that the length check below can tell whether the line
        // was longer than 200.
        QString line = rest.left(lineFeed < 0 ? kShown + 1 : std::min(lineFeed, kShown + 1));
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A longer line is cut to 200 characters plus an ellipsis, or to 199 when the 200th is the
        // first half of a surrogate pair, so no character is split.
        if (line.size() > kShown)
            line = line.left(line.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown) + QStringLiteral("…");
        OZT(QStringLiteral("Príkaz neobsahuje bodkočiarku"), line);
        return {};
    }
    const qsizetype equals = rest.indexOf(QLatin1Char('='));
    // rest starts with the key and its '='; e.g. "SECONDS=30;" gives equals 7 and semicolon 10, so
    // the value is "30".
    return rest.mid(equals + 1, semicolon - equals - 1);
}

QString findSettingsFile()
{
    // When both folders hold PR.ini, the one in the current folder is used.
    for (const QString& folder : {QDir::currentPath(), QCoreApplication::applicationDirPath()}) {
        const QString file = QDir(folder).filePath(QStringLiteral("PR.ini"));
        if (QFileInfo::exists(file))
            return file;
    }
    return {};
}

bool APP_SETUSERINFO(const QString& settingsFile)
{
    UserInfo& info = aUserInfo();
    // Every field goes back to its default, so a repeated call keeps nothing from an earlier file.
    info = UserInfo{};
    if (!settingsFile.isEmpty()) {
        // Its values name the database: without them the start-up cannot go on.
        QByteArray bytes;
        bool unicode = false;
        QString reason;
        if (!readSettingsBytes(settingsFile, &bytes, &unicode, &reason)) {
            pr::ui::errorBox(QStringLiteral("Nastavenia"), reason);
            return false;
        }
        // Bytes reported as Unicode are decoded as UTF-8, all others as code page 1250.
        const QString text = unicode ? QString::fromUtf8(bytes) : pr::text::fromCp1250(bytes);
        // An empty or missing value keeps the default just set, so "KEY=;" cannot clear a field.
        auto take = [&text](const char* key, QString& target) {
            const QString value = VYB_PARAM(QLatin1String(key), text);
            if (!value.isEmpty())
                target = value;
        };
        take("ODBC_NAME", info.DEF_ODBC);
        take("UCT_DATABASE", info.DEF_UCT_DATABASE);
        take("USER_NAME", info.DEF_UZIVATEL);
        take("START_ADRESAR", info.DEF_START_ADRESAR);
        const QString seconds = VYB_PARAM(QStringLiteral("SECONDS"), text);
        if (!seconds.isEmpty())
            info.DEF_SECONDS = static_cast<int>(pr::text::val(seconds));
        // What is not a number of at least one megabyte keeps the default.
        const double cache = pr::text::val(VYB_PARAM(QStringLiteral("SQLITE_CACHE_MB"), text));
        // The cap of one million keeps the int conversion in range; a fraction is truncated, e.g.
        // 2.7 gives 2.
        if (cache >= 1)
            info.embeddedPageCacheMb = static_cast<int>(std::min(cache, 1e6));
    }
    // Runs with or without PR.ini.
    applyMarkerFile();

    InstallationSecrets& secrets = installationSecrets();
    QString error;
    // The secrets are read whether or not PR.ini exists; a failure returns false with the file's
    // values already stored.
    if (!loadInstallationSecrets(installationFile(), &secrets, &error)) {
        pr::ui::errorBox(QStringLiteral("Inštalácia"), error);
        return false;
    }
    // The service credentials come only from the installation secrets, never from PR.ini.
    info.DEF_ODBC_UID = secrets.serviceUid;
    info.DEF_ODBC_PWD = secrets.servicePwd;
    return true;
}

void renameDataSources()
{
    UserInfo& info = aUserInfo();
    // The comparison is upper-cased, so any letter case of the name is replaced.
    for (QString* name : {&info.DEF_ODBC, &info.DEF_UCT_DATABASE})
        if (name->toUpper() == QLatin1String("DAZEZEDA"))
            *name = QStringLiteral("REDEDUVA");
}

QString commandLineUser(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return {};
    // All arguments after the program are joined, so only the first word counts; e.g. {"pr", " jan
    // novak"} gives "jan".
    const QString rest = arguments.mid(1).join(QLatin1Char(' ')).trimmed();
    return rest.section(QLatin1Char(' '), 0, 0).trimmed();
}

QString budgetTableOf(const QString& parameterValue)
{
    const QString value = parameterValue.trimmed().toUpper();
    if (value == QLatin1String("RIADNY"))
        return QStringLiteral("ROZP2004");
    if (value == QLatin1String("KONCEPT"))
        return QStringLiteral("ROZP3R");
    return {};
}

void readBudgetTableAndWorkingYears()
{
    UserInfo& info = aUserInfo();
    const int year = info.DEF_AKT_ROK;
    auto nameOfYear = [](int y) {
        return SELECTVALUESTRING(QStringLiteral("PARAMVEX"), QStringLiteral("HODNOTA"), QStringLiteral("KOD=?"),
                                 {QStringLiteral("PR_ROZP_MENO_%1").arg(y)});
    };
    // A missing or unknown value gives an empty table name.
    info.DEF_ROZP2004 = budgetTableOf(nameOfYear(year));
    // A concept entry three years ahead shifts the working years by one: for 2023 they become
    // 2024, 2025 and 2026 instead of 2023 to 2025.
    const bool conceptAhead = nameOfYear(year + 3).trimmed().toUpper() == QLatin1String("KONCEPT");
    WorkingYears& w = workingYears();
    for (int i = 0; i < 3; ++i) {
        w.years[i] = year + i + (conceptAhead ? 1 : 0);
        w.texts[i] = QString::number(w.years[i]);
    }
}

void applyFlagParameter(const QString& value, bool& flag)
{
    // Any other non-empty value, such as "N" or "x", turns the flag off.
    if (!value.isEmpty())
        flag = value.trimmed().toUpper() == QLatin1String("A");
}

bool readWorkingYearLocks()
{
    UserInfo& info = aUserInfo();
    const QString year = QString::number(info.DEF_AKT_ROK);
    // The structure lock has one key for all years; the other two carry the working year, e.g.
    // BLOKUJ_MONITOR_2023.
    return readLockParameters({{QStringLiteral("BLOKUJ_STROM"), &info.DEF_BLOKUJ_STROM},
                               {QStringLiteral("BLOKUJ_MONITOR_") + year, &info.DEF_BLOKUJ_MONITOR},
                               {QStringLiteral("BLOKUJ_KOMPLET_") + year, &info.DEF_BLOKUJ_KOMPLET}});
}

void readRemainingParameters()
{
    UserInfo& info = aUserInfo();
    const QString year = QString::number(info.DEF_AKT_ROK);

    // The table's base folder overrides START_ADRESAR from PR.ini, and the marker file then
    // overrides both.
    const QString base = SELECTPARAMVEX(QStringLiteral("CESTA_PR"));
    if (!base.isEmpty())
        info.DEF_START_ADRESAR = base;
    applyMarkerFile();

    // Three-year work alone is compared as stored: only "A" switches it on.
    const QString threeYears = SELECTPARAMVEX(QStringLiteral("PR_TRI_ROKY"));
    // Unlike applyFlagParameter there is no trimming or case change: "a" or "A " turns it off.
    if (!threeYears.isEmpty())
        info.DEF_TRI_ROKY = threeYears == QLatin1String("A");
    for (auto [key, target] : {std::pair{"PR_PROGRAM_POV", &info.DEF_PR_PROGRAM_POV},
                               std::pair{"PR_PODPROGRAM_POV", &info.DEF_PR_PODPROGRAM_POV},
                               std::pair{"PR_PRVOK_POV", &info.DEF_PR_PRVOK_POV}}) {
        const QString mask = SELECTPARAMVEX(QLatin1String(key));
        // Each mask is replaced only by a non-empty table value.
        if (!mask.isEmpty())
            *target = mask;
    }
    // The result is not used here; a lock whose read failed stays as readLockParameters left it.
    readWorkingYearLocks();
    applyFlagParameter(SELECTPARAMVEX(QStringLiteral("ZAOKR_EUR")), info.DEF_ZAOKR_EUR);

    const QString month = SELECTPARAMVEX(QStringLiteral("PR_CERPANIE_MES_") + year);
    // A missing value gives month 3.
    info.DEF_CERPANIE_MES = month.isEmpty() ? 3 : static_cast<int>(pr::text::val(month));

    // The budget date: the last day of the drawing month of the working year.
    // A month outside the year is reported and the default month taken.
    QString lastDay = MAXDENVMESIACI(info.DEF_CERPANIE_MES, info.DEF_AKT_ROK);
    // An empty day means MAXDENVMESIACI did not accept the month; the month falls back to the
    // UserInfo default and the day is fetched again.
    if (lastDay.isEmpty()) {
        info.DEF_CERPANIE_MES = UserInfo{}.DEF_CERPANIE_MES;
        lastDay = MAXDENVMESIACI(info.DEF_CERPANIE_MES, info.DEF_AKT_ROK);
    }
    // Builds a day.month.year text with a two-digit month; e.g. month 3 of 2023 with a last day of
    // "31" gives "31.03.2023". Text that does not parse leaves the previous budget date.
    const auto date = pr::text::parseDate(lastDay + QLatin1Char('.')
                                          + pr::text::RIGHTJUSTIFY(QString::number(info.DEF_CERPANIE_MES), 2, u"0")
                                          + QLatin1Char('.') + year);
    if (date)
        info.DEF_DATUM_ROZPOCTU = *date;
}

QString INFO()
{
    const UserInfo& i = aUserInfo();
    const WorkingYears& w = workingYears();
    QStringList lines;
    lines << QStringLiteral("DEF_VERZIA = ") + i.DEF_VERZIA << QString()
          << QStringLiteral("DEF_NAZOV_ORGANIZACIE = ") + i.DEF_NAZOV_ORGANIZACIE
          << QStringLiteral("DEF_ODBC = ") + i.DEF_ODBC << QStringLiteral("DEF_PRIVILEG = ") + yesNo(i.DEF_PRIVILEG)
          << QStringLiteral("DEF_START_ADRESAR = ") + i.DEF_START_ADRESAR
          << QStringLiteral("DEF_ROZP2004 = ") + i.DEF_ROZP2004
          << QStringLiteral("DEF_PROVIZORIUM = ") + i.DEF_PROVIZORIUM << QStringLiteral("Triedenie = ") + i.DEF_TRIEDENIE
          << (i.DEF_TRI_ROKY ? QStringLiteral("Súčasná práca pre tri roky - Áno")
                             : QStringLiteral("Súčasná práca pre tri roky - Nie"))
          << QStringLiteral("Pristup text/cislo = ") + i.DEF_PRISTUP_TEXT_CISLO;
    if (i.DEF_READ_ONLY)
        lines << QStringLiteral("DEF_READ_ONLY = Pasívny prístup ");
    lines << (i.DEF_ZAOKR_EUR ? QStringLiteral("DEF_ZAOKR_EUR = A ") : QStringLiteral("DEF_ZAOKR_EUR = N "))
          << QStringLiteral("Typ organizácie = ") + i.DEF_TYP_ORGANIZACIE << QString()
          << QStringLiteral("DEF_PR_PROGRAM_POV = ") + i.DEF_PR_PROGRAM_POV
          << QStringLiteral("DEF_PR_PODPROGRAM_POV = ") + i.DEF_PR_PODPROGRAM_POV
          << QStringLiteral("DEF_PR_PRVOK_POV = ") + i.DEF_PR_PRVOK_POV << QString()
          << QStringLiteral("DEF_READ_ONLY = ") + yesNo(i.DEF_READ_ONLY)
          << QStringLiteral("DEF_DOCSPOJ = ") + yesNo(i.DEF_DOCSPOJ)
          << QStringLiteral("DEF_BLOKUJ_STROM = ") + yesNo(i.DEF_BLOKUJ_STROM)
          << QStringLiteral("DEF_BLOKUJ_KOMPLET = ") + yesNo(i.DEF_BLOKUJ_KOMPLET)
          << QStringLiteral("DEF_ROZP_EUR = ") + yesNo(i.DEF_ROZP_EUR) << QString()
          << QStringLiteral("DEF_BLOKUJ_MONITOR = ") + (i.DEF_BLOKUJ_MONITOR ? QStringLiteral("Áno") : QStringLiteral("Nie"))
          << QStringLiteral("DEF_CERPANIE_MES = ") + pr::text::defaultNumberText(i.DEF_CERPANIE_MES) << QString()
          << QStringLiteral("DEF_AKT_ROK:") + QString::number(i.DEF_AKT_ROK)
          << QStringLiteral("G_DEF_STRING_2010 = ") + w.texts[0] << QStringLiteral("G_DEF_STRING_2011 = ") + w.texts[1]
          << QStringLiteral("G_DEF_STRING_2012 = ") + w.texts[2];
    // Lines are joined with CRLF and the text ends with one; the empty entries become blank lines
    // between groups.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace pr::core
