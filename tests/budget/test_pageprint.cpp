// Print and "Položky RO" of the budget page on the demo town, as a user does
// it: the page filled at the root, Print, a report picked in the print
// library with "Výber", the month prompt answered, the preview shown. Every
// report of the library must show the page's headings and its figures: the
// grand totals equal what the page shows (and, for the following years and
// the postings, what one query of their own gives).

#include "budget/data/budgetrow.h"
#include "budget/page/w_rozpocet.h"
#include "budget/pageprinting.h"
#include "budget/reports/w_tlaclibrary.h"
#include "budget/reports/zadajdatum.h"
#include "demotownfixture.h"
#include "platform/grid/grid.h"
#include "platform/report/reportviewer.h"
#include "platform/sql/sqlselect.h"
#include "support/dialogdriver.h"
#include "support/externaltools.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

using namespace pr::budget;
using pr::core::aUserInfo;
using pr::text::Money;

namespace {

class PagePrint : public DemoTown {
protected:
    void SetUp() override
    {
        DemoTown::SetUp();
        qputenv("PR_DRIVE_ROOT", dir_->filePath(QStringLiteral("drives")).toUtf8());
        auto& info = aUserInfo();
        info.DEF_NAZOV_ORGANIZACIE = QStringLiteral("Mesto Horná Lúka");
        info.DEF_START_ADRESAR = dir_->filePath(QStringLiteral("demo/belvan"));
        info.DEF_CERPANIE_MES = 12;
    }
    void TearDown() override
    {
        page.reset();
        qunsetenv("PR_DRIVE_ROOT");
        DemoTown::TearDown();
    }

    // The page of `year` at the root, filled as the start window fills it.
    void open(int year, const QString& table)
    {
        auto& info = aUserInfo();
        info.DEF_AKT_ROK = year;
        info.DEF_ROZP2004 = table;
        info.DEF_DATUM_ROZPOCTU = QDate(year, 12, 31);
        page = std::make_unique<W_ROZPOCET>();
        connectPageReports(*page);
        page->resize(1200, 800);
        page->show();
        ASSERT_TRUE(page->NAPLNDATALISTWIEW(QVariant(), QStringLiteral("StartWindow")));
        for (const BudgetRow& r : aBudgetRows()) {
            if (!r.isItem())
                continue;
            budget += r.RU;
            drawing += r.CERPANIE;
        }
        ASSERT_FALSE(budget.isZero());
    }

