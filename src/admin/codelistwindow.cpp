/*
 * Frame shared by the administration's code-list windows. The constructor lays out the code-list
 * menu and one grid that fills the body. open checks the administrator's right and makes the first
 * load, and REFRESOKNA puts freshly loaded rows behind the grid. Subclasses supply load,
 * defineColumns and rowCommands, and runListQuery and standardLook help them build these.
 * showInShell puts the window in the shell's MDI area when the shell is a STANDARDSHELLWINDOW, and
 * otherwise shows it on its own.
 */
#include "admin/codelistwindow.h"

#include "admin/adminright.h"
#include "core/config/userinfo.h"
#include "core/db/spojenie.h"
#include "core/shell/codelistmenus.h"
#include "core/shell/standardshellwindow.h"
#include "platform/grid/grid.h"
#include "platform/sql/connection.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/promptservice.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace pr::admin {

CodeListWindow::CodeListWindow(QWidget* owner, const QString& caption, const QSize& size)
    : QMainWindow(owner), preferredSize_(size)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    menu_ = new pr::core::MENU_CISELNIK(this);
    auto* central = new QWidget(this);
    body_ = new QVBoxLayout(central);
    body_->setContentsMargins(0, 0, 0, 0);
    grid_ = new pr::grid::Grid(central, QStringLiteral("BBROWSER1"));
    grid_->setOwner(this);
    body_->addWidget(grid_, 1);
    setCentralWidget(central);
    resize(size);
}

CodeListWindow::~CodeListWindow() = default;

bool CodeListWindow::open()
{
    if (!ADMINRIGHT(this))
        return false;
    // The first load runs here rather than in the constructor because REFRESOKNA calls the pure
    // virtual load, which reaches the subclass only after construction.
    if (REFRESOKNA())
        return true;
    pr::ui::informationBox(QStringLiteral("Neúspešné vytvorenie okna"), QStringLiteral("Opakujte operáciu ..."), this);
    return false;
}

void CodeListWindow::showInShell(CodeListWindow* window)
{
    auto* shell = qobject_cast<pr::core::STANDARDSHELLWINDOW*>(pr::core::aUserInfo().DEF_SHELL.data());
    if (!shell) {
        window->show();
        return;
    }
    QMdiSubWindow* frame = shell->mdiArea()->addSubWindow(window);
    // The frame is deleted on close as well, so FILEEXIT closing the frame takes the window with
    // it.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    frame->show();
    shell->mdiArea()->setActiveSubWindow(frame);
}

int CodeListWindow::currentRecNo() const
{
    // rows_ is null after a failed load, so the answer is 0 then even while the grid still shows
    // the older rows.
    return rows_ && grid_->rowCount() > 0 ? grid_->RECNO() : 0;
}

bool CodeListWindow::REFRESOKNA()
{
    std::shared_ptr<pr::grid::DataServer> fresh = load();
    if (!fresh) {
        // The grid keeps showing what it had; the commands find no row.
        rows_.reset();
        return false;
    }
    rows_ = fresh;
    // No columns yet means no load has succeeded. The first success binds the rows and defines the
    // columns, and later ones only rebind, so defineColumns runs once.
    if (grid_->columnCount() == 0) {
        grid_->use(rows_);
        defineColumns(grid_);
    } else {
        grid_->rebind(rows_);
    }
    const bool hasRows = rows_->rowCount() > 0;
    // Example: a reload that returns no rows disables each id that rowCommands lists, and the next
    // non-empty load enables them again.
    for (int id : rowCommands())
        menu_->router()->setEnabled(id, hasRows);
    grid_->GOTOP();
    return true;
}

void CodeListWindow::NASTAVRECNO(int recNo)
{
    if (recNo == 0 || !rows_ || grid_->rowCount() == 0)
        return;
    // GOTO fails past the end: asked for row 12 after the list shrank to 10 rows, the grid goes to
    // row 10.
    if (!grid_->GOTO(recNo))
        grid_->GOBOTTOM();
}

void CodeListWindow::FILEEXIT()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

std::unique_ptr<pr::sql::SqlSelect> CodeListWindow::runListQuery(const QString& sql, const QList<QVariant>& params)
{
    pr::sql::Connection* conn = pr::core::VRATSPOJENIE();
    if (!conn)
        return nullptr;
    if (!conn->isConnected()) {
        pr::ui::informationBox(QStringLiteral("Chyba spojenia  REFRESH OKNA "), QStringLiteral("Opakujte operáciu ..."));
        return nullptr;
    }
    auto select = std::make_unique<pr::sql::SqlSelect>(conn, sql, params);
    if (!select->execute()) {
        pr::ui::errorBox(QStringLiteral("Chyba"), select->statusDescription());
        return nullptr;
    }
    return select;
}

void CodeListWindow::standardLook(pr::grid::Grid* grid)
{
    grid->setRowHeight(18);
    grid->setRowResize(true);
    grid->setSelector(true);
    grid->setCaptionHeight(40);
    grid->recalculate();
}

} // namespace pr::admin
