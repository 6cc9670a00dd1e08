#pragma once
// The SQLite API as the registration code sees it: linked directly in the
// application, through the loader's function table when the same code is
// built as a loadable extension for the sqlite3 shell.

#ifdef PR_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif
