// Number pictures: the first line is the picture, the rest the value. Any
// picture formats any value into exactly its width, and what it parses it
// can show.

#include "fuzzsupport.h"

#include "platform/text/money.h"
#include "platform/text/numbers.h"
#include "platform/text/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString all = QString::fromUtf8(pr::fuzz::bytes(data, size));
    const qsizetype lineEnd = all.indexOf(QLatin1Char('\n'));
    const QString pictureText = (lineEnd < 0 ? all : all.left(lineEnd)).left(64);
    const QString value = lineEnd < 0 ? QString() : all.mid(lineEnd + 1);

    const pr::text::Picture picture(pictureText);
    PR_FUZZ_CHECK(picture.format(value).size() == picture.width());
    PR_FUZZ_CHECK(picture.format(pr::text::val(value)).size() == picture.width());
    if (const auto m = pr::text::Money::parse(value))
        PR_FUZZ_CHECK(picture.format(*m).size() == picture.width());
    for (int decimals : {-1, 0, 2, 7})
        if (const auto plain = picture.parse(value, decimals))
            PR_FUZZ_CHECK(picture.format(*plain).size() == picture.width());
    pr::text::formatPlain(value, static_cast<int>(size % 7));
    return 0;
}
