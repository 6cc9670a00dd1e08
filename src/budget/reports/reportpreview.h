#pragma once
// The report preview of the budget page: a template opened, its SQL bound to
// the shared connection and its DBF sources to the user's scratch folder,
// its variables set for this one call, then shown with print and PDF.

#include "budget/reports/reportlines.h"
#include "platform/report/reportdocument.h"
#include "structure/budgetcondition.h"

#include <QDate>
#include <QString>

#include <optional>

class QWidget;

namespace pr::report { class Report; }

namespace pr::budget {

struct PreviewRequest {
    QString file;                        // full path, as the print library gives it
    pr::core::SqlCondition condition;    // extra condition of the report's SQL; blank: none
    QString order;                       // order of the report's SQL; blank: the template's
    QString title;                       // "nadpis"
    ReportTexts texts;                   // the budget list report's texts, for this call only
    QDate cutOff;                        // E_ZADAJDATUMCERPANIA
};

// The report title: "<program name> <year> EUR", for the
// recapitulations " k 01.01.<year>" (concept) or " k <cut-off>".
QString reportTitle(const QString& file, int year, const QString& budgetTable, const QDate& cutOff);

// The box text for a template that does not load: "Vzor zostavy <file> sa
// nedá použiť." and the reason (with its line).
QString unusableTemplateText(const QString& file, const QString& reason);

// Sets the report's variables and filter as the preview does.
void bindReport(pr::report::Report& report, const PreviewRequest& request);

// The report's pages as the preview shows them: the template opened, bound
// and rendered. nullopt after one box told why the template cannot be read
// or run.
std::optional<pr::report::ReportDocument> renderReport(const PreviewRequest& request, QWidget* owner);

// PREZERANIEZOSTAVY: returns when the user has closed the preview.
void PREZERANIEZOSTAVY(const PreviewRequest& request, QWidget* owner);

} // namespace pr::budget
