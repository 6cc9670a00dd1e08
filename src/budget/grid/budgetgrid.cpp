/*
 * Builds the budget page's two grids over the same BudgetRow list through a BudgetRowServer: the
 * detailed list (ZADEFINUJBBROWSER) and the summary (ZADEFINUJBBROWSERSUMAR). ColumnSet turns a
 * per-row accessor into a grid column, and columns appear in the order they are added. The
 * BudgetGridSettings choose which optional columns exist, and gridSettingsFromUserInfo fills part
 * of them from the user's node and sort order. Header rows get a bold font and colour through
 * conditions shared by every styled column.
 */
#include "budget/grid/budgetgrid.h"

#include "budget/grid/budgetrowserver.h"
#include "core/config/userinfo.h"
#include "core/messages/picturespecs.h"
#include "platform/grid/grid.h"

#include <QFont>

#include <functional>
#include <memory>

namespace pr::budget {

using pr::grid::DataColumn;
using pr::grid::Grid;
using pr::text::Money;

namespace {

using RowValue = std::function<QVariant(const BudgetRow&)>;

// In memo columns it splits a code from its description onto two lines.
const QString kCrLf = QStringLiteral("\r\n");
const QColor kHeaderColour(120, 120, 255);
const QColor kAmountColour(255, 0, 255);
const QColor kHiddenColour(213, 234, 255);
const QColor kCostCentreColour(30, 255, 255);
const QColor kEkColour(30, 255, 30);
const QColor kAnalyticsColour(30, 255, 60);
const QColor kFkColour(255, 255, 30);
const QColor kSourceColour(255, 30, 30);

// The styles of the header rows (TYP 1, 2, 3).
struct HeaderStyles {
    // One pair of conditions is created per grid and shared by every styled column of that grid.
    pr::grid::FontConditionPtr bold;
    pr::grid::ColorConditionPtr colour;
};

bool isHeaderRow(const pr::grid::RowView& view, int)
{
    const BudgetRow* r = budgetRowOf(view);
    return r && !r->isItem();
}

HeaderStyles makeHeaderStyles()
{
    QFont font(QStringLiteral("Microsoft Sans Serif"), 8);
    font.setBold(true);
    return {pr::grid::makeFontCondition(isHeaderRow, font),
            pr::grid::makeColorCondition(isHeaderRow, Qt::black, kHeaderColour)};
}

// Bit flags, combined with |. Example: Bold | HeaderColour is 3 and adds both conditions.
enum Style : unsigned { Plain = 0, Bold = 1, HeaderColour = 2 };

class ColumnSet {
public:
    ColumnSet(Grid& grid, HeaderStyles styles) : grid_(grid), styles_(std::move(styles)) {}

    void add(const char* name, const QString& caption, QChar type, int width, const QColor& background,
             RowValue value, unsigned style = Plain)
    {
        // Columns appear in call order, so the order of add and amount calls is the grid's column
        // order.
        grid_.addColumn(build(name, caption, type, width, background, std::move(value), style));
    }

    void amount(const char* name, const QString& caption, int width, const QColor& background,
                std::function<Money(const BudgetRow&)> value, unsigned style = Plain)
    {
        // Money is handed to the grid as a plain number via toPlain. The numeric picture spec then
        // formats it for display.
        DataColumn c = build(name, caption, u'N', width, background,
                             [value = std::move(value)](const BudgetRow& r) { return QVariant(value(r).toPlain()); },
                             style);
        c.fieldSpec = pr::core::pictureSpec(u"PICTURE_NUM14_2");
        grid_.addColumn(std::move(c));
    }

private:
    DataColumn build(const char* name, const QString& caption, QChar type, int width, const QColor& background,
                     RowValue value, unsigned style) const
    {
        auto c = DataColumn::ofValue(
            [value = std::move(value)](const pr::grid::RowView& view) {
                const BudgetRow* r = budgetRowOf(view);
                return r ? value(*r) : QVariant();
            },
            caption, type, width);
        c.name = QLatin1String(name);
        c.background = background;
        if (style & Bold)
            c.fontConditions.push_back(styles_.bold);
        if (style & HeaderColour)
            c.colorConditions.push_back(styles_.colour);
        return c;
    }

