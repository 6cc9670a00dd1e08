/*
 * Registers, on a SQLite connection, a collation and scalar functions that behave like the
 * server's: text comparison by Slovak letter weights with trailing blanks ignored, len, date103,
 * upper, lower, substring, isnull, and a like that understands the server's patterns. Text is
 * walked as UTF-8 code points, each folded to lower case. The weight of a code point comes from a
 * table built once for the first 0x250 code points, or is computed on the spot. compareServerText
 * is used both by the collation callback and directly by other code.
 */
#include "platform/sql/sqlitefunctions.h"

#include "platform/sql/engine.h"

#include <QChar>
#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <QVarLengthArray>

#include "platform/sql/sqliteapi.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace pr::sql {
namespace {

// ---- UTF-8 walking -------------------------------------------------------

char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end)
{
    // A byte below 0x80 is a whole ASCII code point.
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    // The lead byte tells how many continuation bytes follow (3, 2 or 1). Its own payload bits are
    // 0x3F shifted right by that count; for example, 0xC4 gives 1 extra byte and the bits 0x04.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = c & (0x3F >> extra);
    // Stops early at the end of the text or at a byte that is not a continuation, returning the
    // bits gathered so far.
    while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80)
        cp = (cp << 6) | (*p++ & 0x3F);
    return cp;
}

int trimmedLength(const char* s, int n)
{
    // Only spaces are trimmed, and only at the end, as the server ignores them when it compares.
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return n;
}

// ---- Slovak letter weights -----------------------------------------------
// Case-insensitive and accent-sensitive, as the server's Slovak collation:
// ä, č, ch, ô, ř, š and ž are letters of their own; the other accented
// letters sort with their base letter and differ from it only when the texts
// are otherwise equal.

constexpr char32_t kCh = 0x110000;   // pseudo code point of the digraph

// Texts are ordered by primary first; secondary only separates accented variants of the same
// letter.
struct Weight {
    std::uint32_t primary;
    std::uint8_t secondary;
};

char32_t foldCase(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    return QChar::toLower(cp);
}

Weight computeWeight(char32_t folded)
{
    // Letters sort after digits and ASCII punctuation, before everything else.
    static const char32_t alphabet[] = {U'a', U'ä', U'b', U'c', U'č', U'd', U'e', U'f', U'g', U'h', kCh,
                                        U'i', U'j', U'k', U'l', U'm', U'n', U'o', U'ô', U'p', U'q', U'r',
                                        U'ř', U's', U'š', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'ž'};
    struct Accented {
        char32_t letter;
        char32_t base;
        std::uint8_t secondary;
    };
    static const Accented accented[] = {{U'á', U'a', 1}, {U'ď', U'd', 1}, {U'é', U'e', 1}, {U'ě', U'e', 2},
                                        {U'í', U'i', 1}, {U'ĺ', U'l', 1}, {U'ľ', U'l', 2}, {U'ň', U'n', 1},
                                        {U'ó', U'o', 1}, {U'ö', U'o', 2}, {U'ŕ', U'r', 1}, {U'ť', U't', 1},
                                        {U'ú', U'u', 1}, {U'ů', U'u', 2}, {U'ü', U'u', 3}, {U'ý', U'y', 1}};
    std::uint8_t secondary = 0;
    if (folded >= 0x80) {
        for (const Accented& a : accented)
            if (a.letter == folded) {
                folded = a.base;
                secondary = a.secondary;
                break;
            }
    }
    // Letters get 0x1000 plus their place in the alphabet. For example, 'č' is at index 4 →
    // 0x1004, and the digraph at index 10 → 0x100A comes after 'h' at 0x1009.
    if ((folded >= U'a' && folded <= U'z') || folded >= 0x80) {
        for (std::size_t i = 0; i < std::size(alphabet); ++i)
            if (alphabet[i] == folded)
                return {0x1000 + static_cast<std::uint32_t>(i), secondary};
    }
    // ASCII that is not a letter keeps its code point, below every letter.
    if (folded < 0x80)
        return {folded, 0};
    // Any other code point sorts after the letters, in code point order.
    return {0x2000 + folded, 0};
}

