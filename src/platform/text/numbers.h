#pragma once
// The runtime's number/text conversions that the windows and the SQL texts
// are written against. For display and parsing only; money sums use Money.

#include <QString>
#include <QStringView>

namespace pr::text {

// The number the text begins with: leading blanks skipped, an optional sign,
// digits, optionally a decimal point or comma and more digits ("12abc" 12,
// " -3.5" -3.5, "1,5" 1.5, ".5" 0.5). 0 when the text does not begin with
// a number. No exponents.
double val(QStringView text);

// The default text of a number: right-aligned in ten positions; whole
// numbers without decimals ("         5"), others with two decimals rounded
// half away from zero ("      3.25"). Longer numbers come back whole
// rather than cut; infinities and NaN as ten asterisks.
QString defaultNumberText(double value);

// Right-aligned in width characters with the given decimals (rounded half
// away from zero from the value as it reads, so 2.675 gives "2.68"); too
// long gives width asterisks; width <= 0 gives the number without padding.
QString str(double value, int width, int decimals);

} // namespace pr::text
