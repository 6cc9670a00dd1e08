// The layout pass over a small table: bands, groups with sums, page breaks
// with page headers and footers, page numbers, pictures; compared as text.

#include "platform/report/reportlayout.h"

#include "reportfixture.h"

#include <QFontMetricsF>
#include <QPdfWriter>
#include <QRegularExpression>

namespace pr::report {
namespace {

// Adds the tables rozpocet and program on top of the ReportDb database. The rows are inserted out
// of order, so the template's order is what sorts them.
class ReportLayoutTest : public ReportDb {
protected:
    void SetUp() override
    {
        ReportDb::SetUp();
        exec(QStringLiteral("create table rozpocet (KOD1 smallint, POPIS varchar(40), RU numeric(14,2))"));
        exec(QStringLiteral("create table program (KOD1 smallint, NAZOV varchar(40))"));
        // KOD1 1 holds 1200.50 and 99.50, KOD1 2 holds -30.00 and 0, and KOD1 3 holds 7; all
        // together they make 1,277.00.
        const struct {
            int kod1;
            const char* popis;
            const char* ru;
        } rows[] = {{1, "Kancelária", "1200.50"}, {2, "Údržba ciest", "-30.00"}, {1, "Mzdy", "99.50"},
                    {2, "Nula", "0"},             {3, "Šport", "7"}};
        for (const auto& r : rows)
            exec(QStringLiteral("insert into rozpocet values(?,?,?)"), {r.kod1, QString::fromUtf8(r.popis), r.ru});
        exec(QStringLiteral("insert into program values(1,'Správa'),(2,'Doprava')"));
    }
    // The grouped report with rows 100 mm high.
    ReportDocument withTallRows();
};

// An A4 template with 10 mm margins. It has a page header with NF1 and "Strana page/pages", a
// title from titul whose default is "bez titulu", and a page footer line. Its one section selects
// with the caller's {filter}, sorts by KOD1, POPIS and looks up program names. Rows are grouped by
// KOD1, with a sum in each group footer and in the summary, and blankzero hides a zero RU.
const char* const kGrouped = R"(<report paper="A4" margins="10 10 10 10">
  <font name="normal" family="Liberation Sans" size="8"/>
  <font name="bold" family="Liberation Sans" size="9" bold="1"/>
  <variable name="titul">bez titulu</variable>
  <variable name="NF1"/>
  <pageheader height="6">
    <field x="0" y="0" w="100" h="5">@NF1</field>
    <field x="150" y="0" w="40" h="5" align="right">'Strana ' + page() + '/' + pages()</field>
  </pageheader>
  <title height="10"><field x="0" y="0" w="190" h="8" font="bold" align="center">@titul</field></title>
  <pagefooter height="5"><line x1="0" y1="0" x2="190" y2="0"/></pagefooter>
  <section>
    <data driver="SQL_PR">
      <sql>select KOD1, POPIS, RU from rozpocet where {filter}</sql>
      <orderby>KOD1, POPIS</orderby>
      <lookup name="program" key="KOD1" value="NAZOV">select KOD1, NAZOV from program</lookup>
    </data>
    <columnheader height="5"><text x="0" y="0" w="50" h="5" font="bold">Popis</text></columnheader>
    <group by="KOD1">
      <header height="5"><field x="0" y="0" w="120" h="5" font="bold">'Program ' + KOD1 + ' ' + lookup('program', KOD1)</field></header>
      <footer height="5"><field x="140" y="0" w="50" h="5" align="right" picture="999,999,999.99">sum(RU)</field></footer>
    </group>
    <detail height="4">
      <field x="5" y="0" w="100" h="4">POPIS</field>
      <field x="140" y="0" w="50" h="4" align="right" picture="999,999,999.99" blankzero="1">RU</field>
    </detail>
    <summary height="6"><field x="140" y="1" w="50" h="5" align="right" picture="999,999,999.99">sum(RU)</field></summary>
  </section>
</report>)";

ReportDocument ReportLayoutTest::withTallRows()
{
    QString xml = QString::fromUtf8(kGrouped);
    // Rows 100 mm high leave room for only two on a page, forcing page breaks.
    xml.replace(QStringLiteral("<detail height=\"4\">"), QStringLiteral("<detail height=\"100\">"));
    Report report(templateFile(xml));
    EXPECT_TRUE(report.isValid()) << report.loadError().toStdString();
    return render(report);
}

TEST_F(ReportLayoutTest, GroupsSumsAndPageItemsAsText)
{
    Report report(templateFile(QString::fromUtf8(kGrouped)));
    ASSERT_TRUE(report.isValid()) << report.loadError().toStdString();
    // NF1 is declared empty in the template, so this value is what the page header shows.
    report.setVariableValue(QStringLiteral("NF1"), QStringLiteral("Mesto Horná Lúka"));
    // nikto is not declared in the template, so setting it has no effect, as the final check
    // confirms.
    report.setVariableValue(QStringLiteral("nikto"), QStringLiteral("ignorované"));
    report.setSqlFilterWhere(QStringLiteral("KOD1<?"), {3});
    const ReportDocument doc = render(report);
    // Coordinates are tenths of a millimetre. The page header sits at the 10 mm margin (100), its
    // 6 mm height puts the title at 160, and each 4 mm row adds 40. The filter KOD1<3 leaves out
    // Šport, so the total is 1,300.00 - 30.00 = 1,270.00. Nula shows no amount because of
    // blankzero and sorts before Údržba ciest by POPIS. The footer line lies at 2970 - 100 - 50 =
    // 2820: the A4 height less the bottom margin and the 5 mm footer. Amounts are padded to the 14
    // characters of their picture.
    EXPECT_EQ(doc.toText(), QStringLiteral(
        "page 1\n"
        "  text 100,100 1000x50 normal L \"Mesto Horná Lúka\"\n"
        "  text 1600,100 400x50 normal R \"Strana 1/1\"\n"
        "  text 100,160 1900x80 bold C \"bez titulu\"\n"
        "  text 100,260 500x50 bold L \"Popis\"\n"
        "  text 100,310 1200x50 bold L \"Program 1 Správa\"\n"
        "  text 150,360 1000x40 normal L \"Kancelária\"\n"
        "  text 1500,360 500x40 normal R \"      1,200.50\"\n"
        "  text 150,400 1000x40 normal L \"Mzdy\"\n"
        "  text 1500,400 500x40 normal R \"         99.50\"\n"
        "  text 1500,440 500x50 normal R \"      1,300.00\"\n"
        "  text 100,490 1200x50 bold L \"Program 2 Doprava\"\n"
        "  text 150,540 1000x40 normal L \"Nula\"\n"
        "  text 150,580 1000x40 normal L \"Údržba ciest\"\n"
        "  text 1500,580 500x40 normal R \"        -30.00\"\n"
        "  text 1500,620 500x50 normal R \"        -30.00\"\n"
        "  text 1500,680 500x50 normal R \"      1,270.00\"\n"
        "  line 100,2820 1900x0 2\n"));
    EXPECT_EQ(report.variableValue(QStringLiteral("nikto")).kind(), ReportValue::Kind::Null);
}

TEST_F(ReportLayoutTest, BandsThatDoNotFitGoOnANewPageWithItsHeaders)
{
    const ReportDocument doc = withTallRows();
    // 277 mm between the margins, less 6 page header, 5 column header and 5 footer.
    ASSERT_EQ(doc.pageCount(), 3);
    // Every page repeats the page header with its number out of three and the column header, and
    // ends with the footer line. The title opens only the first page.
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList texts = [&] {
            QStringList t;
            for (const LayoutItem& i : doc.pages.at(p).items)
                t << i.text;
            return t;
        }();
        EXPECT_TRUE(texts.contains(QStringLiteral("Strana %1/3").arg(p + 1))) << p;
        EXPECT_TRUE(texts.contains(QStringLiteral("Popis"))) << p;
        EXPECT_EQ(texts.count(QStringLiteral("bez titulu")), p == 0 ? 1 : 0);
        EXPECT_EQ(doc.pages.at(p).items.last().kind, LayoutItem::Kind::Line) << "footer closes every page";
    }
    EXPECT_TRUE(doc.texts().contains(QStringLiteral("Šport")));
    // With no filter all five rows are read, so Šport is printed and the summary reaches 1,277.00.
    EXPECT_TRUE(doc.texts().contains(QStringLiteral("      1,277.00")));
}

