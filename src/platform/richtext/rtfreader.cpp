/*
 * Turns RTF bytes into a RichContent in one forward pass that never moves back. Reader::run sends
 * each byte to group opening or closing, to a control word or symbol, or to text. Every '{' pushes
 * a copy of the enclosing GroupState, so formatting set inside a group is undone at its '}'. Font
 * and colour table destinations collect entries into fonts_ and colors_. Body text gathers in run_
 * until the character state changes, then goes to the content with a format index cached per
 * CharState. Paragraph ends are held pending so a trailing \par adds no block; parseRtf and
 * readRtf wrap this pass.
 */
#include "platform/richtext/rtfreader.h"

#include "platform/richtext/codepages.h"
#include "platform/richtext/richcontent.h"

#include <QColor>
#include <QHash>
#include <QTextCharFormat>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace pr::richtext {

namespace {

// Real documents nest a few levels; anything deeper is damage or an attack
// and its content is skipped instead of growing the state stack.
constexpr int kMaxDepth = 200;
constexpr int kDefaultHalfPoints = 24;   // RTF's own default: 12 pt
// Longest control word name compared; longer names are cut to one letter more, so they can never
// equal a table entry, since every keyword is shorter.
constexpr int kMaxWordLength = 32;

// Where the text bytes of the current group go: the body, or the font or colour table being read.
enum class Dest : std::uint8_t { Text, FontTable, ColorTable };

// Character formatting carried by a group; compared with == to decide when a run of text must end.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = -1;   // RTF font number; -1 until \f or \plain names one
    int halfPoints = kDefaultHalfPoints;
    int color = 0;   // colour table index; 0 = automatic
    bool operator==(const CharState&) const = default;
};

// Everything a '{' copies from its parent and the matching '}' throws away.
struct GroupState {
    CharState chr;
    Qt::Alignment align = Qt::AlignLeft;
    int uc = 1;   // replacement characters after \uN
    Dest dest = Dest::Text;
};

// A font table entry, its name already decoded and stripped of any charset suffix.
struct Font {
    QString name;
    int codePage = 0;   // 0: the document's \ansicpg
};

// What a known control word does; Skip drops the whole group the word opens, and Char inserts
// Keyword::ch.
enum class Kw : std::uint8_t {
    Ansicpg, Deff, FontTable, ColorTable, F, FCharset, Red, Green, Blue,
    B, I, Ul, UlNone, Fs, Cf, Plain, Pard, Par, Line, Tab, Qc, Qr, Ql, Qj,
    U, Uc, Bin, Char, Skip,
};

struct Keyword {
    std::string_view word;
    Kw kw;
    char16_t ch = 0;   // for Kw::Char
};

