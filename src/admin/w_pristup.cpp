/*
 * Edits the access kind of one granted node. The constructor splits the nine-character tree code
 * into three three-character parts in the access window's shared record. It then reads the grant's
 * PAR1 and sets the two check boxes from it. BTN_OK turns the boxes back into a kind, stores it
 * with messages shown over this dialog, reloads the access window's right tree and closes. For
 * example, "003002005" becomes KOD1 "003", KOD2 "002" and KOD3 "005".
 */
#include "admin/w_pristup.h"
#include "ui_w_pristup.h"

#include "admin/accessrules.h"
#include "admin/adminsql.h"
#include "admin/c_pr_adresy.h"
#include "admin/w_pr_pristup.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"
#include "platform/ui/windowfit.h"

namespace pr::admin {

W_PRISTUP::W_PRISTUP(W_PR_PRISTUP* owner, const QString& treeCode)
    : QDialog(owner), ui(std::make_unique<Ui::W_PRISTUP>()), owner_(owner)
{
    ui->setupUi(this);
    pr::ui::widenToTitle(this);
    const QColor background(219, 228, 242);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ui->GROUPBOX1),
                       static_cast<QWidget*>(ui->CHB_TEXT), static_cast<QWidget*>(ui->CHB_CISLO)})
        pr::ui::paintRole(w, QPalette::Window, background);
    connect(ui->BTN_OK, &QPushButton::clicked, this, &W_PRISTUP::BTN_OK);
    connect(ui->FILEEXIT, &QPushButton::clicked, this, &W_PRISTUP::FILEEXIT);

    // The node stays in the shared record after this dialog closes.
    C_PR_ADRESY& record = owner_->OC_PR_ADRESY();
    record.C_KOD1(treeCode.mid(0, 3));
    record.C_KOD2(treeCode.mid(3, 3));
    record.C_KOD3(treeCode.mid(6, 3));
    prepared_ = NAPLNPRISTUP();
}

W_PRISTUP::~W_PRISTUP() = default;

bool W_PRISTUP::CHB_TEXT() const
{
    return ui->CHB_TEXT->isChecked();
}

void W_PRISTUP::CHB_TEXT(bool on)
{
    ui->CHB_TEXT->setChecked(on);
}

bool W_PRISTUP::CHB_CISLO() const
{
    return ui->CHB_CISLO->isChecked();
}

void W_PRISTUP::CHB_CISLO(bool on)
{
    ui->CHB_CISLO->setChecked(on);
}

bool W_PRISTUP::NAPLNPRISTUP()
{
    const C_PR_ADRESY& record = owner_->OC_PR_ADRESY();
    const auto node = record.kindNode();
    AdminSql sql(owner_);
    auto row = sql.read(QStringLiteral("select PAR1,ID from pr_pristup  WHERE ROK = ? AND KOD1 = ? AND KOD2 = ? "
                                       "AND KOD3 = ? AND ID_ZAM = ?"),
                        {owner_->year(), node.kod1, node.kod2, node.kod3, owner_->SID_ZAM()},
                        QStringLiteral("Naplnenie TREEVIEW "));
    if (!row)
        return false;
    // No row means the grant was removed after the tree was filled. Returning false keeps the
    // dialog from being shown.
    if (row->eof()) {
        pr::ui::informationBox(QStringLiteral("Prístupové práva"),
                               QStringLiteral("Prístup k uzlu medzitým zrušil iný používateľ."), owner_);
        return false;
    }
    // nodeBoxes maps the stored PAR1 kind onto the text and budget boxes; nodeKind in
    // UPDATE_P_PRISTUP maps them back.
    const KindBoxes boxes = nodeBoxes(row->text(u"PAR1"));
    CHB_TEXT(boxes.texts);
    CHB_CISLO(boxes.budget);
    return true;
}

void W_PRISTUP::UPDATE_P_PRISTUP()
{
    owner_->OC_PR_ADRESY().C_PAR1(nodeKind({CHB_TEXT(), CHB_CISLO()}));
}

void W_PRISTUP::BTN_OK()
{
    UPDATE_P_PRISTUP();
    C_PR_ADRESY& record = owner_->OC_PR_ADRESY();
    // Messages appear over this dialog only during the store, and ownership goes back to the
    // access window whether or not the store succeeded.
    record.setMessageOwner(this);
    const bool stored = record.UPDATE_SQL_PISTUP(owner_->year());
    record.setMessageOwner(owner_);
    if (!stored)
        return;
    // The right tree is reloaded before closing so it shows the new kind.
    owner_->REFRESTREEVIEWPROGRAM1();
    accept();
}

void W_PRISTUP::FILEEXIT()
{
    reject();
}

} // namespace pr::admin
