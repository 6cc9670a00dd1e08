// The accounting program's uziv.ini: two fields of 20 bytes in code page
// 1250, read from any file start.

#include "fuzzsupport.h"

#include "core/startup/signon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView start = pr::fuzz::bytes(data, size);
    for (const char* selector : {"U", "H"}) {
        const QString field = pr::core::uzivIniField(start, QLatin1String(selector));
        PR_FUZZ_CHECK(field.size() <= 20);
        const QString trimmed = pr::core::trimBlanks(field);
        PR_FUZZ_CHECK(trimmed.size() <= field.size());
        PR_FUZZ_CHECK(trimmed.isEmpty() || (trimmed.front() > u' ' && trimmed.back() > u' '));
    }
    return 0;
}