// Sorted by word for binary search.
constexpr Keyword kKeywords[] = {
    {"annotation", Kw::Skip},
    {"ansicpg", Kw::Ansicpg},
    {"atnauthor", Kw::Skip},
    {"atnid", Kw::Skip},
    {"author", Kw::Skip},
    {"b", Kw::B},
    {"bin", Kw::Bin},
    {"bkmkend", Kw::Skip},
    {"bkmkstart", Kw::Skip},
    {"blue", Kw::Blue},
    {"bullet", Kw::Char, 0x2022},
    {"category", Kw::Skip},
    {"cell", Kw::Char, u'\t'},
    {"cf", Kw::Cf},
    {"colorschememapping", Kw::Skip},
    {"colortbl", Kw::ColorTable},
    {"comment", Kw::Skip},
    {"company", Kw::Skip},
    {"datastore", Kw::Skip},
    {"deff", Kw::Deff},
    {"doccomm", Kw::Skip},
    {"docvar", Kw::Skip},
    {"emdash", Kw::Char, 0x2014},
    {"emspace", Kw::Char, 0x2003},
    {"endash", Kw::Char, 0x2013},
    {"enspace", Kw::Char, 0x2002},
    {"f", Kw::F},
    {"falt", Kw::Skip},
    {"fcharset", Kw::FCharset},
    {"filetbl", Kw::Skip},
    {"fldinst", Kw::Skip},
    {"fonttbl", Kw::FontTable},
    {"footer", Kw::Skip},
    {"footerf", Kw::Skip},
    {"footerl", Kw::Skip},
    {"footerr", Kw::Skip},
    {"footnote", Kw::Skip},
    {"fs", Kw::Fs},
    {"generator", Kw::Skip},
    {"green", Kw::Green},
    {"header", Kw::Skip},
    {"headerf", Kw::Skip},
    {"headerl", Kw::Skip},
    {"headerr", Kw::Skip},
    {"i", Kw::I},
    {"info", Kw::Skip},
    {"keywords", Kw::Skip},
    {"latentstyles", Kw::Skip},
    {"lbr", Kw::Line},
    {"ldblquote", Kw::Char, 0x201C},
    {"line", Kw::Line},
    {"listoverridetable", Kw::Skip},
    {"listtable", Kw::Skip},
    {"lquote", Kw::Char, 0x2018},
    {"manager", Kw::Skip},
    {"nonshppict", Kw::Skip},
    {"objclass", Kw::Skip},
    {"objdata", Kw::Skip},
    {"objname", Kw::Skip},
    {"operator", Kw::Skip},
    {"page", Kw::Par},
    {"par", Kw::Par},
    {"pard", Kw::Pard},
    {"pgdsctbl", Kw::Skip},
    {"pict", Kw::Skip},
    {"plain", Kw::Plain},
    {"pntxta", Kw::Skip},
    {"pntxtb", Kw::Skip},
    {"qc", Kw::Qc},
    {"qj", Kw::Qj},
    {"ql", Kw::Ql},
    {"qmspace", Kw::Char, 0x2005},
    {"qr", Kw::Qr},
    {"rdblquote", Kw::Char, 0x201D},
    {"red", Kw::Red},
    {"revtbl", Kw::Skip},
    {"row", Kw::Par},
    {"rquote", Kw::Char, 0x2019},
    {"rsidtbl", Kw::Skip},
    {"rxe", Kw::Skip},
    {"sect", Kw::Par},
    {"shp", Kw::Skip},
    {"shpinst", Kw::Skip},
    {"stylesheet", Kw::Skip},
    {"subject", Kw::Skip},
    {"tab", Kw::Tab},
    {"tc", Kw::Skip},
    {"template", Kw::Skip},
    {"themedata", Kw::Skip},
    {"title", Kw::Skip},
    {"txe", Kw::Skip},
    {"u", Kw::U},
    {"uc", Kw::Uc},
    {"ul", Kw::Ul},
    {"uld", Kw::Ul},
    {"uldash", Kw::Ul},
    {"uldashd", Kw::Ul},
    {"uldashdd", Kw::Ul},
    {"uldb", Kw::Ul},
    {"ulhwave", Kw::Ul},
    {"ulldash", Kw::Ul},
    {"ulnone", Kw::UlNone},
    {"ulth", Kw::Ul},
    {"ulthd", Kw::Ul},
    {"ulthdash", Kw::Ul},
    {"ulthdashd", Kw::Ul},
    {"ulthdashdd", Kw::Ul},
    {"ulthldash", Kw::Ul},
    {"ululdbwave", Kw::Ul},
    {"ulw", Kw::Ul},
    {"ulwave", Kw::Ul},
    {"userprops", Kw::Skip},
    {"wgrffmtfilter", Kw::Skip},
    {"xe", Kw::Skip},
    {"xmlnstbl", Kw::Skip},
};

// Checked at compile time because findKeyword's binary search misses entries in an unsorted table.
constexpr bool keywordsSorted()
{
    for (size_t i = 1; i < std::size(kKeywords); ++i)
        if (!(kKeywords[i - 1].word < kKeywords[i].word))
            return false;
    return true;
}
static_assert(keywordsSorted(), "keyword table must stay sorted");

