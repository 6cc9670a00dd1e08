// .TXT files loaded into a text editor (code page 1250, any line ends):
// any bytes load, the loaded text saved as .TXT loads back the same, and
// the measure the editors' limits take of the text counts what the
// document holds.

#include "fuzzsupport.h"

#include "platform/richtext/editorlimits.h"
#include "platform/richtext/plaintext.h"
#include "platform/text/cp1250.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pr::fuzz::ensureApplication();
    const QString text = pr::text::fromCp1250(pr::fuzz::bytes(data, size));
    QTextDocument doc;
    pr::richtext::setPlainText(&doc, text);
    const QByteArray saved = pr::text::toCp1250(pr::richtext::plainText(doc));
    QTextDocument again;
    pr::richtext::setPlainText(&again, pr::text::fromCp1250(saved));
    PR_FUZZ_CHECK(pr::text::toCp1250(pr::richtext::plainText(again)) == saved);
    const pr::richtext::TextShape shape = pr::richtext::measurePlainText(text);
    // A line for each paragraph and each line break inside one.
    PR_FUZZ_CHECK(shape.lines == doc.blockCount() + doc.toRawText().count(QChar::LineSeparator));
    PR_FUZZ_CHECK(shape.characters + shape.lines == doc.characterCount());
    return 0;
}
