// .TXT files loaded into a text editor (code page 1250, any line ends):
// any bytes load, and the loaded text saved as .TXT loads back the same.

#include "fuzzsupport.h"

#include "platform/richtext/plaintext.h"
#include "platform/text/cp1250.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pr::fuzz::ensureApplication();
    QTextDocument doc;
    pr::richtext::setPlainText(&doc, pr::text::fromCp1250(pr::fuzz::bytes(data, size)));
    const QByteArray saved = pr::text::toCp1250(pr::richtext::plainText(doc));
    QTextDocument again;
    pr::richtext::setPlainText(&again, pr::text::fromCp1250(saved));
    PR_FUZZ_CHECK(pr::text::toCp1250(pr::richtext::plainText(again)) == saved);
    return 0;
}