// Latin letters come from a table; the rest is computed.
Weight weight(char32_t folded)
{
    static const auto table = [] {
        std::array<Weight, 0x250> t{};
        for (char32_t c = 0; c < t.size(); ++c)
            t[c] = computeWeight(c);
        return t;
    }();
    // kCh and everything from 0x250 upward are computed on each call.
    return folded < table.size() ? table[folded] : computeWeight(folded);
}

struct WeightReader {
    const unsigned char* p;
    const unsigned char* end;
    bool atEnd() const { return p >= end; }
    Weight next()
    {
        char32_t cp = foldCase(nextCodePoint(p, end));
        // 'c' followed by 'h' or 'H' is read as one letter, and the 'h' is consumed with it.
        if (cp == U'c' && p < end && (*p == 'h' || *p == 'H')) {
            ++p;
            cp = kCh;
        }
        return weight(cp);
    }
};

int collate(void*, int aLen, const void* a, int bLen, const void* b)
{
    // The first parameter is the collation's user data, which is registered as null and not used.
    return compareServerText(static_cast<const char*>(a), aLen, static_cast<const char*>(b), bLen);
}

// ---- scalar functions ----------------------------------------------------

const char* textArg(sqlite3_value* v, int* len)
{
    const char* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
    *len = sqlite3_value_bytes(v);
    // sqlite3_value_text can give null for a value it cannot turn into text; it is then treated as
    // empty, with the length the engine reported.
    return s ? s : "";
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    int n = 0;
    const char* s = textArg(argv[0], &n);
    n = trimmedLength(s, n);
    qint64 chars = 0;
    // Counts code points by skipping UTF-8 continuation bytes; for example, "čo  " is trimmed to
    // "čo", 3 bytes, which gives 2.
    for (int i = 0; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            ++chars;
    sqlite3_result_int64(ctx, chars);
}

// dd/mm/yyyy or dd.mm.yyyy (also an ISO date) → yyyy-mm-dd; NULL when it is no date.
void fnDate103(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    int n = 0;
    const char* s = textArg(argv[0], &n);
    const QString text = QString::fromUtf8(s, n).trimmed();
    QDate date;
    // Split at '/', '.' and '-' by hand: this runs once a row of a scan, and a
    // regular expression per call made scans of the postings take seconds.
    QVarLengthArray<QStringView, 4> parts;
    qsizetype from = 0;
    // The loop runs up to text.size() inclusive, so the final part is added too; an empty piece
    // between two separators is kept as an empty part, and its toInt then fails.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'/' || text[i] == u'.' || text[i] == u'-') {
            parts.append(QStringView(text).mid(from, i - from));
            from = i + 1;
        }
    }
    if (parts.size() == 3) {
        bool okA = false, okB = false, okC = false;
        const int a = parts[0].toInt(&okA);
        const int b = parts[1].toInt(&okB);
        // Only the first 4 characters of the last part are read, so whatever follows the year
        // (such as a time) is ignored.
        const int c = parts[2].left(4).toInt(&okC);
        if (okA && okB && okC) {
            // A four-digit first part means year-month-day, where the day is taken from the first
            // two characters of the last part; otherwise day-month-year, which needs a year of at
            // least four characters.
            if (parts[0].size() == 4)
                date = QDate(a, b, parts[2].left(2).toInt());
            else if (parts[2].size() >= 4)
                date = QDate(c, b, a);
        }
    }
    // Numbers out of range, such as month 13, make an invalid QDate, which gives NULL just like an
    // unreadable text.
    if (!date.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray iso = date.toString(Qt::ISODate).toUtf8();
    sqlite3_result_text(ctx, iso.constData(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
}

void caseMap(sqlite3_context* ctx, sqlite3_value* v, bool upper)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    int n = 0;
    const char* s = textArg(v, &n);
    const QString text = QString::fromUtf8(s, n);
    // Qt's Unicode case mapping covers accented letters, which SQLite's built-in upper and lower
    // leave unchanged.
    const QByteArray out = (upper ? text.toUpper() : text.toLower()).toUtf8();
    sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv) { caseMap(ctx, argv[0], true); }
void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv) { caseMap(ctx, argv[0], false); }

