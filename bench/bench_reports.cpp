// The reports of the budget page on the large demo town (about 400 nodes,
// 20,000 budget lines a year, 300,000 postings), as administrator at the
// root:
//  - concept year: the budget list report of every line to PDF (lines of
//    the page's rows, scratch table, template, layout, PDF) against drawing
//    the same text lines straight with QPainter on a QPdfWriter (goal <= 2x),
//    and the work table of the three-year expenditure table (goal < 1 s);
//  - regular year: the drawing items' scratch table of every posting
//    against one query of the 13 values with the variable symbol and a raw
//    shapelib loop (goal <= 2x), and the recapitulation with drawing against
//    its statements run straight through sqlite3 (goal <= 2x).

#include "benchsupport.h"
#include "budget/page/w_rozpocet.h"
#include "budget/pageprinting.h"
#include "budget/reports/drawingitems.h"
#include "budget/reports/pagereports.h"
#include "budget/reports/reportpreview.h"
#include "budget/reports/reportscratch.h"
#include "budget/reports/tlaclibrary.h"
#include "budget/reports/worktable.h"
#include "core/config/userinfo.h"
#include "platform/report/reportpainter.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlitefunctions.h"
#include "platform/ui/scriptedpromptservice.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <shapefil.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <vector>

using namespace pr::budget;
using pr::core::aUserInfo;
using bench::line;
using bench::median;
using bench::RawDb;
using bench::settings;
using bench::timed;

namespace {

const char* text(sqlite3_stmt* st, int column)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return t ? t : "";
}

