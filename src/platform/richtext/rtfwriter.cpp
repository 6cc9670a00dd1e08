/*
 * Serializes a QTextDocument to RTF in code page 1250, using the formats the reader understands.
 * Writer::write walks blocks and fragments into body_, registering each fragment's font family and
 * colour in fonts_ and colors_ as it goes. The header with both tables is built only after the
 * body, since the tables are complete only then, and the body is appended to it. writeState emits
 * just the control words that differ from current_. delimit_ records whether a space must separate
 * the last control word from the text that follows.
 */
#include "platform/richtext/rtfwriter.h"

#include "platform/richtext/codepages.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

#include <array>
#include <cmath>
#include <memory>

namespace pr::richtext {

namespace {

// The cp1250 byte of every UTF-16 unit; 0 where the page has none (ASCII
// never reaches the table).
const std::array<unsigned char, 65536>& cp1250Bytes()
{
    // Built once on first use and kept on the heap, since it has 65536 entries.
    static const std::unique_ptr<std::array<unsigned char, 65536>> table = [] {
        auto t = std::make_unique<std::array<unsigned char, 65536>>();
        t->fill(0);
        const ByteTable& page = codePageTable(1250);
        for (int b = 0x80; b < 256; ++b)
            if (page[size_t(b)] != 0xFFFD)
                (*t)[page[size_t(b)]] = static_cast<unsigned char>(b);
        return t;
    }();
    return *table;
}

// A font or size of -1 matches no real state, so the first writeState always writes both.
struct RunState {
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;
};

class Writer {
public:
    explicit Writer(const QTextDocument& document) : document_(document)
    {
        const QFont f = document.defaultFont();
        defaultFamily_ = f.family().isEmpty() ? QStringLiteral("Tahoma") : f.family();
        // Half points, e.g. 10 pt gives 20; a font sized in pixels has no point size and also gets
        // 20.
        defaultHalfPoints_ = f.pointSizeF() > 0 ? int(std::lround(f.pointSizeF() * 2)) : 20;
        body_.reserve(document.characterCount() + 256);
    }

    QByteArray write()
    {
        body_ += "\\viewkind4\\uc1\\pard\\lang1051";
        Qt::Alignment align = Qt::AlignLeft;
        bool first = true;
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            const Qt::Alignment a = horizontal(block.blockFormat().alignment());
            // The first block always writes its alignment (nothing for left) and its full state.
            if (first) {
                control(alignWord(a));
                // The opening font and size are written even for an empty
                // document, as the control did.
                const QTextBlock::iterator it = block.begin();
                writeState(stateOf(it.atEnd() ? block.charFormat() : it.fragment().charFormat()));
            } else if (a != align) {
                control("\\pard");
                control(alignWord(a));
            }
            align = a;
            first = false;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid())
                    continue;
                writeState(stateOf(fragment.charFormat()));
                writeText(fragment.text());
            }
            // Every block, the last one included, ends with \par; the reader turns a final \par
            // into no empty block.
            body_ += "\\par\r\n";
            delimit_ = false;   // the line end ends the word
        }
        body_ += "}\r\n";

        QByteArray out;
        out.reserve(body_.size() + 512);
        out += "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1051{\\fonttbl";
        if (fonts_.isEmpty())
            fonts_.append(defaultFamily_);
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            // A font's number is its position in fonts_, matching the \fN words in the body.
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset238 ";
            QString name = fonts_[i];
            // A ';' ends an entry in the table, so it cannot stay in a name.
            name.remove(u';');
            appendEscaped(out, name);
            out += ";}";
        }
        out += "}\r\n";
        if (!colors_.isEmpty()) {
            // The leading ';' is the automatic entry 0, which is why stateOf numbers colours from
            // 1.
            out += "{\\colortbl ;";
            for (const QRgb c : std::as_const(colors_))
                out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c))
                    + "\\blue" + QByteArray::number(qBlue(c)) + ';';
            out += "}\r\n";
        }
        out += body_;
        return out;
    }

