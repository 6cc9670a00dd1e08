#include "platform/sql/odbcbackend.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <optional>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace pr::sql {
namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager's wide characters are UTF-16");

// The ODBC handle behind a Qt driver or result, or null.
SQLHANDLE odbcHandle(const QVariant& v)
{
    if (!v.isValid() || v.metaType() != QMetaType::fromType<SQLHANDLE>())
        return nullptr;
    return *static_cast<const SQLHANDLE*>(v.constData());
}

// Qt's driver passes on the database's message and native code but not the
// SQL state, which callers tell failures apart by; it is read from the first
// diagnostic record of the handle that failed. A failure Qt found itself
// (no database text) has no record of its own there.
SqlError toSqlError(const QSqlError& e, SQLSMALLINT handleType, SQLHANDLE handle)
{
    SqlError out;
    out.message = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    out.nativeCode = e.nativeErrorCode().toInt();
    if (handle && !e.databaseText().isEmpty()) {
        SQLWCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        SQLWCHAR text[1] = {};
        SQLSMALLINT length = 0;
        if (SQL_SUCCEEDED(SQLGetDiagRecW(handleType, handle, 1, state, &native, text, 1, &length))) {
            out.sqlState = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), SQL_SQLSTATE_SIZE);
            out.nativeCode = static_cast<int>(native);
        }
    }
    if (out.message.isEmpty())
        out.message = QStringLiteral("Neznáma chyba databázy.");
    return out;
}

SqlError statementError(const QSqlQuery& q)
{
    return toSqlError(q.lastError(), SQL_HANDLE_STMT, q.result() ? odbcHandle(q.result()->handle()) : nullptr);
}

SqlError connectionError(const QSqlDatabase& db)
{
    return toSqlError(db.lastError(), SQL_HANDLE_DBC, db.driver() ? odbcHandle(db.driver()->handle()) : nullptr);
}

// Qt's driver binds a null QString as NULL. The program means an empty text
// by it, as the embedded backend stores it; only a value without contents
// (an invalid QVariant) is NULL.
QVariant boundValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString && !v.isNull() && v.toString().isNull())
        return QVariant(QStringLiteral(""));
    return v;
}

void appendText(RowCache& rows, const QString& text)
{
    const QByteArray t = text.toUtf8();
    rows.addText(std::string_view(t.constData(), static_cast<std::size_t>(t.size())));
}

void appendValue(RowCache& rows, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        rows.addNull();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        rows.addInteger(v.toLongLong());
        return;
    case QMetaType::Double:
        rows.addReal(v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        rows.addBlob(std::string_view(b.constData(), static_cast<std::size_t>(b.size())));
        return;
    }
    // Dates and times read as the embedded database holds them.
    case QMetaType::QDateTime:
        appendText(rows, v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        return;
    case QMetaType::QDate:
        appendText(rows, v.toDate().toString(Qt::ISODate));
        return;
    default:
        appendText(rows, v.toString());
    }
}

// One attribute of a connection string, its value as written (braces kept).
struct Attribute {
    QString key;
    QString value;
};

// The attributes of a connection string; nothing when a braced value is not closed.
std::optional<QList<Attribute>> attributesOf(const QString& s)
{
    QList<Attribute> out;
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype eq = s.indexOf(u'=', i);
        if (eq < 0)
            return std::nullopt;
        qsizetype end = eq + 1;
        if (end < s.size() && s[end] == u'{') {
            // A braced value runs to the brace that closes it; "}}" is a brace inside.
            for (++end;; ++end) {
                if (end >= s.size())
                    return std::nullopt;
                if (s[end] != u'}')
                    continue;
                if (end + 1 < s.size() && s[end + 1] == u'}') {
                    ++end;
                    continue;
                }
                ++end;
                break;
            }
            if (end < s.size() && s[end] != u';')
                return std::nullopt;
        } else {
            end = s.indexOf(u';', end);
            if (end < 0)
                end = s.size();
        }
        out.append({s.mid(i, eq - i).trimmed(), s.mid(eq + 1, end - eq - 1)});
        i = end + 1;
    }
    return out;
}

bool passedUnchanged(const QString& s)
{
    return (s.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive)
            || s.contains(QLatin1String("SERVER="), Qt::CaseInsensitive))
        && !s.contains(QLatin1String(".dsn"), Qt::CaseInsensitive);
}

} // namespace

void configureOdbcDatabase(QSqlDatabase& db, const QString& connectionString)
{
    db.setConnectOptions(QStringLiteral("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3"));
    if (!passedUnchanged(connectionString)) {
        // "DSN=a;UID=b;PWD=c" goes as its three parts, which Qt joins again
        // into the same string: "DSN=" + name, ";UID=" + user, ";PWD=" + password.
        const auto attributes = attributesOf(connectionString);
        static const QStringList order = {QStringLiteral("DSN"), QStringLiteral("UID"), QStringLiteral("PWD")};
        bool split = attributes && !attributes->isEmpty() && attributes->size() <= order.size();
        for (qsizetype i = 0; split && i < attributes->size(); ++i)
            split = attributes->at(i).key.compare(order.at(i), Qt::CaseInsensitive) == 0;
        if (split) {
            db.setDatabaseName(attributes->at(0).value);
            db.setUserName(attributes->size() > 1 ? attributes->at(1).value : QString());
            db.setPassword(attributes->size() > 2 ? attributes->at(2).value : QString());
            return;
        }
    }
    db.setDatabaseName(connectionString);
}

bool OdbcBackend::isOpen() const
{
    return !closed_ && QSqlDatabase::database(name_, false).isOpen();
}

bool OdbcBackend::run(const QString& sql, const SqlParams& params, RowCache* rows, QStringList* columns,
                      ExecResult& result)
{
    result = ExecResult{};
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (closed_ || !db.isOpen()) {
        result.error = SqlError::notConnected();
        return false;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& p : params)
                q.addBindValue(boundValue(p));
            ok = q.exec();
        }
    }
    if (!ok) {
        result.error = statementError(q);
        return false;
    }
    if (rows && q.isSelect()) {
        const QSqlRecord rec = q.record();
        rows->reset(rec.count());
        if (columns) {
            columns->clear();
            for (int c = 0; c < rec.count(); ++c)
                columns->append(rec.fieldName(c));
        }
        while (q.next()) {
            for (int c = 0; c < rec.count(); ++c)
                appendValue(*rows, q.value(c));
            if (!rows->endRow()) {
                result.error.message = QStringLiteral("Výsledok dotazu je príliš veľký.");
                result.error.sqlState = QStringLiteral("HY001");
                return false;
            }
        }
        if (q.lastError().isValid()) {
            result.error = statementError(q);
            return false;
        }
        rows->shrink();
    } else {
        result.rowsAffected = q.numRowsAffected();
    }
    result.ok = true;
    return true;
}

bool OdbcBackend::begin(SqlError& error)
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.transaction())
        return true;
    error = connectionError(db);
    return false;
}

bool OdbcBackend::commit(SqlError& error)
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.commit())
        return true;
    error = connectionError(db);
    return false;
}

bool OdbcBackend::rollback(SqlError& error)
{
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.rollback())
        return true;
    error = connectionError(db);
    return false;
}

} // namespace pr::sql
