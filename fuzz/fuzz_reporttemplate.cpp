// Report templates (.rpt) from the shared folder: any bytes are read or
// refused with a message, and a template that is read lays out a few rows
// and composes its SQL without a fault.

#include "fuzzsupport.h"

#include "platform/report/reportdata.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace pr::report;
    // The layout measures texts in the report's fonts.
    pr::fuzz::ensureApplication();
    QString error;
    const auto t = ReportTemplate::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error);
    if (!t) {
        // A message a box can show: long pieces of the template are named by their start.
        PR_FUZZ_CHECK(!error.isEmpty() && error.size() < 400);
        return 0;
    }
    VariableValues variables;
    for (const VariableDef& v : t->variables)
        variables.insert(v.name.toLower(), ReportValue::text(v.defaultText));
    QList<SectionData> sections;
    for (const SectionDef& section : t->sections) {
        QString sql;
        pr::sql::SqlParams params;
        composeSql(section.data, {}, {QStringLiteral("KOD1=?"), {5}, {}}, variables, sql, params, &error);
        for (const LookupDef& lookup : section.data.lookups)
            composeLookupSql(lookup, {}, variables, sql, params, &error);
        SectionData d;
        d.rows.columns = {QStringLiteral("kod1"), QStringLiteral("popis"), QStringLiteral("ru")};
        for (int r = 0; r < 40; ++r)
            d.rows.rows << QList<ReportValue>{ReportValue::integer(r / 7), ReportValue::text(QStringLiteral("riadok")),
                                               ReportValue::number(pr::text::Money::fromCents(r * 1234))};
        sections << d;
    }
    layoutReport(*t, sections, variables);
    return 0;
}
