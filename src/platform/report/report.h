#pragma once
// One report to show: a template file opened, its data sources bound, its
// variables set, and the caller's extra condition and order, rendered into
// pages without a window (for the preview, printing, PDF and tests).

#include "platform/report/reportdata.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reporttemplate.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace pr::report {

class Report {
public:
    // Opens the template; isValid() tells whether it could be used.
    explicit Report(const QString& file);

    bool isValid() const { return template_.has_value(); }
    const QString& file() const { return file_; }
    // Why the template could not be used.
    const QString& loadError() const { return loadError_; }

    // The sections' data sources in order; their driver strings may be
    // replaced before the report runs.
    int sectionCount() const { return isValid() ? int(template_->sections.size()) : 0; }
    DataSourceDef& dataSource(int section) { return template_->sections[section].data; }

    // Sets a variable the template declares; other names are ignored.
    void setVariableValue(const QString& name, const QVariant& value);
    ReportValue variableValue(const QString& name) const { return variables_.value(name.toLower()); }
    // The extra condition of every SQL source (without "where"), its values bound.
    void setSqlFilterWhere(const QString& where, const pr::sql::SqlParams& params = {});
    // The order of every SQL source (without "order by"), instead of the template's.
    void setSqlOrderBy(const QString& order);
    const ReportFilter& filter() const { return filter_; }

    // Reads the data and lays out the pages; nullopt with a Slovak message
    // when a source could not be read.
    std::optional<ReportDocument> render(const ReportBinding& binding, QString* error = nullptr) const;

    // Releases the template; the report is no longer valid.
    void close();

private:
    QString file_;
    QString loadError_;
    std::optional<ReportTemplate> template_;
    VariableValues variables_;
    ReportFilter filter_;
};

} // namespace pr::report
