/*
 * The employee list window keeps the PR_ADRESY query result in result_, which onRow, the dialog
 * commands and BTN_PRISTUP read for the current row. NOVY, ZMENA and VYMAZ fill the shared record_
 * and, after an admin check, open the modal employee dialog on it. BTN_PRISTUP hands the row's
 * login and name to the access window.
 */
#include "admin/w_pr_adresy.h"

#include "admin/adminright.h"
#include "admin/w_pr_adresy_dialog.h"
#include "admin/w_pr_pristup.h"
#include "core/config/userinfo.h"
#include "core/shell/codelistmenus.h"
#include "platform/grid/grid.h"
#include "platform/grid/selectserver.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/commandrouter.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace pr::admin {

namespace {

const QColor kColumnBackground(213, 234, 255);
const QColor kTextsOnly(225, 225, 225);

pr::grid::DataColumn textColumn(const QString& field, const QString& caption, int width)
{
    auto column = pr::grid::DataColumn::ofField(field, caption, u'C', width);
    column.background = kColumnBackground;
    return column;
}

} // namespace

W_PR_ADRESY* W_PR_ADRESY::open(QWidget* startWindow)
{
    auto* window = new W_PR_ADRESY(pr::core::aUserInfo().DEF_SHELL, startWindow);
    // A window that cannot open is deleted here; otherwise it is left to the shell.
    if (!window->CodeListWindow::open()) {
        delete window;
        return nullptr;
    }
    showInShell(window);
    return window;
}

W_PR_ADRESY::W_PR_ADRESY(QWidget* owner, QWidget* startWindow)
    : CodeListWindow(owner, QStringLiteral("Zoznam zamestnancov"), QSize(520, 520)), startWindow_(startWindow), record_(this)
{
    setObjectName(QStringLiteral("W_PR_ADRESY"));
    menu()->router()->setEnabled(7706, false);
    pristup_ = new QPushButton(QStringLiteral("Prístup"), centralWidget());
    pristup_->setObjectName(QStringLiteral("BTN_PRISTUP"));
    body()->addWidget(pristup_);
    connect(pristup_, &QPushButton::clicked, this, &W_PR_ADRESY::BTN_PRISTUP);
}

W_PR_ADRESY::~W_PR_ADRESY() = default;

std::shared_ptr<pr::grid::DataServer> W_PR_ADRESY::load()
{
    std::shared_ptr<pr::sql::SqlSelect> fresh =
        runListQuery(QStringLiteral("SELECT ID,ORGSTR1,ID_ZAM,POPIS_ZAM,PAR1 FROM PR_ADRESY ORDER BY POPIS_ZAM "), {});
    // Assigned before the null check, so a failed load drops the previous result and onRow turns
    // false.
    result_ = fresh;
    if (!fresh)
        return nullptr;
    return std::make_shared<pr::grid::SelectServer>(fresh);
}

void W_PR_ADRESY::defineColumns(pr::grid::Grid* grid)
{
    grid->addColumn(textColumn(QStringLiteral("POPIS_ZAM"), QStringLiteral("Zamestnanec "), 300));
    grid->addColumn(textColumn(QStringLiteral("ID_ZAM"), QStringLiteral("ID"), 150));
    // A narrow column showing only the kind's tag.
    auto kind = textColumn(QStringLiteral("PAR1"), QStringLiteral("P"), 15);
    // The system's text comparison: "= 'T'" holds for every value that begins with T.
    kind.colorConditions.push_back(pr::grid::makeColorCondition(
        pr::grid::fieldStartsWith(QStringLiteral("PAR1"), QStringLiteral("T"), Qt::CaseInsensitive), Qt::black,
        kTextsOnly));
    grid->addColumn(std::move(kind));
    standardLook(grid);
}

QList<int> W_PR_ADRESY::rowCommands() const
{
    return {7703, 7704};
}

bool W_PR_ADRESY::onRow() const
{
    // recNo is 1-based: there is a row only when it lies in 1..rowCount. An empty list (rowCount
    // 0) or recNo 0 gives false.
    return result_ && result_->recNo() >= 1 && result_->recNo() <= result_->rowCount();
}

void W_PR_ADRESY::NOVY()
{
    record_.clearEmployee();
    record_.C_AKCIA(QStringLiteral("NOVY"));
    // A new employee keeps the current row, or 0 when there is none, for the dialog's FILEEXIT to
    // return to.
    record_.C_RECNO(onRow() ? result_->recNo() : 0);
    openDialog();
}

void W_PR_ADRESY::ZMENA()
{
    openOnRow(QStringLiteral("ZMENA"));
}

void W_PR_ADRESY::VYMAZ()
{
    openOnRow(QStringLiteral("VYMAZ"));
}

void W_PR_ADRESY::openOnRow(const QString& mode)
{
    if (!onRow())
        return;
    record_.C_AKCIA(mode);
    // Copies the current row of the result into the record before the dialog reads it.
    record_.SELECT_PR_ADRESY(*result_);
    openDialog();
}

void W_PR_ADRESY::openDialog()
{
    // Checked before the dialog is built, so a refused user sees no dialog.
    if (!ADMINRIGHT(this))
        return;
    W_PR_ADRESY_DIALOG dialog(this, record_);
    dialog.exec();
}

void W_PR_ADRESY::BTN_PRISTUP()
{
    // Without an employee there is nobody to give access to.
    if (!onRow() || !ADMINRIGHT(this))
        return;
    // The access window gets the record carrying the current row number.
    record_.C_RECNO(result_->recNo());
    const QString login = result_->text(u"ID_ZAM").trimmed();
    const QString name = result_->text(u"POPIS_ZAM").trimmed();
    W_PR_PRISTUP access(this, record_);
    access.SID_ZAM(login, name);
    // The window is shown only when it was prepared and its program tree was filled.
    if (access.isPrepared() && access.REFRESTREEVIEWPROGRAM1())
        access.exec();
}

} // namespace pr::admin
