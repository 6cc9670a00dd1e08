#include "rtftext.h"

#include "platform/text/cp1250.h"

namespace pr::demo {

namespace {

const char* const kHeader =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Tahoma;}}"
    "\\viewkind4\\uc1\\pard\\lang1051\\f0\\fs20 ";

const char kHex[] = "0123456789abcdef";

} // namespace

QString plainToRtf(QStringView text)
{
    // One conversion for the whole text: cp1250 is single-byte, so byte i
    // belongs to character i as long as the text holds no surrogate pairs.
    const QByteArray bytes = pr::text::toCp1250(text);
    const bool aligned = bytes.size() == text.size();

    QString rtf = QString::fromLatin1(kHeader);
    rtf.reserve(rtf.size() + text.size() * 2 + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r'))
            continue;
        if (c == QLatin1Char('\n')) {
            rtf += QLatin1String("\\par\r\n");
            continue;
        }
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            rtf += QLatin1Char('\\');
            rtf += c;
            continue;
        }
        if (c.unicode() < 0x80) {
            rtf += c;
            continue;
        }
        const auto byte = aligned ? static_cast<unsigned char>(bytes.at(i)) : static_cast<unsigned char>('?');
        if (byte >= 0x80) {
            rtf += QLatin1String("\\'");
            rtf += QLatin1Char(kHex[byte >> 4]);
            rtf += QLatin1Char(kHex[byte & 0x0f]);
        } else {
            // No cp1250 byte: the Unicode escape with '?' for older readers.
            rtf += QStringLiteral("\\u%1?").arg(static_cast<short>(c.unicode()));
        }
    }
    rtf += QLatin1String("\\par\r\n}");
    return rtf;
}

QString rtfForStorage(QStringView text)
{
    QString rtf = plainToRtf(text);
    rtf.replace(QLatin1Char('\''), QLatin1Char('"'));
    return rtf;
}

QString plainForStorage(QStringView text)
{
    QString plain = text.toString();
    plain.remove(QLatin1Char('\r'));
    plain.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return plain;
}

} // namespace pr::demo