TEST_F(ReportLayoutTest, EmptySourceStillPrintsTitleAndZeroSum)
{
    Report report(templateFile(QString::fromUtf8(kGrouped)));
    // A condition that matches nothing: the title and a summary of 0.00 still print, and no group
    // header appears.
    report.setSqlFilterWhere(QStringLiteral("1=0"));
    const ReportDocument doc = render(report);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.texts().contains(QStringLiteral("bez titulu")));
    EXPECT_TRUE(doc.texts().contains(QStringLiteral("          0.00")));
    EXPECT_FALSE(doc.toText().contains(QStringLiteral("Program")));
}

// The page a text is on (from 0), -1 when none.
int pageOf(const ReportDocument& doc, const QString& text)
{
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const LayoutItem& item : doc.pages.at(p).items)
            if (item.text == text)
                return p;
    return -1;
}

// Returns the first item with exactly that text; the pointer points into doc and is valid only
// while doc lives.
const LayoutItem* itemOf(const ReportDocument& doc, const QString& text)
{
    for (const LayoutPage& page : doc.pages)
        for (const LayoutItem& item : page.items)
            if (item.text == text)
                return &item;
    return nullptr;
}

TEST_F(ReportLayoutTest, AGroupHeaderNeverEndsAPageWithoutItsFirstRow)
{
    // Program 1 ends 246 mm down page 1: its footer leaves room for the next
    // group's header, not for the header and its first row of 100 mm.
    const ReportDocument doc = withTallRows();
    // The header is marked KeptWithNext and its first row is an ordinary Row, both on the second
    // page.
    EXPECT_EQ(pageOf(doc, QStringLiteral("Program 2 Doprava")), 1);
    EXPECT_EQ(pageOf(doc, QStringLiteral("Nula")), 1);
    ASSERT_TRUE(itemOf(doc, QStringLiteral("Program 2 Doprava")));
    EXPECT_EQ(itemOf(doc, QStringLiteral("Program 2 Doprava"))->flow, LayoutItem::Flow::KeptWithNext);
    EXPECT_EQ(itemOf(doc, QStringLiteral("Nula"))->flow, LayoutItem::Flow::Row);
}

