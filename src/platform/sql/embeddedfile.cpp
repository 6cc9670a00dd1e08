/*
 * Checks an embedded database file before use, runs the check of every page, reports damage, and
 * makes statements wait while another program holds the database. verifyEmbeddedDatabase tests the
 * file with QFileInfo; checkOpening then opens it through the engine and compares the page count
 * with the file size. The busy handler, its limit and its observer live in one process-wide
 * BusyWait, which installBusyWait attaches to a handle and endBusyWait resets. WholeDatabaseCheck
 * keeps its running connection under a mutex, so interrupt() from another thread can stop a
 * quick_check under way.
 */
#include "platform/sql/embeddedfile.h"

#include "platform/sql/sqlitefunctions.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace pr::sql {
namespace {

// A wait is told only once it lasts long enough to be noticed.
constexpr int kNoticeAfterMs = 300;
// With the default limit of 10000 ms, a held database is polled about 400 times, 25 ms apart,
// before the statement fails.
constexpr int kPollMs = 25;

// There is one BusyWait for the whole process, shared by every handle given onBusy, so waits on
// different connections use the same timer and told flag.
struct BusyWait {
    int limitMs = 10000;
    std::function<void(bool)> observer;
    QElapsedTimer since;
    bool told = false;
};

BusyWait& busyWait()
{
    static BusyWait wait;
    return wait;
}

int onBusy(void*, int attempt)
{
    BusyWait& w = busyWait();
    // The engine passes 0 on the first retry of a wait, so the timer restarts with each new wait.
    if (attempt == 0)
        w.since.start();
    if (w.since.elapsed() >= w.limitMs)
        return 0;   // give up: the statement fails as locked
    // The observer hears true once per wait, after 300 ms; shorter waits are never reported.
    if (!w.told && w.since.elapsed() >= kNoticeAfterMs && w.observer) {
        w.told = true;
        w.observer(true);
    }
    sqlite3_sleep(kPollMs);
    return 1;
}

SqlError unusable(const QString& message)
{
    return SqlError{message, kUnusableDatabaseState, 0};
}

// What the engine said while checking, in words for the user; the engine's
// code stays with it.
SqlError engineRefusal(const QString& file, int code, const QString& detail)
{
    SqlError error;
    // The low byte is the primary result code, so extended codes fall into their primary case; the
    // full code is kept in nativeCode.
    switch (code & 0xFF) {
    case SQLITE_NOTADB:
        error = unusable(QStringLiteral("Súbor %1 nie je databáza.").arg(file));
        break;
    case SQLITE_CORRUPT:
        error = unusable(QStringLiteral("Databáza %1 je poškodená (%2).").arg(file, detail));
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        error = unusable(QStringLiteral("Databázu %1 má zamknutú iný program.").arg(file));
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        error = unusable(QStringLiteral("Databáza %1 je len na čítanie.").arg(file));
        break;
    default:
        error = unusable(QStringLiteral("Databázu %1 nie je možné otvoriť (%2).").arg(file, detail));
    }
    error.nativeCode = code;
    return error;
}

// One value of a statement that answers one row; the engine's code otherwise.
int singleValue(sqlite3* db, const char* sql, QString* text)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    // A statement that answers no row is not a failure: the text is emptied and OK is returned.
    if (rc == SQLITE_ROW) {
        // A NULL value gives empty text. simplified() trims and collapses whitespace before
        // callers compare the text.
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        *text = QString::fromUtf8(value ? value : "").simplified();
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        text->clear();
        rc = SQLITE_OK;
    } else {
        rc = sqlite3_extended_errcode(db);
    }
    sqlite3_finalize(st);
    return rc;
}

