// Every shipped template, prepared as the print command prepares it and
// rendered on a small town: the pages compared as golden text, and a PDF of
// each read back by poppler's pdftotext.

#include "budget/reports/drawingitems.h"
#include "budget/reports/pagereports.h"
#include "budget/reports/reportpreview.h"
#include "budget/reports/reportscratch.h"
#include "budget/reports/tlaclibrary.h"
#include "budget/reports/worktable.h"
#include "budget/reports/zadajdatum.h"
#include "support/dialogdriver.h"
#include "platform/report/reportpainter.h"
#include "resources/reporttemplates.h"
#include "support/externaltools.h"

#include "reportsfixture.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <cmath>

namespace pr::budget {
namespace {

using pr::core::aUserInfo;

class Templates : public ReportsDb {
protected:
    void SetUp() override
    {
        ReportsDb::SetUp();
        addNode(5, 0, 0, Y, QStringLiteral("Doprava"));
        addNode(5, 1, 0, Y, QStringLiteral("Cesty a chodníky"));
        addNode(7, 0, 0, Y, QStringLiteral("Šport"));
        addNode(7, 2, 0, Y, QStringLiteral("Športoviská"));
        addNode(7, 2, 1, Y, QStringLiteral("Ihrisko Lúka"));
        commit();
        addCodeLists();
        for (const QString& table : {QStringLiteral("ROZP3R"), QStringLiteral("ROZP2004")}) {
            addLine(table, {});
            BudgetLine capital;
            capital.pol = QStringLiteral("717001");
            capital.popis = QStringLiteral("Nový chodník");
            capital.ru = QStringLiteral("25000.50");
            addLine(table, capital);
            BudgetLine sport;
            sport.kodeu = QStringLiteral("  7 2 1");
            sport.od = QStringLiteral("08");
            sport.sk = QStringLiteral("1");
            sport.tr = QStringLiteral("0");
            sport.popis = QStringLiteral("Údržba ihriska");
            sport.ru = QStringLiteral("320.00");
            sport.org = QStringLiteral("12");
            sport.cerpRs = QStringLiteral("40.00");
            addLine(table, sport);
        }
        addPosting({});
        Posting late;
        late.datum = QStringLiteral("02/04/2024");
        late.suma = QStringLiteral("999.00");
        addPosting(late);
        exec(QStringLiteral("insert into PARAMVEX (KOD,HODNOTA,POPIS,PROG) values('PR_ROZP_MENO_2025','KONCEPT','','PR')"));
        commit();
    }

    BudgetPageAccess page()
    {
        BudgetPageAccess a;
        a.listCondition = [] { return pr::core::NAPLNDATALISTWIEWPODMIENKA(); };
        a.yearCondition = [](const QString& year, const QString& table, const QDate&) {
            pr::core::BudgetConditionOptions o;
            o.year = year;
            o.table = table;
            return pr::core::NAPLNDATALISTWIEWPODMIENKA(o);
        };
        a.cutOffDate = [this] { return cutOff; };
        a.setCutOffDate = [this](const QDate& d) { cutOff = d; };
        a.nodeName = [](int p, int s, int e) {
            return p == 5 && s == 0 ? QStringLiteral(" Doprava") : QStringLiteral(" Cesty %1.%2.%3").arg(p).arg(s).arg(e);
        };
        a.rows = [this] { return listRows; };
        a.showsDrawing = [] { return true; };
        a.showsSummary = [] { return false; };
        return a;
    }

