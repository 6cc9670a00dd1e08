/*
 * Shows the page's four list options as check boxes and keeps the two organisation boxes exclusive
 * while they are clicked. On OK it writes the choice into the user settings and the page, then has
 * the page refill its list.
 */
#include "budget/page/w_parametre.h"
#include "ui_w_parametre.h"

#include "budget/page/w_rozpocet.h"
#include "core/config/userinfo.h"

namespace pr::budget {

W_PARAMETRE::W_PARAMETRE(W_ROZPOCET& owner)
    : QDialog(&owner), ui(std::make_unique<Ui::W_PARAMETRE>()), owner_(owner)
{
    ui->setupUi(this);
    for (QCheckBox* box : {ui->CHKBEZPROGRAMU, ui->CHKBEZEK, ui->CHKBEZORG, ui->CHKIBAORG})
        connect(box, &QCheckBox::clicked, this, [this, box] { BUTTONCLICK(box->objectName()); });
    connect(ui->BTNOK, &QPushButton::clicked, this, &W_PARAMETRE::BTNOK);
    POSTINIT();
}

W_PARAMETRE::~W_PARAMETRE() = default;

void W_PARAMETRE::POSTINIT()
{
    // The array's order is without program, without EK, without organisation, only organisation,
    // as ZISTIPARAMETRE returns it.
    const auto options = owner_.ZISTIPARAMETRE();
    ui->CHKBEZPROGRAMU->setChecked(options[0]);
    ui->CHKBEZEK->setChecked(options[1]);
    ui->CHKBEZORG->setChecked(options[2]);
    ui->CHKIBAORG->setChecked(options[3]);
}

void W_PARAMETRE::BUTTONCLICK(const QString& controlName)
{
    // Only checking a box clears the other one; unchecking leaves both off, so "neither" is
    // allowed.
    if (controlName == QLatin1String("CHKBEZORG") && ui->CHKBEZORG->isChecked())
        ui->CHKIBAORG->setChecked(false);
    else if (controlName == QLatin1String("CHKIBAORG") && ui->CHKIBAORG->isChecked())
        ui->CHKBEZORG->setChecked(false);
}

void W_PARAMETRE::BTNOK()
{
    const bool bezProgramu = ui->CHKBEZPROGRAMU->isChecked();
    const bool bezEk = ui->CHKBEZEK->isChecked();
    const bool bezOrg = ui->CHKBEZORG->isChecked();
    const bool ibaOrg = ui->CHKIBAORG->isChecked();
    auto& info = pr::core::aUserInfo();
    // Both the settings and the page take the new choice before NAPLNDATALISTWIEW refills the
    // list.
    info.DEF_BEZ_ORG = bezOrg;
    info.DEF_IBA_ORG = ibaOrg;
    owner_.NASTAVPARAMETRE(bezProgramu, bezEk, bezOrg, ibaOrg);
    owner_.NAPLNDATALISTWIEW();
    accept();
}

} // namespace pr::budget