SqlError refusalOf(sqlite3* db, const QString& file, int rc)
{
    return engineRefusal(file, rc, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

// The engine reads the header and the schema; the page count it then knows
// must fill the file exactly while no journal holds pages of it (pages
// written since the last checkpoint may make the file shorter or longer).
// The file is measured inside the read, so no other program's checkpoint
// can change it meanwhile.
SqlError checkOpening(const QString& file)
{
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(file);
    // Read-write without SQLITE_OPEN_CREATE, so a missing file is refused instead of created.
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The schema's indexes name the server's collation.
    if (rc == SQLITE_OK && !registerSqliteFunctions(db))
        rc = sqlite3_errcode(db);
    SqlError result;
    if (rc != SQLITE_OK) {
        result = refusalOf(db, file, rc);
    } else {
        installBusyWait(db);
        QString tables, pages, pageSize;
        rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = singleValue(db, "SELECT count(*) FROM sqlite_master", &tables);
        if (rc == SQLITE_OK)
            rc = singleValue(db, "PRAGMA page_count", &pages);
        if (rc == SQLITE_OK)
            rc = singleValue(db, "PRAGMA page_size", &pageSize);
        const QFileInfo journal(file + QStringLiteral("-wal"));
        const qint64 size = QFileInfo(file).size();
        // A missing or empty -wal file means every page sits in the main file, so only then must
        // the size match.
        const bool journalEmpty = !journal.exists() || journal.size() == 0;
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        endBusyWait();
        // For example, 4 pages of 4096 bytes require exactly 16384 bytes; a 16000-byte file is
        // reported as damage with both figures.
        if (rc != SQLITE_OK)
            result = refusalOf(db, file, rc);
        else if (journalEmpty && pages.toLongLong() * pageSize.toLongLong() != size)
            result = damageError(file, SQLITE_CORRUPT,
                                 QStringLiteral("%1 strán po %2 bajtov, súbor má %3 bajtov").arg(pages, pageSize).arg(size));
    }
    sqlite3_close_v2(db);
    return result;
}

SqlError interruptedCheck()
{
    return SqlError{QStringLiteral("Kontrola databázy bola prerušená."), kInterruptedCheckState, 0};
}

std::function<void(const SqlError&)>& damageHandler()
{
    static std::function<void(const SqlError&)> handler;
    return handler;
}

} // namespace

SqlError verifyEmbeddedDatabase(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return unusable(QStringLiteral("Databáza %1 neexistuje.").arg(file));
    if (!info.isFile() || !info.isReadable())
        return unusable(QStringLiteral("Databázu %1 nie je možné čítať.").arg(file));
    if (info.size() == 0)
        return unusable(QStringLiteral("Súbor %1 nie je databáza.").arg(file));
    // The engine writes its side files beside the database.
    if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())
        return unusable(QStringLiteral("Databáza %1 je len na čítanie (súbor alebo jeho priečinok nie je možné "
                                       "zapisovať).")
                            .arg(file));
    return checkOpening(file);
}

SqlError WholeDatabaseCheck::run()
{
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(file_);
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK && !registerSqliteFunctions(db))
        rc = sqlite3_errcode(db);
    // This connection uses the engine's own timeout with the same limit instead of onBusy, so its
    // waits raise no wait notice.
    if (rc == SQLITE_OK)
        sqlite3_busy_timeout(db, busyWaitLimit());
    {
        QMutexLocker lock(&mutex_);
        // An interrupt that arrives before the handle is published ends the run here; one that
        // arrives later reaches the handle through running_.
        if (interrupted_) {
            sqlite3_close_v2(db);
            return interruptedCheck();
        }
        running_ = db;
    }
    QString answer;
    // One line is enough to tell damage.
    if (rc == SQLITE_OK)
        rc = singleValue(db, "PRAGMA quick_check(1)", &answer);
    bool interrupted = false;
    {
        QMutexLocker lock(&mutex_);
        // running_ is cleared under the lock before the close, so interrupt() never calls
        // sqlite3_interrupt on a closed handle.
        running_ = nullptr;
        interrupted = interrupted_;
    }
    SqlError result;
    // An interrupt takes precedence, since the interrupted statement also returns a failing code.
    if (interrupted)
        result = interruptedCheck();
    else if (rc != SQLITE_OK)
        result = refusalOf(db, file_, rc);
    else if (answer != QLatin1String("ok"))
        result = damageError(file_, SQLITE_CORRUPT, answer.left(200));
    sqlite3_close_v2(db);
    return result;
}

void WholeDatabaseCheck::interrupt()
{
    QMutexLocker lock(&mutex_);
    interrupted_ = true;
    // interrupted_ stays set, so any later run() returns at once.
    if (running_)
        sqlite3_interrupt(running_);
}

bool isDamage(int engineCode)
{
    return (engineCode & 0xFF) == SQLITE_CORRUPT || (engineCode & 0xFF) == SQLITE_NOTADB;
}

SqlError damageError(const QString& file, int engineCode, const QString& detail)
{
    return engineRefusal(file, engineCode, detail);
}

void setDamageHandler(std::function<void(const SqlError& error)> handler)
{
    damageHandler() = std::move(handler);
}

void reportDamage(const SqlError& error)
{
    if (damageHandler())
        damageHandler()(error);
}

bool createPrivateFile(const QString& file, SqlError* error)
{
    const QByteArray path = QFile::encodeName(file);
    // O_EXCL makes creation fail on an existing file, which is then left untouched; mode 0600 is
    // narrowed further by the umask.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST)
        return true;
    if (error)
        *error = unusable(QStringLiteral("Databázu %1 nie je možné vytvoriť.").arg(file));
    return false;
}

bool readableByOthers(const QString& file)
{
    return QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

void setBusyWaitLimit(int milliseconds)
{
    busyWait().limitMs = milliseconds;
}

int busyWaitLimit()
{
    return busyWait().limitMs;
}

void setBusyObserver(std::function<void(bool waiting)> observer)
{
    busyWait().observer = std::move(observer);
}

void installBusyWait(sqlite3* handle)
{
    sqlite3_busy_handler(handle, &onBusy, nullptr);
}

void endBusyWait()
{
    BusyWait& w = busyWait();
    // Only a wait that was reported to the observer is ended, so each true is paired with one
    // false.
    if (!w.told)
        return;
    w.told = false;
    if (w.observer)
        w.observer(false);
}

} // namespace pr::sql
