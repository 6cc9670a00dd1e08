#include "platform/text/cp1250.h"

#include "platform/text/filebytes.h"

#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace pr::text {

namespace {

constexpr const char* kCp1250 = "WINDOWS-1250";
// QString holds UTF-16 in the machine's byte order.
constexpr const char* kUtf16 =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

// One converter a direction and thread, opened on first use and reset before
// every conversion; iconv descriptors must not be shared between threads.
class IconvConverter {
public:
    IconvConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvConverter()
    {
        if (isOpen())
            iconv_close(cd_);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool isOpen() const { return cd_ != iconv_t(-1); }

    enum class Stop { Done, Unconvertible, Incomplete };

    // Converts as much as it can; stops at the first sequence it cannot
    // take, leaving in/out pointing there so the caller can substitute.
    Stop convert(const char*& in, size_t& inLeft, char*& out, size_t& outLeft)
    {
        char* inPtr = const_cast<char*>(in);
        const size_t r = iconv(cd_, &inPtr, &inLeft, &out, &outLeft);
        in = inPtr;
        if (r != size_t(-1))
            return Stop::Done;
        return errno == EINVAL ? Stop::Incomplete : Stop::Unconvertible;
    }

    void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t cd_;
};

IconvConverter& encoder()
{
    thread_local IconvConverter c(kCp1250, kUtf16);
    c.reset();
    return c;
}

IconvConverter& decoder()
{
    thread_local IconvConverter c(kUtf16, kCp1250);
    c.reset();
    return c;
}

} // namespace

QByteArray toCp1250(QStringView text, bool* lossless)
{
    bool exact = true;
    // Single-byte target: never more bytes than UTF-16 units.
    QByteArray out(text.size(), Qt::Uninitialized);
    IconvConverter& conv = encoder();

    const char* const start = reinterpret_cast<const char*>(text.utf16());
    const char* in = start;
    size_t inLeft = size_t(text.size()) * 2;
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());

    while (inLeft > 0) {
        if (!conv.isOpen()) {
            // No converter: ASCII still goes through unchanged.
            const qsizetype i = (in - start) / 2;
            const char16_t c = text[i].unicode();
            *outPtr++ = c < 0x80 ? char(c) : '?';
            --outLeft;
            exact = exact && c < 0x80;
            in += 2;
            inLeft -= 2;
            continue;
        }
        const auto stop = conv.convert(in, inLeft, outPtr, outLeft);
        if (stop == IconvConverter::Stop::Done)
            break;
        // Skip the whole character: a surrogate pair is two units.
        const qsizetype i = (in - start) / 2;
        size_t units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            units = 2;
        *outPtr++ = '?';
        --outLeft;
        exact = false;
        in += units * 2;
        inLeft -= units * 2;
    }
    out.truncate(outPtr - out.data());
    if (lossless)
        *lossless = exact;
    return out;
}

QString fromCp1250(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    IconvConverter& conv = decoder();

    const char* in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    char* outPtr = reinterpret_cast<char*>(out.data());
    size_t outLeft = size_t(out.size()) * 2;

    while (inLeft > 0) {
        if (conv.isOpen() && conv.convert(in, inLeft, outPtr, outLeft) == IconvConverter::Stop::Done)
            break;
        // Stopped on the byte at `in` (or no converter at all): replace it.
        const auto b = static_cast<unsigned char>(*in);
        const char16_t c = !conv.isOpen() && b < 0x80 ? char16_t(b) : char16_t(0xFFFD);
        std::memcpy(outPtr, &c, sizeof c);
        outPtr += sizeof c;
        outLeft -= sizeof c;
        ++in;
        --inLeft;
    }
    out.truncate((outPtr - reinterpret_cast<char*>(out.data())) / 2);
    return out;
}

bool readCp1250File(const QString& path, QString* text, QString* error, qint64 maxBytes)
{
    QByteArray bytes;
    if (!readFileBytes(path, &bytes, error, maxBytes))
        return false;
    if (text)
        *text = fromCp1250(bytes);
    return true;
}

bool writeCp1250File(const QString& path, QStringView text, QString* error)
{
    return writeFileAtomically(path, toCp1250(text), error);
}

} // namespace pr::text
