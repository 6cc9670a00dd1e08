/*
 * Reads the TlacLibrary table through the user's connection, turns a row's stored location into a
 * full path and then a local one, and classifies a template by its file name. The window lists
 * rows with loadTlacLibrary, finds the file with fullTemplatePath and localTemplatePath, and
 * chooses the data to prepare with reportKindOf.
 */
#include "budget/reports/tlaclibrary.h"

#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "platform/files/paths.h"
#include "platform/ui/promptservice.h"

namespace pr::budget {

namespace {

const QString kFolder = QStringLiteral("\\pr\\VzoryZostav");

TlacLibraryRow rowOf(const pr::sql::SqlSelect& s)
{
    // Every field except ID is trimmed.
    return {s.text(u"ID"), s.text(u"POPIS").trimmed(), s.text(u"UMIESTNENIE").trimmed(),
            s.text(u"DRUHPOSTY").trimmed(), s.text(u"PROGRAM").trimmed()};
}

bool isWindowsAbsolute(const QString& path)
{
    // Any colon or a double backslash counts as absolute, so both "D:\x.rpt" and "\\srv\x.rpt"
    // qualify.
    return path.contains(QLatin1Char(':')) || path.contains(QLatin1String("\\\\"));
}

} // namespace

bool loadTlacLibrary(bool maintenance, const QString& budgetTable, QList<TlacLibraryRow>& rows, QString* error)
{
    rows.clear();
    QString sql = QStringLiteral("SELECT * FROM TlacLibrary ");
    pr::sql::SqlParams params;
    if (!maintenance) {
        sql += QStringLiteral(" where program=?");
        // The chooser filters by program: a ROZP3R… table name is matched as given, and any other
        // table is matched by the text Rozpočet.
        params << (budgetTable.startsWith(QLatin1String("ROZP3R"), Qt::CaseInsensitive) ? budgetTable
                                                                                       : QStringLiteral("Rozpočet"));
    }
    sql += QStringLiteral(" order by popis");
    auto select = pr::core::SQLSEL(sql, pr::core::aUserInfo().SPOJENIE, params);
    if (!select->execute()) {
        if (error)
            *error = select->statusDescription();
        return false;
    }
    for (; !select->eof(); select->skip())
        rows << rowOf(*select);
    return true;
}

bool loadTlacLibraryRow(const QString& id, TlacLibraryRow& row, QString* error)
{
    auto select = pr::core::SQLSEL(QStringLiteral("SELECT * FROM TlacLibrary where ID=? order by druhposty,popis"),
                                   pr::core::aUserInfo().SPOJENIE, {id});
    if (!select->execute()) {
        if (error)
            *error = select->statusDescription();
        return false;
    }
    // A missing row returns false and leaves both row and error untouched.
    if (select->eof())
        return false;
    row = rowOf(*select);
    return true;
}

bool mayChangeTlacLibrary(QWidget* owner)
{
    if (pr::core::aUserInfo().DEF_PRIVILEG)
        return true;
    pr::ui::informationBox(QStringLiteral("Upozornenie"), QStringLiteral("Tlačovú knižnicu môže meniť iba správca."),
                           owner);
    return false;
}

QString fullTemplatePath(const QString& startAdresar, const QString& umiestnenie)
{
    const QString text = umiestnenie.trimmed();
    if (isWindowsAbsolute(text) || text.startsWith(QLatin1Char('/')))
        return text;
    // Example: base D:\app and location rp2zost.rpt give D:\app\pr\VzoryZostav\rp2zost.rpt; a
    // location that already starts with a backslash gets no extra one.
    return startAdresar + kFolder + (text.startsWith(QLatin1Char('\\')) ? text : QLatin1Char('\\') + text);
}

QString localTemplatePath(const QString& fullPath)
{
    if (isWindowsAbsolute(fullPath))
        return pr::files::toLocalPath(fullPath);
    QString posix = fullPath;
    // Paths built by fullTemplatePath use backslashes, so paths without a drive or network prefix
    // get slashes before the mapping.
    posix.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return pr::files::toLocalPath(posix);
}

QString localTemplateFolder(const QString& startAdresar)
{
    return localTemplatePath(startAdresar + kFolder);
}

ReportKind reportKindOf(const QString& path)
{
    const QString upper = path.toUpper();
    // Tested in this order, first match wins, and case is ignored, so tab_progr2.rpt is
    // ExpenditureTable.
    if (upper.contains(QLatin1String("ROPR_REK")))
        return ReportKind::Recapitulation;
    if (upper.contains(QLatin1String("TAB_PROGR")))
        return ReportKind::ExpenditureTable;
    if (upper.contains(QLatin1String("RP2ZOST")))
        return ReportKind::ReportLines;
    return ReportKind::ListCondition;
}

} // namespace pr::budget
