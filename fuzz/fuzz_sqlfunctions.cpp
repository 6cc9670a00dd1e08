// The functions and the collation the embedded database registers, called
// from SQL with any texts (invalid UTF-8 included). The collation orders
// consistently: a broken one would corrupt the indexes that use it.

#include "fuzzsupport.h"

#include "platform/sql/engine.h"
#include "platform/sql/sqlitefunctions.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// An in-memory database with the project's functions and collation registered, opened on the first
// call and kept for the whole process.
sqlite3* database()
{
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        pr::sql::registerSqliteFunctions(d);
        return d;
    }();
    return db;
}

// Reduces a comparison result of any size to -1, 0 or 1, so that the two directions can be
// compared.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Three texts split at NUL bytes, two numbers from the first bytes.
    const char* parts[3] = {"", "", ""};
    int lengths[3] = {0, 0, 0};
    const char* p = reinterpret_cast<const char*>(data);
    const char* end = p + size;
    // Each part runs up to the next NUL or to the end, and p then steps past that NUL. For
    // example, "ab\0c" gives "ab" (length 2) and "c" (length 1). The third part then stays "" with
    // length 0, because p has passed end.
    for (int i = 0; i < 3 && size > 0 && p <= end; ++i) {
        const char* nul = static_cast<const char*>(std::memchr(p, 0, static_cast<size_t>(end - p)));
        const char* stop = nul ? nul : end;
        parts[i] = p;
        lengths[i] = static_cast<int>(stop - p);
        p = stop + 1;
    }
    // Read as signed bytes, these give substring positions and lengths from -128 to 127, zero and
    // negative values included.
    const int start = size > 0 ? static_cast<signed char>(data[0]) : 0;
    const int length = size > 1 ? static_cast<signed char>(data[1]) : 0;

    sqlite3* db = database();
    // Prepared once and reused. Parameters ?1 to ?3 are the three texts, ?4 is the start and ?5 is
    // the length.
    static sqlite3_stmt* st = [db] {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT len(?1), date103(?1), upper(?1), lower(?1), ?1 LIKE ?2, like(?2, ?1, ?3), "
                           "substring(?1, ?4, ?5), substring(?1, ?4), \"isnull\"(?1, ?2), ?1 = ?2 COLLATE SK_CI, "
                           "?1 < ?2 COLLATE SK_CI, len(?4), upper(?5), date103(?4), ?4 LIKE ?1",
                           -1, &s, nullptr);
        if (!s)
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return s;
    }();
    PR_FUZZ_CHECK(st != nullptr);
    // Round 0 binds the texts as text. Round 1 binds the same bytes as blobs and ?5 as NULL, so
    // the functions also receive non-text and null arguments.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) {
            if (round == 0)
                sqlite3_bind_text(st, i + 1, parts[i], lengths[i], SQLITE_STATIC);
            else
                sqlite3_bind_blob(st, i + 1, parts[i], lengths[i], SQLITE_STATIC);
        }
        sqlite3_bind_int(st, 4, start);
        if (round == 0)
            sqlite3_bind_int(st, 5, length);
        else
            sqlite3_bind_null(st, 5);
        // The results are thrown away; only a fault inside a function matters here.
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
    }

    // The collation must be antisymmetric, must give 0 when a text is compared with itself, and
    // must be transitive for both "not after" and equality.
    const int ab = pr::sql::compareServerText(parts[0], lengths[0], parts[1], lengths[1]);
    const int ba = pr::sql::compareServerText(parts[1], lengths[1], parts[0], lengths[0]);
    PR_FUZZ_CHECK(sign(ab) == -sign(ba));
    PR_FUZZ_CHECK(pr::sql::compareServerText(parts[0], lengths[0], parts[0], lengths[0]) == 0);
    const int bc = pr::sql::compareServerText(parts[1], lengths[1], parts[2], lengths[2]);
    const int ac = pr::sql::compareServerText(parts[0], lengths[0], parts[2], lengths[2]);
    if (ab <= 0 && bc <= 0)
        PR_FUZZ_CHECK(ac <= 0);
    if (ab == 0 && bc == 0)
        PR_FUZZ_CHECK(ac == 0);
    return 0;
}
