#pragma once
// The layout pass: the template's bands placed on pages for the rows of
// each section, groups opened and closed where their keys change, page
// headers and footers on every page, page numbers filled in at the end.

#include "platform/report/reportdata.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reporttemplate.h"

#include <QList>

namespace pr::report {

struct SectionData {
    ReportRows rows;
    QHash<QString, LookupTable> lookups;   // by lower-case name
};

// `data` holds one entry per section of the template, in order.
ReportDocument layoutReport(const ReportTemplate& report, const QList<SectionData>& data,
                            const VariableValues& variables);

} // namespace pr::report
