#pragma once
// The application's own message functions: a plain message, a yes/no
// question, a confirmation answered as text, and the month-length helper
// that reports an impossible month. All boxes go through pr::ui::prompts().

#include <QString>
#include <QVariant>

namespace pr::core {

// Information box without owner: caption `title`, message `text`,
// information icon, one OK button. Either value may be of any kind: a missing one (or a
// null text) shows as "NIL", a number as "[N]" and its ten-position text, a
// date as "[D]dd/mm/yyyy", a text as it is. Returns the button code.
int OZT(const QVariant& title = QVariant(), const QVariant& text = QVariant());

// Yes/No question over the application's shell window; true only for Yes.
// A null title becomes "Upozornenie", a null text "Chceš pokračovať ?".
bool OZNAMOTAZKA(const QString& title = QString(), const QString& text = QString());

// Yes/No question without owner; "ANO" for Yes, "NIE" for anything else.
QString POTVRDOK(const QString& title, const QString& text);

// The last day of the month in `year` as text ("28" .. "31"). A month
// outside 1..12 is reported with OZT and gives an empty text.
QString MAXDENVMESIACI(int month, int year);

} // namespace pr::core