void fnSubstring(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    int n = 0;
    const char* s = textArg(argv[0], &n);
    const qint64 start = sqlite3_value_int64(argv[1]);
    // Codes and classifications are plain ASCII: their bytes are cut
    // directly, as this runs once a row of a scan.
    const bool ascii = std::all_of(s, s + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::u32string text;
    if (!ascii)
        text = QString::fromUtf8(s, n).toStdU32String();
    const qint64 size = ascii ? n : static_cast<qint64>(text.size());
    // Without a third argument, the length is the whole text, so the result runs to the end.
    const qint64 length = argc > 2 ? sqlite3_value_int64(argv[2]) : size;
    // The server counts from 1; a start before 1 shortens the length.
    qint64 from = start - 1;
    // Example: substring('abcdef', 0, 3) gives from −1 and to 2, then from is clamped to 0, so the
    // result is "ab". A negative length makes to ≤ from, which gives an empty text.
    qint64 to = from + length;
    if (from < 0)
        from = 0;
    if (to > size)
        to = size;
    if (to <= from) {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    }
    if (ascii) {
        // For ASCII, code points and bytes coincide, so the offsets cut the UTF-8 bytes directly.
        sqlite3_result_text(ctx, s + from, static_cast<int>(to - from), SQLITE_TRANSIENT);
        return;
    }
    const QByteArray out =
        QString::fromStdU32String(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from))).toUtf8();
    sqlite3_result_text(ctx, out.constData(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void fnIsNull(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Returns the second argument only when the first is NULL; any other value of the first, even
    // an empty text, is kept.
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

// ---- LIKE with the server's pattern language ------------------------------
// % any run, _ one character, [abc] [a-z] [^a] sets; letters compare as the
// collation does (case-insensitive).

std::vector<char32_t> foldedCodePoints(const char* s, int n)
{
    std::vector<char32_t> out;
    // A code point takes at least one byte, so n bytes are always enough capacity.
    out.reserve(static_cast<std::size_t>(n));
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    const auto* end = p + n;
    while (p < end)
        out.push_back(foldCase(nextCodePoint(p, end)));
    return out;
}

bool matchSet(const std::vector<char32_t>& pat, std::size_t& i, char32_t c)
{
    // pat[i] is just after '['
    bool negate = false;
    if (i < pat.size() && pat[i] == U'^') {
        negate = true;
        ++i;
    }
    bool found = false;
    bool first = true;
    // A ']' right after '[' (or after '^') is taken as a member, not as the end of the set.
    while (i < pat.size() && (pat[i] != U']' || first)) {
        first = false;
        const char32_t lo = pat[i];
        // A range compares primary weights, so accented variants fall inside it. For example,
        // [a-c] matches 'á' and 'ä' (0x1000, 0x1001) but not 'č' (0x1004). A '-' followed by ']'
        // is taken literally.
        if (i + 2 < pat.size() && pat[i + 1] == U'-' && pat[i + 2] != U']') {
            const char32_t hi = pat[i + 2];
            const std::uint32_t w = weight(c).primary;
            if (w >= weight(lo).primary && w <= weight(hi).primary)
                found = true;
            i += 3;
        } else {
            // A single member must equal the folded code point exactly, so [a] does not match 'á'.
            if (lo == c)
                found = true;
            ++i;
        }
    }
    // The reference i is left past the set, which is where the caller resumes in the pattern.
    if (i < pat.size())
        ++i;   // past ']'
    return found != negate;
}

bool likeMatch(const std::vector<char32_t>& pat, const std::vector<char32_t>& text, char32_t escape)
{
    std::size_t p = 0, t = 0;
    // starP is where the pattern resumes after the last '%', and starT is the text position that
    // '%' has swallowed up to.
    std::size_t starP = std::string::npos, starT = 0;
    while (t < text.size()) {
        if (p < pat.size()) {
            const char32_t pc = pat[p];
            if (pc == U'%' ) {
                starP = ++p;
                starT = t;
                continue;
            }
            // The character after the escape must equal the text character literally. If it does
            // not, the match falls through to backtracking.
            if (escape && pc == escape && p + 1 < pat.size()) {
                if (pat[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (pc == U'_') {
                ++p;
                ++t;
                continue;
            } else if (pc == U'[') {
                std::size_t q = p + 1;
                if (matchSet(pat, q, text[t])) {
                    p = q;
                    ++t;
                    continue;
                }
            } else if (pc == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        // On a mismatch, the last '%' takes one more text character and matching restarts after
        // it. Example: "a%c" against "abc" fails 'c' against 'b', then resumes at t = 2 and
        // matches.
        if (starP == std::string::npos)
            return false;
        p = starP;
        t = ++starT;
    }
    // Text is used up; only trailing '%' may remain in the pattern.
    while (p < pat.size() && pat[p] == U'%')
        ++p;
    return p == pat.size();
}

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    int pn = 0, tn = 0;
    // SQLite calls like(X, Y) for "Y LIKE X", so the pattern is the first argument.
    const char* ps = textArg(argv[0], &pn);
    const std::vector<char32_t> pattern = foldedCodePoints(ps, pn);
    const char* ts = textArg(argv[1], &tn);
    char32_t escape = 0;
    if (argc > 2) {
        int en = 0;
        const char* es = textArg(argv[2], &en);
        const std::vector<char32_t> e = foldedCodePoints(es, en);
        if (!e.empty())
            escape = e.front();
    }
    bool matched = likeMatch(pattern, foldedCodePoints(ts, tn), escape);
    if (!matched) {
        // Blank-padded char columns match as their trimmed text.
        const int trimmed = trimmedLength(ts, tn);
        // Example: "ab  " fails against the pattern "ab", then its trimmed form "ab" is tried and
        // matches.
        if (trimmed != tn)
            matched = likeMatch(pattern, foldedCodePoints(ts, trimmed), escape);
    }
    sqlite3_result_int(ctx, matched ? 1 : 0);
}

} // namespace

int compareServerText(const char* a, int aLen, const char* b, int bLen)
{
    aLen = trimmedLength(a, aLen);
    bLen = trimmedLength(b, bLen);
    WeightReader ra{reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(a) + aLen};
    WeightReader rb{reinterpret_cast<const unsigned char*>(b), reinterpret_cast<const unsigned char*>(b) + bLen};
    // Example: "dá" and "da" have equal primaries, and á has secondary 1, so the result is 1;
    // "Čaj" and "caj" differ in primary (0x1004 against 0x1003), which decides at once.
    int accents = 0;   // first accent difference, decisive only on equal letters
    while (!ra.atEnd() && !rb.atEnd()) {
        const Weight wa = ra.next();
        const Weight wb = rb.next();
        if (wa.primary != wb.primary)
            return wa.primary < wb.primary ? -1 : 1;
        if (accents == 0 && wa.secondary != wb.secondary)
            accents = wa.secondary < wb.secondary ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter one sorts first, whatever the accents.
    if (!ra.atEnd() || !rb.atEnd())
        return ra.atEnd() ? -1 : 1;
    return accents;
}

bool registerSqliteFunctions(sqlite3* db)
{
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    const Fn functions[] = {
        {"len", 1, fnLen},
        {"date103", 1, fnDate103},
        {"upper", 1, fnUpper},
        {"lower", 1, fnLower},
        {"like", 2, fnLike},
        {"like", 3, fnLike},
        {"substring", 3, fnSubstring},
        {"substring", 2, fnSubstring},
        {"isnull", 2, fnIsNull},
    };
    // A failure stops registration at once; anything already registered stays on the connection.
    if (sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, nullptr, collate) != SQLITE_OK)
        return false;
    for (const Fn& f : functions)
        if (sqlite3_create_function(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr) != SQLITE_OK)
            return false;
    return true;
}

} // namespace pr::sql