    // The descriptions the print library offers.
    QStringList offered()
    {
        QStringList out;
        WhenDialogShows<W_TLACLIBRARY> library([&](W_TLACLIBRARY& w) {
            for (const TlacLibraryRow& r : w.rows())
                out << r.popis;
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("BTN_NAVRAT")), Qt::LeftButton);
        });
        page->TLAC();
        return out;
    }

    // Print, the report picked and chosen with "Výber", the drawing month
    // accepted as offered; the report the preview showed.
    pr::report::ReportDocument print(const QString& popis)
    {
        viewer.clear();
        WhenDialogShows<ZADAJDATUM> month([](ZADAJDATUM& d) {
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BTNOK")), Qt::LeftButton);
        });
        WhenDialogShows<W_TLACLIBRARY> library([&](W_TLACLIBRARY& w) {
            QTreeWidget* list = w.listView();
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0) == popis)
                    list->setCurrentItem(list->topLevelItem(i));
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("BTN_VYBER")), Qt::LeftButton);
        });
        page->TLAC();
        EXPECT_TRUE(library.acted());
        EXPECT_TRUE(prompts.texts().isEmpty()) << popis.toStdString() << ": " << prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(viewer.shown().size(), 1) << popis.toStdString();
        return viewer.shown().isEmpty() ? pr::report::ReportDocument{} : viewer.shown().first().doc;
    }

    // Every text of the report.
    static QStringList texts(const pr::report::ReportDocument& doc)
    {
        QStringList out;
        for (const pr::report::LayoutPage& p : doc.pages)
            for (const pr::report::LayoutItem& item : p.items)
                out << item.text.trimmed();
        return out;
    }

    // The amounts printed right of the last label `label` of the report, in
    // line order.
    static QList<Money> totals(const pr::report::ReportDocument& doc, const QString& label = QStringLiteral("Spolu"))
    {
        for (auto p = doc.pages.crbegin(); p != doc.pages.crend(); ++p) {
            for (auto it = p->items.crbegin(); it != p->items.crend(); ++it) {
                if (it->text.trimmed() != label)
                    continue;
                QList<std::pair<int, QString>> row;
                // The list's total is a line of its own fixed columns under the label.
                for (const pr::report::LayoutItem& item : p->items)
                    if (&item != &*it && item.box.y() == it->box.y() && item.box.x() >= it->box.x())
                        row << std::pair{item.box.x(), item.text};
                std::sort(row.begin(), row.end());
                QList<Money> amounts;
                for (const auto& [x, text] : row)
                    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        amounts << Money::fromDecimalText(QString(part).remove(QLatin1Char(','))).value_or(Money());
                return amounts;
            }
        }
        ADD_FAILURE() << "no line " << label.toStdString();
        return {};
    }

    // A report of the library and what it must show: its heading, and right
    // of its grand total label the page's budget, drawing and their rest at
    // these positions (the budget only when one position is given).
    struct ReportCheck {
        const char* popis;
        QString heading;
        const char* label;
        QList<int> at;
    };

    // The library offers exactly these reports; each, printed, shows the
    // town, its heading and the page's figures.
    void printEach(const QList<ReportCheck>& reports)
    {
        QStringList expected;
        for (const ReportCheck& r : reports)
            expected << QString::fromUtf8(r.popis);
        EXPECT_EQ(offered(), expected);
        for (const ReportCheck& r : reports) {
            SCOPED_TRACE(r.popis);
            const pr::report::ReportDocument doc = print(QString::fromUtf8(r.popis));
            const QStringList shown = texts(doc);
            EXPECT_TRUE(shown.contains(QStringLiteral("Mesto Horná Lúka")));
            EXPECT_TRUE(shown.contains(r.heading)) << shown.mid(0, 8).join(u'|').toStdString();
            const QList<Money> amounts = totals(doc, QString::fromUtf8(r.label));
            ASSERT_GT(amounts.size(), r.at.last());
            EXPECT_EQ(amounts[r.at[0]], budget);
            if (r.at.size() == 3) {
                EXPECT_EQ(amounts[r.at[1]], drawing);
                EXPECT_EQ(amounts[r.at[2]], budget - drawing);
            }
        }
    }

    Money sum(const QString& sql, const pr::sql::SqlParams& params)
    {
        pr::sql::SqlSelect s(conn_, sql, params);
        EXPECT_TRUE(s.execute()) << s.statusDescription().toStdString();
        return s.eof() ? Money() : s.money(s.columnNames().first());
    }

    pr::report::RecordingReportViewer viewer;
    std::unique_ptr<W_ROZPOCET> page;
    Money budget;    // the page's items
    Money drawing;
};

TEST_F(PagePrint, EveryReportOfTheRegularBudgetShowsThePagesFigures)
{
    open(kYear - 1, QStringLiteral("ROZP2004"));
    ASSERT_FALSE(drawing.isZero());
    const QString title = QStringLiteral("Programový rozpočet %1 EUR").arg(kYear - 1);
    const QString dated = title + QStringLiteral(" k 31/12/%1").arg(kYear - 1);
    const QString lines = QStringLiteral("Rozpočet %1").arg(kYear - 1);
    printEach({
        {"Opis záznamov rozpočtu", lines, "Spolu", {0, 1, 2}},
        {"Rozpočet - rekapitulácia za podprogramy s čerpaním", dated, "Spolu", {0, 4, 5}},
        {"Rozpočet - rekapitulácia za programy s čerpaním", dated, "Spolu", {0, 4, 5}},
        {"Rozpočet - rekapitulácia za projekty s čerpaním", dated, "Spolu", {0, 4, 5}},
        {"Zostava rozpočtu - EK", title, "Rozpočet spolu", {0}},
        {"Zostava rozpočtu - FK", title, "Rozpočet spolu", {0}},
        {"Zostava rozpočtu - program", title, "Rozpočet spolu", {0}},
    });
}

