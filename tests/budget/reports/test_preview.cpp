// The report preview: the variables each template receives for one call,
// and a template that cannot be read, parsed or run told in exactly one box.

#include "budget/reports/reportlines.h"
#include "budget/reports/reportpreview.h"
#include "budget/reports/tlaclibrary.h"
#include "platform/report/report.h"

#include "reportsfixture.h"

#include <QFile>

namespace pr::budget {
namespace {

using pr::core::aUserInfo;

// Writes its own templates into the installed template folder and reads back the first page of the
// single report the viewer showed.
class Preview : public ReportsDb {
protected:
    // A template of our own in the template folder; its full path as the
    // print library hands it on.
    QString writeTemplate(const QString& name, const QByteArray& xml)
    {
        QFile f(templateFolder() + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
        // The leading backslash makes this a relative row path, so it resolves under start's
        // pr\VzoryZostav as a stored library row would.
        return fullTemplatePath(start, QLatin1Char('\\') + name);
    }

    // Every variable the preview sets, printed by one text field each.
    QString variablesTemplate(const QString& name)
    {
        // Each variable starts as "-", so one the preview never sets prints "name=-", while one
        // set to an empty text prints "name=".
        QByteArray xml = "<report><font name=\"normal\"/>";
        QByteArray fields;
        int y = 0;
        for (const char* v : {"zaokr_eur", "rok_akt", "rok_plus1", "rok_plus2", "titul", "NF1", "User", "hlavicka",
                              "hlavicka1", "nadpis", "sucet", "sucet1"}) {
            // Each field sits 5 below the one before; the twelve fields fit in the title height of
            // 70.
            xml += QByteArray("<variable name=\"") + v + "\">-</variable>";
            fields += QByteArray("<field x=\"0\" y=\"") + QByteArray::number(y++ * 5)
                + "\" w=\"150\" h=\"5\">'" + v + "=' + @" + v + "</field>";
        }
        xml += "<title height=\"70\">" + fields + "</title>"
               "<section><data driver=\"SQL_PR\"><sql>select 1 as x from PR_PROGRAM where {filter}</sql></data>"
               "</section></report>";
        return writeTemplate(name, xml);
    }

    // The texts of the report's first page.
    QStringList shownTexts()
    {
        QStringList out;
        // Returns nothing unless exactly one report was shown, so a missing or a second preview
        // fails the comparison.
        if (viewer.shown().size() != 1)
            return out;
        for (const pr::report::LayoutItem& item : viewer.shown().first().doc.pages.first().items)
            out << item.text;
        return out;
    }
};

TEST_F(Preview, EachCallSetsTheVariablesOfItsOwnReport)
{
    auto& info = aUserInfo();
    info.DEF_ZAOKR_EUR = true;
    // This row maps the login spravca to the name printed as User.
    exec(QStringLiteral("insert into PR_ADRESY (ID_ZAM,POPIS_ZAM) values(?,?)"),
         {QStringLiteral("spravca"), QStringLiteral("Ing. Ján Hudec")});
    commit();

    PreviewRequest list;
    // The texts fill nadpis, hlavicka, hlavicka1 and sucet in order, and sucet1 stays empty
    // because no fifth text is given.
    list.file = variablesTemplate(QStringLiteral("rp2zost_vars.rpt"));
    list.texts = {QStringLiteral("Nadpis zoznamu"), QStringLiteral("Program   Rozpočet"), QStringLiteral("Rozpočet 2024"),
                  QStringLiteral("      1,000.00")};
    // The expected output shows this title nowhere: nadpis takes the first text, and titul is
    // built from the year.
    list.title = QStringLiteral("Prebitý nadpis");
    PREZERANIEZOSTAVY(list, nullptr);
    // rok_plus1 and rok_plus2 are 2025 and 2026 from the working year 2024; zaokr_eur prints T or
    // F from DEF_ZAOKR_EUR.
    EXPECT_EQ(shownTexts(),
              (QStringList{"zaokr_eur=T", "rok_akt=2024", "rok_plus1=2025", "rok_plus2=2026",
                           "titul=Programový rozpočet 2024 EUR", "NF1=Mesto Horná Lúka", "User=Ing. Ján Hudec",
                           "hlavicka=Program   Rozpočet", "hlavicka1=Rozpočet 2024", "nadpis=Nadpis zoznamu",
                           "sucet=      1,000.00", "sucet1="}));

    // The next report gets none of the list's texts; a login without an
    // employee row prints as 0; the recapitulations' title carries the date.
    viewer.clear();
    info.DEF_ZAOKR_EUR = false;
    // A login with no PR_ADRESY row prints User as 0. Its apostrophe must raise no box either,
    // which the check at the end covers.
    info.DEF_UZIVATEL = QStringLiteral("o'brien");
    // On ROZP2004 a recapitulation is dated by its cutOff, which titul shows below.
    info.DEF_ROZP2004 = QStringLiteral("ROZP2004");
    PreviewRequest recapitulation;
    recapitulation.file = variablesTemplate(QStringLiteral("ropr_rekc_vars.rpt"));
    recapitulation.cutOff = QDate(2024, 3, 31);
    recapitulation.title = QStringLiteral("Položky čerpania rozpočtu");
    PREZERANIEZOSTAVY(recapitulation, nullptr);
    // hlavicka and hlavicka1 keep the template's "-", so nothing from the earlier call is carried
    // over.
    EXPECT_EQ(shownTexts(), (QStringList{"zaokr_eur=F", "rok_akt=2024", "rok_plus1=2025", "rok_plus2=2026",
                                         "titul=Programový rozpočet 2024 EUR k 31/03/2024",
                                         "NF1=Mesto Horná Lúka", "User=0", "hlavicka=-", "hlavicka1=-",
                                         "nadpis=Položky čerpania rozpočtu", "sucet=", "sucet1="}));
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'|').toStdString();
}

// ROZP3R and ROZP3R_B recapitulations are dated 1 January of the year with dots. A ROZP2004
// recapitulation takes cutOff with slashes, and any other template is left undated. File names
// match regardless of case.
TEST(ReportTitle, RecapitulationsAreDatedByTheirBudget)
{
    const QDate cutOff(2024, 3, 31);
    EXPECT_EQ(reportTitle(QStringLiteral("x\\ROPR_REKT.RPT"), 2024, QStringLiteral("ROZP3R"), cutOff),
              QStringLiteral("Programový rozpočet 2024 EUR k 01.01.2024"));
    EXPECT_EQ(reportTitle(QStringLiteral("x\\ropr_rekprt.rpt"), 2024, QStringLiteral("ROZP3R_B"), cutOff),
              QStringLiteral("Programový rozpočet 2024 EUR k 01.01.2024"));
    EXPECT_EQ(reportTitle(QStringLiteral("x\\ropr_rekc.rpt"), 2024, QStringLiteral("ROZP2004"), cutOff),
              QStringLiteral("Programový rozpočet 2024 EUR k 31/03/2024"));
    EXPECT_EQ(reportTitle(QStringLiteral("x\\tab_progr1.rpt"), 2024, QStringLiteral("ROZP2004"), cutOff),
              QStringLiteral("Programový rozpočet 2024 EUR"));
}

// The budget list's heading keeps the width of its fixed-width line.
TEST(ReportLines, TheHeadingIsTheProgramsNameAndTheYearInSixtyNineCharacters)
{
    // Only the year is set: the 24 characters of the heading are padded with 45 blanks to 69.
    ReportLinesInput input;
    input.year = 2024;
    EXPECT_EQ(buildReportLines(input).texts.nadpis,
              QStringLiteral("Programový rozpočet 2024                                             "));
    EXPECT_EQ(buildReportLines(input).texts.nadpis.size(), 69);
}

TEST_F(Preview, ABlankConditionFiltersNothingAndAGivenOneIsBound)
{
    addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
    addNode(7, 0, 0, Y, QStringLiteral("Šport"));
    commit();
    PreviewRequest request;
    request.file = writeTemplate(
        QStringLiteral("zoznam.rpt"),
        "<report><section><data driver=\"SQL_PR\"><sql>select POPIS from PR_PROGRAM where {filter}</sql>"
        "<orderby>POPIS</orderby></data><detail height=\"5\"><field x=\"0\" w=\"50\" h=\"5\">POPIS</field>"
        "</detail></section></report>");
    // Clears the viewer before each run, so shownTexts sees only this call's report.
    const auto texts = [&] {
        viewer.clear();
        PREZERANIEZOSTAVY(request, nullptr);
        return shownTexts();
    };
    // A condition of blanks filters nothing, and both programs come back in POPIS order.
    request.condition = {QStringLiteral("   "), {}};
    EXPECT_EQ(texts(), (QStringList{"Doprava", "Šport"}));
    // The quoted value is bound as one parameter. No POPIS equals it, so nothing is listed.
    request.condition = {QStringLiteral("POPIS=?"), {QStringLiteral("Šport' or '1'='1")}};
    EXPECT_TRUE(texts().isEmpty()) << "the value is bound, not spliced";
    // An integer value binds as well and selects program 7 alone.
    request.condition = {QStringLiteral("KOD1=?"), {7}};
    EXPECT_EQ(texts(), QStringList{"Šport"});
}

TEST_F(Preview, ATemplateThatCannotBeUsedIsOneBoxAndNoPreview)
{
    // The cases cover a missing file, malformed XML, a root without a section, an unknown table or
    // column, and a missing DBF table.
    const struct {
        const char* name;
        const char* xml;   // nullptr: no file at all
        const char* box;
    } cases[] = {
        {"chyba.rpt", nullptr, "sa nedá použiť"},
        {"zly_xml.rpt", "<report><section>", "nie je platný XML (riadok 1"},
        {"bez_sekcie.rpt", "<report/>", "sa nedá použiť"},
        {"zla_tabulka.rpt",
         "<report><section><data driver=\"SQL_PR\"><sql>select * from NEJESTVUJE</sql></data></section></report>",
         "sa nepodarilo pripraviť"},
        {"zly_stlpec.rpt",
         "<report><section><data driver=\"SQL_PR\"><sql>select NEJESTVUJE from PR_PROGRAM</sql></data>"
         "</section></report>",
         "sa nepodarilo pripraviť"},
        {"bez_dbf.rpt",
         "<report><section><data driver=\"DBFMDX\" table=\"nejestvuje.dbf\"/></section></report>",
         "sa nepodarilo pripraviť"},
    };
    for (const auto& c : cases) {
        prompts.clear();
        viewer.clear();
        PreviewRequest request;
        // Without XML the path is built but no file is written.
        request.file = c.xml ? writeTemplate(QLatin1String(c.name), c.xml)
                             : fullTemplatePath(start, QStringLiteral("\\") + QLatin1String(c.name));
        PREZERANIEZOSTAVY(request, nullptr);
        // ASSERT stops the test here, because the checks below take first() of the texts.
        ASSERT_EQ(prompts.texts().size(), 1) << c.name;
        EXPECT_TRUE(prompts.texts().first().contains(QString::fromUtf8(c.box)))
            << c.name << ": " << prompts.texts().first().toStdString();
        EXPECT_TRUE(prompts.texts().first().contains(QLatin1String(c.name))) << "the box names the template";
        EXPECT_EQ(prompts.captions().first(), QStringLiteral("Zostava"));
        EXPECT_TRUE(viewer.shown().isEmpty()) << c.name;
    }
}

} // namespace
} // namespace pr::budget