private:
    static Qt::Alignment horizontal(Qt::Alignment a)
    {
        a &= Qt::AlignHorizontal_Mask;
        // Justify wins over centre and centre over right; AlignTrailing counts as right, and
        // anything else as left.
        if (a & Qt::AlignJustify)
            return Qt::AlignJustify;
        if (a & Qt::AlignHCenter)
            return Qt::AlignHCenter;
        if (a & (Qt::AlignRight | Qt::AlignTrailing))
            return Qt::AlignRight;
        return Qt::AlignLeft;
    }

    static const char* alignWord(Qt::Alignment a)
    {
        switch (a) {
        case Qt::AlignHCenter: return "\\qc";
        case Qt::AlignRight: return "\\qr";
        case Qt::AlignJustify: return "\\qj";
        default: return "";
        }
    }

    RunState stateOf(const QTextCharFormat& f)
    {
        RunState s;
        QString family;
        // The first name in the family list is used.
        const QVariant families = f.property(QTextFormat::FontFamilies);
        if (families.isValid()) {
            const QStringList list = families.toStringList();
            if (!list.isEmpty())
                family = list.first();
        }
        if (family.isEmpty())
            family = f.stringProperty(QTextFormat::FontFamily);   // formats stored by Qt 5
        if (family.isEmpty())
            family = defaultFamily_;
        // Fonts are numbered in order of first use.
        s.font = int(fonts_.indexOf(family));
        if (s.font < 0) {
            s.font = int(fonts_.size());
            fonts_.append(family);
        }
        const double points = f.fontPointSize();
        s.halfPoints = points > 0 ? int(std::lround(points * 2)) : defaultHalfPoints_;
        // Semibold and heavier count as bold.
        s.bold = f.fontWeight() >= QFont::DemiBold;
        s.italic = f.fontItalic();
        s.underline = f.fontUnderline();
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
            // Alpha is forced to opaque, so colours that differ only in alpha share one table
            // entry.
            const QRgb rgb = f.foreground().color().rgb() | 0xFF000000u;
            qsizetype i = colors_.indexOf(rgb);
            if (i < 0) {
                i = colors_.size();
                colors_.append(rgb);
            }
            s.color = int(i) + 1;
        }
        return s;
    }

    // A control word; the blank that ends it comes before the next text.
    void control(const QByteArray& word)
    {
        // alignWord gives an empty word for left; nothing is written and no delimiter is owed.
        if (word.isEmpty())
            return;
        body_ += word;
        delimit_ = true;
    }

    // Only what changed since the last state is written.
    void writeState(const RunState& s)
    {
        // e.g. going from plain 12 pt to bold 12 pt writes only "\b".
        if (s.color != current_.color)
            control("\\cf" + QByteArray::number(s.color));
        if (s.bold != current_.bold)
            control(s.bold ? "\\b" : "\\b0");
        if (s.italic != current_.italic)
            control(s.italic ? "\\i" : "\\i0");
        if (s.underline != current_.underline)
            control(s.underline ? "\\ul" : "\\ulnone");
        if (s.font != current_.font)
            control("\\f" + QByteArray::number(s.font));
        if (s.halfPoints != current_.halfPoints)
            control("\\fs" + QByteArray::number(s.halfPoints));
        current_ = s;
    }

    void writeText(const QString& text)
    {
        if (text.isEmpty())
            return;
        // A space ends the last control word so that text starting with a letter or digit is not
        // read as part of it: "\b" then "1x" gives "\b 1x", not \b1 followed by x.
        if (delimit_)
            body_ += ' ';
        delimit_ = false;
        appendEscaped(body_, text);
    }

    static void appendEscaped(QByteArray& out, QStringView text)
    {
        static constexpr char hex[] = "0123456789abcdef";
        const auto& bytes = cp1250Bytes();
        for (const QChar qc : text) {
            const char16_t c = qc.unicode();
            if (c == u'"') {
                // Rich texts are stored with every single quote turned into
                // a double quote and turned back when read; a double quote
                // written as itself would come back as an apostrophe.
                out += "\\'22";
            } else if (c >= 0x20 && c < 0x7F) {
                if (c == u'\\' || c == u'{' || c == u'}')
                    out += '\\';
                out += char(c);
            } else if (c == u'\t') {
                // These escapes carry their own delimiting space, which the reader's readWord
                // consumes.
                out += "\\tab ";
            } else if (c == QChar::LineSeparator) {
                out += "\\line ";
            } else if (c < 0x20 || c == 0x7F || c == QChar::ParagraphSeparator
                       || c == QChar::ObjectReplacementCharacter) {
                // Control characters and embedded objects have no RTF text.
            } else if (const unsigned char b = bytes[c]) {
                // e.g. the byte 0xE8 is written as \'e8.
                out += "\\'";
                out += hex[b >> 4];
                out += hex[b & 15];
            } else {
                // Signed 16-bit, with '?' for readers that cannot take it.
                out += "\\u" + QByteArray::number(c > 32767 ? int(c) - 65536 : int(c)) + '?';
            }
        }
    }

    const QTextDocument& document_;
    QString defaultFamily_;
    int defaultHalfPoints_ = 20;
    QStringList fonts_;
    QList<QRgb> colors_;
    RunState current_;
    QByteArray body_;
    bool delimit_ = false;
};

} // namespace

QByteArray writeRtf(const QTextDocument& document)
{
    // A Writer serves a single call, since its tables and state start empty.
    return Writer(document).write();
}

} // namespace pr::richtext
