#pragma once

namespace pr::sql {

// The two database engines the application speaks to.
enum class Engine {
    Sqlite,     // the embedded database
    SqlServer,  // Microsoft SQL Server through ODBC
};

// Collation every text column of the embedded database is declared with; it
// makes comparisons behave as on the server (case-insensitive Slovak letters,
// trailing blanks insignificant).
inline constexpr const char* kTextCollation = "SK_CI";

} // namespace pr::sql
