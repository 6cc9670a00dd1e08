// The two function lists of the user window: the chosen user's forbidden
// and allowed functions of this program, and the moves between them.

#include "admin/w_users.h"
#include "ui_w_users.h"

#include "admin/functionrights.h"
#include "platform/grid/grid.h"
#include "platform/grid/selectserver.h"
#include "platform/sql/sqlselect.h"
#include "platform/ui/palette.h"

namespace pr::admin {

namespace {

// Each side's colour: the code column's background and the side's label.
const QColor kForbiddenSide(176, 0, 0);
// The two side colours are also used as the code column's background in fillList.
const QColor kAllowedSide(0, 112, 0);
// Stands out on both sides.
const QColor kCodeColour(255, 255, 255);
// Multiplier from a column's character count to its width; for example, "Funkcia" gets 37 × 8 =
// 296.
constexpr int kCharWidth = 8;

// Builds a column whose value is the row's field text with spaces trimmed. The column is named
// after the field.
pr::grid::DataColumn column(const char* field, const char* caption, int characters)
{
    auto c = pr::grid::DataColumn::ofValue(
        [field = QString::fromLatin1(field)](const pr::grid::RowView& row) { return QVariant(row.text(field).trimmed()); },
        QString::fromLatin1(caption), u'C', characters * kCharWidth);
    c.name = QString::fromLatin1(field);
    return c;
}

} // namespace

pr::grid::Grid* W_USERS::forbiddenList() const
{
    return ui->W_AUTOR_ZAK;
}

pr::grid::Grid* W_USERS::allowedList() const
{
    return ui->W_AUTOR_POV;
}

void W_USERS::defineList(pr::grid::Grid* grid, bool allowed)
{
    // This grid setup runs once per list, from the constructor, before any data is bound.
    grid->setOwner(this);
    grid->setFont(QFont(QStringLiteral("System"), 8));
    pr::ui::paintRole(allowed ? ui->FIXEDTEXT_POVOLENE : ui->FIXEDTEXT_ZAKAZANE, QPalette::WindowText,
                      allowed ? kAllowedSide : kForbiddenSide);
    // An empty list is hidden but keeps its place: the captions and the
    // arrow buttons above the lists stay where they are.
    QSizePolicy policy = grid->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    grid->setSizePolicy(policy);
    grid->hide();
}

// recNo counts from 1, so a value of 0 or past rowCount, as on an empty result, gives no code.
QString W_USERS::currentCode(const std::shared_ptr<pr::sql::SqlSelect>& result)
{
    if (!result || result->recNo() < 1 || result->recNo() > result->rowCount())
        return QString();
    return result->text(u"KOD").trimmed();
}

// Reads one side's functions for the chosen user into result. Columns are added only on the first
// successful fill, and later fills rebind a new server to the existing columns. A failed read
// hides the grid and leaves result null, so currentCode and the moves do nothing.
bool W_USERS::fillList(pr::grid::Grid* grid, std::shared_ptr<pr::sql::SqlSelect>& result, bool allowed)
{
    // No user chosen: a blank name, which no user has.
    const QString user = UZIVATELM().isEmpty() ? QStringLiteral(" ") : UZIVATELM();
    result = FunctionRights(this).read(user, allowed);
    if (!result) {
        grid->hide();
        return false;
    }
    auto server = std::make_shared<pr::grid::SelectServer>(result);
    if (grid->columnCount() == 0) {
        grid->use(std::move(server));
        grid->addColumn(column("FUNKCIA", "Funkcia", 37));
        auto code = column("KOD", "Kod", 10);
        code.background = allowed ? kAllowedSide : kForbiddenSide;
        code.foreground = kCodeColour;
        grid->addColumn(std::move(code));
        // The two sides order their last three columns differently. The allowed side shows Pov,
        // Uzivatel, Program (4, 10, 9 characters); the forbidden side shows Uzivatel, Program, Pov
        // (15, 9, 13).
        if (allowed) {
            grid->addColumn(column("POV", "Pov", 4));
            grid->addColumn(column("UZIVATEL", "Uzivatel", 10));
            grid->addColumn(column("PROGRAM", "Program", 9));
        } else {
            grid->addColumn(column("UZIVATEL", "Uzivatel", 15));
            grid->addColumn(column("PROGRAM", "Program", 9));
            grid->addColumn(column("POV", "Pov", 13));
        }
        grid->setRowHeight(20);
        grid->setSelector(false);
        grid->recalculate();
    } else {
        grid->rebind(std::move(server));
    }
    // Each fill starts at the first row, and a list with no rows is hidden.
    grid->GOTOP();
    grid->setVisible(result->rowCount() > 0);
    return true;
}

bool W_USERS::REFRESOKNA()
{
    // Both lists are read even when the first read fails. The result is true only when both reads
    // succeed.
    const bool forbidden = fillList(ui->W_AUTOR_ZAK, forbidden_, false);
    const bool allowed = fillList(ui->W_AUTOR_POV, allowed_, true);
    // Focus goes to the forbidden list only when it is shown.
    if (!ui->W_AUTOR_ZAK->isHidden())
        ui->W_AUTOR_ZAK->setFocus();
    return forbidden && allowed;
}

// Needs both a current code and a chosen user. The lists are reloaded only after a successful
// move.
void W_USERS::moveOne(const std::shared_ptr<pr::sql::SqlSelect>& from, bool allow)
{
    const QString code = currentCode(from);
    if (code.isEmpty() || UZIVATELM().isEmpty())
        return;
    if (FunctionRights(this).move(UZIVATELM(), code, allow))
        REFRESOKNA();
}

void W_USERS::moveAll(bool allow)
{
    if (UZIVATELM().isEmpty())
        return;
    if (FunctionRights(this).moveAll(UZIVATELM(), allow))
        REFRESOKNA();
}

void W_USERS::DVOJKLIK_ZAK()
{
    // A double click on the forbidden list allows its current function, and one on the allowed
    // list forbids it.
    moveOne(forbidden_, true);
}

void W_USERS::DVOJKLIK_POV()
{
    moveOne(allowed_, false);
}

void W_USERS::BTNALLPOV()
{
    moveAll(true);
}

void W_USERS::BTNALLZAK()
{
    moveAll(false);
}

// Routes a cell double click by grid name; any other name is ignored.
void W_USERS::CELLDOUBLECLICK(const QString& gridName)
{
    if (gridName == u"W_AUTOR_ZAK")
        DVOJKLIK_ZAK();
    else if (gridName == u"W_AUTOR_POV")
        DVOJKLIK_POV();
}

} // namespace pr::admin
