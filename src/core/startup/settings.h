#pragma once
// Filling the settings at start-up: PR.ini, the command line, the parameter
// table, and the diagnostic text of the settings.

#include <QString>
#include <QStringList>

namespace pr::core {

// The three working years fixed at start-up, as numbers and as texts.
struct WorkingYears {
    int years[3] = {0, 0, 0};
    QString texts[3];
};
WorkingYears& workingYears();

// Expression of the key that identifies one budget line across its versions.
inline const QString cBudgetLineKey = QStringLiteral("kodeu+hs+pol+od+sk+tr+pt+ucet+zdroj+org");

inline const QString kVersion = QStringLiteral("2023.0812");

// The value of `key` in the settings text: what stands between "key=" (its
// first occurrence, letter case counting) and the next ";", untrimmed. A
// line break before the ";" (or none at all) shows "Príkaz neobsahuje
// bodkočiarku" with that line (at most 200 characters) and gives the empty
// text.
QString VYB_PARAM(const QString& key, const QString& text);

// Where PR.ini is: the current folder first, then the program's folder.
// Empty when there is none.
QString findSettingsFile();

// Creates the settings with their defaults, applies PR.ini (read from
// `settingsFile`, nothing when empty; code page 1250, or UTF-8 / UTF-16 with
// a byte-order mark) and the developer marker file, and takes the
// installation's secrets. False when PR.ini exists but cannot be read or
// decoded, or the secrets file is unusable (the message, naming the file and
// the reason, is shown).
bool APP_SETUSERINFO(const QString& settingsFile);

// DAZEZEDA means REDEDUVA, for the data source and the accounting database.
void renameDataSources();

// The default user name: the first word after the program on the command line.
QString commandLineUser(const QStringList& arguments);

// The budget table a parameter value names: "RIADNY" → ROZP2004,
// "KONCEPT" → ROZP3R (trimmed, any case); anything else → empty.
QString budgetTableOf(const QString& parameterValue);

// The working year's budget table and the three working years.
void readBudgetTableAndWorkingYears();

// A flag parameter: a non-empty value sets the flag to (trimmed, upper-cased
// value == "A"); an empty one leaves it.
void applyFlagParameter(const QString& value, bool& flag);

// The structure lock and the monitoring and program-work locks of the
// working year into the settings; a lock that cannot be read stays on (see
// readLockParameters). False when a read failed.
bool readWorkingYearLocks();

// The parameters read after the authorisation (base folder, three-year
// work, tab masks, locks, rounding, drawing month) and the budget date.
void readRemainingParameters();

// The settings dump shown by the Info commands.
QString INFO();

} // namespace pr::core