    // Prepares what the template needs and shows it; the pages it showed.
    pr::report::ReportDocument show(const QString& name)
    {
        const QString full = fullTemplatePath(start, QLatin1Char('\\') + QString(name).replace(QLatin1Char('/'), QLatin1Char('\\')));
        PreviewRequest request;
        request.file = full.toLower();
        PageReports reports(page());
        reports.E_UMIESTNENIE(full);
        switch (reportKindOf(full)) {
        case ReportKind::Recapitulation: {
            // The recapitulations with drawing ask for the month: the preset one.
            WhenDialogShows<ZADAJDATUM> month([](ZADAJDATUM& d) { d.BTNOK(); });
            EXPECT_TRUE(reports.NAPLN_TAB_PROGR1(false)) << name.toStdString();
            EXPECT_EQ(month.acted(), asksForMonth(full));
            break;
        }
        case ReportKind::ExpenditureTable:
            EXPECT_TRUE(reports.NAPLN_TAB_PROGR1(true)) << name.toStdString();
            break;
        case ReportKind::ReportLines:
            EXPECT_TRUE(reports.NAPLNDBF(request.texts));
            break;
        case ReportKind::ListCondition:
            if (name.contains(QLatin1String("_ro"), Qt::CaseInsensitive)) {
                const auto c = drawingItemsCondition({1, 0, QStringLiteral("5"), {}, {}}, cutOff, nullptr);
                EXPECT_TRUE(c);
                if (name.contains(QLatin1String("DBF")))
                    NAPLNDBFPOLOZKYRO(*c, reportScratchTable(), nullptr);
                request.condition = c.value_or(pr::core::SqlCondition{});
                request.title = QStringLiteral("Položky čerpania rozpočtu");
            } else {
                request.condition = pr::core::NAPLNDATALISTWIEWPODMIENKA();
            }
            break;
        }
        request.cutOff = cutOff;
        viewer.clear();
        PREZERANIEZOSTAVY(request, nullptr);
        EXPECT_EQ(viewer.shown().size(), 1) << name.toStdString() << prompts.texts().join(u'|').toStdString();
        return viewer.shown().isEmpty() ? pr::report::ReportDocument{} : viewer.shown().first().doc;
    }

    // Twenty subprograms of program 5 of three lines each, with long names
    // and classification texts: every report runs over several pages.
    void addManyLines()
    {
        exec(QStringLiteral("INSERT INTO skladbaf VALUES('2024','01','6','0','0','Všeobecné verejné služby inde "
                            "neklasifikované')"));
        exec(QStringLiteral("INSERT INTO skladbaf VALUES('2024','01','4','0','0','Výskum a vývoj v oblasti "
                            "všeobecných verejných služieb')"));
        exec(QStringLiteral("INSERT INTO skladbae VALUES('2024','621000','Poistné do Všeobecnej zdravotnej "
                            "poisťovne')"));
        const char* const fks[][4] = {{"01", "6", "0", "0"}, {"01", "4", "0", "0"}, {"04", "5", "1", "0"}};
        const char* const eks[] = {"621000", "635006", "717001"};
        ReportLineRow program{QStringLiteral("5"), {}, {}, 1, {}, {}, {}, {}, {}, {}, {}, {}};
        listRows = {program};
        for (int s = 1; s <= 20; ++s) {
            const QString name = QStringLiteral("Správa a údržba miestnych komunikácií, chodníkov a verejných "
                                                "priestranstiev, časť %1")
                                     .arg(s);
            if (s > 1)
                addNode(5, s, 0, Y, name);
            listRows << ReportLineRow{{}, QString::number(s), {}, 2, {}, {}, {}, {}, {}, {}, {}, {}};
            for (int i = 0; i < 3; ++i) {
                BudgetLine line;
                line.kodeu = QStringLiteral("  5%1  ").arg(s, 2);
                line.od = QString::fromLatin1(fks[i][0]);
                line.sk = QString::fromLatin1(fks[i][1]);
                line.tr = QString::fromLatin1(fks[i][2]);
                line.pt = QString::fromLatin1(fks[i][3]);
                line.pol = QString::fromLatin1(eks[i]);
                line.popis = QStringLiteral("Položka %1 podprogramu %2 s dlhým opisom do štyridsiatich").arg(i).arg(s);
                line.ru = QStringLiteral("%1.25").arg(1000 * s + i);
                for (const QString& table : {QStringLiteral("ROZP3R"), QStringLiteral("ROZP2004")})
                    addLine(table, line);
                listRows << ReportLineRow{{}, {}, {}, 4, pr::text::Money::fromCents((1000 * s + i) * 100 + 25),
                                          pr::text::Money::fromCents(5000), line.od + line.sk + line.tr + line.pt,
                                          line.pol, QString(), QStringLiteral("41"), QStringLiteral("0001"),
                                          line.popis};
            }
        }
        commit();
    }

    // Each shipped template shown on its own budget table, with the metrics
    // of the report's fonts as the layout measures them.
    using TemplateCheck = std::function<void(const pr::report::ReportDocument&, const QList<QFontMetricsF>&)>;
    void eachTemplate(const TemplateCheck& check);

