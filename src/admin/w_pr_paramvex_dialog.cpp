/*
 * The change dialog of one parameter row fills its value list from parameterValues of the record's
 * family, each item carrying its stored value under kValueRole. It then shows the record's value
 * and description. BTN_OK confirms, checks, copies the controls into the record and writes it.
 * After a successful write the list reloads, returns to the row and the dialog closes.
 */
#include "admin/w_pr_paramvex_dialog.h"
#include "ui_w_pr_paramvex_dialog.h"

#include "admin/c_pr_paramvex.h"
#include "admin/codelistwindow.h"
#include "core/messages/messages.h"
#include "platform/ui/fieldinput.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"

namespace pr::admin {

namespace {

// The list shows each value's text, while the value written to the table is kept under this role.
constexpr int kValueRole = Qt::UserRole;

} // namespace

W_PR_PARAMVEX_DIALOG::W_PR_PARAMVEX_DIALOG(CodeListWindow* owner, C_PR_PARAMVEX& record)
    : QDialog(owner), ui(std::make_unique<Ui::W_PR_PARAMVEX_DIALOG>()), owner_(owner), record_(record)
{
    ui->setupUi(this);
    pr::ui::guardTextInput(this);
    const QColor background(200, 227, 241);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ui->FIXEDTEXT1),
                       static_cast<QWidget*>(ui->FIXEDTEXT2)})
        pr::ui::paintRole(w, QPalette::Window, background);
    connect(ui->BTN_OK, &QPushButton::clicked, this, &W_PR_PARAMVEX_DIALOG::BTN_OK);
    connect(ui->FILEEXIT, &QPushButton::clicked, this, &W_PR_PARAMVEX_DIALOG::FILEEXIT);
    // Set before the controls are filled, so the record's messages during setup go to this dialog.
    record_.setMessageOwner(this);
    // The list must be filled before SELECT_PR_PARAMVEX so that the stored value's row exists.
    NAPLN_CMB_HODNOTA();
    SELECT_PR_PARAMVEX();
}

W_PR_PARAMVEX_DIALOG::~W_PR_PARAMVEX_DIALOG()
{
    record_.setMessageOwner(owner_);
}

QString W_PR_PARAMVEX_DIALOG::POPIS() const
{
    return ui->POPIS->text();
}

void W_PR_PARAMVEX_DIALOG::POPIS(const QString& text)
{
    ui->POPIS->setText(text);
}

QString W_PR_PARAMVEX_DIALOG::CMB_HODNOTA() const
{
    const QListWidgetItem* item = ui->CMB_HODNOTA->currentItem();
    // A current item that is not selected counts as no value, which is what clearSelection below
    // leaves for an unknown stored value.
    return item && item->isSelected() ? item->data(kValueRole).toString() : QString();
}

void W_PR_PARAMVEX_DIALOG::CMB_HODNOTA(const QString& value)
{
    // The index comes from the same parameterValues list that NAPLN_CMB_HODNOTA added in order, so
    // the index and the list row agree.
    const int index = parameterValueIndex(parameterValues(record_.C_TYP()), value);
    // A stored value the family does not offer chooses nothing.
    ui->CMB_HODNOTA->setCurrentRow(index);
    if (index < 0)
        ui->CMB_HODNOTA->clearSelection();
}

void W_PR_PARAMVEX_DIALOG::NAPLN_CMB_HODNOTA()
{
    ui->CMB_HODNOTA->clear();
    for (const ParameterValue& item : parameterValues(record_.C_TYP())) {
        auto* entry = new QListWidgetItem(item.text, ui->CMB_HODNOTA);
        entry->setData(kValueRole, item.value);
    }
}

void W_PR_PARAMVEX_DIALOG::SELECT_PR_PARAMVEX()
{
    CMB_HODNOTA(record_.C_HODNOTA());
    POPIS(record_.C_POPIS());
}

void W_PR_PARAMVEX_DIALOG::UPDATE_PR_PARAMVEX()
{
    record_.C_HODNOTA(CMB_HODNOTA());
    record_.C_POPIS(POPIS());
}

bool W_PR_PARAMVEX_DIALOG::KONTROLASPRAVNOSTI()
{
    const QString caption = QStringLiteral("Kontrola údajov");
    // Blank values count as missing; the value is checked before the description, and only the
    // first problem is shown.
    if (CMB_HODNOTA().trimmed().isEmpty()) {
        pr::ui::informationBox(caption, QStringLiteral("Nie je určená hodnota ..."), this);
        return false;
    }
    if (POPIS().trimmed().isEmpty()) {
        pr::ui::informationBox(caption, QStringLiteral("Nie je určený popis ..."), this);
        return false;
    }
    return true;
}

bool W_PR_PARAMVEX_DIALOG::BTN_OK()
{
    if (pr::core::POTVRDOK(QString(), QStringLiteral("Skutočne chcete zaznamenať prevedené zmeny")) != u"ANO")
        return true;
    if (!KONTROLASPRAVNOSTI())
        return false;
    UPDATE_PR_PARAMVEX();
    if (!record_.UPDATE_SQL_PR_PARAMVEX())
        return true;
    // The row is set only when the list's reload succeeded.
    if (owner_ && owner_->REFRESOKNA())
        owner_->NASTAVRECNO(record_.C_RECNO());
    accept();
    return true;
}

void W_PR_PARAMVEX_DIALOG::FILEEXIT()
{
    reject();
}

} // namespace pr::admin
