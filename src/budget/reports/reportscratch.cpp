/*
 * Gives each login its own scratch folder under c:\tlac, mapped to a local path and created on
 * demand, and the genrpt.dbf path inside it.
 */
#include "budget/reports/reportscratch.h"

#include "core/config/userinfo.h"
#include "platform/files/paths.h"

#include <QDir>
#include <QRegularExpression>

namespace pr::budget {

QString reportScratchFolder()
{
    // The login name becomes a folder name: only its plain characters.
    QString user = pr::core::aUserInfo().DEF_UZIVATEL.trimmed();
    user.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    // Empty or dot-led names get a leading underscore: "" becomes "_" and ".x" becomes "_.x".
    if (user.isEmpty() || user.startsWith(QLatin1Char('.')))
        user = QStringLiteral("_") + user;
    const QString folder = pr::files::toLocalPath(QStringLiteral("C:\\tlac\\") + user);
    return QDir().mkpath(folder) ? folder : QString();
}

QString reportScratchTable()
{
    const QString folder = reportScratchFolder();
    // Empty when the folder could not be made.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/genrpt.dbf");
}

} // namespace pr::budget
