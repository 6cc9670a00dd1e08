// Code page 1250 both ways: every byte is one character, and what the code
// page holds comes back byte for byte; any text encodes without a fault.

#include "fuzzsupport.h"

#include "platform/text/cp1250.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes = pr::fuzz::bytes(data, size);
    const QString text = pr::text::fromCp1250(bytes);
    PR_FUZZ_CHECK(text.size() == bytes.size());
    bool lossless = false;
    const QByteArray back = pr::text::toCp1250(text, &lossless);
    if (!text.contains(QChar::ReplacementCharacter)) {
        PR_FUZZ_CHECK(lossless);
        PR_FUZZ_CHECK(back == bytes);
    }

    // The same bytes as UTF-16 text, lone surrogates and all.
    const QString any = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), static_cast<qsizetype>(size / 2));
    const QByteArray encoded = pr::text::toCp1250(any, &lossless);
    if (lossless)
        PR_FUZZ_CHECK(pr::text::fromCp1250(encoded) == any);
    return 0;
}
