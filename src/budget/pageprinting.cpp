/*
 * Connects the budget page widget to the print commands. pageReportsAccess wraps the page and the
 * global budget row array in a set of callbacks. connectPageReports gives those callbacks to one
 * PageReports object and installs it as the page's print hook and drawing-items hook. Callbacks
 * that call into the page hold a QPointer, so once the widget is deleted they return empty or zero
 * values. The row callbacks read aBudgetRows() each time they run, so a report sees the array as
 * it is at print time.
 */
#include "budget/pageprinting.h"

#include "budget/data/cutoffdate.h"
#include "budget/data/hiddenversions.h"
#include "core/config/userinfo.h"
#include "budget/page/w_rozpocet.h"

#include <QPointer>

#include <memory>

namespace pr::budget {

namespace {

// Copies the twelve columns the lines report reads from a budget row, with no conversion.
ReportLineRow reportLineOf(const BudgetRow& r)
{
    ReportLineRow line;
    line.program = r.PROGRAM;
    line.podprogram = r.PODPROGRAM;
    line.prvok = r.PRVOK;
    line.typ = r.TYP;
    line.ru = r.RU;
    line.cerpanie = r.CERPANIE;
    line.fk = r.FK;
    line.ek = r.EK;
    line.analytika = r.ANALYTIKA;
    line.zdroj = r.ZDROJ;
    line.hs = r.HS;
    line.fkpopis = r.FKPOPIS;
    return line;
}

} // namespace

BudgetPageAccess pageReportsAccess(W_ROZPOCET& page)
{
    // QPointer becomes null when the widget is deleted, so a hook that outlives the page falls
    // back to defaults instead of calling a dead object.
    const QPointer<W_ROZPOCET> p(&page);
    BudgetPageAccess access;
    access.page = &page;
    access.rows = [] {
        QList<ReportLineRow> lines;
        lines.reserve(qsizetype(aBudgetRows().size()));
        for (const BudgetRow& r : aBudgetRows())
            lines << reportLineOf(r);
        return lines;
    };
    access.showsSummary = [p] { return p && p->CHKSUMAR(); };
    access.showsDrawing = [p] { return p && p->CHKCERPANIE(); };
    // Without a page this returns a default SqlCondition rather than the list filter.
    access.listCondition = [p] { return p ? p->NAPLNDATALISTWIEWPODMIENKA() : pr::core::SqlCondition(); };
    access.yearCondition = [p](const QString& year, const QString& table, const QDate& asOf) {
        ListConditionArgs args;
        args.year = year;
        args.table = table;
        args.asOf = asOf;
        return p ? p->NAPLNDATALISTWIEWPODMIENKA(args) : pr::core::SqlCondition();
    };
    access.cutOffDate = [] { return E_ZADAJDATUMCERPANIA(); };
    access.setCutOffDate = [](const QDate& date) { setCutOffDate(date); };
    // Sets keepHidden and the as-of date on the list condition arguments, then passes that
    // condition and the user's DEF_ROZP2004 table to NAPLNDOUBLEDAT_UCIN.
    access.rebuildHiddenVersions = [p](const QDate& asOf) {
        if (!p)
            return;
        ListConditionArgs args;
        args.keepHidden = true;
        args.asOf = asOf;
        NAPLNDOUBLEDAT_UCIN(p->NAPLNDATALISTWIEWPODMIENKA(args), pr::core::aUserInfo().DEF_ROZP2004);
    };
    access.nodeName = [p](int kod1, int kod2, int kod3) {
        if (!p)
            return QString();
        const CodeLists& lists = p->codeLists();
        // The deepest non-zero code picks the name: (5,2,3) gives the element name, (5,2,0) the
        // subprogram name, and (5,0,0) the program name.
        if (kod3 != 0)
            return lists.elementName(kod1, kod2, kod3);
        return kod2 != 0 ? lists.subprogramName(kod1, kod2) : lists.programName(kod1);
    };
    access.selectedRow = [p] { return p ? p->selectedRow() : 0; };
    // Row numbers are 1-based, as selectedRow gives them, so row 1 reads index 0. Anything outside
    // 1..size returns nullopt, which BTNCERPANIE reports as no selection.
    access.rowAt = [](int row) -> std::optional<DrawingItemsRow> {
        if (row < 1 || row > int(aBudgetRows().size()))
            return std::nullopt;
        const BudgetRow& r = aBudgetRows()[std::size_t(row - 1)];
        return DrawingItemsRow{r.TYP, r.POCC, r.PROGRAM1, r.PODPROGRAM1, r.PRVOK1};
    };
    return access;
}

void connectPageReports(W_ROZPOCET& page)
{
    // The object is shared so that both hooks drive the same PageReports, and it lives as long as
    // the longer-lived hook.
    auto reports = std::make_shared<PageReports>(pageReportsAccess(page));
    page.setPrintHook([reports](W_ROZPOCET& p) {
        // The location is copied into the reports before TLAC and copied back afterwards, so the
        // page's E_UMIESTNENIE holds the template chosen in the library.
        reports->E_UMIESTNENIE(p.E_UMIESTNENIE());
        reports->TLAC();
        p.E_UMIESTNENIE(reports->E_UMIESTNENIE());
    });
    page.setDrawingItemsHook([reports](W_ROZPOCET&) { reports->BTNCERPANIE(); });
}

} // namespace pr::budget
