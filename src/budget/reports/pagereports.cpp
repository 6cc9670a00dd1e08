/*
 * Runs the budget page's print commands through the callbacks of BudgetPageAccess. TLAC opens the
 * print library modally. The library reports the chosen template path through the owner's first
 * callback and builds the work table through the second. TLAC then prepares what that template's
 * kind needs and opens the preview. m_umiestnenie is shared state: the page sets it before TLAC,
 * the library overwrites it, and NAPLN_TAB_PROGR1 reads it. BTNCERPANIE resolves the selected row
 * and hands it to showDrawingItems.
 */
#include "budget/reports/pagereports.h"

#include "budget/reports/reportpreview.h"
#include "budget/reports/reportscratch.h"
#include "budget/reports/tlaclibrary.h"
#include "budget/reports/w_tlaclibrary.h"
#include "budget/reports/worktable.h"
#include "core/config/userinfo.h"
#include "core/shell/infoznam.h"
#include "platform/ui/promptservice.h"

namespace pr::budget {

void PageReports::TLAC()
{
    // Both callbacks capture this and are used only while the library dialog below exists.
    PrintLibraryOwner owner{[this](const QString& path) { m_umiestnenie = path; },
                            [this](bool expenditure) { return NAPLN_TAB_PROGR1(expenditure); }};
    {
        W_TLACLIBRARY library(m_page.page, owner);
        library.exec();
    }
    // An empty path ends the command without a preview.
    if (m_umiestnenie.isEmpty())
        return;
    // The stored location is lower-cased too, so reportKindOf, the preview and the page all see
    // the lower-case path.
    m_umiestnenie = m_umiestnenie.toLower();
    PreviewRequest request;
    request.file = m_umiestnenie;
    request.cutOff = m_page.cutOffDate ? m_page.cutOffDate() : QDate();
    // Recapitulation and expenditure-table templates need nothing more here. Report-lines
    // templates get the scratch table and their heading texts. List-condition templates get the
    // page's current filter.
    switch (reportKindOf(m_umiestnenie)) {
    case ReportKind::Recapitulation:
    case ReportKind::ExpenditureTable:
        break;
    case ReportKind::ReportLines:
        NAPLNDBF(request.texts);
        break;
    case ReportKind::ListCondition:
        if (m_page.listCondition)
            request.condition = m_page.listCondition();
        break;
    }
    PREZERANIEZOSTAVY(request, m_page.page);
}

bool PageReports::NAPLN_TAB_PROGR1(bool expenditure)
{
    // The page's callbacks are forwarded unchanged; m_umiestnenie tells the work table which
    // template it serves.
    WorkTablePage page{m_page.page, m_page.yearCondition, m_page.setCutOffDate, m_page.rebuildHiddenVersions};
    return pr::budget::NAPLN_TAB_PROGR1(expenditure, m_umiestnenie, page);
}

bool PageReports::NAPLNDBF(ReportTexts& texts)
{
    const pr::core::UserInfo& info = pr::core::aUserInfo();
    const QString path = reportScratchTable();
    ReportLinesInput input;
    if (m_page.rows)
        input.rows = m_page.rows();
    // A missing callback counts as an unchecked box.
    input.summary = m_page.showsSummary && m_page.showsSummary();
    input.drawing = m_page.showsDrawing && m_page.showsDrawing();
    input.year = info.DEF_AKT_ROK;
    input.kod1 = info.DEF_KOD1;
    input.kod2 = info.DEF_KOD2;
    input.kod3 = info.DEF_KOD3;
    input.nodeName = m_page.nodeName;
    pr::core::WaitNotice notice(QStringLiteral("Zostava "), QStringLiteral("Čakaj - pracujem"));
    const ReportLines lines = buildReportLines(input);
    QString error;
    // An empty scratch path counts as a failed write.
    const bool written = !path.isEmpty() && writeReportLines(path, lines.lines, &error);
    notice.end();
    if (!written) {
        pr::ui::informationBox(QStringLiteral("genrpt.dbf"), QStringLiteral("Chyba pri otvorení"), m_page.page);
        return false;
    }
    // The texts are replaced only on success.
    texts = lines.texts;
    return true;
}

void PageReports::BTNCERPANIE()
{
    // A missing callback, or a row number of 0 or less, counts as no selection.
    const int n = m_page.selectedRow ? m_page.selectedRow() : 0;
    const auto row = n > 0 && m_page.rowAt ? m_page.rowAt(n) : std::nullopt;
    if (!row) {
        pr::ui::informationBox(QStringLiteral("Upozornenie"), QStringLiteral("Žiadny riadok nebol označený"),
                               m_page.page);
        return;
    }
    showDrawingItems(*row, m_page.cutOffDate ? m_page.cutOffDate() : QDate(), m_page.page);
}

} // namespace pr::budget
