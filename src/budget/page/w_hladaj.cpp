/*
 * Builds the search dialog and turns its fields into criteria. The constructor sets validators,
 * widths, colours and the button connections. Each button handler sets answer_ before closing the
 * dialog. OK rebuilds criteria_ from every field through FILTERPROGROZPOCET, Zruš empties it, and
 * the return button leaves criteria_ as it is.
 */
#include "budget/page/w_hladaj.h"
#include "ui_w_hladaj.h"

#include "core/shell/images.h"
#include "platform/ui/dialogunits.h"
#include "platform/ui/fieldedit.h"
#include "platform/ui/fieldinput.h"
#include "platform/ui/palette.h"
#include "platform/ui/promptservice.h"

namespace pr::budget {

using Field = SearchCriterion::Field;

W_HLADAJ::W_HLADAJ(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::W_HLADAJ>())
{
    ui->setupUi(this);
    // One validator object, owned by the dialog, is shared by the five code fields.
    auto* digits = new pr::ui::DigitsValidator(this);
    for (QLineEdit* edit : {ui->SLE_PROGRAM, ui->SLE_PODPROGRAM, ui->SLE_PRVOK, ui->SLE_HS, ui->SLE_EK})
        edit->setValidator(digits);
    // The budget amount in whole euros, read as the amount fields read it.
    pr::ui::FieldSpec amount;
    // The amount field gets a field spec of type N and length 17. Its hasValidInput() gates OK,
    // and its value(), not its raw text, feeds the criterion.
    amount.type = u'N';
    amount.length = 17;
    ui->SLE_FK_RU->setFieldSpec(amount);
    pr::ui::guardTextInput(this);
    // The widths of the layout, in dialog units; the text takes what is left.
    const struct {
        QLineEdit* edit;
        int width;
    } widths[] = {
        {ui->SLE_PROGRAM, 32}, {ui->SLE_PODPROGRAM, 24}, {ui->SLE_PRVOK, 20}, {ui->SLE_HS, 53},
        {ui->SLE_EK, 53},      {ui->SLE_ANA, 53},        {ui->SLE_OD, 24},    {ui->SLE_SK, 24},
        {ui->SLE_TR, 24},      {ui->SLE_PT, 24},         {ui->SLE_ZDROJ, 53}, {ui->SLE_FK_RU, 80},
        {ui->SLE_ORG, 53},
    };
    // Each listed edit gets a fixed width in dialog units, so the widths follow the dialog's font
    // rather than pixels.
    for (const auto& w : widths)
        pr::ui::setWidthInDialogUnits(w.edit, w.width);
    ui->SLE_POPIS->setMinimumWidth(pr::ui::dialogUnitsX(ui->SLE_POPIS, 97));
    // Column 10 of the field layout takes all the spare width.
    ui->fields->setColumnStretch(10, 1);
    // The four node code fields get a distinct base colour.
    for (QLineEdit* edit : {ui->SLE_PROGRAM, ui->SLE_PODPROGRAM, ui->SLE_PRVOK, ui->SLE_HS})
        pr::ui::paintRole(edit, QPalette::Base, QColor(128, 255, 255));
    // Every label of the dialog gets the panel background, and all but FIXEDTEXT_RU also get the
    // dark text colour.
    for (QLabel* label : findChildren<QLabel*>()) {
        pr::ui::paintRole(label, QPalette::Window, QColor(230, 237, 247));
        if (label != ui->FIXEDTEXT_RU)
            pr::ui::paintRole(label, QPalette::WindowText, QColor(0, 64, 128));
    }
    ui->BTN_NAVRAT->setIcon(QIcon(pr::core::BMPNAVRAT()));
    ui->BTN_NAVRAT->setIconSize(pr::core::BMPNAVRAT().size());
    ui->BTN_NAVRAT->setToolTip(QStringLiteral("Návrat"));
    connect(ui->BTN_OK, &QPushButton::clicked, this, &W_HLADAJ::BTN_OK);
    connect(ui->BTN_ZRUS, &QPushButton::clicked, this, &W_HLADAJ::BTN_ZRUS);
    connect(ui->BTN_NAVRAT, &QPushButton::clicked, this, &W_HLADAJ::BTN_NAVRAT);
}

W_HLADAJ::~W_HLADAJ() = default;

void W_HLADAJ::FILTERPROGROZPOCET()
{
    const struct {
        QLineEdit* edit;
        Field field;
    } fields[] = {
        {ui->SLE_PROGRAM, Field::Program}, {ui->SLE_PODPROGRAM, Field::Subprogram}, {ui->SLE_PRVOK, Field::Element},
        {ui->SLE_HS, Field::CostCentre},   {ui->SLE_EK, Field::Ek},                 {ui->SLE_ANA, Field::Analytics},
        {ui->SLE_OD, Field::Od},           {ui->SLE_SK, Field::Sk},                 {ui->SLE_TR, Field::Tr},
        {ui->SLE_PT, Field::Pt},           {ui->SLE_POPIS, Field::Text},            {ui->SLE_ZDROJ, Field::Source},
        {ui->SLE_FK_RU, Field::Amount},    {ui->SLE_ORG, Field::Organisation},
    };
    // Every field, filled or not, is handed to add() in dialog order. For the amount, the parsed
    // value's text is used instead of the typed text.
    for (const auto& f : fields)
        criteria_.add(f.field, f.edit == ui->SLE_FK_RU ? ui->SLE_FK_RU->value().toString() : f.edit->text());
}

void W_HLADAJ::BTN_OK()
{
    // An invalid amount keeps the dialog open with focus on the amount, leaving criteria_ and
    // answer_ unchanged.
    if (!ui->SLE_FK_RU->hasValidInput()) {
        pr::ui::informationBox(QStringLiteral("Upozornenie"), QStringLiteral("Suma nie je platné číslo."), this);
        ui->SLE_FK_RU->setFocus();
        return;
    }
    // Cleared first because FILTERPROGROZPOCET only adds.
    criteria_.clear();
    FILTERPROGROZPOCET();
    answer_ = Answer::Criteria;
    accept();
}

void W_HLADAJ::BTN_ZRUS()
{
    // Emptied so the caller finds no criteria; the dialog still closes through accept(), with
    // NoFilter.
    criteria_.clear();
    answer_ = Answer::NoFilter;
    accept();
}

void W_HLADAJ::BTN_NAVRAT()
{
    // reject() closes the dialog as the close box does; criteria_ is not touched here.
    answer_ = Answer::Return;
    reject();
}

} // namespace pr::budget