// Exact match only: lower_bound finds the first entry not less than the word, e.g. "b" finds "b",
// while "bo" lands on "bullet" and is rejected.
const Keyword* findKeyword(std::string_view word)
{
    const auto it = std::lower_bound(std::begin(kKeywords), std::end(kKeywords), word,
                                     [](const Keyword& k, std::string_view w) { return k.word < w; });
    return it != std::end(kKeywords) && it->word == word ? it : nullptr;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of one hex digit of a \'xx escape, or -1 for any other byte.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Windows names a font's code-page variants "Arial CE", "Times New Roman
// Cyr" and so on; they are the base font in that charset, which is how word
// processors read them, and only the base font is installed here.
QString withoutCharsetSuffix(const QString& name)
{
    for (const QLatin1StringView suffix : {QLatin1StringView(" CE"), QLatin1StringView(" Cyr"),
                                          QLatin1StringView(" Greek"), QLatin1StringView(" Tur"),
                                          QLatin1StringView(" Baltic")}) {
        // A name equal to a suffix stays whole, so no empty name results; "Arial CE" becomes
        // "Arial".
        if (name.size() > suffix.size() && name.endsWith(suffix))
            return name.chopped(suffix.size());
    }
    return name;
}

// Narrows a 64-bit RTF parameter into the range a field holds; a missing parameter reads as 0,
// which yields lo whenever lo is above 0.
int clampInt(qint64 v, int lo, int hi) { return int(std::clamp<qint64>(v, lo, hi)); }

// One instance reads one input once, holding the read position, the group stack, the font and
// colour tables and the run being gathered.
class Reader {
public:
    // Keeps pointers into `in`, so the bytes must outlive run(); out is filled in place.
    Reader(QByteArrayView in, RichContent* out) : p_(in.data()), end_(in.data() + in.size()), out_(*out) {}

    // Stops at the end of input or once the outermost group closes; bytes after that are never
    // looked at.
    void run()
    {
        while (p_ < end_ && !done_) {
            const char c = *p_;
            if (c == '{') {
                ++p_;
                openGroup();
            } else if (c == '}') {
                ++p_;
                closeGroup();
            } else if (c == '\\') {
                ++p_;
                control();
            } else {
                textBytes();
            }
        }
        // Flushes the text and alignment that remain, which also covers truncated input whose
        // groups never close.
        finish();
    }

private:
    struct Word {
        std::string_view name;   // empty for a control symbol
        char symbol = 0;
        bool hasParam = false;
        // Stays 0 when hasParam is false.
        qint64 param = 0;
    };

    // Reads a control word or symbol after its backslash.
    Word readWord()
    {
        Word w;
        if (p_ >= end_)
            return w;
        // A non-letter after the backslash is a control symbol of one character, with no parameter
        // and no delimiter, e.g. \' or \{.
        if (!isLetter(*p_)) {
            w.symbol = *p_++;
            return w;
        }
        const char* start = p_;
        while (p_ < end_ && isLetter(*p_))
            ++p_;
        // An over-long word cannot be one we know; keep it unmatched.
        w.name = std::string_view(start, size_t(std::min<qint64>(p_ - start, kMaxWordLength + 1)));
        // A '-' counts only when a digit follows, so in "\b-x" the word is \b with no parameter
        // and "-x" stays text.
        const bool negative = p_ < end_ && *p_ == '-' && p_ + 1 < end_ && isDigit(p_[1]);
        if (negative)
            ++p_;
        if (p_ < end_ && isDigit(*p_)) {
            w.hasParam = true;
            qint64 v = 0;
            while (p_ < end_ && isDigit(*p_)) {
                // Past 2^40 further digits are consumed but ignored, so the value cannot overflow;
                // callers clamp it or check its range.
                if (v < qint64(1) << 40)
                    v = v * 10 + (*p_ - '0');
                ++p_;
            }
            w.param = negative ? -v : v;
        }
        // One space is the word's delimiter and belongs to it; "\b  x" keeps a single space as
        // text.
        if (p_ < end_ && *p_ == ' ')
            ++p_;
        return w;
    }

    GroupState& top() { return stack_.back(); }

    void openGroup()
    {
        skipUnits_ = 0;
        // The first '{' opens the document's group with default state; every later one copies its
        // parent's state.
        if (stack_.empty()) {
            stack_.push_back(GroupState{});
            return;
        }
        // At kMaxDepth the new group is consumed whole and nothing is pushed, so its '}' never
        // reaches closeGroup.
        if (int(stack_.size()) >= kMaxDepth) {
            skipBalanced();
            return;
        }
        stack_.push_back(stack_.back());
    }

    void closeGroup()
    {
        skipUnits_ = 0;
        // A '}' with no group open ends reading.
        if (stack_.empty()) {
            done_ = true;
            return;
        }
        const GroupState& g = stack_.back();
        // Closing a font table group commits an entry written without a final ';'.
        if (g.dest == Dest::FontTable) {
            commitFont();
            lastFont_ = -2;   // fonts changed: decode tables again
        } else if (g.dest == Dest::ColorTable && colorPending_) {
            commitColor();
        }
        if (stack_.size() == 1) {
            finalAlign_ = g.align;
            done_ = true;   // the document's own group is closed
        }
        stack_.pop_back();
    }

    // Skips to the '}' that closes the group just entered (the '{' is
    // already consumed), honouring escapes and \bin data.
    void skipBalanced()
    {
        // Counts nested braces so that inner groups are skipped along with this one.
        int nested = 0;
        while (p_ < end_) {
            const char c = *p_++;
            if (c == '\\') {
                // Reading the word here keeps "\{" and "\}" from counting as braces, and it finds
                // the length of \bin data.
                const Word w = readWord();
                if (w.name == "bin" && w.param > 0)
                    p_ += std::min<qint64>(w.param, end_ - p_);
            } else if (c == '{') {
                ++nested;
            } else if (c == '}') {
                if (nested == 0)
                    return;
                --nested;
            }
        }
    }

    // The group on top of the stack is a destination we drop. The
    // document's own group never is: a stray word there skips nothing.
    void skipGroup()
    {
        if (stack_.size() < 2)
            return;
        skipBalanced();
        // skipBalanced already consumed the '}', so the state is popped here and none of
        // closeGroup's table commits run.
        if (!stack_.empty())
            stack_.pop_back();
        if (stack_.empty())
            done_ = true;
        skipUnits_ = 0;
    }

    // A character after \uN is the fallback for old readers: skip it.
    bool consumeSkipUnit()
    {
        if (skipUnits_ <= 0)
            return false;
        --skipUnits_;
        return true;
    }

    void control()
    {
        const Word w = readWord();
        if (stack_.empty())
            return;   // before "{\rtf": nothing to apply it to
        if (w.name.empty()) {
            symbol(w.symbol);
            return;
        }
        // \bin is handled before the skip check so that its payload is jumped over even when it is
        // a fallback unit.
        if (w.name == "bin") {
            // Binary data counts as one character and is never text.
            if (w.param > 0)
                p_ += std::min<qint64>(w.param, end_ - p_);
            consumeSkipUnit();
            return;
        }
        if (consumeSkipUnit())
            return;
        const Keyword* k = findKeyword(w.name);
        // Unknown words are ignored, and their group's text is kept.
        if (!k)
            return;
        word(*k, w);
    }

    void symbol(char s)
    {
        // \'xx needs two hex digits; e.g. "\'e8" gives the byte 0xE8.
        if (s == '\'') {
            const int hi = p_ < end_ ? hexValue(*p_) : -1;
            const int lo = hi >= 0 && p_ + 1 < end_ ? hexValue(p_[1]) : -1;
            if (lo < 0) {
                // A half escape is dropped, digit included.
                if (hi >= 0)
                    ++p_;
                return;
            }
            p_ += 2;
            // A complete escape is one fallback unit.
            if (consumeSkipUnit())
                return;
            byte(static_cast<unsigned char>(hi * 16 + lo));
            return;
        }
        if (s == '*') {
            // An ignorable destination: nothing in it is ours.
            skipGroup();
            return;
        }
        if (consumeSkipUnit())
            return;
        switch (s) {
        // Escaped braces and backslash are text bytes, so inside a font table they become part of
        // the name.
        case '\\':
        case '{':
        case '}':
            byte(static_cast<unsigned char>(s));
            break;
        case '~': character(0x00A0); break;
        case '-': character(0x00AD); break;
        case '_': character(0x2011); break;
        // A backslash before a raw line end is a paragraph mark, unlike a bare line end, which is
        // dropped.
        case '\r':
        case '\n': paragraph(); break;
        case '\t': character(u'\t'); break;
        default: break;   // \| \: and unknown symbols
        }
    }

    void word(const Keyword& k, const Word& w)
    {
        GroupState& g = top();
        // A bare word or a nonzero parameter turns a switch on: "\b" and "\b1" set bold, "\b0"
        // clears it.
        const bool on = !w.hasParam || w.param != 0;
        switch (k.kw) {
        case Kw::Skip: skipGroup(); return;
        // Only this group's state changes; its '}' restores the parent's destination.
        case Kw::FontTable: g.dest = Dest::FontTable; return;
        case Kw::ColorTable: g.dest = Dest::ColorTable; return;
        // A new document page makes the cached decoding table stale.
        case Kw::Ansicpg:
            docCodePage_ = clampInt(w.param, 0, 65535);
            lastFont_ = -2;
            return;
        case Kw::Deff: deff_ = clampInt(w.param, 0, 1 << 20); return;
        case Kw::F:
            // Inside the font table \fN starts an entry, committing a previous one that had no
            // ';'; in text it selects the font for the runs that follow.
            if (g.dest == Dest::FontTable) {
                commitFont();
                fontActive_ = true;
                fontNumber_ = clampInt(w.param, 0, 1 << 20);
            } else {
                g.chr.font = clampInt(w.param, 0, 1 << 20);
            }
            return;
        case Kw::FCharset:
            if (g.dest == Dest::FontTable)
                fontCharset_ = clampInt(w.param, 0, 255);
            return;
        // Components accumulate until ';' commits them; a ';' with none set stores an invalid
        // colour, read as automatic.
        case Kw::Red: rgb_[0] = clampInt(w.param, 0, 255); colorPending_ = true; return;
        case Kw::Green: rgb_[1] = clampInt(w.param, 0, 255); colorPending_ = true; return;
        case Kw::Blue: rgb_[2] = clampInt(w.param, 0, 255); colorPending_ = true; return;
        case Kw::B: g.chr.bold = on; return;
        case Kw::I: g.chr.italic = on; return;
        case Kw::Ul: g.chr.underline = on; return;
        case Kw::UlNone: g.chr.underline = false; return;
        case Kw::Fs:
            // Half points, e.g. \fs24 is 12 pt; zero, negative or missing resets to the default,
            // and 3276 caps the size at 1638 pt.
            g.chr.halfPoints = w.hasParam && w.param > 0 ? clampInt(w.param, 2, 3276) : kDefaultHalfPoints;
            return;
        case Kw::Cf: g.chr.color = clampInt(w.param, 0, 1 << 20); return;
        // \plain also clears the font, so the text falls back to \deff.
        case Kw::Plain: g.chr = CharState{}; return;
        // Here \pard resets only the alignment; the character state is untouched.
        case Kw::Pard: g.align = Qt::AlignLeft; return;
        case Kw::Ql: g.align = Qt::AlignLeft; return;
        case Kw::Qc: g.align = Qt::AlignHCenter; return;
        case Kw::Qr: g.align = Qt::AlignRight; return;
        case Kw::Qj: g.align = Qt::AlignJustify; return;
        case Kw::Par: paragraph(); return;
        case Kw::Line: character(QChar::LineSeparator); return;
        case Kw::Tab: character(u'\t'); return;
        case Kw::Char: character(k.ch); return;
        case Kw::Uc: g.uc = clampInt(w.param, 0, 16); return;
        case Kw::U: {
            qint64 v = w.param;
            if (v < 0)
                v += 65536;   // written as signed 16-bit
            if (v >= 0 && v <= 0xFFFF) {
                character(char16_t(v));
            } else if (v > 0xFFFF && v <= 0x10FFFF) {
                const char32_t u = char32_t(v);
                character(QChar::highSurrogate(u));
                character(QChar::lowSurrogate(u));
            } else {
                character(QChar::ReplacementCharacter);
            }
            skipUnits_ = g.uc;
            return;
        }
        case Kw::Bin: return;   // handled in control()
        }
    }

    // Plain bytes between control words: a run of printable ASCII goes in
    // at once, which is most of any real document.
    void textBytes()
    {
        if (stack_.empty()) {
            ++p_;   // junk before "{\rtf"
            return;
        }
        // The fast path runs only in body text with no fallback pending, where each byte is one
        // character; elsewhere bytes go one at a time so that skipping and table parsing see each
        // one.
        if (skipUnits_ == 0 && top().dest == Dest::Text) {
            const char* start = p_;
            while (p_ < end_) {
                const char c = *p_;
                // Stops at control bytes, at bytes from 0x80 (these need the code page), and at
                // RTF syntax bytes.
                if (c < 0x20 || c > 0x7E || c == '\\' || c == '{' || c == '}')
                    break;
                ++p_;
            }
            if (p_ > start) {
                text(QLatin1StringView(start, p_ - start));
                return;
            }
        }
        const auto b = static_cast<unsigned char>(*p_++);
        // These bytes cost no fallback unit either.
        if (b == '\r' || b == '\n')
            return;   // line ends in RTF source mean nothing
        if (consumeSkipUnit())
            return;
        byte(b);
    }

    // One byte of text: literal or from \'xx, in the current font's page.
    void byte(unsigned char b)
    {
        GroupState& g = top();
        // Font name bytes are kept raw and decoded at commit, when the entry's \fcharset is known.
        if (g.dest == Dest::FontTable) {
            if (b == ';')
                commitFont();
            else {
                fontActive_ = true;
                fontName_.append(char(b));
            }
            return;
        }
        // Colour table text other than ';' is ignored.
        if (g.dest == Dest::ColorTable) {
            if (b == ';')
                commitColor();
            return;
        }
        // ASCII needs no table.
        if (b < 0x80) {
            character(char16_t(b));
            return;
        }
        character((*table())[b]);
    }

    const ByteTable* table()
    {
        const int font = currentFont();
        // The table is cached by font number. Defining a font or giving \ansicpg sets lastFont_ to
        // -2, which no clamped font number equals, so the next byte forces a new lookup.
        if (font != lastFont_ || !lastTable_) {
            lastFont_ = font;
            const auto it = fonts_.constFind(font);
            // The font's own page comes first, then the document's, then 1250 when both are 0.
            const int cp = it != fonts_.cend() && it->codePage ? it->codePage : docCodePage_;
            lastTable_ = &codePageTable(cp ? cp : 1250);
        }
        return lastTable_;
    }

    // A group that never named a font uses \deff.
    int currentFont() { return top().chr.font >= 0 ? top().chr.font : deff_; }

    void commitFont()
    {
        // Only an entry that saw \f or a name byte is stored, so a repeated ';' or '}' commits
        // nothing.
        if (!fontActive_)
            return;
        Font f;
        f.codePage = codePageOfCharset(fontCharset_);
        const ByteTable& t = codePageTable(f.codePage ? f.codePage : (docCodePage_ ? docCodePage_ : 1250));
        QString name;
        for (const char c : std::as_const(fontName_))
            name.append(QChar(t[static_cast<unsigned char>(c)]));
        f.name = withoutCharsetSuffix(name.trimmed());
        // A later entry with the same number replaces the earlier one.
        fonts_.insert(fontNumber_, f);
        fontActive_ = false;
        fontName_.clear();
        fontCharset_ = 1;
        fontNumber_ = 0;
        lastFont_ = -2;
        formats_.clear();
    }

    void commitColor()
    {
        // Colour indices follow the order of the ';' marks; a leading ';' stores the invalid
        // automatic colour at index 0.
        colors_.push_back(colorPending_ ? QColor(rgb_[0], rgb_[1], rgb_[2]) : QColor());
        rgb_[0] = rgb_[1] = rgb_[2] = 0;
        colorPending_ = false;
        formats_.clear();
    }

    // Characters outside the body (font names aside) and control
    // characters that would break blocks are dropped.
    void character(char16_t c)
    {
        if (top().dest != Dest::Text)
            return;
        if ((c < 0x20 && c != u'\t') || c == 0x7F || c == QChar::ParagraphSeparator
            || c == QChar::ObjectReplacementCharacter)
            return;
        text(QStringView(&c, 1));
    }

    template <class Text>
    void text(Text t)
    {
        // A pending paragraph end goes out first, so the new text starts the next block.
        startPendingBlock();
        const CharState& s = top().chr;
        // A run ends only when the state changes, so adjacent groups with equal formats make one
        // run.
        if (!run_.isEmpty() && !(runState_ == s))
            flushRun();
        runState_ = s;
        run_.append(t);
    }

    void startPendingBlock()
    {
        if (!pendingBlock_)
            return;
        flushRun();
        out_.endParagraph();
        pendingBlock_ = false;
    }

    // A paragraph mark ends the current block with the alignment in force;
    // the next block starts only when something follows, so the final
    // \par of a document adds no empty block.
    void paragraph()
    {
        // A \par inside a table is ignored.
        if (top().dest != Dest::Text)
            return;
        startPendingBlock();
        flushRun();
        out_.setAlignment(top().align);
        // e.g. "A\par B\par}" gives blocks A and B; the last \par only leaves an end pending.
        pendingBlock_ = true;
    }

    void finish()
    {
        flushRun();
        // Without a pending end, the last block never got its alignment from a \par; finalAlign_
        // supplies it once the stack is gone.
        if (!pendingBlock_)
            out_.setAlignment(stack_.empty() ? finalAlign_ : top().align);
    }

    void flushRun()
    {
        if (run_.isEmpty())
            return;
        for (qsizetype i = 0; i < run_.size(); ++i) {
            // A surrogate without its partner is not a character.
            const QChar c = run_.at(i);
            if (c.isHighSurrogate() && i + 1 < run_.size() && run_.at(i + 1).isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                run_[i] = QChar::ReplacementCharacter;
        }
        out_.appendText(run_, format(runState_));
        run_.clear();
    }

    // The content's index of the format for `s`.
    int format(const CharState& s)
    {
        // Packs the state into 56 bits: bold, italic and underline in bits 0-2, half points in 12
        // bits from bit 3, colour in 20 bits from bit 15, font+1 in 21 bits from bit 35. For
        // example, bold 12 pt with colour 0 and no font gives 1 | 24<<3 = 193.
        const quint64 key = quint64(s.bold) | quint64(s.italic) << 1 | quint64(s.underline) << 2
            | quint64(s.halfPoints & 0xFFF) << 3 | quint64(s.color & 0xFFFFF) << 15
            | quint64((s.font + 1) & 0x1FFFFF) << 35;
        const auto it = formats_.constFind(key);
        if (it != formats_.cend())
            return *it;
        QTextCharFormat f;
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontPointSize(s.halfPoints / 2.0);
        // A font number missing from the table falls back to the entry for \deff; with neither, no
        // family is set.
        const int fontNumber = s.font >= 0 ? s.font : deff_;
        auto font = fonts_.constFind(fontNumber);
        if (font == fonts_.cend())
            font = fonts_.constFind(deff_);
        if (font != fonts_.cend() && !font->name.isEmpty())
            f.setFontFamilies(QStringList{font->name});
        // Index 0 and invalid entries mean automatic, so no foreground is set.
        if (s.color > 0 && s.color < colors_.size() && colors_[s.color].isValid())
            f.setForeground(colors_[s.color]);
        const int index = out_.addFormat(f);
        formats_.insert(key, index);
        return index;
    }

    // The read position; it only ever moves forward.
    const char* p_;
    const char* end_;
    RichContent& out_;
    // Empty before the first '{' and after the last '}'.
    std::vector<GroupState> stack_;
    bool done_ = false;
    int skipUnits_ = 0;

    // Used until \ansicpg names a page.
    int docCodePage_ = 1250;
    int deff_ = 0;
    QHash<int, Font> fonts_;
    QList<QColor> colors_;

    // The font table entry being read.
    bool fontActive_ = false;
    int fontNumber_ = 0;
    int fontCharset_ = 1;
    QByteArray fontName_;

    int rgb_[3] = {0, 0, 0};
    bool colorPending_ = false;

    // -2 means the cached table is stale.
    int lastFont_ = -2;
    const ByteTable* lastTable_ = nullptr;

    // Text gathered in runState_'s format and not yet given to the content.
    QString run_;
    CharState runState_;
    // A paragraph has ended, but the next one is not started yet.
    bool pendingBlock_ = false;

    // Formats made so far; emptied whenever a font or colour is defined,
    // since a table read late can change what a number means.
    QHash<quint64, int> formats_;
    // The root group's alignment at its close, kept for finish().
    Qt::Alignment finalAlign_ = Qt::AlignLeft;
};

} // namespace

bool isRtf(QByteArrayView bytes)
{
    qsizetype i = 0;
    // Only space, tab, CR and LF may come first; "\r\n{\rtf1" passes, while a byte order mark does
    // not.
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

bool parseRtf(QByteArrayView rtf, RichContent* content, QString* error)
{
    if (!isRtf(rtf)) {
        if (error)
            *error = QStringLiteral("Text nie je vo formáte RTF.");
        return false;
    }
    *content = RichContent();
    Reader(rtf, content).run();
    return true;
}

bool readRtf(QByteArrayView rtf, QTextDocument* document, QString* error)
{
    RichContent content;
    // A null document fails without setting *error.
    if (!document || !parseRtf(rtf, &content, error))
        return false;
    setContent(document, content);
    return true;
}

} // namespace pr::richtext
