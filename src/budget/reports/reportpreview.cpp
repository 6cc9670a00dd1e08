/*
 * Builds and shows the report preview for one request. renderReport opens the template at its
 * local path. bindReport then points every non-DBF data source at the user's ODBC connection and
 * sets the year, title, organisation, user and caller texts. The report is rendered on the shared
 * connection, with DBF sources read from the user's scratch folder and the work and postings
 * tables mapped to their real names. A template that fails to load or render ends in one error box
 * and nullopt, and PREZERANIEZOSTAVY opens the viewer only when rendering succeeded.
 */
#include "budget/reports/reportpreview.h"

#include "budget/reports/reportscratch.h"
#include "budget/reports/tlaclibrary.h"
#include "budget/reports/worktable.h"
#include "core/config/programname.h"
#include "core/config/userinfo.h"
#include "core/db/dbfunctions.h"
#include "core/shell/infoznam.h"
#include "platform/report/report.h"
#include "platform/report/reportviewer.h"
#include "platform/sql/connection.h"
#include "platform/ui/promptservice.h"

namespace pr::budget {

namespace {

const QString kCaption = QStringLiteral("Zostava");

} // namespace

QString reportTitle(const QString& file, int year, const QString& budgetTable, const QDate& cutOff)
{
    // Example: program name P and year 2024 give "P 2024 EUR"; only a file whose name contains
    // ROPR_REK, in any case, gets a date suffix.
    QString title = QStringLiteral("%1 %2 EUR").arg(pr::core::programName()).arg(year);
    if (file.toUpper().contains(QLatin1String("ROPR_REK"))) {
        // A concept budget table (ROZP3R…) states 1 January; any other table states the cut-off,
        // e.g. 31/03/2024 for a March cut-off.
        if (budgetTable.startsWith(QLatin1String("ROZP3R"), Qt::CaseInsensitive))
            title += QStringLiteral(" k 01.01.%1").arg(year);
        else
            title += QStringLiteral(" k ") + cutOff.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return title;
}

QString unusableTemplateText(const QString& file, const QString& reason)
{
    return QStringLiteral("Vzor zostavy %1 sa nedá použiť.\n%2").arg(file, reason);
}

void bindReport(pr::report::Report& report, const PreviewRequest& r)
{
    const pr::core::UserInfo& info = pr::core::aUserInfo();
    for (int s = 0; s < report.sectionCount(); ++s) {
        pr::report::DataSourceDef& source = report.dataSource(s);
        // Sources whose driver names DBF keep the template's driver and read the scratch folder
        // that renderReport binds.
        if (!source.driver.contains(QLatin1String("DBF"), Qt::CaseInsensitive))
            source.driver = info.DEF_ODBC;
    }
    const int year = info.DEF_AKT_ROK;
    report.setVariableValue(QStringLiteral("zaokr_eur"), info.DEF_ZAOKR_EUR ? QStringLiteral("T") : QStringLiteral("F"));
    report.setVariableValue(QStringLiteral("rok_akt"), year);
    report.setVariableValue(QStringLiteral("rok_plus1"), QString::number(year + 1));
    report.setVariableValue(QStringLiteral("rok_plus2"), QString::number(year + 2));
    report.setVariableValue(QStringLiteral("titul"), reportTitle(r.file, year, info.DEF_ROZP2004, r.cutOff));
    report.setVariableValue(QStringLiteral("NF1"), info.DEF_NAZOV_ORGANIZACIE);
    report.setVariableValue(QStringLiteral("User"), pr::core::SELECTVALUE(QStringLiteral("pr_adresy"),
                                                                          QStringLiteral("popis_zam"),
                                                                          QStringLiteral("id_zam=?"),
                                                                          {info.DEF_UZIVATEL}));
    // Filter and order are applied only when non-blank, so a blank condition or order leaves the
    // template's own SQL as it is.
    if (!r.condition.sql.trimmed().isEmpty())
        report.setSqlFilterWhere(r.condition.sql, r.condition.params);
    if (!r.order.trimmed().isEmpty())
        report.setSqlOrderBy(r.order);
    if (!r.texts.hlavicka.isEmpty())
        report.setVariableValue(QStringLiteral("hlavicka"), r.texts.hlavicka);
    if (!r.texts.hlavicka1.isEmpty())
        report.setVariableValue(QStringLiteral("hlavicka1"), r.texts.hlavicka1);
    if (!r.title.trimmed().isEmpty())
        report.setVariableValue(QStringLiteral("nadpis"), r.title);
    // Set after the title, so a non-empty nadpis from the report texts overrides the request's
    // title.
    if (!r.texts.nadpis.isEmpty())
        report.setVariableValue(QStringLiteral("nadpis"), r.texts.nadpis);
    // Unlike the texts above, sucet is set even when empty, and sucet1 is cleared on every call.
    report.setVariableValue(QStringLiteral("sucet"), r.texts.sucet);
    report.setVariableValue(QStringLiteral("sucet1"), QString());
}

std::optional<pr::report::ReportDocument> renderReport(const PreviewRequest& request, QWidget* owner)
{
    const pr::core::UserInfo& info = pr::core::aUserInfo();
    pr::report::Report report(localTemplatePath(request.file));
    if (!report.isValid()) {
        pr::ui::errorBox(kCaption, unusableTemplateText(request.file, report.loadError()), owner);
        return std::nullopt;
    }
    bindReport(report, request);
    pr::report::ReportBinding binding;
    binding.connection = info.SPOJENIE;
    binding.dbfFolder = reportScratchFolder();
    const pr::sql::Dialect& dialect = pr::core::sharedDialect();
    // On SQL Server this maps the template's TAB_PROGR1 to the session's #TAB_PROGR1, which
    // NAPLN_TAB_PROGR1 filled on the same SPOJENIE connection.
    binding.tables.insert(QStringLiteral("TAB_PROGR1"), workTableName(dialect));
    // The postings table of the working year, e.g. trans_ro2024.
    binding.tables.insert(QStringLiteral("TRANS_RO"), QStringLiteral("trans_ro%1").arg(info.DEF_AKT_ROK));
    QString error;
    pr::core::WaitNotice notice(QStringLiteral("Zostava "), QStringLiteral("Čakaj - pracujem"));
    auto doc = report.render(binding, &error);
    // The report is closed and the wait notice ended before any error box opens.
    report.close();
    notice.end();
    if (!doc)
        pr::ui::errorBox(kCaption, QStringLiteral("Zostavu %1 sa nepodarilo pripraviť.\n%2").arg(request.file, error),
                         owner);
    return doc;
}

void PREZERANIEZOSTAVY(const PreviewRequest& request, QWidget* owner)
{
    if (const auto doc = renderReport(request, owner))
        pr::report::reportViewer().show(*doc, kCaption, owner);
}

} // namespace pr::budget
