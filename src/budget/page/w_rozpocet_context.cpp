// The budget page's context menu: copy of access rights, the SQL trace,
// the settings information and the integrity report.

#include "budget/page/w_rozpocet.h"

#include "budget/data/budgetsql.h"
#include "budget/data/integrityreport.h"
#include "budget/page/accessrightscopy.h"
#include "core/config/userinfo.h"
#include "core/db/sqltrace.h"
#include "core/messages/messages.h"
#include "platform/files/paths.h"
#include "platform/text/cp1250.h"
#include "platform/ui/desktopservice.h"
#include "platform/ui/promptservice.h"

#include <QFileInfo>

namespace pr::budget {

using pr::core::aUserInfo;

// True for every outcome of the access-rights copy except Failed, so a copy the user stops still
// counts as success here.
bool W_ROZPOCET::KOPIAPRISTUPROZPOCET()
{
    return pr::budget::KOPIAPRISTUPROZPOCET(this).outcome != AccessCopyResult::Outcome::Failed;
}

void W_ROZPOCET::MONITOR()
{
    pr::core::switchSqlMonitor();
}

// Runs only with the tree's root selected (all three program codes 0). It builds the report text
// from the page's list condition, writes it to a folder it creates if needed, then opens the file.
// It returns false at every refusal or failure.
bool W_ROZPOCET::CONTEXT_KONTROLAINTEGRITY()
{
    const auto& info = aUserInfo();
    if (info.DEF_KOD1 != 0 || info.DEF_KOD2 != 0 || info.DEF_KOD3 != 0) {
        pr::core::OZT(QStringLiteral("Upozornenie"), QStringLiteral("Kód programu musí byť 0 0 0"));
        return false;
    }
    // An empty table name ends the check without a message of its own.
    const QString table = checkedBudgetTable();
    if (table.isEmpty())
        return false;
    const auto text = integrityReportText(table, NAPLNDATALISTWIEWPODMIENKA(), this);
    if (!text)
        return false;

    const QString windowsPath = integrityReportWindowsPath();
    const QString path = pr::files::toLocalPath(windowsPath);
    QString error;
    if (!pr::files::ensureFolder(QFileInfo(path).absolutePath())
        || !pr::text::writeCp1250File(path, *text, &error)) {
        // When the writer reports no error text, the message names the Windows form of the path
        // rather than the local one.
        pr::ui::errorBox(QStringLiteral("Uloženie do súboru"),
                         error.isEmpty() ? QStringLiteral("Súbor %1 nie je možné zapísať.").arg(windowsPath) : error,
                         this);
        return false;
    }
    pr::ui::openFileOrWarn(path, QStringLiteral("write ") + windowsPath, this);
    // The result is true once the file is written, whether or not it could be opened.
    return true;
}

} // namespace pr::budget
