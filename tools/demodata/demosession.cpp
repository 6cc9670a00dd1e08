/*
 * Opens the finished demo database the way the application's start-up does. It then fills the
 * global user settings for the administrator, so later code reads the same parameters the program
 * would.
 */
#include "demosession.h"

#include "demobuilder.h"

#include "core/config/userinfo.h"
#include "core/db/connectionfactory.h"
#include "core/db/dbfunctions.h"
#include "core/startup/settings.h"

namespace pr::demo {

std::unique_ptr<pr::sql::Connection> openDemoSession(const QString& folder, int year, QString* error)
{
    pr::sql::SqlError openError;
    auto conn = pr::sql::Connection::openEmbedded(demoDatabaseFile(folder),
                                                  pr::sql::Connection::OpenMode::MustExist, &openError);
    if (!conn) {
        if (error)
            *error = openError.description();
        return nullptr;
    }
    auto& info = pr::core::aUserInfo();
    // The settings are replaced with a fresh UserInfo before they are filled, so no value from an
    // earlier session stays behind.
    info = pr::core::UserInfo{};
    info.SPOJENIE = conn.get();
    info.DEF_AKT_ROK = year;
    info.DEF_UZIVATEL = QStringLiteral("spravca");
    info.DEF_PRIVILEG = true;
    pr::core::dataFolder() = folder;
    pr::core::readBudgetTableAndWorkingYears();
    pr::core::readRemainingParameters();
    pr::core::SELECTVLASQL();
    info.DEF_START_ADRESAR = folder + QLatin1String("/belvan");
    return conn;
}

} // namespace pr::demo
