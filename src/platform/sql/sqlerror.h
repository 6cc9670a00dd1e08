#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace pr::sql {

// Values bound to the placeholders (?) of a statement, in order.
using SqlParams = QList<QVariant>;

// What the database said about a failed call.
struct SqlError {
    QString message;     // the database's own message
    QString sqlState;    // five-character SQL state where the driver gives one
    int nativeCode = 0;

    // The error of a call on a connection that is closed or was never opened.
    static SqlError notConnected()
    {
        return SqlError{QStringLiteral("Spojenie s databázou nie je otvorené."), QStringLiteral("08003"), 0};
    }

    bool isSet() const { return !message.isEmpty() || !sqlState.isEmpty(); }
    // One line for a box caption or a log: the state, then the message.
    QString description() const
    {
        if (sqlState.isEmpty())
            return message;
        return sqlState + QLatin1String(": ") + message;
    }
};

// Outcome of a statement that changes data or structure.
struct ExecResult {
    bool ok = false;
    SqlError error;
    qint64 rowsAffected = -1;   // -1 when the engine cannot tell (DDL)
};

} // namespace pr::sql
