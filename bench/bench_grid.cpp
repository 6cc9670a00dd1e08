// Filling the browse grid with 20,000 budget rows of 24 fields and painting
// its first screen, against a plain QStandardItemModel of the same rows in a
// QTableView, in the same run. Prints both times and their ratio.
// Goal: ratio <= 1.0 (the grid must not be slower).

#include "platform/grid/arrayserver.h"
#include "platform/grid/grid.h"
#include "platform/text/money.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace pr::grid;

namespace {

// The row count for both contenders; every timed run builds, loads and paints all 20,000 rows from
// the same source vector.
constexpr int kRows = 20000;
// Both widgets get the same size, so the first paint covers the same area on each side.
constexpr int kWidth = 1200;
constexpr int kHeight = 700;

// The 24 field names, in the order of the values in each row that budgetRows builds. The
// ArrayServer and the QStandardItemModel header both take this list, so a new field needs a value
// at the same position in every row.
const QStringList kFields = {
    QStringLiteral("POCC"), QStringLiteral("PROGRAM"), QStringLiteral("PROGRAMPopis"), QStringLiteral("PODPROGRAM"),
    QStringLiteral("PODPROGRAMPopis"), QStringLiteral("PRVOK"), QStringLiteral("PRVOKPopis"), QStringLiteral("HS"),
    QStringLiteral("HSPopis"), QStringLiteral("EK"), QStringLiteral("ANALYTIKA"), QStringLiteral("EKPopis"),
    QStringLiteral("FK"), QStringLiteral("FKPOPIS"), QStringLiteral("ZDROJ"), QStringLiteral("RU"),
    QStringLiteral("LIMIT"), QStringLiteral("CERPANIE"), QStringLiteral("REZERVA1"), QStringLiteral("REZERVA2"),
    QStringLiteral("TYP"), QStringLiteral("PROGRAM1"), QStringLiteral("PODPROGRAM1"), QStringLiteral("PRVOK1")};

using Rows = std::vector<std::vector<QVariant>>;

// Programs with subprograms and elements, a header row before each, the
// budget lines under them.
Rows budgetRows()
{
    // A fixed seed of 11 makes every run produce the same rows, so the grid and the plain model
    // are measured on identical data.
    std::mt19937 rng(11);
    const char* texts[] = {"Elektrická energia – faktúra", "Oprava chodníka na Hlavnej ulici",
                           "Nákup kancelárskeho materiálu", "Mzdy zamestnancov obecného úradu",
                           "Údržba verejnej zelene a ihrísk", "Čistenie komunikácií, ľad a sneh"};
    Rows rows;
    rows.reserve(kRows);
    int program = 0, sub = 0, element = 0;
    while (int(rows.size()) < kRows) {
        int typ = 4;
        // pick is in 0..39. A 0 starts a new program (typ 1, 1 in 40) and resets sub and element.
        // A 1 or 2 starts a subprogram (typ 2) and resets element. A value from 3 to 5 starts an
        // element (typ 3). Any other value is a budget line (typ 4, 34 in 40).
        const int pick = int(rng() % 40);
        if (pick == 0) { typ = 1; ++program; sub = 0; element = 0; }
        else if (pick < 3) { typ = 2; ++sub; element = 0; }
        else if (pick < 6) { typ = 3; ++element; }
        // The program code cycles through 1..15; for example program 16 gives "2". Subprogram and
        // element codes stay empty while their counters are zero.
        const QString p = QString::number(program % 15 + 1), s = sub ? QString::number(sub) : QString(),
                      e = element ? QString::number(element) : QString();
        // The budget amount in cents, from 0 to 99,999,999. It fills RU, and a third of it fills
        // CERPANIE.
        const qint64 ru = qint64(rng() % 100000000);
        // Values in kFields order. POCC holds a running number (rows.size()+1) only on typ 4 lines
        // and 0 on header rows. HS is zero-padded to four digits (7 gives "0007"). TYP, at
        // position 20, holds typ. The last three fields repeat p, s and e.
        std::vector<QVariant> row{
            typ == 4 ? int(rows.size() + 1) : 0, p, QStringLiteral(" Program %1 – Doprava a komunikácie").arg(p), s,
            QStringLiteral("Podprogram %1 údržba").arg(s), e, QStringLiteral("Prvok %1 – činnosť").arg(e),
            QStringLiteral("%1").arg(int(rng() % 20), 4, 10, QLatin1Char('0')), QStringLiteral("Stredisko obecného úradu"),
            QStringLiteral("6%1").arg(int(rng() % 40000), 5, 10, QLatin1Char('0')), QString(),
            QStringLiteral("633006 Všeobecný materiál"), QStringLiteral("0%1").arg(int(rng() % 9000 + 1000)),
            QString::fromUtf8(texts[rng() % 6]), QStringLiteral("41"),
            pr::text::Money::fromCents(ru).toPlain(), 0, pr::text::Money::fromCents(ru / 3).toPlain(),
            typ == 4 ? QStringLiteral("OU") : QString(), 0, typ, p, s, e};
        rows.push_back(std::move(row));
    }
    return rows;
}

// Wraps RowView::cents for the Zostatok column's lambda.
qint64 cents(const RowView& r, QStringView f) { return r.cents(f); }

// The budget grid as the budget page defines it ("HS" order, drawing and crowns on).
qint64 fillGrid(const Rows& source)
{
    // The timer starts before the server is filled, so the time covers loading, column setup,
    // recalculation and the first grab.
    QElapsedTimer t;
    t.start();
    auto server = std::make_shared<ArrayServer>(kFields);
    server->reserve(kRows);
    for (const auto& row : source)
        server->appendRow(row);

    Grid grid(nullptr, QStringLiteral("BBROWSER1"));
    grid.resize(kWidth, kHeight);
    grid.use(server);
    // Matches the header rows (TYP 1, 2 or 3). Both the bold font condition and the colour
    // condition are built on it, so only header rows change style.
    const auto headerRows = fieldIn(QStringLiteral("TYP"), {1, 2, 3});
    QFont bold(QStringLiteral("Microsoft Sans Serif"), 8);
    bold.setBold(true);
    const auto boldStyle = makeFontCondition(headerRows, bold);
    const auto headerColour = makeColorCondition(headerRows, Qt::black, QColor(120, 120, 255));
    pr::ui::FieldSpec num14_2;
    num14_2.type = u'N';
    num14_2.length = 14;
    num14_2.decimals = 2;
    num14_2.picture = QStringLiteral("99 999 999 999.99");

    // Builds a value function that joins a code and its description with CRLF, giving a two-line
    // cell such as "3\r\n Program 3 – …".
    auto code = [](const char* codeField, const char* nameField) {
        return [c = QString::fromLatin1(codeField), n = QString::fromLatin1(nameField)](const RowView& r) {
            return QVariant(r.text(c) + QStringLiteral("\r\n") + r.text(n));
        };
    };
    // Sets the background, attaches the bold and/or colour condition as the flags ask, then moves
    // the column into the grid.
    auto add = [&](DataColumn c, QColor background, bool styleBold, bool styleColour) {
        c.background = background;
        if (styleBold)
            c.fontConditions.push_back(boldStyle);
        if (styleColour)
            c.colorConditions.push_back(headerColour);
        grid.addColumn(std::move(c));
    };
    const QColor blue(120, 120, 255), magenta(255, 0, 255), cyan(30, 255, 255), green(30, 255, 30),
        yellow(255, 255, 30), red(255, 30, 30), pale(213, 234, 255);
    add(DataColumn::ofValue(code("PROGRAM", "PROGRAMPopis"), QStringLiteral("Program"), u'M', 80), blue, true, false);
    add(DataColumn::ofValue(code("PODPROGRAM", "PODPROGRAMPopis"), QStringLiteral("Podprogram"), u'M', 80), blue, true, false);
    add(DataColumn::ofValue(code("PRVOK", "PRVOKPopis"), QStringLiteral("Prvok"), u'M', 80), blue, true, false);
    add(DataColumn::ofValue(code("HS", "HSPopis"), QStringLiteral("HS"), u'M', 100), cyan, false, true);
    add(DataColumn::ofField(QStringLiteral("EK"), QStringLiteral("EK"), u'C', 50), green, false, true);
    add(DataColumn::ofField(QStringLiteral("ANALYTIKA"), QStringLiteral("Analytika"), u'C', 50), green, false, true);
    add(DataColumn::ofField(QStringLiteral("FK"), QStringLiteral("FK"), u'C', 80), yellow, false, true);
    add(DataColumn::ofField(QStringLiteral("ZDROJ"), QStringLiteral("Zdroj"), u'M', 30), red, false, true);
    add(DataColumn::ofField(QStringLiteral("FKPOPIS"), QStringLiteral("FK"), u'C', 150), yellow, false, true);
    // The amount columns share the 14.2 number picture, the magenta background and both
    // conditions.
    auto amount = [&](DataColumn c) {
        c.fieldSpec = num14_2;
        add(std::move(c), magenta, true, true);
    };
    amount(DataColumn::ofField(QStringLiteral("RU"), QStringLiteral("Rozpočet v Eur"), u'N', 100));
    // A computed column derived from RU in cents through toWholeCrowns. It reads no stored field.
    amount(DataColumn::ofValue([](const RowView& r) { return QVariant(pr::text::Money::fromCents(r.cents(u"RU")).toWholeCrowns().toPlain()); },
                               QStringLiteral("Rozpočet v Sk"), u'N', 80));
    amount(DataColumn::ofField(QStringLiteral("CERPANIE"), QStringLiteral("Čerpanie"), u'N', 80));
    // The remaining amount is RU minus CERPANIE in cents. For example, RU 300 and CERPANIE 100
    // give 200 cents, formatted with toPlain.
    amount(DataColumn::ofValue([](const RowView& r) { return QVariant(pr::text::Money::fromCents(cents(r, u"RU") - cents(r, u"CERPANIE")).toPlain()); },
                               QStringLiteral("Zostatok"), u'N', 80));
    // The POCC and TYP columns are added with width 0.
    add(DataColumn::ofField(QStringLiteral("POCC"), QStringLiteral("POCC"), u'N', 0), pale, false, false);
    add(DataColumn::ofField(QStringLiteral("TYP"), QStringLiteral("typ"), u'N', 0), pale, false, false);
    // ORG shows REZERVA1 only on typ 4 lines and an empty string on header rows.
    add(DataColumn::ofValue([](const RowView& r) { return r.integer(u"TYP") == 4 ? r.value(u"REZERVA1") : QVariant(QString()); },
                            QStringLiteral("ORG"), u'M', 30), cyan, false, true);
    grid.setRowHeight(28);
    grid.setRowResize(true);
    grid.setSelector(true);
    grid.setCaptionHeight(40);
    grid.setAlphaBlendRatio(25);
    grid.recalculate();
    grid.GOTOP();
    grid.show();
    // grab() paints the widget into a pixmap. The elapsed time is read after it, so the first
    // paint is included.
    const QImage shot = grid.grab().toImage();
    const qint64 ns = t.nsecsElapsed();
    // A null image is only reported. The time is still returned and counted.
    if (shot.isNull())
        std::fprintf(stderr, "grid: nothing painted\n");
    return ns;
}

qint64 fillPlain(const Rows& source)
{
    QElapsedTimer t;
    t.start();
    // Starts with no rows and one column per field. Rows are appended one at a time, as the grid
    // server receives them.
    QStandardItemModel model(0, int(kFields.size()));
    model.setHorizontalHeaderLabels(kFields);
    for (const auto& row : source) {
        QList<QStandardItem*> items;
        items.reserve(qsizetype(row.size()));
        // One item per value, set as DisplayRole. appendRow hands the items to the model.
        for (const QVariant& v : row) {
            auto* item = new QStandardItem;
            item->setData(v, Qt::DisplayRole);
            items.push_back(item);
        }
        model.appendRow(items);
    }
    QTableView view;
    view.resize(kWidth, kHeight);
    view.setModel(&model);
    // The 28-pixel rows match the grid's setRowHeight(28), so both screens show a comparable
    // number of rows.
    view.verticalHeader()->setDefaultSectionSize(28);
    view.selectRow(0);
    view.show();
    const QImage shot = view.grab().toImage();
    const qint64 ns = t.nsecsElapsed();
    if (shot.isNull())
        std::fprintf(stderr, "plain: nothing painted\n");
    return ns;
}

// Takes the vector by value and sorts the copy. With 7 samples it returns index 3, the fourth
// smallest. The vector must not be empty.
qint64 median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is already chosen, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Rows rows = budgetRows();
    // Untimed warm-up runs, so font and style caches are not charged to the first measured run.
    fillGrid(rows); // warm up fonts and styles on both sides
    fillPlain(rows);
    std::vector<qint64> grid, plain;
    // Grid and plain runs alternate, so both meet the same load on the machine.
    for (int i = 0; i < 7; ++i) {
        grid.push_back(fillGrid(rows));
        plain.push_back(fillPlain(rows));
    }
    // A ratio below 1 means the grid was faster. For example, 450 ms against 500 ms gives 0.90.
    const qint64 g = median(grid), p = median(plain);
    std::printf("%d rows x %d fields, fill and first paint (median of 7):\n"
                "grid model: %.1f ms, QStandardItemModel: %.1f ms, ratio %.2f (goal <= 1.0)\n",
                kRows, int(kFields.size()), g / 1e6, p / 1e6, double(g) / double(p));
    return 0;
}
