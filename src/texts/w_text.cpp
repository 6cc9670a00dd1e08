/*
 * The tab page that lists one kind's texts for the node and working year taken from the user
 * settings. NAPLNBBROWSER reads the rows into osel_, and ZADEFINUJBBROWSER hands them to the grid
 * through a SelectServer. ZMENA, POHLAD and VYMAZ take the current row's ID and open W_TEXT_DIALOG
 * with this page as its target. After a save the dialog calls back NAPLNBBROWSER and, after a
 * change, NASTAVRECNO, which returns to the row kept in irecno_. The navigation slots pass
 * straight to the grid and do nothing while osel_ is null.
 */
#include "texts/w_text.h"
#include "ui_w_text.h"

#include "core/config/userinfo.h"
#include "core/messages/picturespecs.h"
#include "mainwindow/editorsupport.h"
#include "platform/grid/grid.h"
#include "platform/grid/selectserver.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/commandrouter.h"
#include "platform/ui/palette.h"
#include "structure/noderecord.h"
#include "texts/w_text_dialog.h"

using pr::core::aUserInfo;
using pr::grid::DataColumn;
using pr::grid::Grid;
using pr::sql::SqlSelect;
namespace editors = pr::mainwindow::editors;

namespace pr::texts {

namespace {

const QColor kGridBackground(200, 227, 241);
const QColor kPlainBackground(219, 228, 242);
const QColor kStripe(226, 239, 248);
const QColor kHeadingBackground(141, 196, 230);
const QColor kHeadingText(0, 0, 64);

// recNo counts from 1. The check fails for a null result, for an empty result where no number
// fits, and for a position before the first or after the last row.
bool onRow(const SqlSelect* s)
{
    return s && s->recNo() >= 1 && s->recNo() <= s->rowCount();
}

DataColumn textColumn(const QString& field, const QString& caption, int width, const QString& name = {})
{
    // The value is computed for each row and trimmed, so padding stored in the columns never shows
    // in the grid.
    auto c = DataColumn::ofValue([field](const pr::grid::RowView& row) { return QVariant(row.text(field).trimmed()); },
                                 caption, u'M', width);
    // The POPIS_TXT column is named "POPIS" in both layouts so that setAutoWidthColumn("POPIS")
    // finds it.
    c.name = name.isEmpty() ? field : name;
    return c;
}

} // namespace

W_TEXT::W_TEXT(const TextKind& kind, QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::W_TEXT>()), kind_(&kind)
{
    ui->setupUi(this);
    setObjectName(kind.pageName());
    setWindowTitle(kind.tabCaption);
    // Without a colour, auto-fill is turned off and the parent's background shows through the
    // page.
    if (kind.pageBackground.isValid())
        pr::ui::paintRole(this, QPalette::Window, kind.pageBackground);
    else
        setAutoFillBackground(false);
    ui->TXT_NADPIS->setText(kind.heading);
    ui->TXT_NADPIS->setVisible(!kind.heading.isEmpty());
    pr::ui::paintRole(ui->TXT_NADPIS, QPalette::Window, kHeadingBackground);
    pr::ui::paintRole(ui->TXT_NADPIS, QPalette::WindowText, kHeadingText);

    Grid* grid = ui->BBROWSER1;
    grid->setOwner(this);
    grid->setFont(QFont(QStringLiteral("Tahoma"), 10));
    grid->setInactiveSelection(false);
    grid->setSelector(false);
    // The stripes themselves come from the colour condition in defineColumns. Here the striped
    // look only sets the blend ratio and the stripe background.
    if (kind.listLook == ListLook::Striped) {
        grid->setAlphaBlendRatio(12);
        grid->setBackground(kGridBackground);
    } else {
        grid->setBackground(kPlainBackground);
    }
}

W_TEXT::~W_TEXT() = default;

Grid* W_TEXT::BBROWSER1() const
{
    return ui->BBROWSER1;
}

QString W_TEXT::currentId() const
{
    return onRow(osel_.get()) ? osel_->text(u"ID").trimmed() : QString();
}

// ---------------------------------------------------------------------------
// Fill

bool W_TEXT::NAPLNBBROWSER()
{
    // The working year and the node codes are read again at every fill, so the list follows the
    // node now selected in the tree.
    const auto& u = aUserInfo();
    // The list needs neither the rich text nor the codes: a year may hold
    // large texts.
    const QString monthly = kind_->isMonthly() ? QStringLiteral(", MESIAC") : QString();
    const QString order = kind_->isMonthly() ? QStringLiteral(" ORDER BY MESIAC, PORCIS") : QStringLiteral(" ORDER BY PORCIS");
    // Only the table name goes into the text; the year and the codes are bound as parameters.
    // Example for monitoring: "SELECT ID, SKR_POPIS, POPIS_TXT, PORCIS, MESIAC FROM
    // PR_Komentar_Monitor WHERE ROK = ? AND … ORDER BY MESIAC, PORCIS".
    const QString sql = QStringLiteral("SELECT ID, SKR_POPIS, POPIS_TXT, PORCIS%1 FROM %2 WHERE ROK = ? AND KOD1 = ? "
                                       "AND KOD2 = ? AND KOD3 = ?")
                            .arg(monthly, kind_->tableName())
        + order;
    pr::structure::records::RecordSql reader;
    std::shared_ptr<SqlSelect> result =
        reader.read(sql, {u.DEF_AKT_ROK, u.DEF_KOD1, u.DEF_KOD2, u.DEF_KOD3}, kind_->fillErrorPrefix);
    // After a failed read the grid is left alone and keeps its old rows, but the null osel_ makes
    // every command ignore them.
    if (!result) {
        osel_.reset();
        return false;
    }
    osel_ = std::move(result);
    ZADEFINUJBBROWSER();
    return true;
}

void W_TEXT::REFRESOKNA()
{
    NAPLNBBROWSER();
}

void W_TEXT::ZADEFINUJBBROWSER()
{
    Grid* grid = ui->BBROWSER1;
    auto server = std::make_shared<pr::grid::SelectServer>(osel_);
    // Columns are defined only on the first fill. Later fills rebind the new result to the
    // existing columns.
    if (grid->columnCount() == 0) {
        grid->use(std::move(server));
        defineColumns();
    } else {
        grid->rebind(std::move(server));
    }
    // Every fill lands on the first row. A caller that wants its row back calls NASTAVRECNO next.
    grid->GOTOP();
}

void W_TEXT::defineColumns()
{
    Grid* grid = ui->BBROWSER1;
    // Monthly layout: month and text, with one column frozen. Yearly layout: position, text and
    // short description, with two columns frozen.
    if (kind_->isMonthly()) {
        auto month = DataColumn::ofField(QStringLiteral("MESIAC"), QStringLiteral("Mesiac\r\n"), u'M', 60);
        month.alignment = Qt::AlignRight | Qt::AlignTop;
        grid->addColumn(month);
        grid->addColumn(textColumn(QStringLiteral("POPIS_TXT"), QStringLiteral("Komentár\r\n"), kind_->textColumnWidth,
                                   QStringLiteral("POPIS")));
        grid->setFreeze(1);
    } else {
        // The row's position in the list, 1, 2, 3 … whatever its order number.
        auto position = DataColumn::ofValue([](const pr::grid::RowView& row) { return QVariant(row.recNo()); },
                                            QStringLiteral("P.\r\nč."), u'N', 25);
        position.fieldSpec = pr::core::pictureSpec(u"PICTURE_NUM3");
        position.background = kind_->numberColumnBackground;
        grid->addColumn(position);
        grid->addColumn(textColumn(QStringLiteral("POPIS_TXT"), kind_->textColumnCaption, kind_->textColumnWidth,
                                   QStringLiteral("POPIS")));
        grid->addColumn(textColumn(QStringLiteral("SKR_POPIS"), QStringLiteral("Skrátený popis\r\n"), 320));
        grid->setFreeze(2);
    }
    grid->setRowHeight(28);
    grid->setRowHeightVariable(true);
    grid->setRowResize(true);
    grid->setAutoWidthColumn(QStringLiteral("POPIS"));
    grid->setSelector(true);
    grid->setCaptionHeight(40);
    if (kind_->listLook == ListLook::Striped)
        grid->addColorCondition(pr::grid::makeColorCondition(pr::grid::oddRows(), QColor(), kStripe));
    grid->setWordBreakInMemo(true);
    grid->recalculate();
}

// ---------------------------------------------------------------------------
// Rows

void W_TEXT::NASTAVRECNO()
{
    Grid* grid = ui->BBROWSER1;
    if (!osel_ || grid->rowCount() == 0)
        return;
    // irecno_ is 0 until Change or View sets it, so such a call goes to the top. If the grid
    // cannot go to the remembered row it goes to the last one. Example: row 5 was remembered and
    // four rows are left, so row 4 is shown.
    if (irecno_ < 1)
        grid->GOTOP();
    else if (!grid->GOTO(irecno_))
        grid->GOBOTTOM();
}

void W_TEXT::GOTOP()
{
    if (osel_)
        ui->BBROWSER1->GOTOP();
}

void W_TEXT::GOBOTTOM()
{
    if (osel_)
        ui->BBROWSER1->GOBOTTOM();
}

void W_TEXT::SKIPNEXT()
{
    if (!osel_)
        return;
    ui->BBROWSER1->SKIP(1);
    // A skip past the last row sets eof. Going back to the bottom keeps a real row current.
    if (ui->BBROWSER1->eof())
        ui->BBROWSER1->GOBOTTOM();
}

void W_TEXT::SKIPPREVIOUS()
{
    if (osel_)
        ui->BBROWSER1->SKIP(-1);
}

// ---------------------------------------------------------------------------
// Commands

void W_TEXT::openEditor(const QString& mode)
{
    const QString id = currentId();
    if (id.isEmpty())
        return;
    W_TEXT_DIALOG::open(*kind_, id, mode, this);
}

void W_TEXT::ZMENA()
{
    if (!onRow(osel_.get()))
        return;
    // The row is remembered before the editor opens, so NASTAVRECNO can return to it after the
    // save refills the list.
    irecno_ = osel_->recNo();
    openEditor(editors::kChange);
}

void W_TEXT::POHLAD()
{
    if (!kind_->answersView || !onRow(osel_.get()))
        return;
    irecno_ = osel_->recNo();
    openEditor(editors::kView);
}

void W_TEXT::VYMAZ()
{
    // Delete does not store irecno_. After a delete the dialog only refills the list, which leaves
    // the grid on the top row.
    openEditor(editors::kDelete);
}

void W_TEXT::CELLDOUBLECLICK()
{
    auto& u = aUserInfo();
    if (!u.DEF_ZAPIS_POVOLENY)
        return;
    // The start window records this page as the one its command went to.
    if (!pr::ui::CommandRouter::call(u.DEF_STARTWINDOW, "ZMENA")) {
        u.DEF_AKT_OKNO = this;
        ZMENA();
    }
}

} // namespace pr::texts
