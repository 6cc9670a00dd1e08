#include "platform/richtext/codepages.h"

#include "platform/text/cp1250.h"

#include <QByteArray>
#include <QSysInfo>

#include <iconv.h>

#include <map>
#include <memory>
#include <mutex>

namespace pr::richtext {

namespace {

// Decodes every byte of a page on its own through iconv; a byte iconv
// refuses (undefined or a lead byte of a multi-byte page) stays U+FFFD.
bool buildWithIconv(int codePage, ByteTable& table)
{
    const QByteArray name = "WINDOWS-" + QByteArray::number(codePage);
    const char* utf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
    iconv_t cd = iconv_open(utf16, name.constData());
    if (cd == iconv_t(-1))
        return false;
    for (int b = 0; b < 256; ++b) {
        char in = char(b);
        char16_t out[2] = {0xFFFD, 0};
        char* inPtr = &in;
        size_t inLeft = 1;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        table[size_t(b)] = r == size_t(-1) || outLeft != sizeof out - 2 ? char16_t(0xFFFD) : out[0];
    }
    iconv_close(cd);
    return true;
}

ByteTable buildTable(int codePage)
{
    ByteTable table;
    if (codePage == 1250) {
        // The project's own cp1250 decoder is the reference for this page.
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString text = pr::text::fromCp1250(all);
        for (int b = 0; b < 256; ++b)
            table[size_t(b)] = b < text.size() ? text.at(b).unicode() : char16_t(0xFFFD);
        return table;
    }
    if (buildWithIconv(codePage, table))
        return table;
    // No converter: Latin-1 is the closest guess for the Western pages.
    for (int b = 0; b < 256; ++b)
        table[size_t(b)] = char16_t(b);
    return table;
}

} // namespace

const ByteTable& codePageTable(int codePage)
{
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<ByteTable>> tables;
    // Only the single-byte Windows pages make sense for \'xx; anything else
    // (DBCS pages, nonsense numbers from a damaged file) reads as 1252.
    static const int known[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
    bool ok = false;
    for (int k : known)
        ok = ok || k == codePage;
    if (!ok)
        codePage = 1252;

    std::lock_guard lock(mutex);
    auto& slot = tables[codePage];
    if (!slot)
        slot = std::make_unique<ByteTable>(buildTable(codePage));
    return *slot;
}

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;     // ANSI
    case 161: return 1253;   // Greek
    case 162: return 1254;   // Turkish
    case 163: return 1258;   // Vietnamese
    case 177: return 1255;   // Hebrew
    case 178: return 1256;   // Arabic
    case 186: return 1257;   // Baltic
    case 204: return 1251;   // Russian
    case 222: return 874;    // Thai
    case 238: return 1250;   // East European
    default: return 0;       // default, symbol, OEM, Mac, DBCS
    }
}

} // namespace pr::richtext
