/*
 * Finds the embedded database files named in the settings and checks every page of them, either on
 * a low-priority thread owned by a BackgroundDatabaseCheck or at once under a wait notice. The
 * background object builds one WholeDatabaseCheck per file when constructed, runs them in order
 * once start is called, stops at the first damage and queues that finding back onto its own thread
 * for the handler. The direct check ends the process through endForDamage on damage and shows any
 * other outcome in a box.
 */
#include "core/startup/databasecheck.h"

#include "core/config/userinfo.h"
#include "core/db/connectionfactory.h"
#include "core/db/spojenie.h"
#include "core/shell/infoznam.h"
#include "core/startup/signon.h"
#include "platform/sql/connection.h"
#include "platform/sql/datasource.h"
#include "platform/sql/embeddedfile.h"
#include "platform/ui/promptservice.h"

#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace pr::core {

QStringList embeddedDatabaseFiles()
{
    const UserInfo& info = aUserInfo();
    const pr::sql::DataSource source = pr::sql::resolveDataSource(info.DEF_ODBC, dataFolder());
    // A server data source, or a file data source that resolves to no file, gives nothing to
    // check, and the accounting database is then skipped too.
    if (source.kind == pr::sql::DataSource::Kind::Odbc || source.file.isEmpty())
        return {};
    QStringList files{source.file};
    const QString accounting = pr::sql::embeddedDatabaseFile(info.DEF_UCT_DATABASE, dataFolder());
    // The accounting database is added only when the setting names one and it resolves to a file.
    if (!info.DEF_UCT_DATABASE.trimmed().isEmpty() && !accounting.isEmpty())
        files << accounting;
    return files;
}

void endForDamage(const pr::sql::SqlError& error)
{
    releasePendingWork(sharedConnection().get());
    pr::ui::errorBox(QStringLiteral("Databáza"), error.message);
    // std::_Exit runs no atexit handlers and no static destructors, so buffered C output is
    // flushed first.
    std::fflush(nullptr);
    std::_Exit(1);
}

BackgroundDatabaseCheck::BackgroundDatabaseCheck(QStringList files, DamageHandler onDamage)
    : files_(std::move(files)), onDamage_(std::move(onDamage))
{
    // The checks exist before the thread starts, so the destructor can interrupt them while the
    // worker is still running them.
    for (const QString& file : std::as_const(files_))
        checks_.push_back(std::make_unique<pr::sql::WholeDatabaseCheck>(file));
}

BackgroundDatabaseCheck::~BackgroundDatabaseCheck()
{
    // Interrupting first lets a check in progress return early, so the wait below does not sit
    // through a whole page scan.
    for (const auto& check : checks_)
        check->interrupt();
    wait();
}

void BackgroundDatabaseCheck::start()
{
    // A second start, or an empty file list, does nothing.
    if (thread_ || checks_.empty())
        return;
    thread_ = QThread::create([this] {
        for (const auto& check : checks_) {
            const pr::sql::SqlError error = check->run();
            // A finding that isDamage does not count as damage lets the loop go on to the next
            // file.
            if (!pr::sql::isDamage(error.nativeCode))
                continue;
            // Told on the GUI thread; dropped when this object is gone.
            QMetaObject::invokeMethod(
                this, [this, error] { onDamage_(error); }, Qt::QueuedConnection);
            // Only the first damage is reported; the remaining files stay unchecked.
            return;
        }
    });
    // Parenting ties the thread's lifetime to this object; the destructor has already waited, so
    // the thread is not deleted while running.
    thread_->setParent(this);
    thread_->start(QThread::LowPriority);
}

void BackgroundDatabaseCheck::wait()
{
    if (thread_)
        thread_->wait();
}

void checkDatabasesNow(QWidget* owner)
{
    const QStringList files = embeddedDatabaseFiles();
    if (files.isEmpty()) {
        pr::ui::informationBox(QStringLiteral("Databáza"),
                               QStringLiteral("Databázu na serveri kontroluje jej správca."), owner);
        return;
    }
    pr::sql::SqlError found;
    {
        WaitNotice notice(QStringLiteral("Kontrola databázy ..."));
        for (const QString& file : files) {
            // Any error stops the loop, damage or not, and later files are not checked.
            found = pr::sql::WholeDatabaseCheck(file).run();
            if (found.isSet())
                break;
        }
    }
    // The wait notice has closed by now. Damage does not return from here; any other error is only
    // shown and the program goes on.
    if (pr::sql::isDamage(found.nativeCode))
        endForDamage(found);
    if (found.isSet())
        pr::ui::errorBox(QStringLiteral("Databáza"), found.message, owner);
    else
        pr::ui::informationBox(QStringLiteral("Databáza"),
                               QStringLiteral("Kontrola databázy nenašla chybu: %1").arg(files.join(QStringLiteral(", "))),
                               owner);
}

} // namespace pr::core
