/*
 * Builds the goals page from three grids. Each grid is bound through a SelectServer to a SqlSelect
 * result kept in osel_, oselUkazovatel_ or oselMonitor_. A fill reads the goals of the user's node
 * and year, then the indicators of the current goal, then the monitoring values of the current
 * indicator, in that order because each query takes the ID of the row above it. A row change in
 * either of the upper two grids refills the grids below it, unless a fill is running, which
 * Filling counts. A short-lived flag keeps the click that moved a row from refilling twice.
 * Commands open the goal editor or the modal indicator and monitoring dialogs, remembering the
 * goal row in irecno_ first.
 */
#include "goals/w_ciel.h"
#include "ui_w_ciel.h"

#include "core/messages/picturespecs.h"
#include "core/config/userinfo.h"
#include "goals/c_pr_ciel.h"
#include "goals/w_ciel_dialog.h"
#include "goals/w_monitor_dialog.h"
#include "goals/w_ukazovatel_dialog.h"
#include "mainwindow/editorsupport.h"
#include "platform/grid/grid.h"
#include "platform/grid/selectserver.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/palette.h"

#include <QFontMetrics>
#include <QPointer>
#include <QStyle>
#include <QTableView>
#include <QTimer>

using pr::core::aUserInfo;
using pr::grid::DataColumn;
using pr::grid::Grid;
using pr::sql::SqlSelect;

