// RTF from the text tables and from files: any bytes read without a fault,
// what was read writes out as RTF that reads back to the same text, and the
// measure the editors' limits take of it counts what the document holds.

#include "fuzzsupport.h"

#include "platform/richtext/editorlimits.h"
#include "platform/richtext/plaintext.h"
#include "platform/richtext/richcontent.h"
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
    pr::richtext::RichContent content;
    PR_FUZZ_CHECK(pr::richtext::parseRtf(pr::fuzz::bytes(data, size), &content));
    const pr::richtext::TextShape shape = pr::richtext::measureRichContent(content);
    // A line for each paragraph and each line break inside one.
    PR_FUZZ_CHECK(shape.lines == doc.blockCount() + doc.toRawText().count(QChar::LineSeparator));
    PR_FUZZ_CHECK(shape.characters + shape.lines == doc.characterCount());
    return 0;
}
