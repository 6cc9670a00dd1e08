#pragma once
// The application's date form dd/mm/yyyy, used in every edit, grid and in
// the date texts stored in the tables.

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

namespace pr::text {

// "05/03/2024"; the empty text for an invalid date or a year outside
// 1..9999 (it could not be read back).
QString formatDate(const QDate& date);

// "5/3/2024", "05.03.2024", " 31/12/2023 ": day and month of one or two
// digits, a four-digit year, the same separator ('/' or '.') twice. Anything
// else, or a day that does not exist (31/02/2024), gives nullopt.
std::optional<QDate> parseDate(QStringView text);

// "08:05:09"; the empty text for an invalid time.
QString formatTime(const QTime& time);

// "28" … "31" by the Gregorian calendar; the empty text for a month outside
// 1..12.
QString lastDayOfMonth(int month, int year);

} // namespace pr::text
