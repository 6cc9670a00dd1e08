// The page fill and the summary fill of the budget page.

#include "budget/page/w_rozpocet.h"
#include "ui_w_rozpocet.h"

#include "budget/data/budgetload.h"
#include "budget/data/budgetsql.h"
#include "budget/data/cutoffdate.h"
#include "budget/data/hiddenversions.h"
#include "budget/grid/budgetgrid.h"
#include "core/config/userinfo.h"
#include "core/messages/messages.h"
#include "core/shell/infoznam.h"
#include "platform/grid/grid.h"
#include "platform/ui/fieldedit.h"

#include <QElapsedTimer>
#include <QPointer>

namespace pr::budget {

using pr::core::aUserInfo;
using pr::text::Money;

// The shared wait notice for the time of a fill; closed on every exit.
struct W_ROZPOCET::Notice {
    // Takes the shared notice through a QPointer, so every call is skipped once that widget is
    // gone. The clock starts here so the first progress message is also held back.
    Notice() : notice_(pr::core::oInfOznam()) { clock_.start(); }
    ~Notice() { close(); }
    Notice(const Notice&) = delete;
    Notice& operator=(const Notice&) = delete;

    void show(const QString& text, const QString& top = QString())
    {
        if (notice_)
            notice_->INFO(text, top);
        // Every show restarts the clock, so progress stays quiet for 150 ms after any message, not
        // only after the last progress.
        clock_.restart();
    }
    // Progress of a long read: repainting the notice for every program
    // would cost more than the read, so at most a few times a second.
    void progress(const QString& text)
    {
        // Shown at 160 ms after the last show; at 100 ms it is dropped, not queued.
        if (notice_ && clock_.elapsed() >= 150)
            show(text, QStringLiteral("Naplnenie rozpočtu"));
    }
    void close()
    {
        if (notice_)
            notice_->ENDDIALOG();
    }

private:
    QPointer<pr::core::INFOZNAM> notice_;
    QElapsedTimer clock_;
};

namespace {

// The root of the tree: all three program codes are 0.
bool rootSelected()
{
    const auto& info = aUserInfo();
    return info.DEF_KOD1 == 0 && info.DEF_KOD2 == 0 && info.DEF_KOD3 == 0;
}

std::optional<qint64> lineIdOf(const QVariant& value)
{
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    // An invalid or non-numeric variant gives nullopt (no position). For example 42 or "42" gives
    // 42, and "abc" gives nullopt.
    return value.isValid() && ok ? std::optional<qint64>(id) : std::nullopt;
}

std::optional<Money> difference(std::optional<Money> a, std::optional<Money> b)
{
    // Empty when either field is empty. For example, a limit of 1000 and a budget of 750 give 250.
    return a && b ? std::optional<Money>(*a - *b) : std::nullopt;
}

} // namespace

bool W_ROZPOCET::NAPLNDATALISTWIEW(const QVariant& lineId, const QString& caller)
{
    // The box stays visible only at the root and only while checked; once unchecked, or away from
    // the root, it is hidden.
    ui->CHKBEZPROGRAMU->setVisible(rootSelected() && CHKBEZPROGRAMU());
    NASTAVPRENAPLNDATALISTWIEW(caller);
    showFilterState();
    Notice notice;
    notice.show(QStringLiteral("Naplnenie rozpočtu"));
    const QString table = checkedBudgetTable();
    if (!budgetConnection() || table.isEmpty()) {
        clearPage();
        return false;
    }

    LimitTable limitTable;
    limitTable.load(aUserInfo().DEF_AKT_ROK, this);
    // Limit control is set before the amount fields are shown, because their visibility depends on
    // it.
    NASTAVKONTROLULIMITU(limits_, limitTable);
    codeLists_.reloadStructure();
    showAmountFields();
    if (CHKSUMAR()) {
        // The summary loads its own limit table and reports its own failures; this path still
        // returns true.
        NAPLNDATALISTWIEWSUMAR();
        return true;
    }

    if (takesAsOfBranch({}))
        rebuildHiddenVersions();
    ListConditionArgs ordered;
    ordered.order = true;
    const pr::core::SqlCondition condition = NAPLNDATALISTWIEWPODMIENKA(ordered);
    showFilterNotice(notice);
    notice.show(QStringLiteral("Select * from ") + table, QStringLiteral("Naplnenie rozpočtu"));
    // Reset before the load, so a failed load cannot leave the previous node's flag.
    elementLines_ = false;
    const LoadOutcome loaded = loadBudgetRows(aBudgetRows(), table, condition, codeLists_,
                                              [&notice](const QString& text) { notice.progress(text); }, this);
    if (!loaded.ok) {
        clearPage();
        return false;
    }
    elementLines_ = loaded.elementLines;
    notice.show(QStringLiteral("Naplň rozpočtované"));

    // The sums use the condition without ordering; the ordered condition is only for reading the
    // rows.
    fillSums(table, limitTable, NAPLNDATALISTWIEWPODMIENKA());
    if (CHKCERPANIE())
        showDrawing(NAPLNCERPANIE(aBudgetRows(), this));
    showLimit(limitTable);
    // Must come after the sums, the drawing and the limit, because it reads those fields back.
    showDifference();
    displayPass(aBudgetRows());
    if (E_KONTROLALIMITU())
        KONTROLALIMITUPREPODPROGRAM(aBudgetRows());
    notice.close();
    // The notice is closed first so it does not sit over the grid while it is built.
    defineGrid(lineIdOf(lineId));
    return true;
}

bool W_ROZPOCET::NAPLNDATALISTWIEWSUMAR()
{
    if (CHKBEZORG() || CHKIBAORG()) {
        pr::core::OZT(QStringLiteral("Upozornenie"), QStringLiteral("Sumárny rozpočet pre Ib aOrg a Bez Org je blokovaný"));
        // The detailed list instead, so the box and the list agree.
        ui->CHKSUMAR->setChecked(false);
        NAPLNDATALISTWIEW();
        return false;
    }
    showFilterState();
    Notice notice;
    notice.show(QStringLiteral("Sumárny rozpočet"));
    elementLines_ = false;
    const QString table = checkedBudgetTable();
    if (!budgetConnection() || table.isEmpty()) {
        clearPage();
        return false;
    }
    if (takesAsOfBranch({}))
        rebuildHiddenVersions();
    // The same condition feeds the row load, the sums and the summary drawing.
    const pr::core::SqlCondition condition = NAPLNDATALISTWIEWPODMIENKA();
    showFilterNotice(notice);
    const LoadOutcome loaded = loadSummaryRows(aBudgetRows(), table, condition, codeLists_, this);
    if (!loaded.ok) {
        clearPage();
        return false;
    }
    elementLines_ = loaded.elementLines;

    LimitTable limitTable;
    limitTable.load(aUserInfo().DEF_AKT_ROK, this);
    fillSums(table, limitTable, condition);
    if (CHKCERPANIE())
        showDrawing(NAPLNSUMCERPANIE(aBudgetRows(), table, condition, this));
    summaryDisplayPass(aBudgetRows());
    showLimit(limitTable);
    showDifference();
    notice.close();
    // The summary grid is never positioned on a line.
    defineGrid(std::nullopt);
    return true;
}

void W_ROZPOCET::fillSums(const QString& table, const LimitTable& limitTable, const pr::core::SqlCondition& condition)
{
    // Drops the cached per-program budgets, so the next call to E_APROGRAMROZPOCTOVANE reads them
    // again for this fill.
    programBudgets_.reset();
    const BudgetedSums sums = NAPLNROZPOCTOVANE(aBudgetRows(), limits_, limitTable, table, condition, this);
    ui->GROUPPROGRAM->setTitle(groupProgramCaption());
    setAmount(ui->ROZPOCET, sums.ok ? std::optional<Money>(sums.node) : std::nullopt);
}

const ProgramAmounts& W_ROZPOCET::E_APROGRAMROZPOCTOVANE() const
{
    // Read once per fill with the whole-year condition. A missing table or a failed read caches an
    // empty list, which is not retried until the next fill.
    if (!programBudgets_) {
        ListConditionArgs whole;
        whole.wholeYear = true;
        const QString table = checkedBudgetTable();
        programBudgets_ = table.isEmpty() ? ProgramAmounts()
                                          : programBudgets(table, NAPLNDATALISTWIEWPODMIENKA(whole), window())
                                                .value_or(ProgramAmounts());
    }
    return *programBudgets_;
}

void W_ROZPOCET::showLimit(const LimitTable& limitTable)
{
    // If no limit comes back but the limit table did load, the field keeps its current value.
    if (const auto limit = NASTAVLIMIT(limits_, limitTable, CHKCERPANIE()))
        setAmount(ui->LIMIT, *limit);
    else if (!limitTable.loaded())
        setAmount(ui->LIMIT, std::nullopt);   // never the limit of the node before
}

// The limit shows under limit control, the drawing with the drawing box, and the rest under
// either. Switching the drawing off also drops the date from the box's caption.
void W_ROZPOCET::showAmountFields()
{
    const bool control = E_KONTROLALIMITU();
    const bool drawing = CHKCERPANIE();
    ui->LIMIT->setVisible(control);
    ui->TXTLIMIT->setVisible(control);
    ui->CERPANIE->setVisible(drawing);
    ui->TXTCERPANIE->setVisible(drawing);
    ui->ZOSTATOK->setVisible(control || drawing);
    ui->TXTZOSTATOK->setVisible(control || drawing);
    if (!drawing)
        ui->CHKCERPANIE->setText(QStringLiteral("Čerpanie"));
}

// With the drawing the rest of the budget; else, under limit control, what
// the limit leaves.
void W_ROZPOCET::showDifference()
{
    if (CHKCERPANIE())
        setAmount(ui->ZOSTATOK, difference(ROZPOCET(), CERPANIE()));
    else if (E_KONTROLALIMITU())
        setAmount(ui->ZOSTATOK, difference(LIMIT(), ROZPOCET()));
    else
        setAmount(ui->ZOSTATOK, std::nullopt);
}

void W_ROZPOCET::showDrawing(DrawingOutcome outcome)
{
    switch (outcome.state) {
    // With no postings, the drawing is zero and the caption carries no date. The loaded and failed
    // cases both fall through and show the cut-off date.
    case DrawingOutcome::State::NoPostings:
        ui->CHKCERPANIE->setText(QStringLiteral("Čerpanie"));
        setAmount(ui->CERPANIE, Money());
        return;
    case DrawingOutcome::State::Loaded:
        setAmount(ui->CERPANIE, outcome.total);
        break;
    case DrawingOutcome::State::Failed:
        setAmount(ui->CERPANIE, std::nullopt);
        break;
    }
    ui->CHKCERPANIE->setText(QStringLiteral("Čerpanie k ")
                             + pr::budget::E_ZADAJDATUMCERPANIA().toString(QStringLiteral("dd/MM/yyyy")));
}

void W_ROZPOCET::rebuildHiddenVersions()
{
    ListConditionArgs args;
    // A condition that keeps hidden versions, used to rebuild them before the list is read.
    args.keepHidden = true;
    NAPLNDOUBLEDAT_UCIN(NAPLNDATALISTWIEWPODMIENKA(args), checkedBudgetTable());
}

void W_ROZPOCET::showFilterState()
{
    // The wait notice tells it only while the list loads; the page keeps
    // telling it as long as the search narrows the list.
    ui->TXTFILTER->setVisible(!filter_.isEmpty());
    if (filter_.isEmpty()) {
        ui->TXTFILTER->clear();
        return;
    }
    QString condition = filter_.condition(budgetDialect()).rendered(budgetDialect()).trimmed();
    // Drops the leading conjunction so the text reads as a condition on its own. For example, "and
    // X = 1" becomes "X = 1".
    if (condition.startsWith(QLatin1String("and ")))
        condition = condition.mid(4);
    ui->TXTFILTER->setText(QStringLiteral("Upozornenie - je nastavený filter: ") + condition);
}

void W_ROZPOCET::showFilterNotice(Notice& notice) const
{
    if (filter_.isEmpty())
        return;
    // Replaces the wait text with the filter condition under a warning title; the next show in the
    // fill replaces that in turn.
    notice.close();
    notice.show(filter_.condition(budgetDialect()).rendered(budgetDialect()),
                QStringLiteral("Upozornenie - je nastavený filter"));
}

// Nothing of an earlier node or year stays on the page after a load that
// failed: commands must not act on those lines.
void W_ROZPOCET::clearPage()
{
    // The row array is shared with the dialogs, so emptying it here also stops them from seeing
    // the old lines. The grid is then rebuilt empty.
    aBudgetRows().clear();
    elementLines_ = false;
    for (pr::ui::FieldEdit* edit : {ui->LIMIT, ui->ROZPOCET, ui->ZOSTATOK, ui->CERPANIE})
        setAmount(edit, std::nullopt);
    defineGrid(std::nullopt);
}

void W_ROZPOCET::defineGrid(std::optional<qint64> lineId)
{
    // Column choices start from the user's settings and are then set from the current check boxes
    // and limit control. Only the detailed grid takes a line to stand on.
    BudgetGridSettings s = gridSettingsFromUserInfo();
    s.elementColumn = elementLines_;
    s.crowns = CHKEURO();
    s.drawing = CHKCERPANIE();
    s.organisation = !CHKBEZORG();
    s.limits = E_KONTROLALIMITU();
    if (CHKSUMAR())
        ZADEFINUJBBROWSERSUMAR(*ui->BBROWSER1, aBudgetRows(), s);
    else
        ZADEFINUJBBROWSER(*ui->BBROWSER1, aBudgetRows(), s, lineId);
}

} // namespace pr::budget
