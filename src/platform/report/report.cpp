/*
 * Holds a loaded template with its variable values and the caller's filter. On render it reads
 * every section's rows and lookups, then hands them all to the layout. All reads of one render
 * charge a single ReadLimit, so the caps apply to the report as a whole, and the first failing
 * read ends the render with its message.
 */
#include "platform/report/report.h"

#include "platform/report/reportlayout.h"

namespace pr::report {

Report::Report(const QString& file) : file_(file)
{
    template_ = ReportTemplate::load(file, &loadError_);
    if (!template_)
        return;
    // Variables start as their declared default text, keyed by lower-case name so that setting and
    // reading them ignore case.
    for (const VariableDef& v : template_->variables)
        variables_.insert(v.name.toLower(), ReportValue::text(v.defaultText));
}

void Report::setVariableValue(const QString& name, const QVariant& value)
{
    if (template_ && template_->declares(name))
        variables_.insert(name.toLower(), ReportValue::fromVariant(value));
}

void Report::setSqlFilterWhere(const QString& where, const pr::sql::SqlParams& params)
{
    filter_.where = where;
    filter_.params = params;
}

void Report::setSqlOrderBy(const QString& order)
{
    filter_.orderBy = order;
}

std::optional<ReportDocument> Report::render(const ReportBinding& binding, QString* error) const
{
    if (!template_) {
        if (error)
            *error = loadError_;
        return std::nullopt;
    }
    QList<SectionData> data;
    ReadLimit limit;
    for (const SectionDef& section : template_->sections) {
        SectionData d;
        if (!fetchRows(section.data, binding, filter_, variables_, d.rows, error, &limit))
            return std::nullopt;
        for (const LookupDef& lookup : section.data.lookups) {
            LookupTable table;
            if (!fetchLookup(lookup, binding, variables_, table, error, &limit))
                return std::nullopt;
            d.lookups.insert(lookup.name.toLower(), table);
        }
        data << d;
    }
    return layoutReport(*template_, data, variables_);
}

void Report::close()
{
    // The variables and the filter are kept; once the template goes, isValid is false and
    // sectionCount is 0.
    template_.reset();
}

} // namespace pr::report
