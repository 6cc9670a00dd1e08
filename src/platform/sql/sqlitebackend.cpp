/*
 * Runs SQL text on a raw SQLite handle, one statement after another: acquire takes a prepared
 * statement from the cache or prepares the next one, its parameters are bound from the shared list
 * in order, and each row goes into the row cache. The Released guard hands every statement back to
 * release, which keeps it for reuse or finalizes it. Failures are read from the handle by
 * lastError, which maps them to SQL states. On the way out, run and execPlain pass them through
 * meetDamage, and endBusyWait is called after each call.
 */
#include "platform/sql/sqlitebackend.h"

#include "platform/sql/embeddedfile.h"

#include <QDate>
#include <QDateTime>

#include <sqlite3.h>

namespace pr::sql {
namespace {

bool bindValue(sqlite3_stmt* st, int index, const QVariant& v)
{
    // Both an invalid and a null QVariant bind as SQL NULL.
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(st, index) == SQLITE_OK;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(st, index, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, index, v.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because the temporary QByteArray is gone
        // before the statement steps.
        return sqlite3_bind_blob(st, index, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QDate: {
        // Dates bind as ISO text, the same form in which the backend reads them back as text.
        const QByteArray iso = v.toDate().toString(Qt::ISODate).toUtf8();
        return sqlite3_bind_text(st, index, iso.constData(), static_cast<int>(iso.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        const QByteArray text = v.toString().toUtf8();
        return sqlite3_bind_text(st, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

QString sqlStateOf(int extended)
{
    // The low byte of an extended code is its primary code; for example, SQLITE_CONSTRAINT_UNIQUE
    // (2067) & 0xFF is 19, SQLITE_CONSTRAINT, which gives "23000".
    switch (extended & 0xFF) {
    case SQLITE_CONSTRAINT:
        return QStringLiteral("23000");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("HYT00");
    default:
        return QStringLiteral("HY000");
    }
}

} // namespace

SqliteBackend::~SqliteBackend()
{
    close();
}

void SqliteBackend::close()
{
    // The cached statements are finalized, but the handle itself is not closed here; with db_
    // null, every later call reports notConnected.
    for (auto& [sql, st] : cache_)
        sqlite3_finalize(st);
    cache_.clear();
    db_ = nullptr;
}

bool SqliteBackend::acquire(const QByteArray& text, const char* tail, const char* end, sqlite3_stmt** st,
                            const char** next, bool* reusable)
{
    // A statement text seen before is taken from the cache, ready to bind.
    if (tail == text.constData()) {
        const auto it = cache_.find(text);
        if (it != cache_.end()) {
            *st = it->second;
            // The statement leaves the cache while it is in use, so another run of the same text
            // prepares its own copy. It goes back only through release.
            cache_.erase(it);
            *next = end;
            *reusable = true;
            return true;
        }
    }
    // A statement that comes out null means only blanks or a comment remained in the text.
    if (sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), st, next) != SQLITE_OK)
        return false;
    // Only a text that is one whole statement is kept for reuse.
    const char* rest = *next;
    while (rest < end && QChar::isSpace(static_cast<uchar>(*rest)))
        ++rest;
    *reusable = *st && tail == text.constData() && rest == end;
    return true;
}

void SqliteBackend::release(sqlite3_stmt* st, const QByteArray& key)
{
    // The key is empty for statements that are not reusable. A full cache, a closed backend or a
    // copy already cached leads to finalizing instead.
    if (!key.isEmpty() && db_ && cache_.size() < kCacheSize && !cache_.count(key)) {
        // Reset and cleared so that the next user starts at the first step and finds no values
        // left from this run.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        cache_.emplace(key, st);
        return;
    }
    sqlite3_finalize(st);
}

SqlError SqliteBackend::lastError() const
{
    if (!db_)
        return SqlError::notConnected();
    SqlError e;
    e.nativeCode = sqlite3_extended_errcode(db_);
    e.message = QString::fromUtf8(sqlite3_errmsg(db_));
    e.sqlState = sqlStateOf(e.nativeCode);
    // SQLITE_BUSY gets a fixed message asking the user to retry later, in place of the engine's
    // text; the native code and SQL state stay.
    if ((e.nativeCode & 0xFF) == SQLITE_BUSY)
        e.message = QStringLiteral("Databázu má zamknutú iný program, operácia sa nevykonala. Skúste ju zopakovať "
                                   "neskôr.");
    return e;
}

void SqliteBackend::meetDamage(SqlError& error)
{
    if (!db_ || !isDamage(error.nativeCode))
        return;
    // Nothing of the transaction stays, and its lock goes before anyone is told.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // The path of the main database, with empty text when the engine gives none.
    const char* file = sqlite3_db_filename(db_, "main");
    error = damageError(QString::fromUtf8(file ? file : ""), error.nativeCode, error.message);
    reportDamage(error);
}

bool SqliteBackend::run(const QString& sql, const SqlParams& params, RowCache* rows, QStringList* columns,
                        ExecResult& result)
{
    if (runStatements(sql, params, rows, columns, result))
        return true;
    // Only failures are checked for damage; a successful run returns untouched.
    meetDamage(result.error);
    return false;
}

bool SqliteBackend::runStatements(const QString& sql, const SqlParams& params, RowCache* rows, QStringList* columns,
                                  ExecResult& result)
{
    struct WaitEnd {
        // Every way out of this function ends the busy wait, including the early returns.
        ~WaitEnd() { endBusyWait(); }
    } waitEnd;
    result = ExecResult{};
    if (!db_) {
        result.error = lastError();
        return false;
    }
    const QByteArray text = sql.toUtf8();
    const char* tail = text.constData();
    const char* end = tail + text.size();
    // Parameters are consumed across all the statements of the text in order. For example, "INSERT
    // … (?,?); UPDATE … ?" with [1,2,3] binds 1 and 2 to the insert and 3 to the update. Missing
    // values bind as NULL, and extra values are ignored.
    int nextParam = 0;
    qint64 changes = -1;

    while (tail < end) {
        const char* next = nullptr;
        sqlite3_stmt* st = nullptr;
        bool reusable = false;
        if (!acquire(text, tail, end, &st, &next, &reusable)) {
            result.error = lastError();
            return false;
        }
        tail = next;
        if (!st)
            break;   // only blanks or a comment were left
        // Declared after the prepare, so the statement is handed back at the end of this
        // iteration, or on any return from inside it.
        Released released{this, st, reusable ? text : QByteArray()};

        const int count = sqlite3_bind_parameter_count(st);
        for (int i = 1; i <= count; ++i) {
            const QVariant v = nextParam < params.size() ? params.at(nextParam) : QVariant();
            ++nextParam;
            if (!bindValue(st, i, v)) {
                result.error = lastError();
                return false;
            }
        }

        // Stepped first: a reused statement is prepared again by its first
        // step when the schema has changed, and only then are its columns current.
        int rc = sqlite3_step(st);
        const int columnCount = sqlite3_column_count(st);
        const bool collect = rows && columnCount > 0;
        if (collect) {
            // Each statement that returns columns resets the cache, so only the rows of the last
            // such statement remain.
            rows->reset(columnCount);
            if (columns) {
                columns->clear();
                for (int c = 0; c < columnCount; ++c)
                    columns->append(QString::fromUtf8(sqlite3_column_name(st, c)));
            }
        }

        for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
            // Statements whose rows are not wanted are still stepped to the end, so that they take
            // full effect.
            if (!collect)
                continue;
            for (int c = 0; c < columnCount; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    rows->addInteger(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_FLOAT:
                    rows->addReal(sqlite3_column_double(st, c));
                    break;
                case SQLITE_TEXT: {
                    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    rows->addText(std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(st, c))));
                    break;
                }
                case SQLITE_BLOB: {
                    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, c));
                    rows->addBlob(std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(st, c))));
                    break;
                }
                default:
                    rows->addNull();
                }
            }
            if (!rows->endRow()) {
                result.error.message = QStringLiteral("Výsledok dotazu je príliš veľký.");
                result.error.sqlState = QStringLiteral("HY001");
                return false;
            }
        }
        if (rc != SQLITE_DONE) {
            result.error = lastError();
            return false;
        }
        // Only a writing statement without result columns reports its change count; selects give
        // -1. The value of the last statement is the one returned.
        changes = (columnCount == 0 && !sqlite3_stmt_readonly(st)) ? sqlite3_changes64(db_) : -1;
    }
    if (rows)
        rows->shrink();
    result.ok = true;
    result.rowsAffected = changes;
    return true;
}

bool SqliteBackend::execPlain(const char* sql, SqlError& error)
{
    if (!db_) {
        error = lastError();
        return false;
    }
    // sqlite3_exec runs the whole text. The error is read before endBusyWait, and meetDamage is
    // called after it.
    const bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        error = lastError();
    endBusyWait();
    if (!ok)
        meetDamage(error);
    return ok;
}

bool SqliteBackend::begin(SqlError& error)
{
    return execPlain("BEGIN", error);
}

bool SqliteBackend::commit(SqlError& error)
{
    return execPlain("COMMIT", error);
}

bool SqliteBackend::rollback(SqlError& error)
{
    // Autocommit mode means no transaction is open, so there is nothing to roll back.
    if (db_ && sqlite3_get_autocommit(db_))
        return true;   // the engine already rolled back (after a fatal error)
    return execPlain("ROLLBACK", error);
}

} // namespace pr::sql