// The report's own lines, drawn one by one in the template's mono font, a
// new sheet when one is full.
void drawLinesStraight(const QStringList& lines, const QString& pdf)
{
    QPdfWriter writer(pdf);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPointSizeF(8);
    painter.setFont(font);
    const double dot = 600 / 25.4;   // dots a millimetre
    double y = 30 * dot;
    for (const QString& l : lines) {
        if (y > 190 * dot) {
            writer.newPage();
            y = 30 * dot;
        }
        painter.drawText(QPointF(10 * dot, y), l);
        y += 3.6 * dot;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    qputenv("PR_DRIVE_ROOT", folder.filePath(QStringLiteral("drives")).toUtf8());
    const int year = QDate::currentDate().year();
    QString file;
    auto conn = bench::openLargeDemo(folder.filePath(QStringLiteral("demo")), year, &file);
    if (!conn)
        return 1;
    pr::ui::ScriptedPromptService prompts;
    RawDb raw(file);
    bench::signOnAsAdministrator(conn.get());
    auto& info = aUserInfo();
    info.DEF_NAZOV_ORGANIZACIE = QStringLiteral("Mesto Horná Lúka");
    info.DEF_START_ADRESAR = folder.filePath(QStringLiteral("demo/belvan"));
    settings(year, QStringLiteral("ROZP3R"));

    W_ROZPOCET page;
    page.resize(1400, 900);
    page.NAPLNDATALISTWIEW(QVariant(), QStringLiteral("StartWindow"));
    const BudgetPageAccess access = pageReportsAccess(page);
    PageReports reports(access);
    const QString pdf = folder.filePath(QStringLiteral("zostava.pdf"));

    // --- Concept year: the budget list report to PDF ---------------------------
    PreviewRequest list;
    list.file = fullTemplatePath(info.DEF_START_ADRESAR, QStringLiteral("\\rozp3r\\rp2zost2.rpt")).toLower();
    int pages = 0;
    const double report = timed(
        [&] {
            list.texts = {};
            reports.NAPLNDBF(list.texts);
            const auto doc = renderReport(list, nullptr);
            if (!doc || !pr::report::writePdf(*doc, pdf, QStringLiteral("Zostava")))
                std::printf("the budget list report failed\n");
            pages = doc ? doc->pageCount() : 0;
        },
        3);
    ReportLinesInput input;
    input.rows = access.rows();
    input.year = year;
    input.nodeName = access.nodeName;
    QStringList lines;
    for (const ReportLine& l : buildReportLines(input).lines)
        lines << l.text;
    const double straight = timed([&] { drawLinesStraight(lines, pdf); }, 3);
    std::printf("budget list report at the root: %lld lines, %d pages\n", static_cast<long long>(lines.size()), pages);
    line("budget list report to PDF", report, "the same lines drawn straight on a QPdfWriter", straight, 2.0);

    // --- Concept year: the work table of the three-year expenditure table ------
    WorkTablePage worktablePage{&page, access.yearCondition, access.setCutOffDate, access.rebuildHiddenVersions};
    const QString threeYears = fullTemplatePath(info.DEF_START_ADRESAR, QStringLiteral("\\rozp3r\\tab_progr2.rpt"));
    const double expenditure = timed([&] { NAPLN_TAB_PROGR1(true, threeYears, worktablePage); }, 5);
    std::printf("work table for tab_progr2 at the root over three years: %.1f ms (goal < 1000 ms)\n", expenditure);

    // --- Regular year: the drawing items' scratch table ------------------------
    settings(year - 1, QStringLiteral("ROZP2004"));
    page.checkBox(QStringLiteral("CHKCERPANIE"))->setChecked(true);
    page.NAPLNDATALISTWIEW(QVariant(), QStringLiteral("StartWindow"));
    const QDate cutOff(year - 1, 12, 31);
    const auto condition = drawingItemsCondition({1, 0, QStringLiteral("1"), {}, {}}, cutOff, nullptr);
    const QString scratch = reportScratchTable();
    const double items = timed([&] { NAPLNDBFPOLOZKYRO(*condition, scratch, nullptr); }, 3);
    const QString y = QString::number(year - 1);
    const QString itemsSql =
        QStringLiteral("select r.DDro,r.EVCro,r.FKro,r.EKro,r.ANAro,r.ZDROJro,r.HSro,r.DATUMro,r.POPISro,r.PROGro,"
                       "r.STAVro,r.SUMARO,"
                       "coalesce((select max(p.evc) from trans_dc%1 d join predpisy p on p.idvl=d.idpar "
                       "where d.IDdc=r.IDPOLro and substr(p.dat_pln,-4)='%1'),"
                       "(select max(p.evc) from predpisy p where p.idvl=r.IDFAro and substr(p.dat_pln,-4)='%1')) "
                       "from trans_ro%1 r where STAVro in ('N','V','U','P') and date103(DATUMro)<=date103('%2') "
                       "and length(PROGro)>0 and length(FKUro)=0")
            .arg(y, cutOff.toString(QStringLiteral("dd/MM/yyyy")));
    int postings = 0;
    const double itemsRaw = timed(
        [&] {
            const QByteArray path = folder.filePath(QStringLiteral("raw.dbf")).toLocal8Bit();
            DBFHandle dbf = DBFCreate(path.constData());
            static const struct {
                const char* name;
                int width;
            } fields[] = {{"DDRO", 3},    {"EVCRO", 10},  {"FKRO", 5},     {"EKRO", 6},    {"ANARO", 6},
                          {"ZDROJRO", 4}, {"HSRO", 4},    {"DATUMRO", 10}, {"POPISRO", 60}, {"PROGRO", 7},
                          {"STAVRO", 5},  {"SUMARO", 14}, {"VARSYM", 10}};
            for (const auto& f : fields)
                DBFAddField(dbf, f.name, f.width == 14 ? FTDouble : FTString, f.width, f.width == 14 ? 2 : 0);
            int record = 0;
            raw.run(itemsSql, [&](sqlite3_stmt* st) {
                for (int c = 0; c < 13; ++c) {
                    if (c == 11)
                        DBFWriteDoubleAttribute(dbf, record, c, sqlite3_column_double(st, c));
                    else
                        DBFWriteStringAttribute(dbf, record, c, text(st, c));
                }
                ++record;
            });
            DBFClose(dbf);
            postings = record;
        },
        3);
    std::printf("drawing items at the root, regular year: %d postings\n", postings);
    line("drawing items scratch table (NAPLNDBFPOLOZKYRO)", items, "one query and a raw shapelib loop", itemsRaw, 2.0);

    // --- Regular year: the recapitulation with drawing -------------------------
    const QString recapitulation =
        fullTemplatePath(info.DEF_START_ADRESAR, QStringLiteral("\\rozpocet\\ropr_rekprt.rpt"));
    const double recap = timed([&] { NAPLN_TAB_PROGR1(false, recapitulation, worktablePage); }, 5);
    WorkTableRequest request;
    request.current = {y, QStringLiteral("ROZP2004"), access.yearCondition(y, QStringLiteral("ROZP2004"), cutOff)};
    request.cutOff = cutOff;
    const pr::sql::Dialect& sqlite = pr::sql::Dialect::sqlite();
    QStringList statements;
    for (const WorkTableStatement& s : workTableStatements(request, sqlite))
        statements << sqlite.renderWithValues(s.sql, s.params);
    const double recapRaw = timed(
        [&] {
            for (const QString& s : statements)
                raw.run(s);
        },
        5);
    line("recapitulation with drawing (NAPLN_TAB_PROGR1)", recap, "its statements straight through sqlite3", recapRaw,
         2.0);

    info = pr::core::UserInfo{};
    return 0;
}
