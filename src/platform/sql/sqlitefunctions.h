#pragma once
// Functions and the collation the embedded connection registers so that
// statements behave as they do on the server: texts compare without regard
// to case (Slovak letters included) and to trailing blanks, len() ignores
// trailing blanks, dd/mm/yyyy texts read as dates.

struct sqlite3;

namespace pr::sql {

bool registerSqliteFunctions(sqlite3* db);

// Three-way comparison used by the collation; exposed for tests.
int compareServerText(const char* a, int aLen, const char* b, int bLen);

} // namespace pr::sql
