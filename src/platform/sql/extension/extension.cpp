// Loadable SQLite extension with the collation and the functions of the
// embedded database, so that the usual SQLite tools can read its tables:
//   sqlite3 -cmd ".load <build>/src/platform/sql/extension/prrozpocet" SQL_PR.sqlite

#include "platform/sql/sqlitefunctions.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

extern "C" __attribute__((visibility("default"))) int
sqlite3_prrozpocet_init(sqlite3* db, char** errorMessage, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    if (pr::sql::registerSqliteFunctions(db))
        return SQLITE_OK;
    if (errorMessage)
        *errorMessage = sqlite3_mprintf("prrozpocet: the functions could not be registered");
    return SQLITE_ERROR;
}
