#pragma once
// Passwords in the administration: overwritten before they are let go, and
// kept out of the SQL trace.

#include "platform/sql/sqlerror.h"

#include <QString>

namespace pr::sql { class Connection; }

namespace pr::admin {

// Overwrites the characters, then empties the text.
void wipe(QString& secret);

// What the SQL trace shows in place of a secret value.
inline const QString kMaskedSecret = QStringLiteral("********");

// Runs one statement whose values carry a secret: the trace shows `traced`
// in their place, a refusal shows the database's message and answers false.
// `rowsAffected` gets the rows the statement changed. Nothing is committed.
bool execMasked(pr::sql::Connection* connection, const QString& sql, const pr::sql::SqlParams& params,
                const pr::sql::SqlParams& traced, qint64* rowsAffected = nullptr);

} // namespace pr::admin