    Grid& grid_;
    HeaderStyles styles_;
};

void look(Grid& grid)
{
    grid.setRowHeight(28);
    grid.setRowResize(true);
    grid.setSelector(true);
    grid.setCaptionHeight(40);
    // Recalculates only after every column is added, so the layout covers the final column set.
    grid.recalculate();
}

// Columns 4 to 9 of the detailed list, by the classification order.
void classificationColumns(ColumnSet& set, const QString& order)
{
    // All classification columns take the header colour; only the text column of the FK and EK
    // orders is also bold.
    const unsigned style = HeaderColour;
    const auto hs = [&] {
        set.add("HS", QStringLiteral("HS"), u'M', 100, kCostCentreColour,
                [](const BudgetRow& r) { return QVariant(r.HS + kCrLf + r.HSPopis); }, style);
    };
    const auto ek = [&] {
        set.add("EK", QStringLiteral("EK"), u'C', 50, kEkColour, [](const BudgetRow& r) { return QVariant(r.EK); },
                style);
    };
    const auto analytics = [&] {
        set.add("ANALYTIKA", QStringLiteral("Analytika"), u'C', 50, kAnalyticsColour,
                [](const BudgetRow& r) { return QVariant(r.ANALYTIKA); }, style);
    };
    const auto source = [&] {
        set.add("ZDROJ", QStringLiteral("Zdroj"), u'M', 30, kSourceColour,
                [](const BudgetRow& r) { return QVariant(r.ZDROJ); }, style);
    };
    const auto text = [&] {
        // A memo: a text or a header row's over-limit mark wraps rather than
        // losing its end.
        set.add("POPIS", QStringLiteral("Popis"), u'M', 180, kEkColour,
                [](const BudgetRow& r) { return QVariant(r.FKPOPIS); }, style | Bold);
    };
    const auto split = [&](const QString& caption, int width) {
        set.add("FK", caption, u'C', width, kFkColour, [](const BudgetRow& r) { return QVariant(splitFk(r.FK)); },
                style);
    };

    // HS order shows FK unsplit and its text under the caption "FK", 150 wide and not bold. An
    // order other than HS, FK or EK adds none of these columns.
    if (order == QLatin1String("HS")) {
        hs();
        ek();
        analytics();
        set.add("FK", QStringLiteral("FK"), u'C', 80, kFkColour, [](const BudgetRow& r) { return QVariant(r.FK); },
                style);
        source();
        set.add("POPIS", QStringLiteral("FK"), u'M', 150, kFkColour,
                [](const BudgetRow& r) { return QVariant(r.FKPOPIS); }, style);
    } else if (order == QLatin1String("FK")) {
        // FK order shows FK split into its parts as the first classification column.
        split(QStringLiteral("FK"), 70);
        ek();
        analytics();
        source();
        hs();
        text();
    } else if (order == QLatin1String("EK")) {
        ek();
        split(QStringLiteral("Od Sk Tr Pt"), 80);
        analytics();
        source();
        hs();
        text();
    }
}

} // namespace

BudgetGridSettings gridSettingsFromUserInfo()
{
    const auto& info = pr::core::aUserInfo();
    BudgetGridSettings s;
    // The program column shows only when the user's node sets no subprogram, and the subprogram
    // column only when it sets no element. The settings not set here keep their initial values
    // from BudgetGridSettings.
    s.programColumn = info.DEF_KOD2 == 0;
    s.subprogramColumn = info.DEF_KOD3 == 0;
    // Trimmed and uppercased, so "hs " selects the HS order.
    s.order = info.DEF_TRIEDENIE.trimmed().toUpper();
    s.roundCrowns = info.DEF_ZAOKR_EUR;
    return s;
}

QString splitFk(const QString& fk)
{
    // Example: "01112" becomes "01 1 1 2". A shorter code leaves empty parts, so "0111" gives "01
    // 1 1 ".
    return fk.mid(0, 2) + u' ' + fk.mid(2, 1) + u' ' + fk.mid(3, 1) + u' ' + fk.mid(4, 1);
}

Money VRATDUALSK(Money euros)
{
    return euros.toWholeCrowns();
}

Money VRATEURO(Money euros, bool round)
{
    // round picks the whole-crown conversion, and the plain crown conversion is used otherwise.
    return round ? euros.toWholeCrowns() : euros.toCrowns();
}

void ZADEFINUJBBROWSER(Grid& grid, const BudgetRows& rows, const BudgetGridSettings& settings,
                       std::optional<qint64> lineId)
{
    grid.use(std::make_shared<BudgetRowServer>(rows));
    ColumnSet set(grid, makeHeaderStyles());
    const unsigned amountStyle = Bold | HeaderColour;

    if (settings.programColumn)
        set.add("PROGRAM", QStringLiteral("Program"), u'M', 80, kHeaderColour,
                [](const BudgetRow& r) { return QVariant(r.PROGRAM + kCrLf + r.PROGRAMPopis); }, Bold);
    if (settings.subprogramColumn)
        set.add("PODPROGRAM", QStringLiteral("Podprogram"), u'M', 80, kHeaderColour,
                [](const BudgetRow& r) {
                    // A subprogram row shows its full code "program.subprogram"; other rows show
                    // the subprogram part alone.
                    const QString code = r.TYP == TYP_SUBPROGRAM ? r.PROGRAM1 + u'.' + r.PODPROGRAM : r.PODPROGRAM;
                    return QVariant(code + kCrLf + r.PODPROGRAMPopis);
                },
                Bold);
    if (settings.elementColumn)
        set.add("PRVOK", QStringLiteral("Prvok"), u'M', 80, kHeaderColour,
                [](const BudgetRow& r) {
                    const QString code = r.TYP == TYP_ELEMENT ? r.PROGRAM1 + u'.' + r.PODPROGRAM1 + u'.' + r.PRVOK
                                                              : r.PRVOK;
                    return QVariant(code + kCrLf + r.PRVOKPopis);
                },
                Bold);
    classificationColumns(set, settings.order);
    set.amount("RU", QStringLiteral("Rozpočet v Eur"), 100, kAmountColour, [](const BudgetRow& r) { return r.RU; },
               amountStyle);
    if (settings.crowns)
        set.amount("RU_SK", QStringLiteral("Rozpočet v Sk"), 80, kAmountColour,
                   [](const BudgetRow& r) { return VRATDUALSK(r.RU); }, amountStyle);
    if (settings.drawing) {
        set.amount("CERPANIE", QStringLiteral("Čerpanie"), 80, kAmountColour,
                   [](const BudgetRow& r) { return r.CERPANIE; }, amountStyle);
        set.amount("ZOSTATOK", QStringLiteral("Zostatok"), 80, kAmountColour,
                   [](const BudgetRow& r) { return r.RU - r.CERPANIE; }, amountStyle);
    }
    // POCC and TYP are zero-width columns: they take no space yet give every row its line ID and
    // type as column values.
    set.add("POCC", QStringLiteral("POCC"), u'N', 0, kHiddenColour, [](const BudgetRow& r) { return QVariant(r.POCC); });
    set.add("TYP", QStringLiteral("typ"), u'N', 0, kHiddenColour, [](const BudgetRow& r) { return QVariant(r.TYP); });
    if (settings.organisation)
        set.add("ORG", QStringLiteral("ORG"), u'M', 30, kCostCentreColour,
                [](const BudgetRow& r) { return QVariant(r.isItem() ? r.REZERVA1 : QString()); }, HeaderColour);
    look(grid);

    // Without a line ID the grid stays where use() and look() left it.
    if (!lineId)
        return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].POCC == *lineId) {
            // The grid counts rows from 1. Example: a match at index 0 goes to row 1. When the
            // line is not found, the grid goes to the top.
            grid.GOTO(int(i) + 1);
            return;
        }
    }
    grid.GOTOP();
}

