// RTF from the text tables and from files: any bytes read without a fault,
// and what was read writes out as RTF that reads back to the same text.

#include "fuzzsupport.h"

#include "platform/richtext/plaintext.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pr::fuzz::ensureApplication();
    QTextDocument doc;
    if (!pr::richtext::readRtf(pr::fuzz::bytes(data, size), &doc))
        return 0;
    QTextDocument again;
    PR_FUZZ_CHECK(pr::richtext::readRtf(pr::richtext::writeRtf(doc), &again));
    PR_FUZZ_CHECK(pr::richtext::plainText(again) == pr::richtext::plainText(doc));
    return 0;
}
