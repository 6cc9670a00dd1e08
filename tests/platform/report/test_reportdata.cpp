// Data of a report: how a template's SQL is bound (tables, variables, the
// caller's condition and order), DBF sources, lookups, and templates that
// cannot be used.

#include "platform/dbf/dbftable.h"
#include "platform/report/reportdata.h"

#include "reportfixture.h"

namespace pr::report {
namespace {

// Builds a source for the "SQL_PR" driver from template text. The order defaults to empty, so a
// case that gives none leaves the template with no order of its own.
DataSourceDef sqlSource(const char* sql, const char* order = "")
{
    DataSourceDef d;
    d.driver = QStringLiteral("SQL_PR");
    d.sql = QString::fromUtf8(sql);
    d.orderBy = QString::fromUtf8(order);
    return d;
}

TEST(ReportSql, BindsTablesVariablesFilterAndOrderInTextOrder)
{
    ReportBinding binding;
    binding.tables.insert(QStringLiteral("TAB_PROGR1"), QStringLiteral("#TAB_PROGR1"));
    // Only rok_akt appears in any case's text, so titul must add no parameter even though it is
    // defined.
    const VariableValues vars = {{QStringLiteral("rok_akt"), ReportValue::integer(2024)},
                                 {QStringLiteral("titul"), ReportValue::text(QStringLiteral("x"))}};
    // Each case traces one rule. The first turns {TAB_PROGR1} into the bound name #TAB_PROGR1,
    // @rok_akt into a placeholder bound to 2024 and {filter} into the caller's condition in
    // parentheses, then appends the template's order KOD. The second shows an empty condition
    // becoming 1=1 and the caller's KOD1 desc replacing KOD. The third shows that nothing inside
    // quotes is replaced, so the condition is appended as a where clause. The fourth keeps an
    // unbound {ROZP3R} as the plain name and ignores an order of only spaces.
    const struct {
        const char* sql;
        const char* order;
        const char* where;
        const char* callerOrder;
        const char* expected;
        int params;
    } cases[] = {
        {"select * from {TAB_PROGR1} where ROK=@rok_akt and {filter}", "KOD", "kod1=?", "",
         "select * from #TAB_PROGR1 where ROK=? and (kod1=?) order by KOD", 2},
        {"select * from {TAB_PROGR1} where {filter}", "KOD", "", "KOD1 desc",
         "select * from #TAB_PROGR1 where 1=1 order by KOD1 desc", 0},
        {"select '@rok_akt {filter}' from T", "", "a=?", "",
         "select '@rok_akt {filter}' from T where (a=?)", 1},
        {"select * from {ROZP3R}", "", "", "   ", "select * from ROZP3R", 0},
    };
    for (const auto& c : cases) {
        // The caller's parameters start empty and get the value 7 only when its condition holds a
        // placeholder, so the expected counts of 2, 0, 1 and 0 follow from the text alone.
        ReportFilter filter{QString::fromUtf8(c.where), {}, QString::fromUtf8(c.callerOrder)};
        if (filter.where.contains(QLatin1Char('?')))
            filter.params << 7;
        QString sql;
        pr::sql::SqlParams params;
        // A null error pointer is passed; these cases check only success and the composed text.
        ASSERT_TRUE(composeSql(sqlSource(c.sql, c.order), binding, filter, vars, sql, params, nullptr)) << c.sql;
        EXPECT_EQ(sql, QString::fromUtf8(c.expected));
        ASSERT_EQ(params.size(), c.params) << c.sql;
        // Only the first case binds both kinds. The variable's 2024 comes first, as a 64-bit
        // integer, because @rok_akt precedes {filter} in the text; the caller's 7 follows as it
        // was given.
        if (c.params == 2) {
            EXPECT_EQ(params.at(0), QVariant(qint64(2024)));
            EXPECT_EQ(params.at(1), QVariant(7));
        }
    }
}

TEST(ReportSql, RefusesTableNamesThatAreNotPlain)
{
    ReportBinding binding;
    // A bound name with a semicolon and spaces is refused with a message rather than pasted into
    // the text.
    binding.tables.insert(QStringLiteral("T"), QStringLiteral("x; drop table y"));
    QString sql, error;
    pr::sql::SqlParams params;
    EXPECT_FALSE(composeSql(sqlSource("select * from {T}"), binding, {}, {}, sql, params, &error));
    EXPECT_FALSE(error.isEmpty());
    // A placeholder that is itself not a plain name is refused even with nothing bound.
    EXPECT_FALSE(composeSql(sqlSource("select * from {a b}"), {}, {}, {}, sql, params, &error));
}

// Gets the temporary folder, the binding to it and the database helpers from the ReportDb fixture.
class ReportSources : public ReportDb {};

TEST_F(ReportSources, DbfSourceReadsTheTableOfTheBoundFolder)
{
    {
        // The inner scope ends the table object before fetchRows opens the same file.
        auto t = pr::dbf::DbfTable::create(dir.filePath(QStringLiteral("GENRPT.DBF")),
                                           {{QStringLiteral("AAA"), 'C', 200, 0}, {QStringLiteral("S"), 'N', 8, 2}});
        ASSERT_TRUE(t);
        t->append();
        // On reading, trailing spaces are dropped and leading ones kept, as the later check of "
        // 5-Doprava" shows.
        t->put(0, QStringLiteral("  5-Doprava   "));
        // 12345 cents in a numeric field with two decimals read back as 123.45.
        t->put(1, pr::text::Money::fromCents(12345));
    }
    DataSourceDef source;
    source.driver = QStringLiteral("DBFMDX");
    // The lower-case name finds GENRPT.DBF, and column names come back in lower case.
    source.table = QStringLiteral("genrpt.dbf");
    ReportRows rows;
    QString error;
    ASSERT_TRUE(fetchRows(source, binding, {}, {}, rows, &error)) << error.toStdString();
    EXPECT_EQ(rows.columns, (QStringList{QStringLiteral("aaa"), QStringLiteral("s")}));
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows.at(0).at(0).display(), QStringLiteral("  5-Doprava"));
    EXPECT_EQ(rows.rows.at(0).at(1).display(), QStringLiteral("123.45"));