TEST_F(ReportLayoutTest, ARowMarkedToKeepWithTheNextGoesOverWithIt)
{
    const auto doc = [&](const QString& keep) {
        QString xml = QString::fromUtf8(kGrouped);
        // Greedy and dot-all, the pattern removes the whole group element across its lines,
        // leaving plain rows.
        xml.replace(QRegularExpression(QStringLiteral("<group .*</group>"),
                                       QRegularExpression::DotMatchesEverythingOption),
                    QString());
        xml.replace(QStringLiteral("<detail height=\"4\">"),
                    QStringLiteral("<detail height=\"100\" keepwithnext=\"%1\">").arg(keep.toHtmlEscaped()));
        Report report(templateFile(xml));
        EXPECT_TRUE(report.isValid()) << report.loadError().toStdString();
        // Sorted by KOD1, RU desc, the rows come as Kancelária, Mzdy, Nula, Údržba ciest, Šport.
        report.setSqlOrderBy(QStringLiteral("KOD1, RU desc"));
        return render(report);
    };
    // Kancelária and Mzdy fill page 1; Mzdy keeps with Nula, which does not fit there.
    const ReportDocument kept = doc(QStringLiteral("POPIS = 'Mzdy'"));
    EXPECT_EQ(pageOf(kept, QStringLiteral("Kancelária")), 0);
    EXPECT_EQ(pageOf(kept, QStringLiteral("Mzdy")), 1);
    EXPECT_EQ(pageOf(kept, QStringLiteral("Nula")), 1);
    EXPECT_EQ(itemOf(kept, QStringLiteral("Mzdy"))->flow, LayoutItem::Flow::KeptWithNext);
    // Rows that all keep together are more than a page: they go as they can.
    const ReportDocument all = doc(QStringLiteral("1"));
    const ReportDocument none = doc(QStringLiteral("0"));
    EXPECT_EQ(pageOf(none, QStringLiteral("Mzdy")), 0);
    EXPECT_EQ(all.pageCount(), none.pageCount());
    EXPECT_EQ(pageOf(all, QStringLiteral("Mzdy")), 0);
}

