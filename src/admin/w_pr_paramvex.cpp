/*
 * The parameter window reads this program's PARAMVEX rows. It keeps in an in-memory ArrayServer
 * only those whose KOD belongs to the family in record_.C_TYP. defineColumns sizes the key column
 * from those rows. ZMENA copies the current row into record_ and opens the modal change dialog on
 * it.
 */
#include "admin/w_pr_paramvex.h"

#include "admin/adminright.h"
#include "admin/admintables.h"
#include "admin/w_pr_paramvex_dialog.h"
#include "core/config/userinfo.h"
#include "core/shell/codelistmenus.h"
#include "platform/grid/arrayserver.h"
#include "platform/grid/grid.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/commandrouter.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTableView>

namespace pr::admin {

namespace {

const QColor kBackground(200, 227, 241);
const QColor kActiveWork(225, 135, 136);

} // namespace

W_PR_PARAMVEX* W_PR_PARAMVEX::open(const QString& family)
{
    auto* window = new W_PR_PARAMVEX(pr::core::aUserInfo().DEF_SHELL, family);
    // A window that cannot open is deleted here; otherwise it is left to the shell.
    if (!window->CodeListWindow::open()) {
        delete window;
        return nullptr;
    }
    showInShell(window);
    return window;
}

W_PR_PARAMVEX::W_PR_PARAMVEX(QWidget* owner, const QString& family)
    : CodeListWindow(owner, QStringLiteral("Nastavenie parametrov"), QSize(760, 450)), record_(this)
{
    setObjectName(QStringLiteral("W_PR_PARAMVEX"));
    // Set before the first load, which filters by it.
    record_.C_TYP(family);
    for (int id : {7706, 7702, 7704, 7705})
        menu()->router()->setEnabled(id, false);
    BBROWSER1()->setBackground(kBackground);
    BBROWSER1()->setAlphaBlendRatio(100);
}

W_PR_PARAMVEX::~W_PR_PARAMVEX() = default;

std::shared_ptr<pr::grid::DataServer> W_PR_PARAMVEX::load()
{
    const auto table = accountingTable(QStringLiteral("PARAMVEX"), this);
    if (!table)
        return nullptr;
    // The query is bound to kProgram only; the family filter is applied in the loop below.
    auto result = runListQuery(QStringLiteral("select KOD,HODNOTA,POPIS,PROG from ") + *table
                                   + QStringLiteral(" where prog = ? ORDER BY KOD "),
                               {kProgram});
    if (!result)
        return nullptr;
    // The family's keys are matched exactly here: a pattern in the query
    // would take the underscores of the key as wildcards.
    auto rows = std::make_shared<pr::grid::ArrayServer>(
        QStringList{QStringLiteral("KOD"), QStringLiteral("HODNOTA"), QStringLiteral("POPIS"), QStringLiteral("PROG")});
    // Rows keep the query's KOD order. The array's columns carry the query's field names, so the
    // grid and SELECT_PR_PARAMVEX read them by the same names.
    for (result->goTop(); !result->eof(); result->skip()) {
        if (isFamilyKey(result->text(u"KOD"), record_.C_TYP()))
            rows->appendRow({result->text(u"KOD"), result->text(u"HODNOTA"), result->text(u"POPIS"),
                             result->text(u"PROG")});
    }
    return rows;
}

// The whole key in the grid's font, so that two years' keys differ on
// screen: the family with a year, or a longer key among the rows.
int W_PR_PARAMVEX::keyColumnWidth(const pr::grid::Grid* grid) const
{
    const QTableView* view = grid->view();
    const QFontMetrics metrics(view->font());
    // The family with a four-digit suffix is the minimum; for example, family "ABC" measures
    // "ABC_0000". Each row's trimmed key can widen it.
    int widest = metrics.horizontalAdvance(record_.C_TYP() + QStringLiteral("_0000"));
    if (rows())
        for (int row = 0; row < rows()->rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(pr::grid::RowView(*rows(), row).text(u"KOD").trimmed()));
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // The focus-frame margin plus one pixel goes on each side and four pixels more, never under
    // 150. For example, 120 px of text with a 2-px margin gives 120+2*3+4=130, so 150 is used.
    return std::max(150, widest + 2 * margin + 4);
}

void W_PR_PARAMVEX::defineColumns(pr::grid::Grid* grid)
{
    grid->addColumn(
        pr::grid::DataColumn::ofField(QStringLiteral("KOD"), QStringLiteral("Kód "), u'C', keyColumnWidth(grid)));
    grid->addColumn(pr::grid::DataColumn::ofField(QStringLiteral("POPIS"), QStringLiteral("Popis "), u'C', 400));
    auto value = pr::grid::DataColumn::ofField(QStringLiteral("HODNOTA"), QStringLiteral("Hodnota "), u'C', 100);
    // The system's text comparison: "= 'N'" holds for every value that
    // begins with N, the years whose work is active.
    value.colorConditions.push_back(pr::grid::makeColorCondition(
        pr::grid::fieldStartsWith(QStringLiteral("HODNOTA"), QStringLiteral("N"), Qt::CaseInsensitive), Qt::black,
        kActiveWork));
    grid->addColumn(std::move(value));
    standardLook(grid);
}

QList<int> W_PR_PARAMVEX::rowCommands() const
{
    return {7703};
}

void W_PR_PARAMVEX::ZMENA()
{
    const int recNo = currentRecNo();
    // recNo is 1-based and must lie within the rows; the admin check runs only for a valid row.
    if (recNo < 1 || !rows() || recNo > rows()->rowCount() || !ADMINRIGHT(this))
        return;
    record_.C_AKCIA(QStringLiteral("ZMENA"));
    // The record reads the row by its number from the array server.
    record_.SELECT_PR_PARAMVEX(*rows(), recNo);
    W_PR_PARAMVEX_DIALOG dialog(this, record_);
    dialog.exec();
}

} // namespace pr::admin
