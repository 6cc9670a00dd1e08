// Decimal numbers, amounts and dates as users type them and as the
// database gives them: any text parses without a fault, and what parses
// prints to a text that parses to the same value.

#include "fuzzsupport.h"

#include "platform/text/dates.h"
#include "platform/text/decimaltext.h"
#include "platform/text/money.h"
#include "platform/text/numbers.h"

using pr::text::Money;
using pr::text::detail::DecimalText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(pr::fuzz::bytes(data, size));

    if (const auto m = Money::parse(text)) {
        PR_FUZZ_CHECK(Money::parse(m->toPlain()) == m);
        PR_FUZZ_CHECK(Money::fromDecimalText(m->toPlain()) == m);
        m->str(15, 2);
        m->toSqlText();
        m->toCrowns();
        m->toWholeCrowns();
    }
    if (const auto m = Money::fromDecimalText(text))
        PR_FUZZ_CHECK(Money::fromDecimalText(m->toPlain()) == m);

    if (const auto d = DecimalText::parsePlain(text)) {
        const auto again = DecimalText::parsePlain(d->toPlain());
        PR_FUZZ_CHECK(again && again->toPlain() == d->toPlain());
        d->rounded(2).toPlain();
        d->toCents();
    }
    for (bool commaGroups : {false, true})
        if (const auto d = DecimalText::parseTyped(text, commaGroups))
            PR_FUZZ_CHECK(DecimalText::parsePlain(d->toPlain()).has_value());

    const double v = pr::text::val(text);
    pr::text::str(v, 12, 2);
    pr::text::defaultNumberText(v);
    Money::fromDouble(v);

    if (const auto date = pr::text::parseDate(text))
        PR_FUZZ_CHECK(pr::text::parseDate(pr::text::formatDate(*date)) == date);
    return 0;
}
