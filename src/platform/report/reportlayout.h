#pragma once
// The layout pass: the template's bands placed on pages for the rows of
// each section, groups opened and closed where their keys change, page
// headers and footers on every page, page numbers filled in at the end.
// A group header never ends a page without the row it opens, nor does a
// detail row marked to keep with the next; a text wider than its box wraps
// at blanks and its band grows.

#include "platform/report/reportdata.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reporttemplate.h"

#include <QFont>
#include <QList>

namespace pr::report {

struct SectionData {
    ReportRows rows;
    QHash<QString, LookupTable> lookups;   // by lower-case name
};

// The font a template's font stands for, as the painter draws it and the
// layout measures it.
QFont reportFont(const FontDef& def);

// `data` holds one entry per section of the template, in order.
ReportDocument layoutReport(const ReportTemplate& report, const QList<SectionData>& data,
                            const VariableValues& variables);

} // namespace pr::report