namespace pr::goals {

namespace {

const QString kGoals = QStringLiteral(
    " select * from pr_ciel  WHERE ROK = ? AND  PR_Ciel.KOD1 = ? AND  PR_Ciel.KOD2 = ? AND  PR_Ciel.KOD3 = ?  "
    " order by KOD1,KOD2,KOD3,PORCIS ");
const QString kIndicators = QStringLiteral(
    " select * from pr_ukazovatel  WHERE ROK = ? AND  PR_Ukazovatel.KOD1 = ? AND  PR_Ukazovatel.KOD2 = ? AND "
    " PR_Ukazovatel.KOD3 = ? AND  PR_Ukazovatel.ID_CIEL = ?  order by KOD1,KOD2,KOD3,PORCIS ");
const QString kMonitoring = QStringLiteral(
    " select * from pr_monitor  WHERE ROK = ? AND  PR_monitor.KOD1 = ? AND  PR_monitor.KOD2 = ? AND "
    " PR_monitor.KOD3 = ? AND  PR_monitor.ID_UKAZOVATEL = ?  order by MESIAC ");
// Without a goal or an indicator: the columns, and no row.
const QString kNoIndicators = QStringLiteral(" select * from pr_ukazovatel WHERE PR_Ukazovatel.ID_CIEL = ?");
const QString kNoMonitoring = QStringLiteral(" select * from pr_monitor WHERE PR_monitor.ID_UKAZOVATEL = ?");
const QString kNoId = QStringLiteral("xxxxx");

const QColor kGoalBackground(230, 237, 247);
const QColor kIndicatorBackground(219, 228, 242);
const QColor kMonitorBackground(208, 220, 238);
const QColor kCaptionText(128, 128, 128);
const QColor kStripe(247, 250, 253);

// A result is on a row only when its recNo lies in 1..rowCount. A null result, an empty one
// (rowCount 0) or a position past the end counts as no row, so callers get an empty ID from it.
bool onRow(const SqlSelect* s)
{
    return s && s->recNo() >= 1 && s->recNo() <= s->rowCount();
}

QString idOf(const SqlSelect* s)
{
    return onRow(s) ? s->text(u"ID") : QString();
}

// The row's position in the result, 1, 2, 3 … whatever its PORCIS.
DataColumn positionColumn()
{
    auto c = DataColumn::ofValue([](const pr::grid::RowView& row) { return QVariant(row.recNo()); },
                                 QStringLiteral("P.\r\nč."), u'N', 25);
    c.fieldSpec = pr::core::pictureSpec(u"PICTURE_NUM3");
    return c;
}

DataColumn textColumn(const QString& field, const QString& caption, int width, const QString& name = {})
{
    auto c = DataColumn::ofValue([field](const pr::grid::RowView& row) { return QVariant(row.text(field).trimmed()); },
                                 caption, u'M', width);
    // The column's name defaults to its field. look() finds the auto-width column by this name,
    // which is why goalColumns passes POPIS as the name of its POPIS_TXT column.
    c.name = name.isEmpty() ? field : name;
    return c;
}

// Never narrower than the largest value of its picture in the grid's font,
// so a planned 180 000.00 is not cut to "180 000...".
DataColumn numberColumn(const Grid* grid, const QString& field, const QString& caption, int width,
                        const char16_t* picture)
{
    auto c = DataColumn::ofField(field, caption, u'N', width);
    c.fieldSpec = pr::core::pictureSpec(picture);
    const QTableView* view = grid->view();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // Example: with a focus margin metric of 1, the margin is 2. If the picture text measures 90
    // pixels, the width is max(75, 90 + 4 + 2) = 96.
    c.width = std::max(width, QFontMetrics(view->font()).horizontalAdvance(c.fieldSpec->picture) + 2 * margin + 2);
    return c;
}

// A remembered row; the last one when the list got shorter.
void goTo(Grid* grid, int recNo)
{
    // Goes to the top when there is nothing to reach or no remembered row. A remembered row 5 in a
    // list that now has 3 rows makes GOTO fail, and the grid lands on row 3.
    if (grid->rowCount() == 0 || recNo < 1)
        grid->GOTOP();
    else if (!grid->GOTO(recNo))
        grid->GOBOTTOM();
}

// Forgets a "this click was followed already" mark once the click is over.
void markFollowed(QObject* context, bool& mark)
{
    mark = true;
    // The mark lives in the page and the timer takes the page as its context. The reset therefore
    // runs on the next event-loop pass and is dropped if the page is gone. A move that no click
    // follows (keyboard or navigation) leaves no mark behind for a later click.
    QTimer::singleShot(0, context, [&mark] { mark = false; });
}

} // namespace

// While the page moves its grids itself, their moves are not followed.
struct W_CIEL::Filling {
    // A counter, not a flag, because fills nest. The goal fill's Filling is still alive while it
    // runs the indicator and monitoring fills, each with its own Filling. Moves are followed again
    // only once the last one is destroyed.
    explicit Filling(W_CIEL& page) : page_(page) { ++page_.filling_; }
    ~Filling() { --page_.filling_; }
    W_CIEL& page_;
};

W_CIEL::W_CIEL(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::W_CIEL>())
{
    ui->setupUi(this);
    pr::ui::paintRole(this, QPalette::Window, kGoalBackground);
    const struct {
        QLabel* caption;
        QColor background;
    } sections[] = {{ui->FIXEDTEXT2, kGoalBackground},
                    {ui->FIXEDTEXT3, kIndicatorBackground},
                    {ui->FIXEDTEXT4, kMonitorBackground}};
    // Each section caption gets the background of the grid it heads, with grey text.
    for (const auto& s : sections) {
        pr::ui::paintRole(s.caption, QPalette::Window, s.background);
        pr::ui::paintRole(s.caption, QPalette::WindowText, kCaptionText);
    }

    const struct {
        Grid* grid;
        QColor background;
        bool tahoma;
    } grids[] = {{ui->BBROWSER_CIEL, kGoalBackground, true},
                 {ui->BBROWSER_UKAZOVATEL, kIndicatorBackground, true},
                 {ui->BBROWSER_MONITOR, kMonitorBackground, false}};
    // Every grid starts without columns; bind builds them on the first fill. Here each grid gets
    // this page as owner and its section's background.
    for (const auto& g : grids) {
        g.grid->setOwner(this);
        g.grid->setInactiveSelection(false);
        // look() turns the selector on once the columns exist.
        g.grid->setSelector(false);
        g.grid->setAlphaBlendRatio(12);
        g.grid->setBackground(g.background);
        // The monitoring grid has the page's own font, not its section caption's.
        g.grid->setFont(g.tahoma ? QFont(QStringLiteral("Tahoma"), 10) : font());
    }

    connect(ui->BTN_NOVYUKAZOVATEL, &QPushButton::clicked, this, &W_CIEL::BTN_NOVYUKAZOVATEL);
    connect(ui->BTN_ZMENAUKAZOVATELA, &QPushButton::clicked, this, &W_CIEL::BTN_ZMENAUKAZOVATELA);
    connect(ui->BTN_ZRUSENIEUKAZOVATELA, &QPushButton::clicked, this, &W_CIEL::BTN_ZRUSENIEUKAZOVATELA);
    connect(ui->BTN_NOVYMONITOR, &QPushButton::clicked, this, &W_CIEL::BTN_NOVYMONITOR);
    connect(ui->BTN_ZMENAMONITOR, &QPushButton::clicked, this, &W_CIEL::BTN_ZMENAMONITOR);
    connect(ui->BTN_ZRUSENIEMONITOR, &QPushButton::clicked, this, &W_CIEL::BTN_ZRUSENIEMONITOR);
    // Only the upper two grids are coupled; a move in the monitoring grid changes nothing else.
    connect(ui->BBROWSER_CIEL, &Grid::currentRowChanged, this, &W_CIEL::goalMoved);
    connect(ui->BBROWSER_UKAZOVATEL, &Grid::currentRowChanged, this, &W_CIEL::indicatorMoved);

    // Runs after the connections and before any fill. Each later indicator fill sets the indicator
    // buttons again from DEF_ZAPIS_POVOLENY alone.
    POSTINIT();
}

W_CIEL::~W_CIEL() = default;

void W_CIEL::POSTINIT()
{
    const auto& u = aUserInfo();
    // Users with neither privilege nor write permission start with all three indicator buttons
    // disabled.
    if (!u.DEF_PRIVILEG && !u.DEF_ZAPIS_POVOLENY)
        setIndicatorButtons(false, false);
}

Grid* W_CIEL::BBROWSER_CIEL() const
{
    return ui->BBROWSER_CIEL;
}

Grid* W_CIEL::BBROWSER_UKAZOVATEL() const
{
    return ui->BBROWSER_UKAZOVATEL;
}

Grid* W_CIEL::BBROWSER_MONITOR() const
{
    return ui->BBROWSER_MONITOR;
}

QString W_CIEL::currentGoalId() const
{
    return idOf(osel_.get());
}

QString W_CIEL::currentIndicatorId() const
{
    return idOf(oselUkazovatel_.get());
}

QString W_CIEL::currentMonitorId() const
{
    return idOf(oselMonitor_.get());
}

// ---------------------------------------------------------------------------
// Fills

void W_CIEL::REFRESOKNA()
{
    // Positions, not identities: after a change of node or year the page
    // comes back to the same places in the new node's lists.
    const auto position = [](const std::shared_ptr<SqlSelect>& s) { return s ? std::max(s->recNo(), 1) : 1; };
    // The position lambda turns a null result or a recNo of 0 into 1, so goTo then lands on the
    // first row.
    irecnoCiel_ = position(osel_);
    irecnoUkazovatel_ = position(oselUkazovatel_);
    irecnoMonitor_ = position(oselMonitor_);
    NAPLNBBROWSER();
}

bool W_CIEL::NAPLNBBROWSER()
{
    const auto& u = aUserInfo();
    // Holds off goalMoved and indicatorMoved while goTo moves the grids; this method fills the
    // lists below itself instead.
    Filling filling(*this);
    records::RecordSql sql;
    std::shared_ptr<SqlSelect> goals =
        sql.read(kGoals, {u.DEF_AKT_ROK, u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3},
                 QStringLiteral("Naplnenie pr_ciel browser  "));
    if (!goals) {
        // The grids keep what they showed; the commands find no goal.
        osel_.reset();
        return false;
    }
    osel_ = std::move(goals);
    ZADEFINUJBBROWSER();
    // The goal row must be set before the indicator fill, which reads the current goal's ID.
    // Likewise, the indicator row must be set before the monitoring fill.
    goTo(ui->BBROWSER_CIEL, irecnoCiel_);
    if (NAPLNBBROWSER_UKAZOVATEL())
        goTo(ui->BBROWSER_UKAZOVATEL, irecnoUkazovatel_);
    if (NAPLNBBROWSER_MONITOR())
        goTo(ui->BBROWSER_MONITOR, irecnoMonitor_);
    // Without a goal row (no goals for this node and year), a new indicator would have no goal to
    // belong to.
    if (!onRow(osel_.get()))
        ui->BTN_NOVYUKAZOVATEL->setEnabled(false);
    return true;
}

bool W_CIEL::NAPLNBBROWSER_UKAZOVATEL()
{
    const auto& u = aUserInfo();
    Filling filling(*this);
    // An empty ID means there is no goal row. The no-goal query then still yields the columns, so
    // the grid can be bound.
    const QString goal = currentGoalId();
    records::RecordSql sql;
    std::shared_ptr<SqlSelect> indicators =
        goal.isEmpty()
            ? sql.read(kNoIndicators, {kNoId}, QString())
            : sql.read(kIndicators, {u.DEF_AKT_ROK, u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3, goal}, QString());
    if (!indicators) {
        oselUkazovatel_.reset();
        return false;
    }
    oselUkazovatel_ = std::move(indicators);
    // Change and delete need a row, while new needs only a result. Without write permission, the
    // second call below disables all three after the grid is bound.
    setIndicatorButtons(true, oselUkazovatel_->rowCount() > 0);
    ZADEFINUJBBROWSER_UKAZOVATEL();
    if (!u.DEF_ZAPIS_POVOLENY)
        setIndicatorButtons(false, false);
    return true;
}

bool W_CIEL::NAPLNBBROWSER_MONITOR()
{
    const auto& u = aUserInfo();
    Filling filling(*this);
    const QString indicator = currentIndicatorId();
    records::RecordSql sql;
    std::shared_ptr<SqlSelect> values =
        indicator.isEmpty()
            ? sql.read(kNoMonitoring, {kNoId}, QStringLiteral("Naplnenie pr_monitor browser  "))
            : sql.read(kMonitoring, {u.DEF_AKT_ROK, u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3, indicator},
                       QStringLiteral("Naplnenie pr_monitor browser  "));
    if (!values) {
        oselMonitor_.reset();
        return false;
    }
    oselMonitor_ = std::move(values);
    ZADEFINUJBBROWSER_MONITOR();
    // New and change are offered only in an open monitoring month, and change and delete only when
    // there is a row. setMonitorButtons also needs a current indicator for new, which this fill
    // has already read.
    const bool open = monitoringOpen();
    setMonitorButtons(open, open && oselMonitor_->rowCount() > 0);
    return true;
}

// ---------------------------------------------------------------------------
// Grids

void W_CIEL::ZADEFINUJBBROWSER()
{
    bind(ui->BBROWSER_CIEL, osel_, &W_CIEL::goalColumns);
}

void W_CIEL::ZADEFINUJBBROWSER_UKAZOVATEL()
{
    bind(ui->BBROWSER_UKAZOVATEL, oselUkazovatel_, &W_CIEL::indicatorColumns);
}

void W_CIEL::ZADEFINUJBBROWSER_MONITOR()
{
    bind(ui->BBROWSER_MONITOR, oselMonitor_, &W_CIEL::monitorColumns);
}

// Every fill brings a new result under the same columns, which the first
// fill builds; the grid then stands on the result's first row.
void W_CIEL::bind(Grid* grid, const std::shared_ptr<SqlSelect>& result, void (W_CIEL::*columns)(Grid*))
{
    auto server = std::make_shared<pr::grid::SelectServer>(result);
    // A column count of 0 means the grid was never bound. use attaches the server and the member
    // pointer builds this grid's columns once. Later fills rebind, so the columns and grid
    // settings stay.
    if (grid->columnCount() == 0) {
        grid->use(std::move(server));
        (this->*columns)(grid);
    } else {
        grid->rebind(std::move(server));
    }
    // Every fill therefore starts on the first row; NAPLNBBROWSER moves on to the remembered rows
    // afterwards.
    grid->GOTOP();
}

void W_CIEL::goalColumns(Grid* grid)
{
    grid->addColumn(positionColumn());
    grid->addColumn(textColumn(QStringLiteral("POPIS_TXT"), QStringLiteral("Cieľ\r\n"), 640, QStringLiteral("POPIS")));
    grid->addColumn(textColumn(QStringLiteral("SKR_POPIS"), QStringLiteral("Skrátený popis\r\n"), 320));
    // POPIS is the name given to the POPIS_TXT column above, so the goal text column takes the
    // remaining width.
    look(grid, QStringLiteral("POPIS"));
    grid->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void W_CIEL::indicatorColumns(Grid* grid)
{
    grid->addColumn(positionColumn());
    grid->addColumn(textColumn(QStringLiteral("POPIS_TXT"), QStringLiteral("Merateľný ukazovateľ\r\n"), 500));
    grid->addColumn(numberColumn(grid, QStringLiteral("PLAN_HODNOTA"), QStringLiteral("Plánovaná\r\nhodnota"), 75,
                                 u"PICTURE_NUM12_2"));
    grid->addColumn(textColumn(QStringLiteral("PLAN_TEXT"), QStringLiteral("Plánovaná\r\nhodnota (text)"), 385));
    look(grid, QStringLiteral("POPIS_TXT"));
}

void W_CIEL::monitorColumns(Grid* grid)
{
    grid->addColumn(positionColumn());
    grid->addColumn(numberColumn(grid, QStringLiteral("MESIAC"), QStringLiteral("\r\nK mesiacu"), 55, u"PICTURE_NUM2"));
    grid->addColumn(numberColumn(grid, QStringLiteral("HODNOTA"), QStringLiteral("Hodnota\r\n"), 75, u"PICTURE_NUM12_2"));
    grid->addColumn(textColumn(QStringLiteral("HODNOTA_TEXT"), QStringLiteral("Hodnota\r\n(text)"), 530));
    grid->addColumn(textColumn(QStringLiteral("HOD_SLOVNE"), QStringLiteral("Hodnotenie\r\n(text)"), 300));
    look(grid, QStringLiteral("HODNOTA_TEXT"));
}

void W_CIEL::look(Grid* grid, const QString& autoWidthColumn)
{
    grid->setFreeze(1);
    grid->setRowHeight(20);
    grid->setRowHeightVariable(true);
    grid->setRowResize(true);
    grid->setAutoWidthColumn(autoWidthColumn);
    grid->setSelector(true);
    grid->setCaptionHeight(35);
    // Odd rows are striped with kStripe.
    grid->addColorCondition(pr::grid::makeColorCondition(pr::grid::oddRows(), QColor(), kStripe));
    grid->setWordBreakInMemo(true);
    // Runs last, so the grid is laid out with all the settings above already applied.
    grid->recalculate();
}

// ---------------------------------------------------------------------------
// Coupling

void W_CIEL::goalMoved()
{
    // A fill in progress moves the grids itself and fills the lists below in its own order.
    if (filling_)
        return;
    // Indicators come first because the monitoring fill reads the current indicator, which is the
    // new list's first row after bind.
    NAPLNBBROWSER_UKAZOVATEL();
    NAPLNBBROWSER_MONITOR();
    // Tells CELLCLICK that this move, if a click caused it, has already been followed.
    markFollowed(this, goalFollowed_);
}

void W_CIEL::indicatorMoved()
{
    if (filling_)
        return;
    NAPLNBBROWSER_MONITOR();
    markFollowed(this, indicatorFollowed_);
}

void W_CIEL::CELLCLICK(const QString& gridName)
{
    // A click on another row has been followed as the row changed; a click
    // on the current row reads its lists again.
    const QString name = gridName.toUpper();
    if (name == u"BBROWSER_CIEL") {
        // std::exchange clears the mark while reading it, so each followed move skips only one
        // click.
        if (std::exchange(goalFollowed_, false))
            return;
        NAPLNBBROWSER_UKAZOVATEL();
        NAPLNBBROWSER_MONITOR();
    } else if (name == u"BBROWSER_UKAZOVATEL") {
        if (std::exchange(indicatorFollowed_, false))
            return;
        NAPLNBBROWSER_MONITOR();
    }
}

void W_CIEL::CELLDOUBLECLICK(const QString& gridName)
{
    auto& u = aUserInfo();
    // Without write permission, a double click does nothing in any grid.
    if (!u.DEF_ZAPIS_POVOLENY)
        return;
    const QString name = gridName.toUpper();
    if (name == u"BBROWSER_CIEL") {
        // The start window records this page for the editor's refill.
        if (!pr::ui::CommandRouter::call(u.DEF_STARTWINDOW, "ZMENA")) {
            // When the router call returns false, the page records itself as DEF_AKT_OKNO, the
            // window the goal editor refills after a save, and opens the editor itself.
            u.DEF_AKT_OKNO = this;
            ZMENA();
        }
    } else if (name == u"BBROWSER_UKAZOVATEL") {
        // A double click does what the change button offers, or nothing.
        if (ui->BTN_ZMENAUKAZOVATELA->isEnabled())
            BTN_ZMENAUKAZOVATELA();
    } else if (name == u"BBROWSER_MONITOR") {
        if (ui->BTN_ZMENAMONITOR->isEnabled())
            BTN_ZMENAMONITOR();
    }
}

// ---------------------------------------------------------------------------
// Navigation

void W_CIEL::GOTOP()
{
    // Without a goal result (before the first fill or after a failed one), navigation does
    // nothing.
    if (osel_)
        ui->BBROWSER_CIEL->GOTOP();
}

void W_CIEL::GOBOTTOM()
{
    if (osel_)
        ui->BBROWSER_CIEL->GOBOTTOM();
}

void W_CIEL::SKIPNEXT()
{
    if (!osel_)
        return;
    ui->BBROWSER_CIEL->SKIP(1);
    // A SKIP past the last row leaves the grid at eof; going back to the bottom keeps a goal
    // current.
    if (ui->BBROWSER_CIEL->eof())
        ui->BBROWSER_CIEL->GOBOTTOM();
}

void W_CIEL::SKIPPREVIOUS()
{
    if (osel_)
        ui->BBROWSER_CIEL->SKIP(-1);
}

void W_CIEL::NASTAVRECNO()
{
    // ZMENA, POHLAD and runDialog set irecno_. goTo falls back to the last row if the list has
    // shrunk, for example after a delete.
    if (osel_)
        goTo(ui->BBROWSER_CIEL, irecno_);
}

// ---------------------------------------------------------------------------
// Commands

void W_CIEL::openGoalEditor(const QString& mode)
{
    W_CIEL_DIALOG::open(currentGoalId(), mode);
}

void W_CIEL::ZMENA()
{
    if (!onRow(osel_.get()))
        return;
    // Remembered so that NASTAVRECNO can return to this goal.
    irecno_ = osel_->recNo();
    openGoalEditor(dialogs::kChange);
}

void W_CIEL::POHLAD()
{
    if (!onRow(osel_.get()))
        return;
    irecno_ = osel_->recNo();
    openGoalEditor(QStringLiteral("POHLAD"));
}

void W_CIEL::VYMAZ()
{
    if (!onRow(osel_.get()))
        return;
    openGoalEditor(dialogs::kDelete);
}

// The indicator and monitoring dialogs are modal and refresh this page
// themselves after a save, back on the goal row remembered here.
template <class Dialog, class Prepare>
void W_CIEL::runDialog(const QString& id, const QString& mode, Prepare prepare)
{
    // Remembers the goal row, not the indicator or monitoring row.
    if (onRow(osel_.get()))
        irecno_ = osel_->recNo();
    // The QPointer becomes null if the dialog is destroyed during exec, so the delete below then
    // deletes nothing.
    QPointer<Dialog> dialog = new Dialog(this, id, mode);
    // A dialog that could not load its record is deleted without being shown. prepare runs only on
    // a prepared dialog, before exec.
    if (dialog->isPrepared()) {
        prepare(*dialog);
        dialog->exec();
    }
    delete dialog.data();
}

void W_CIEL::BTN_NOVYUKAZOVATEL()
{
    // Its goal is the one whose indicators are on screen.
    const QString goal = currentGoalId();
    // Covers the case of no goal row, such as an empty goal list.
    if (goal.isEmpty())
        return;
    runDialog<W_UKAZOVATEL_DIALOG>(QString(), dialogs::kNew,
                                   [&goal](W_UKAZOVATEL_DIALOG& d) { d.OC_PR_UKAZOVATEL().ID_CIEL(goal); });
}

void W_CIEL::BTN_ZMENAUKAZOVATELA()
{
    const QString indicator = currentIndicatorId();
    if (!indicator.isEmpty())
        runDialog<W_UKAZOVATEL_DIALOG>(indicator, dialogs::kChange, [](W_UKAZOVATEL_DIALOG&) {});
}

void W_CIEL::BTN_ZRUSENIEUKAZOVATELA()
{
    const QString indicator = currentIndicatorId();
    if (!indicator.isEmpty())
        runDialog<W_UKAZOVATEL_DIALOG>(indicator, dialogs::kDelete, [](W_UKAZOVATEL_DIALOG&) {});
}

void W_CIEL::BTN_NOVYMONITOR()
{
    const QString indicator = currentIndicatorId();
    if (indicator.isEmpty())
        return;
    runDialog<W_MONITOR_DIALOG>(indicator, dialogs::kNew,
                                [&indicator](W_MONITOR_DIALOG& d) { d.OC_PR_MONITOR().ID_UKAZOVATEL(indicator); });
}

void W_CIEL::BTN_ZMENAMONITOR()
{
    const QString row = currentMonitorId();
    if (!row.isEmpty())
        runDialog<W_MONITOR_DIALOG>(row, dialogs::kChange, [](W_MONITOR_DIALOG&) {});
}

void W_CIEL::BTN_ZRUSENIEMONITOR()
{
    const QString row = currentMonitorId();
    if (!row.isEmpty())
        runDialog<W_MONITOR_DIALOG>(row, dialogs::kDelete, [](W_MONITOR_DIALOG&) {});
}

// ---------------------------------------------------------------------------
// Rights

void W_CIEL::setIndicatorButtons(bool newOne, bool changeDelete)
{
    ui->BTN_NOVYUKAZOVATEL->setEnabled(newOne);
    ui->BTN_ZMENAUKAZOVATELA->setEnabled(changeDelete);
    ui->BTN_ZRUSENIEUKAZOVATELA->setEnabled(changeDelete);
}

void W_CIEL::setMonitorButtons(bool newOne, bool changeDelete)
{
    // A new monitoring row belongs to the indicator on screen: without one
    // there is nothing to add it to.
    ui->BTN_NOVYMONITOR->setEnabled(newOne && !currentIndicatorId().isEmpty());
    ui->BTN_ZMENAMONITOR->setEnabled(changeDelete);
    ui->BTN_ZRUSENIEMONITOR->setEnabled(changeDelete);
}

void W_CIEL::PRISTUP(bool allowed)
{
    // Only takes rights away; the next indicator fill sets the buttons again.
    if (!allowed)
        setIndicatorButtons(false, false);
}

bool W_CIEL::monitoringOpen() const
{
    const auto& u = aUserInfo();
    // The current monitoring month: the one a new value is written for.
    return pr::mainwindow::editors::monthlyRefusal(pr::mainwindow::RightsInput::forSelection(u, QStringLiteral("W_CIEL")),
                                                   u.DEF_CERPANIE_MES, u.DEF_CERPANIE_MES, QString())
        .isEmpty();
}

void W_CIEL::PRISTUPMONITOR()
{
    const bool open = monitoringOpen();
    setMonitorButtons(open, open);
}

} // namespace pr::goals