    QDate cutOff = QDate(2024, 3, 31);
    // The page's rows of the budget list.
    QList<ReportLineRow> listRows{
        ReportLineRow{QStringLiteral("5"), {}, {}, 1, pr::text::Money::fromCents(100000), {}, {}, {}, {}, {}, {}, {}},
        ReportLineRow{{}, {}, {}, 4, pr::text::Money::fromCents(100000), pr::text::Money::fromCents(10000),
                      QStringLiteral("04510"), QStringLiteral("635006"), QString(), QStringLiteral("41"),
                      QStringLiteral("0001"), QStringLiteral("Oprava ciest")}};
};

// Where a line of `width` starts in the item's box, as the painter sets it.
double lineStart(const pr::report::LayoutItem& item, double width)
{
    if (item.align == pr::report::Align::Right)
        return item.box.x() + item.box.width() - width;
    if (item.align == pr::report::Align::Center)
        return item.box.x() + (item.box.width() - width) / 2;
    return item.box.x();
}

// Where an amount of a text ends on the page, in tenths of a millimetre:
// the right edge of each number in it ("1,000.00"), as the painter sets
// the text in its box.
QList<double> amountEdges(const pr::report::LayoutItem& item, const QFontMetricsF& metrics)
{
    static const QRegularExpression amount(QStringLiteral("(?<![\\w.,-])-?\\d{1,3}(,\\d{3})*\\.\\d{2}(?![\\w.,-])"));
    QList<double> edges;
    if (item.text.contains(QLatin1Char('\n')))
        return edges;
    const double start = lineStart(item, metrics.horizontalAdvance(item.text));
    for (auto it = amount.globalMatch(item.text); it.hasNext();) {
        const auto m = it.next();
        edges << start + metrics.horizontalAdvance(item.text.left(m.capturedEnd()));
    }
    return edges;
}

// The inked stretch of each line of a text on the page, in tenths of a
// millimetre: its blanks at either end left out.
struct Ink {
    QRectF span;
    QString text;
};

QList<Ink> inksOf(const pr::report::LayoutItem& item, const QFontMetricsF& metrics)
{
    QList<Ink> inks;
    const QStringList lines = item.text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString inked = line.trimmed();
        if (inked.isEmpty())
            continue;
        const double left = lineStart(item, metrics.horizontalAdvance(line))
                            + metrics.horizontalAdvance(line.left(line.indexOf(inked)));
        inks << Ink{QRectF(left, item.box.y() + i * metrics.height(), metrics.horizontalAdvance(inked),
                           metrics.height()),
                    inked};
    }
    return inks;
}

// The metrics of the report's fonts on a device of a tenth of a millimetre
// a dot, as the layout measures.
QList<QFontMetricsF> metricsOf(const pr::report::ReportDocument& doc, QPaintDevice* device)
{
    QList<QFontMetricsF> metrics;
    for (const pr::report::FontDef& def : doc.fonts) {
        QFont font(def.family);
        font.setPointSizeF(def.size);
        font.setBold(def.bold);
        font.setItalic(def.italic);
        font.setKerning(false);
        metrics << QFontMetricsF(font, device);
    }
    return metrics;
}

void Templates::eachTemplate(const TemplateCheck& check)
{
    QPdfWriter device(dir.filePath(QStringLiteral("metrics.pdf")));
    device.setResolution(254);   // one dot a tenth of a millimetre, as the layout
    for (const QString& name : pr::resources::reportTemplateNames()) {
        SCOPED_TRACE(name.toStdString());
        aUserInfo().DEF_ROZP2004 = name.startsWith(QLatin1String("rozp3r/")) ? QStringLiteral("ROZP3R")
                                                                            : QStringLiteral("ROZP2004");
        const pr::report::ReportDocument doc = show(name);
        check(doc, metricsOf(doc, &device));
    }
}

TEST_F(Templates, EveryTemplateRendersAsItsGoldenPagesAndAsPdf)
{
    const QStringList names = pr::resources::reportTemplateNames();
    ASSERT_EQ(names.size(), 18);
    for (const QString& name : names) {
        aUserInfo().DEF_ROZP2004 = name.startsWith(QLatin1String("rozp3r/")) ? QStringLiteral("ROZP3R")
                                                                            : QStringLiteral("ROZP2004");
        const pr::report::ReportDocument doc = show(name);
        const QString golden = QStringLiteral(PR_GOLDEN_DIR "/") + QString(name).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".txt");
        if (qEnvironmentVariableIsSet("PR_UPDATE_GOLDEN")) {
            QFile f(golden);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(doc.toText().toUtf8());
        }
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << golden.toStdString();
        EXPECT_EQ(doc.toText(), QString::fromUtf8(f.readAll())) << name.toStdString();

        const QString pdf = dir.filePath(QStringLiteral("zostava.pdf"));
        ASSERT_TRUE(pr::report::writePdf(doc, pdf, name));
        const auto text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        if (!text)
            continue;
        EXPECT_TRUE(text->contains(QStringLiteral("Mesto Horná Lúka"))) << name.toStdString();
        EXPECT_TRUE(text->contains(QStringLiteral("Strana 1 z %1").arg(doc.pageCount()))) << name.toStdString();
    }
}