TEST_F(ReportLayoutTest, ATextWiderThanItsBoxWrapsAndItsRowGrows)
{
    // A description longer than the narrowed field can hold on one line.
    exec(QStringLiteral("insert into rozpocet values(1, 'Oprava a údržba miestnych komunikácií', 5)"));
    QString xml = QString::fromUtf8(kGrouped);
    // Narrows the description field to 30 mm so the new text must wrap.
    xml.replace(QStringLiteral("<field x=\"5\" y=\"0\" w=\"100\" h=\"4\">POPIS</field>"),
                QStringLiteral("<field x=\"5\" y=\"0\" w=\"30\" h=\"4\">POPIS</field>"));
    Report report(templateFile(xml));
    ASSERT_TRUE(report.isValid()) << report.loadError().toStdString();
    const ReportDocument doc = render(report);
    const LayoutItem* wrapped = nullptr;
    const LayoutItem* next = nullptr;
    for (const LayoutItem& item : doc.pages.at(0).items) {
        // next is the first item after the wrapped one that starts lower. It is set only once, and
        // it is tested before the wrapped match so the wrapped item cannot become its own next.
        if (wrapped && !next && item.box.y() > wrapped->box.y())
            next = &item;
        if (item.text.startsWith(QStringLiteral("Oprava")))
            wrapped = &item;
    }
    ASSERT_TRUE(wrapped && next);
    const QStringList lines = wrapped->text.split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 1) << wrapped->text.toStdString();
    EXPECT_EQ(lines.join(QLatin1Char(' ')), QStringLiteral("Oprava a údržba miestnych komunikácií"));
    QPdfWriter device(dir.filePath(QStringLiteral("m.pdf")));
    // 254 dpi is ten dots per millimetre, the layout's unit, so measured widths compare directly
    // with the box.
    device.setResolution(254);
    const QFontMetricsF metrics(reportFont(doc.fonts.at(wrapped->font)), &device);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), wrapped->box.width()) << line.toStdString();
    // Each line takes the row's 4 mm (40) height.
    EXPECT_EQ(wrapped->box.height(), 40 * lines.size());
    EXPECT_EQ(next->box.y(), wrapped->box.y() + wrapped->box.height()) << "the row grew by its lines";
}

TEST_F(ReportLayoutTest, VisibleConditionAndCallerOrder)
{
    QString xml = QString::fromUtf8(kGrouped);
    // visible holds an expression, escaped for XML as RU <> 0, which hides Nula's row.
    xml.replace(QStringLiteral("<detail height=\"4\">"), QStringLiteral("<detail height=\"4\" visible=\"RU &lt;&gt; 0\">"));
    Report report(templateFile(xml));
    // The caller's order replaces the template's KOD1, POPIS.
    report.setSqlOrderBy(QStringLiteral("KOD1, RU desc"));
    const QStringList texts = render(report).texts();
    EXPECT_FALSE(texts.contains(QStringLiteral("Nula")));
    EXPECT_LT(texts.indexOf(QStringLiteral("Kancelária")), texts.indexOf(QStringLiteral("Mzdy")));
    EXPECT_LT(texts.indexOf(QStringLiteral("Údržba ciest")), texts.indexOf(QStringLiteral("Šport")));
}

} // namespace
} // namespace pr::report
