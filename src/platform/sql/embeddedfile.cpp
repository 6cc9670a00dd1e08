#include "platform/sql/embeddedfile.h"

#include "platform/sql/sqlitefunctions.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace pr::sql {
namespace {

// A wait is told only once it lasts long enough to be noticed.
constexpr int kNoticeAfterMs = 300;
constexpr int kPollMs = 25;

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
    if (attempt == 0)
        w.since.start();
    if (w.since.elapsed() >= w.limitMs)
        return 0;   // give up: the statement fails as locked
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

// What the engine said while checking, in words for the user.
SqlError engineRefusal(const QString& file, int code, const QString& detail)
{
    switch (code & 0xFF) {
    case SQLITE_NOTADB:
        return unusable(QStringLiteral("Súbor %1 nie je databáza.").arg(file));
    case SQLITE_CORRUPT:
        return unusable(QStringLiteral("Databáza %1 je poškodená (%2).").arg(file, detail));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return unusable(QStringLiteral("Databázu %1 má zamknutú iný program.").arg(file));
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return unusable(QStringLiteral("Databáza %1 je len na čítanie.").arg(file));
    default:
        return unusable(QStringLiteral("Databázu %1 nie je možné otvoriť (%2).").arg(file, detail));
    }
}

// The file's identity when it last passed: an unchanged file is not read again.
QHash<QString, QString>& verified()
{
    static QHash<QString, QString> files;
    return files;
}

QString stamp(const QFileInfo& info)
{
    return QString::number(info.size()) + QLatin1Char('/')
        + QString::number(info.lastModified().toMSecsSinceEpoch());
}

SqlError checkPages(const QString& file)
{
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(file);
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    SqlError result;
    // The indexes are ordered by the server's collation; the check needs it.
    if (rc == SQLITE_OK && !registerSqliteFunctions(db))
        rc = sqlite3_errcode(db);
    if (rc == SQLITE_OK) {
        installBusyWait(db);
        sqlite3_stmt* st = nullptr;
        // One line is enough to tell damage; a whole list would take long.
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const QString answer = QString::fromUtf8(text ? text : "").simplified();
            if (answer != QLatin1String("ok"))
                result = engineRefusal(file, SQLITE_CORRUPT, answer.left(200));
        } else {
            result = engineRefusal(file, sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
        }
        sqlite3_finalize(st);
        endBusyWait();
    } else {
        result = engineRefusal(file, rc, QString::fromUtf8(sqlite3_errstr(rc)));
    }
    sqlite3_close_v2(db);
    return result;
}

} // namespace

SqlError verifyEmbeddedDatabase(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return unusable(QStringLiteral("Databáza %1 neexistuje.").arg(file));
    if (!info.isFile() || !info.isReadable())
        return unusable(QStringLiteral("Databázu %1 nie je možné čítať.").arg(file));
    // The header is left to the engine: closing a descriptor of our own on a
    // file this process already uses would drop every lock held on it.
    if (info.size() == 0)
        return unusable(QStringLiteral("Súbor %1 nie je databáza.").arg(file));
    // The engine writes its side files beside the database.
    if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())
        return unusable(QStringLiteral("Databáza %1 je len na čítanie (súbor alebo jeho priečinok nie je možné "
                                       "zapisovať).")
                            .arg(file));
    const QString key = info.absoluteFilePath();
    if (verified().value(key) == stamp(info))
        return {};
    SqlError error = checkPages(file);
    if (!error.isSet())
        verified().insert(key, stamp(QFileInfo(file)));
    return error;
}

bool createPrivateFile(const QString& file, SqlError* error)
{
    const QByteArray path = QFile::encodeName(file);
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
    if (!w.told)
        return;
    w.told = false;
    if (w.observer)
        w.observer(false);
}

} // namespace pr::sql