    // A name that climbs out of the bound folder is refused.
    source.table = QStringLiteral("../genrpt.dbf");
    EXPECT_FALSE(fetchRows(source, binding, {}, {}, rows, &error));
}

TEST_F(ReportSources, LookupKeysAreTrimmedAndFirstRowWins)
{
    // KOD is char(7), so keys are stored padded. Ordered by POPIS, the rows come as Cesty,
    // Doprava, Iné, so for key 5 Doprava is met before Iné and is the one kept.
    exec(QStringLiteral("create table p (KOD char(7), POPIS varchar(20))"));
    exec(QStringLiteral("insert into p values('  5    ','Doprava'),('  5    ','Iné'),('  5 1  ','Cesty')"));
    LookupTable table;
    QString error;
    // The key and value columns are named in lower case, yet they match KOD and POPIS of the
    // select.
    ASSERT_TRUE(fetchLookup({QStringLiteral("p"), QStringLiteral("select KOD, POPIS from p order by POPIS"),
                             QStringLiteral("kod"), QStringLiteral("popis")},
                            binding, {}, table, &error))
        << error.toStdString();
    EXPECT_EQ(table.value(QStringLiteral("5")).display(), QStringLiteral("Doprava"));
    EXPECT_EQ(table.value(QStringLiteral("5 1")).display(), QStringLiteral("Cesty"));
    // A select that lacks the value column fails the lookup.
    EXPECT_FALSE(fetchLookup({QStringLiteral("p"), QStringLiteral("select KOD from p"), QStringLiteral("kod"),
                              QStringLiteral("popis")},
                             binding, {}, table, &error));
}

TEST_F(ReportSources, TemplatesThatCannotBeUsed)
{
    // Each case is a template that loads as invalid and is matched by a fragment of its load
    // error. In order: broken XML, a wrong root, no section, a section without data, an SQL source
    // without its select, a DBF source without its table, an unbalanced expression, an unknown
    // element, a detail without height, a paper other than A4, and margins of two numbers.
    const struct {
        const char* xml;
        const char* mentions;
    } cases[] = {
        {"<report>", "XML"},
        {"<zostava/>", "<report>"},
        {"<report/>", "sekciu"},
        {"<report><section><detail height=\"4\"/></section></report>", "<data>"},
        {"<report><section><data driver=\"SQL\"/></section></report>", "SQL"},
        {"<report><section><data driver=\"DBFMDX\"/></section></report>", "tabuľku"},
        {"<report><section><data driver=\"SQL\"><sql>x</sql></data><detail height=\"4\"><field x=\"0\" w=\"1\" "
         "h=\"1\">sum(</field></detail></section></report>",
         "sum("},
        {"<report><section><data driver=\"SQL\"><sql>x</sql></data><detail height=\"4\"><img/></detail>"
         "</section></report>",
         "<img>"},
        {"<report><section><data driver=\"SQL\"><sql>x</sql></data><detail><text x=\"0\" w=\"1\" h=\"1\"/>"
         "</detail></section></report>",
         "height"},
        {"<report paper=\"A3\"/>", "A4"},
        {"<report margins=\"1 2\"/>", "Okraje"},
    };
    for (const auto& c : cases) {
        Report report(templateFile(QString::fromUtf8(c.xml)));
        EXPECT_FALSE(report.isValid()) << c.xml;
        // Matching a substring keeps the test independent of the wording around the fragment.
        EXPECT_TRUE(report.loadError().contains(QString::fromUtf8(c.mentions))) << report.loadError().toStdString();
    }
    // The folder does not exist; render must still fail and its error must name the file.
    Report missing(dir.filePath(QStringLiteral("nie/je.rpt")));
    EXPECT_FALSE(missing.isValid());
    QString error;
    EXPECT_FALSE(missing.render(binding, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("je.rpt")));
}

TEST_F(ReportSources, DatabaseErrorOfASourceIsReported)
{
    Report report(templateFile(QStringLiteral(
        "<report><section><data driver=\"SQL_PR\"><sql>select * from chyba</sql></data>"
        "<detail height=\"4\"/></section></report>")));
    // The template is valid because its select is not run at load. The missing table chyba fails
    // only at render, and the message naming it is passed on.
    ASSERT_TRUE(report.isValid());
    QString error;
    EXPECT_FALSE(report.render(binding, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("chyba"))) << error.toStdString();
}

} // namespace
} // namespace pr::report