TEST_F(PagePrint, EveryReportOfTheConceptBudgetShowsThePagesFiguresAndTheNextYears)
{
    open(kYear, QStringLiteral("ROZP3R"));
    const QString title = QStringLiteral("Programový rozpočet %1 EUR").arg(kYear);
    const QString dated = title + QStringLiteral(" k 01.01.%1").arg(kYear);
    const QString lines = QStringLiteral("Rozpočet %1").arg(kYear);
    printEach({
        {"Koncept progr. rozpočtu- rekapitulácia za podprogramy", dated, "Spolu", {3}},
        {"Koncept progr. rozpočtu- rekapitulácia za programy", dated, "Spolu", {3}},
        {"Koncept progr. rozpočtu- rekapitulácia za projekty", dated, "Spolu", {3}},
        {"Opis záznamov rozpočtu", lines, "Spolu", {0}},
        {"Tabuľka výdavkov", title, "Spolu", {10}},
        {"Tabuľka výdavkov 3 roky", title, "Spolu", {0}},
        {"Zostava rozpočtu - EK", title, "Rozpočet spolu", {0}},
        {"Zostava rozpočtu - FK", title, "Rozpočet spolu", {0}},
        {"Zostava rozpočtu - program", title, "Rozpočet spolu", {0}},
    });

    // The three years' table: the following years' lines dated 1 January
    // under the page's condition for that year.
    const QList<Money> years = totals(print(QStringLiteral("Tabuľka výdavkov 3 roky")));
    ASSERT_EQ(years.size(), 3);
    for (int next : {1, 2}) {
        const QString y = QString::number(kYear + next);
        ListConditionArgs args;
        args.year = y;
        args.table = QStringLiteral("ROZP3R");
        args.asOf = QDate(kYear + next, 1, 1);
        const pr::core::SqlCondition c = page->NAPLNDATALISTWIEWPODMIENKA(args);
        const Money expectedSum = sum(QStringLiteral("select sum(RU) as s from ROZP3R where ROK=? and DAT_UCIN=? and ")
                                          + c.sql,
                                      pr::sql::SqlParams{y, QStringLiteral("01/01/") + y} + c.params);
        EXPECT_FALSE(expectedSum.isZero());
        EXPECT_EQ(years[next], expectedSum) << y.toStdString();
    }
}

TEST_F(PagePrint, TheDrawingItemsOfARowOpenAsAReportThatCanBeSavedAsPdf)
{
    // At the root a row lists every posting; below it, the row's own.
    auto& info = aUserInfo();
    info.DEF_KOD1 = 1;
    info.DEF_KOD2 = 1;
    open(kYear - 1, QStringLiteral("ROZP2004"));
    // The first budget line that has postings.
    const auto& rows = aBudgetRows();
    int row = 0;
    for (std::size_t i = 0; i < rows.size() && !row; ++i)
        if (rows[i].isItem() && !rows[i].CERPANIE.isZero() && !rows[i].isOrganisationLine())
            row = int(i) + 1;
    ASSERT_GT(row, 0);
    const BudgetRow& line = rows[std::size_t(row - 1)];
    page->BBROWSER1()->GOTO(row);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("BTNCERPANIE")), Qt::LeftButton);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(viewer.shown().size(), 1);
    const pr::report::ReportDocument doc = viewer.shown().first().doc;
    EXPECT_TRUE(texts(doc).contains(QStringLiteral("Položky čerpania rozpočtu")));

    // The line's postings up to the cut-off date; those only planned count here too.
    pr::sql::SqlSelect key(conn_, QStringLiteral("select POL,HS,OD,SK,TR,PT,ZDROJ,UCET,KODEU from ROZP2004 where ID=?"),
                           {line.POCC});
    ASSERT_TRUE(key.execute());
    const Money postings = sum(
        QStringLiteral("select sum(SUMAro) as s from trans_ro%1 where STAVro in ('N','V','U','P') and "
                       "date103(DATUMro)<=date103('31/12/%1') and len(FKUro)=0 and EKro=? and HSro=? and FKro=? "
                       "and ZDROJro=? and ANAro=? and PROGro=?")
            .arg(kYear - 1),
        {key.text(u"POL"), key.text(u"HS"),
         key.text(u"OD") + key.text(u"SK") + key.text(u"TR") + key.text(u"PT"), key.text(u"ZDROJ"),
         key.text(u"UCET"), key.text(u"KODEU")});
    EXPECT_GE(postings, line.CERPANIE);
    EXPECT_EQ(totals(doc, QStringLiteral("Čerpanie spolu")), QList<Money>{postings});

    // "Uložiť ako PDF" of the real preview.
    viewer.clear();
    pr::report::setReportViewer(nullptr);
    const QString pdf = dir_->filePath(QStringLiteral("polozky.pdf"));
    WhenDialogShows<QFileDialog> saveAs([&](QFileDialog& d) {
        d.selectFile(pdf);
        QMetaObject::invokeMethod(&d, "accept");
    });
    WhenDialogShows<QPrintPreviewDialog> preview([&](QPrintPreviewDialog& d) {
        d.findChild<QAction*>(QStringLiteral("ULOZPDF"))->trigger();
        d.accept();
    });
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("BTNCERPANIE")), Qt::LeftButton);
    pr::report::setReportViewer(&viewer);
    EXPECT_TRUE(preview.acted());
    EXPECT_TRUE(saveAs.acted());
    const auto text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text)
        GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(text->contains(QStringLiteral("Položky čerpania rozpočtu")));
    EXPECT_TRUE(text->contains(QStringLiteral("Čerpanie spolu")));
    EXPECT_TRUE(text->contains(QStringLiteral("Strana 1 z %1").arg(doc.pageCount()))) << text->toStdString();
}

} // namespace