// Every text of every template fits its box in the report's own fonts (a
// caption wider than its column runs into the next one on paper) or wraps
// to lines that do, in a box tall enough for them; every total stands
// under the column of its amounts; no page ends in a group header or
// column captions whose rows stand on the next page.
TEST_F(Templates, EveryTextFitsItsBox)
{
    addManyLines();
    eachTemplate([](const pr::report::ReportDocument& doc, const QList<QFontMetricsF>& metrics) {
        const auto isText = [&](const pr::report::LayoutItem& item) {
            return item.kind == pr::report::LayoutItem::Kind::Text && item.font < metrics.size();
        };
        const auto isTotal = [](const pr::report::LayoutItem& item) {
            return item.text.contains(QRegularExpression(QStringLiteral("\\bspolu\\b"),
                                                         QRegularExpression::CaseInsensitiveOption));
        };
        QList<double> columns;        // where the amounts of the rows end
        QList<double> totals;         // where the amounts of the total rows end
        for (const pr::report::LayoutPage& page : doc.pages) {
            QSet<int> totalRows;
            for (const pr::report::LayoutItem& item : page.items)
                if (isText(item) && isTotal(item))
                    totalRows << item.box.y();
            for (const pr::report::LayoutItem& item : page.items) {
                if (!isText(item))
                    continue;
                const QFontMetricsF& m = metrics.at(item.font);
                const QStringList lines = item.text.split(QLatin1Char('\n'));
                for (const QString& line : lines)
                    EXPECT_LE(m.horizontalAdvance(line.trimmed()), item.box.width()) << " \"" << line.toStdString() << "\"";
                EXPECT_LE(lines.size() * m.height(), item.box.height() + 1) << " \"" << item.text.toStdString() << "\"";
                if (!isTotal(item))   // the label's own numbers are codes
                    (totalRows.contains(item.box.y()) ? totals : columns) << amountEdges(item, m);
            }
        }
        ASSERT_FALSE(columns.isEmpty());
        for (const double edge : totals)
            EXPECT_TRUE(std::any_of(columns.cbegin(), columns.cend(), [edge](double c) { return std::abs(c - edge) < 2; }))
                << "a total ends at " << edge / 10 << " mm, under no column";

        for (int p = 0; p + 1 < doc.pageCount(); ++p) {
            const pr::report::LayoutItem* last = nullptr;
            for (const pr::report::LayoutItem& item : doc.pages.at(p).items)
                if (item.flow != pr::report::LayoutItem::Flow::Page && (!last || item.box.y() >= last->box.y()))
                    last = &item;
            ASSERT_TRUE(last) << "page " << p + 1;
            EXPECT_NE(last->flow, pr::report::LayoutItem::Flow::KeptWithNext)
                << "page " << p + 1 << " ends in \"" << last->text.toStdString() << "\"";
        }
    });
}

// Two texts side by side on one line keep at least a millimetre between
// their inks, so that captions such as "Analytika" and "Zdroj" read as two
// words, not one.
TEST_F(Templates, TextsSideBySideKeepAGap)
{
    addManyLines();
    eachTemplate([](const pr::report::ReportDocument& doc, const QList<QFontMetricsF>& metrics) {
        for (int p = 0; p < doc.pageCount(); ++p) {
            QList<Ink> inks;
            for (const pr::report::LayoutItem& item : doc.pages.at(p).items)
                if (item.kind == pr::report::LayoutItem::Kind::Text && item.font < metrics.size())
                    inks << inksOf(item, metrics.at(item.font));
            for (const Ink& a : inks)
                for (const Ink& b : inks) {
                    const bool sameLine = a.span.top() < b.span.bottom() && b.span.top() < a.span.bottom();
                    if (&a == &b || !sameLine || b.span.left() < a.span.left())
                        continue;
                    EXPECT_GE(b.span.left() - a.span.right(), 10)
                        << "page " << p + 1 << ": \"" << a.text.toStdString() << "\" and \"" << b.text.toStdString()
                        << "\"";
                }
        }
    });
}

} // namespace
} // namespace pr::budget
