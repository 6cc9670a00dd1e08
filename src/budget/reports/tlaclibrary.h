#pragma once
// The print library: the report templates in TlacLibrary, where their files
// lie, and what data a template needs prepared before it is shown.

#include <QList>
#include <QString>

class QWidget;

namespace pr::budget {

struct TlacLibraryRow {
    QString id;
    QString popis;
    QString umiestnenie;
    QString druhposty;
    QString program;
};

// The rows the window lists, ordered by description: every row in the
// maintenance mode; in the chooser the rows of the working year's budget
// table ("Rozpočet" for the regular budget and any table not named ROZP3R…).
// False with the database's message when the read failed.
bool loadTlacLibrary(bool maintenance, const QString& budgetTable, QList<TlacLibraryRow>& rows, QString* error);
// One row by id; false when missing or unreadable.
bool loadTlacLibraryRow(const QString& id, TlacLibraryRow& row, QString* error);

// Only an administrator adds, changes or deletes rows; anybody else is told
// so in one box owned by `owner`.
bool mayChangeTlacLibrary(QWidget* owner);

// The template's path as the library hands it on: a path with a drive,
// a network path (two backslashes) or an absolute POSIX path as stored,
// anything else below <base>\pr\VzoryZostav.
QString fullTemplatePath(const QString& startAdresar, const QString& umiestnenie);
// That path on this machine's disk (Windows paths through the drive mapping).
QString localTemplatePath(const QString& fullPath);
// The template folder <base>\pr\VzoryZostav on this machine.
QString localTemplateFolder(const QString& startAdresar);

// What a template needs before it is shown, by its file name.
enum class ReportKind {
    Recapitulation,    // "ROPR_REK": the work table, recapitulation fill
    ExpenditureTable,  // "TAB_PROGR": the work table, expenditure-table fill
    ReportLines,       // "rp2zost": the scratch table of the page's lines
    ListCondition,     // anything else: the page's list condition as filter
};
ReportKind reportKindOf(const QString& path);

} // namespace pr::budget