void ZADEFINUJBBROWSERSUMAR(Grid& grid, const BudgetRows& rows, const BudgetGridSettings& settings)
{
    grid.use(std::make_shared<BudgetRowServer>(rows));
    ColumnSet set(grid, makeHeaderStyles());
    const QColor limitColour(147, 201, 255);
    // Copied into the lambdas by value, so they do not refer to settings after this call.
    const bool round = settings.roundCrowns;

    if (settings.programColumn)
        set.add("PROGRAM", QStringLiteral("Program"), u'M', 100, QColor(20, 20, 255),
                [](const BudgetRow& r) { return QVariant(r.PROGRAM + u' ' + r.PROGRAMPopis); });
    if (settings.subprogramColumn)
        set.add("PODPROGRAM", QStringLiteral("Podprogram"), u'M', 100, QColor(80, 80, 255), [](const BudgetRow& r) {
            const QString code = r.TYP == TYP_SUBPROGRAM ? r.PROGRAM1 + u'.' + r.PODPROGRAM : r.PODPROGRAM;
            return QVariant(code + u' ' + r.PODPROGRAMPopis);
        });
    if (settings.elementColumn)
        set.add("PRVOK", QStringLiteral("Prvok"), u'M', 100, kHeaderColour, [](const BudgetRow& r) {
            const QString code = r.TYP == TYP_ELEMENT ? r.PROGRAM1 + u'.' + r.PODPROGRAM1 + u'.' + r.PRVOK : r.PRVOK;
            return QVariant(code + u' ' + r.PRVOKPopis);
        });
    if (settings.limits)
        set.amount("LIMIT", QStringLiteral("Limit"), 80, limitColour, [](const BudgetRow& r) { return r.LIMIT; });
    set.amount("RU", QStringLiteral("Rozpočet v Eur"), 80, kAmountColour, [](const BudgetRow& r) { return r.RU; });
    if (settings.crowns)
        set.amount("RU_SK", QStringLiteral("Rozpočet v Sk"), 80, kAmountColour,
                   [round](const BudgetRow& r) { return VRATEURO(r.RU, round); });
    if (settings.limits)
        set.amount("ROZDIEL", QStringLiteral("Rozdiel"), 80, limitColour,
                   [](const BudgetRow& r) { return r.LIMIT.isZero() ? Money() : r.LIMIT - r.RU; });
    if (settings.drawing) {
        set.amount("CERPANIE", QStringLiteral("Čerpanie"), 80, kAmountColour,
                   [](const BudgetRow& r) { return r.CERPANIE; });
        set.amount("ZOSTATOK", QStringLiteral("Zostatok"), 80, kAmountColour,
                   [](const BudgetRow& r) { return r.RU - r.CERPANIE; });
        if (settings.crowns)
            set.amount("ZOSTATOK_SK", QStringLiteral("Zostatok v Sk"), 80, kAmountColour,
                       [round](const BudgetRow& r) { return VRATEURO(r.RU - r.CERPANIE, round); });
    }
    // The summary carries the line ID but has no TYP column.
    set.add("POCC", QStringLiteral("POCC"), u'N', 0, kHiddenColour, [](const BudgetRow& r) { return QVariant(r.POCC); });
    look(grid);
}

} // namespace pr::budget
