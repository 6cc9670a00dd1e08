#pragma once
// How the combined text and the Word documents write amounts and numbers:
// the budget picture "9,999,999,999.99" and the short number text of plan
// and monitored values, both with the separators of the user's locale.

#include "platform/text/money.h"

#include <QString>

namespace pr::combined {

// Sixteen characters, right-aligned, ten integer digits in groups of three
// and two decimals, with the locale's group separator and decimal point
// ("     1 234,50" under Slovak, "        1,234.50" under English). Zero is
// "0" with two zero decimals; an amount too large shows asterisks.
QString amountText(pr::text::Money value);

// The amount in whole crowns at the fixed rate, in the same picture.
QString crownText(pr::text::Money euros);

// Two decimals with the locale's decimal point, no grouping, no padding
// ("1234,50", "-0,05").
QString numberText(pr::text::Money value);

} // namespace pr::combined
