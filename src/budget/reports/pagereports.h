#pragma once
// The print commands of the budget page: Print (the print library, the
// report data the chosen template needs, the preview) and "Položky RO".
// The page owns one and connects it to what it holds through BudgetPageAccess.

#include "budget/reports/drawingitems.h"
#include "budget/reports/reportlines.h"
#include "structure/budgetcondition.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace pr::budget {

// What the print commands read of the budget page.
struct BudgetPageAccess {
    QWidget* page = nullptr;
    // The row array as the lines table reads it.
    std::function<QList<ReportLineRow>()> rows;
    std::function<bool()> showsSummary;   // CHKSUMAR
    std::function<bool()> showsDrawing;   // CHKCERPANIE
    // The list condition without order (NAPLNDATALISTWIEWPODMIENKA()).
    std::function<pr::core::SqlCondition()> listCondition;
    // The list condition for a year, its budget table and an as-of date.
    std::function<pr::core::SqlCondition(const QString&, const QString&, const QDate&)> yearCondition;
    std::function<QDate()> cutOffDate;                  // E_ZADAJDATUMCERPANIA
    std::function<void(const QDate&)> setCutOffDate;
    std::function<void(const QDate&)> rebuildHiddenVersions;
    std::function<QString(int, int, int)> nodeName;   // NAPLNCISPROGRAM / …PODPROGRAM / …PRVOK
    // The selected grid row (from 1; 0 none) and a row of the array.
    std::function<int()> selectedRow;
    std::function<std::optional<DrawingItemsRow>(int)> rowAt;
};

class PageReports {
public:
    explicit PageReports(BudgetPageAccess page) : m_page(std::move(page)) {}

    // Print: the library, then the report data and the preview.
    void TLAC();
    // "Položky RO" of the selected row.
    void BTNCERPANIE();
    // The work table for the chosen template (the library calls it).
    bool NAPLN_TAB_PROGR1(bool expenditure);
    // The budget list report's lines into the scratch table; the texts of
    // that report. False when the table cannot be written.
    bool NAPLNDBF(ReportTexts& texts);

    const QString& E_UMIESTNENIE() const { return m_umiestnenie; }
    void E_UMIESTNENIE(const QString& value) { m_umiestnenie = value; }

private:
    BudgetPageAccess m_page;
    QString m_umiestnenie;
};

} // namespace pr::budget
